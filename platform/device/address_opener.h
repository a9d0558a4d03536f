#pragma once
#include <string>
#include <vector>

namespace zf {

// Opens a web or store address in the device's browser or store app. On the desktop nothing is
// opened: the addresses are kept, so tests and reports can see what was asked for.
class AddressOpener {
public:
    void open(std::string address) { opened_.push_back(std::move(address)); }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace zf
