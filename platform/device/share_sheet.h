#pragma once
#include <functional>
#include <string>
#include <vector>

namespace zf {

// What a share request carries.
struct ShareRequest {
    std::string text;
    std::string subject;
    std::string chooserTitle;
};

// The device's share sheet. Every request is kept (reports and tests read them) and logged; a
// desktop build sets a presenter that shows it (the text on the clipboard and a notice).
class ShareSheet {
public:
    using Presenter = std::function<void(const ShareRequest&)>;

    void share(ShareRequest request);
    const std::vector<ShareRequest>& requests() const { return requests_; }
    // Shows later requests; none (the default, headless) only logs them.
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

private:
    std::vector<ShareRequest> requests_;
    Presenter presenter_;
};

}  // namespace zf
