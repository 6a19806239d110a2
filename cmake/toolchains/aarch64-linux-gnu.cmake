# SPDX-License-Identifier: MIT
# Linux arm64 with Debian's cross compiler, against a sysroot of Debian's arm64 packages
# (scripts/arm64/make-sysroot.sh). The arm64 preset takes the sysroot from the environment's
# WHEELLOAD_ARM64_SYSROOT, which scripts/cross-build.sh sets, and Qt's tools (moc, rcc, uic) from
# the host. Tests run under qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
if(NOT CMAKE_SYSROOT)
    message(FATAL_ERROR "No arm64 sysroot: build with `bash scripts/cross-build.sh arm64`, or give "
        "the preset one in WHEELLOAD_ARM64_SYSROOT (scripts/arm64/make-sysroot.sh prints it)")
endif()

# The sysroot's libraries need one another: the linker must look for them there, not here.
foreach(dir lib/${triple} usr/lib/${triple})
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${CMAKE_SYSROOT}/${dir}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${CMAKE_SYSROOT}/${dir}")
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/${triple}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L ${CMAKE_SYSROOT})
