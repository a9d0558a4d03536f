# Warnings are on for every target of the project and must stay clean.
add_library(zf_warnings INTERFACE)
target_compile_options(zf_warnings INTERFACE -Wall -Wextra -Wpedantic)
