/*
 * Chooses the game's folders: an override comes first, then internal storage on Android or the
 * environment's folders elsewhere.
 */
#include "platform/device/device_paths.h"

#include <stdexcept>
#include <string>

#ifdef __ANDROID__
#include <SDL.h>
#include <SDL_system.h>
#endif

namespace zf {

Paths phonePaths(const char* internalStorage, const std::optional<std::filesystem::path>& dataDirOverride,
                 const char* why) {
    if (dataDirOverride && !dataDirOverride->empty()) return Paths::fromEnvironment(dataDirOverride);
    // The null test must come before the dereference. A relative path is refused like a missing
    // one, since it would depend on the current folder.
    if (internalStorage == nullptr || *internalStorage == '\0' || !std::filesystem::path(internalStorage).is_absolute())
        throw std::runtime_error(std::string("the app's internal storage is not available") +
                                 (why && *why ? std::string(" (") + why + ")" : std::string()));
    return Paths::inAppStorage(internalStorage);
}

Paths devicePaths(const std::optional<std::filesystem::path>& dataDirOverride) {
#ifdef __ANDROID__
    const char* internal = SDL_AndroidGetInternalStoragePath();
    // SDL's error text is read only when the path is null, as it could otherwise be left over from
    // an earlier call.
    return phonePaths(internal, dataDirOverride, internal ? "" : SDL_GetError());
#else
    return Paths::fromEnvironment(dataDirOverride);
#endif
}

}  // namespace zf
