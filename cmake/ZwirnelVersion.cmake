# The one place the version is set is project(); programs read it from this header.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/zwirnel_version.h @ONLY)
add_library(zwirnel_version INTERFACE)
target_include_directories(zwirnel_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
