# SPDX-License-Identifier: MIT
# project_warnings: linked PRIVATE by every target this project compiles, so that warnings are
# on for all of its own code and for none of the code it includes from elsewhere. The tree
# builds clean.
add_library(project_warnings INTERFACE)
if(MSVC)
    target_compile_options(project_warnings INTERFACE /W4 /permissive-)
else()
    target_compile_options(project_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
endif()

# The sources are UTF-8 and their Chinese literals must stay so; MSVC reads them in the
# machine's code page unless told.
add_compile_options($<$<CXX_COMPILER_ID:MSVC>:/utf-8>)
