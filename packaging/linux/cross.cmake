# SPDX-License-Identifier: MIT
# The Debian package of a cross build (arm64 from amd64; included from packaging/CMakeLists.txt).
# Its architecture is the target's, not this machine's. dpkg-shlibdeps knows only this machine's
# installed libraries, so the package names the dependencies it finds for the native package;
# scripts/arm64/test.sh checks that the two agree.

set(debianArchitectures aarch64=arm64 x86_64=amd64 loongarch64=loong64 riscv64=riscv64)
foreach(pair IN LISTS debianArchitectures)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 processor)
    list(GET pair 1 architecture)
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL processor)
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${architecture})
    endif()
endforeach()
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(FATAL_ERROR "No Debian architecture for processor ${CMAKE_SYSTEM_PROCESSOR}")
endif()

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
    "${CPACK_DEBIAN_PACKAGE_DEPENDS}"
    "libc6 (>= 2.34)" "libgcc-s1 (>= 3.0)" "libqt6core6 (>= 6.4.0)" "libqt6gui6 (>= 6.1.2)"
    "libqt6widgets6 (>= 6.1.2)" "libstdc++6 (>= 11)")
