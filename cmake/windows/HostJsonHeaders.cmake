# nlohmann-json is headers only, so the host's copy serves a cross-build as well. Its folder
# /usr/include cannot go on the include path itself: it holds the host's C library headers,
# which would stand in for the target's. A folder of the build tree that links to the json
# headers alone takes its place.
find_path(zwirnel_host_json_include nlohmann/json.hpp PATHS /usr/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(zwirnel_json_dir ${PROJECT_BINARY_DIR}/host-json)
file(MAKE_DIRECTORY ${zwirnel_json_dir})
file(CREATE_LINK ${zwirnel_host_json_include}/nlohmann ${zwirnel_json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${zwirnel_json_dir})
