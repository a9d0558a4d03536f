#pragma once
#include <functional>

#include "platform/adsdk/subscriber_list.h"

namespace zf::adsdk {

// One process-wide event of a network: every subscriber receives every event.
template <class... Args>
class EventSource : public SubscriberList<std::function<void(const Args&...)>> {
public:
    using Handler = std::function<void(const Args&...)>;

    void emit(const Args&... args) {
        this->forEachLive([&](const Handler& h) { h(args...); });
    }
};

}  // namespace zf::adsdk
