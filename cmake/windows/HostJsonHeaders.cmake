# RapidJSON is headers only, so the host's copy serves a cross-build as well. Its folder
# /usr/include cannot go on the include path itself: it holds the host's C library headers,
# which would stand in for the target's. A folder of the build tree that links to the JSON
# headers alone takes its place.
set(zwirnel_json_dir ${PROJECT_BINARY_DIR}/host-json)
file(MAKE_DIRECTORY ${zwirnel_json_dir})
find_path(zwirnel_host_rapidjson_include rapidjson/reader.h PATHS /usr/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${zwirnel_host_rapidjson_include}/rapidjson ${zwirnel_json_dir}/rapidjson SYMBOLIC)
add_library(RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON SYSTEM INTERFACE ${zwirnel_json_dir})
