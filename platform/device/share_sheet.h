#pragma once
#include <string>
#include <vector>

namespace zf {

// What a share request carries.
struct ShareRequest {
    std::string text;
    std::string subject;
    std::string chooserTitle;
};

// The device's share sheet. On the desktop there is none: requests are kept (and shown by the
// window build as a notice), so tests and reports can see what was shared.
class ShareSheet {
public:
    void share(ShareRequest request) { requests_.push_back(std::move(request)); }
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    std::vector<ShareRequest> requests_;
};

}  // namespace zf
