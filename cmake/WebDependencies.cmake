# The web build's libraries: SDL2, Bullet and SQLite from ZF_WEB_LIBRARIES (see the web toolchain),
# OpenAL and OpenGL ES from emscripten itself, and Debian's header-only libraries through a folder of
# links, because /usr/include itself on the path would bring the desktop's C headers in.
set(zf_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${zf_headers})
foreach(dir glm nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${zf_headers}/${dir} SYMBOLIC)
endforeach()

function(zf_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
  list(TRANSFORM arg_LIBS PREPEND ${ZF_WEB_LIBRARIES}/lib/lib)
  list(TRANSFORM arg_LIBS APPEND .a)
  target_link_libraries(${name} INTERFACE ${arg_LIBS} ${arg_LINK})
  target_compile_definitions(${name} INTERFACE ${arg_DEFINES})
endfunction()

zf_web_library(glm::glm INCLUDES ${zf_headers})
zf_web_library(nlohmann_json::nlohmann_json INCLUDES ${zf_headers})
zf_web_library(spdlog::spdlog INCLUDES ${zf_headers} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
zf_web_library(CLI11::CLI11 INCLUDES ${zf_headers})
zf_web_library(zf::stb INCLUDES ${zf_headers}/stb)
zf_web_library(SQLite::SQLite3 INCLUDES ${ZF_WEB_LIBRARIES}/include LIBS sqlite3)
zf_web_library(zf::bullet INCLUDES ${ZF_WEB_LIBRARIES}/include/bullet LIBS BulletDynamics BulletCollision LinearMath)
zf_web_library(zf::sdl2 INCLUDES ${ZF_WEB_LIBRARIES}/include/SDL2 LIBS SDL2)
zf_web_library(zf::openal LINK -lopenal)
add_library(GLESv2 INTERFACE)
target_link_libraries(GLESv2 INTERFACE -lGL)

# The C++ library here predates parts of C++20: one header fills them in (platform/web/compat).
# Exceptions are thrown through JavaScript (this emscripten has no native wasm exception libraries).
add_compile_options(
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/platform/web/compat/web_compat.h>"
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-idirafter ${PROJECT_SOURCE_DIR}/platform/web/compat>"
  # This compiler finds the coroutine names through std::experimental and says so at every routine.
  -Wno-deprecated-experimental-coroutine
  -fexceptions)
add_link_options(-fexceptions)

# The sources the browser does differently, each replaced by its namesake in platform/web.
set(ZF_REPLACED_SOURCES
  ${PROJECT_SOURCE_DIR}/platform/core/main_loop.cpp          # the page owns the loop
  ${PROJECT_SOURCE_DIR}/platform/core/saved_files.cpp        # folders in memory, kept in IndexedDB
  ${PROJECT_SOURCE_DIR}/platform/device/program_launch.cpp   # no processes: a new tab
  ${PROJECT_SOURCE_DIR}/platform/device/clipboard_share.cpp  # the browser's share sheet
  ${PROJECT_SOURCE_DIR}/platform/render/gl_driver_preload.cpp  # no driver library
)
