# nlohmann-json and RapidJSON are headers only, so the host's copies serve a cross-build as
# well. Their folder /usr/include cannot go on the include path itself: it holds the host's C
# library headers, which would stand in for the target's. A folder of the build tree that
# links to the JSON headers alone takes its place.
set(zwirnel_json_dir ${PROJECT_BINARY_DIR}/host-json)
file(MAKE_DIRECTORY ${zwirnel_json_dir})
foreach(header nlohmann/json.hpp rapidjson/reader.h)
  get_filename_component(folder ${header} DIRECTORY)
  find_path(zwirnel_host_${folder}_include ${header} PATHS /usr/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(CREATE_LINK ${zwirnel_host_${folder}_include}/${folder} ${zwirnel_json_dir}/${folder} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${zwirnel_json_dir})
add_library(RapidJSON INTERFACE IMPORTED)
target_include_directories(RapidJSON SYSTEM INTERFACE ${zwirnel_json_dir})
