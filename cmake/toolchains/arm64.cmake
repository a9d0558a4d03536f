# Cross build for arm64 Linux (the phone's processor) with Debian's cross compiler and the :arm64
# libraries of a multiarch install; scripts/cross-arm64 installs both. Programs built here run on
# this machine through qemu, so CTest, test discovery and the scene runs need no arm64 hardware.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ZF_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ZF_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZF_CROSS_TRIPLE}-g++)
# Multiarch: the arm64 libraries live in /usr/lib/aarch64-linux-gnu beside the amd64 ones, and the
# headers in /usr/include are shared. Naming the architecture makes find_package and find_library
# look there first; the host's x86-64 folders are never searched for libraries.
set(CMAKE_LIBRARY_ARCHITECTURE ${ZF_CROSS_TRIPLE})
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake /lib/x86_64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE ${ZF_CROSS_TRIPLE}-pkg-config CACHE FILEPATH "pkg-config for arm64")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The arm64 loader and libraries are installed system-wide (multiarch), so qemu needs no -L.
find_program(ZF_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZF_QEMU_AARCH64})
