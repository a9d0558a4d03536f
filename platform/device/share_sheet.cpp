/*
 * Logs and stores a share request, then passes it to the presenter if one is set.
 */
#include "platform/device/share_sheet.h"

#include "platform/core/log.h"

namespace zf {

void ShareSheet::share(ShareRequest request) {
    log::info("share sheet \"" + request.chooserTitle + "\": " + request.subject + " | " + request.text);
    requests_.push_back(std::move(request));
    // The stored element is passed because request has already been moved from.
    if (presenter_) presenter_(requests_.back());
}

}  // namespace zf
