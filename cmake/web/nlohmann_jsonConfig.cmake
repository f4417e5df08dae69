# The browser build's nlohmann-json: Debian's header-only library, seen through a folder that
# holds only it, so the cross compiler reads no other host header.
set(nlohmann_json_VERSION 3.11.2)
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_mr_json_dir ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${_mr_json_dir})
  if(NOT EXISTS ${_mr_json_dir}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${_mr_json_dir}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_mr_json_dir})
endif()
