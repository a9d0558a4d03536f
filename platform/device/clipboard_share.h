#pragma once
#include "platform/device/share_sheet.h"

namespace zf {

class Gui;

// The desktop's share sheet: the text goes to the clipboard (SDL's video must be up, as it is
// while a window is open) and a short notice shows the subject and the text.
ShareSheet::Presenter clipboardSharePresenter(Gui& gui);

}  // namespace zf
