# The browser build: Debian's emscripten for WebAssembly and WebGL 2. SDL2, Bullet and SQLite come
# from a folder of libraries built for it (scripts/web makes it from Debian's source packages and
# passes it as ZF_WEB_LIBRARIES); the header-only libraries are Debian's own.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(ZF_WEB_LIBRARIES "$ENV{ZF_WEB_LIBRARIES}" CACHE PATH "SDL2, Bullet and SQLite built for WebAssembly")
if(NOT ZF_WEB_LIBRARIES OR NOT EXISTS "${ZF_WEB_LIBRARIES}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries at '${ZF_WEB_LIBRARIES}': run scripts/web, which builds them")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${ZF_WEB_LIBRARIES}")

# Debian's node does not search Debian's node modules, where emscripten's own (acorn) live.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
