# Shared build helpers: one library per source folder, one test binary per test folder.

function(mr_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(MR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(MR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Project libraries register their classes by name from static initialisers, so every binary
# takes them whole (a class that only content files name would otherwise be dropped).
function(mr_whole out)
  set(result)
  foreach(dep IN LISTS ARGN)
    set(type "")
    if(TARGET ${dep})
      get_target_property(type ${dep} TYPE)
    endif()
    if(dep MATCHES "^mr_" AND type STREQUAL "STATIC_LIBRARY")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# mr_library(NAME <target> [DEPS <targets>...])
# Builds every .cpp under the calling folder (recursively) into a static library.
function(mr_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  mr_whole(deps ${ARG_DEPS})
  if(NOT sources)  # header-only folder
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${deps})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${deps})
  mr_apply_options(${ARG_NAME})
endfunction()

# mr_test(NAME <target> DEPS <targets>...)
# One GoogleTest binary from every .cpp in the calling folder, registered as one CTest test.
function(mr_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  mr_whole(deps ${ARG_DEPS} mr_test_common)
  target_link_libraries(${ARG_NAME} PRIVATE ${deps} GTest::gtest GTest::gmock)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  mr_apply_options(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_brief=1)
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "MR_CONTENT_DIR=${CMAKE_SOURCE_DIR}/content;MR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()
