#pragma once

namespace zf {

// Loads the system's GL libraries (the EGL loader, Mesa's EGL and its driver, with LLVM behind
// it) into the process without starting them, so that opening the window later finds them
// loaded and relocated instead of doing that on the game thread. Safe on any thread; a library
// that is not there is skipped (another driver loads what it needs when the window opens).
void preloadGlDriver();

}  // namespace zf
