#pragma once
#include <functional>

#include "platform/adsdk/subscriber_list.h"

namespace zf::adsdk {

// A question a network asks its subscribers ("may this video be shown?"): yes unless a live
// subscriber says no. Every live subscriber is asked.
template <class... Args>
class QuestionSource : public SubscriberList<std::function<bool(const Args&...)>> {
public:
    using Handler = std::function<bool(const Args&...)>;

    bool ask(const Args&... args) {
        bool yes = true;
        this->forEachLive([&](const Handler& h) {
            if (!h(args...)) yes = false;
        });
        return yes;
    }
};

}  // namespace zf::adsdk
