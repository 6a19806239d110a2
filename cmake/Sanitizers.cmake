# SPDX-License-Identifier: MIT
# Sanitizer build (WHEELLOAD_SANITIZE, and WHEELLOAD_FUZZ, which needs the same
# instrumentation): every target is compiled and linked with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the first report ends the program. libFuzzer itself only
# Clang provides.
if(WHEELLOAD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WHEELLOAD_FUZZ needs Clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(WHEELLOAD_SANITIZE AND (MSVC OR WIN32))
    message(FATAL_ERROR "WHEELLOAD_SANITIZE needs GCC or Clang on Linux")
endif()
if(NOT (WHEELLOAD_SANITIZE OR WHEELLOAD_FUZZ))
    return()
endif()

set(sanitizerFlags -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${sanitizerFlags})
add_link_options(${sanitizerFlags})

# ctest includes this file before it reads any directory's tests and passes its own
# environment on to every test it starts, so these settings also reach tests that are
# discovered from test executables or added later, without a property on each test.
set(WHEELLOAD_LSAN_SUPPRESSIONS "${PROJECT_SOURCE_DIR}/tests/lsan.supp")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/sanitizerEnvironment.cmake" CONTENT [[
set(ENV{ASAN_OPTIONS} "halt_on_error=1:detect_leaks=1")
set(ENV{UBSAN_OPTIONS} "halt_on_error=1:print_stacktrace=1")
set(ENV{LSAN_OPTIONS} "suppressions=@WHEELLOAD_LSAN_SUPPRESSIONS@:print_suppressions=0")
]] @ONLY)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES
    "${PROJECT_BINARY_DIR}/sanitizerEnvironment.cmake")
