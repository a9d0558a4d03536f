/*
 * Builds a presenter that puts a share request's text on the clipboard and raises a notice in the
 * GUI.
 */
#include "platform/device/clipboard_share.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/gui/gui.h"

namespace zf {

ShareSheet::Presenter clipboardSharePresenter(Gui& gui) {
    // Captures gui by reference, so the Gui must outlive the returned presenter.
    return [&gui](const ShareRequest& request) {
        if (SDL_SetClipboardText(request.text.c_str()) != 0)
            log::warning(std::string("the share text could not go to the clipboard: ") + SDL_GetError());
        gui.showNotice(request.chooserTitle + ": " + request.subject + " " + request.text + " (copied)");
    };
}

}  // namespace zf
