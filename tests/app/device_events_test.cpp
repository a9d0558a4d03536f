/*
 * Hands SDL events to appEventOf and compares the answer, an optional lifecycle event, with a
 * table of expected ones. The events are plain values filled in by two small helpers, one for
 * window events and one for the other types. A separate test asks windowSettingsFor about a phone
 * and a desktop and checks where the two differ.
 */
#include "app/device_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/window_mode.h"

namespace app {
namespace {

// SDL_Event is a union, so the window part has meaning just when type says SDL_WINDOWEVENT; both
// must be set.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(DeviceEvents, EachSystemEventBecomesItsLifecycleEvent) {
    struct Case {
        SDL_Event event;
        std::optional<zf::AppEvent> expected;
    };
    const std::vector<Case> cases = {
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), zf::AppEvent::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), zf::AppEvent::FocusLost},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), zf::AppEvent::FocusGained},
        {ofType(SDL_APP_WILLENTERBACKGROUND), zf::AppEvent::WillEnterBackground},
        {ofType(SDL_APP_DIDENTERFOREGROUND), zf::AppEvent::DidEnterForeground},
        {ofType(SDL_APP_TERMINATING), zf::AppEvent::Terminating},
        // The halves of the pairs that need no answer of their own.
        {ofType(SDL_APP_DIDENTERBACKGROUND), std::nullopt},
        {ofType(SDL_APP_WILLENTERFOREGROUND), std::nullopt},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), std::nullopt},
        {ofType(SDL_KEYDOWN), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event.type);
        EXPECT_EQ(appEventOf(c.event), c.expected);
    }
}

TEST(WindowMode, APhoneFillsItsScreenInLandscape) {
    const zf::WindowSettings phone = windowSettingsFor(DeviceKind::Phone, {1280.0f, 720.0f});
    EXPECT_TRUE(phone.fullscreen);
    EXPECT_TRUE(phone.landscapeOnly);
    EXPECT_FALSE(phone.resizable);
    // The size is given as floats and comes back in whole pixels, 800 by 450.
    const zf::WindowSettings desktop = windowSettingsFor(DeviceKind::Desktop, {800.0f, 450.0f});
    EXPECT_EQ(desktop.width, 800);
    EXPECT_EQ(desktop.height, 450);
    EXPECT_FALSE(desktop.fullscreen || desktop.landscapeOnly);
    EXPECT_TRUE(desktop.resizable);
    EXPECT_EQ(thisDevice(), DeviceKind::Desktop) << "this build is not for a phone";
}

}  // namespace
}  // namespace app
