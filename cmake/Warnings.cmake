# project_warnings: linked PRIVATE by every target this project compiles, so that warnings are
# on for all of its own code and for none of the code it includes from elsewhere. The tree
# builds clean.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
