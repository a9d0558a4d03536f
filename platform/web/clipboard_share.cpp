#include "platform/device/clipboard_share.h"

#include <emscripten.h>

#include "platform/gui/gui.h"

namespace zf {

// The browser's share sheet where it has one (phones); elsewhere the clipboard and a notice.
ShareSheet::Presenter clipboardSharePresenter(Gui& gui) {
    return [&gui](const ShareRequest& request) {
        const int sheet = EM_ASM_INT(
            { return Module.zfShare ? Module.zfShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)) : 0; },
            request.text.c_str(), request.subject.c_str(), request.chooserTitle.c_str());
        if (!sheet) gui.showNotice(request.chooserTitle + ": " + request.subject + " " + request.text + " (copied)");
    };
}

}  // namespace zf
