# Helpers that keep each layer's CMakeLists.txt to a couple of lines.

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(vossary_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The outside headers nearly every translation unit reads, precompiled once per kind of target: one
# header for the libraries, one (adding GoogleTest) for the test suites, each reused by every target
# of its kind (they share their flags).
set(vossary_pch_headers <algorithm> <functional> <memory> <optional> <string> <string_view> <unordered_map>
    <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
function(vossary_use_pch target kind)
  if(NOT VOSSARY_PCH)
    return()
  endif()
  set(holder vossary_pch_${kind})
  if(NOT TARGET ${holder})
    file(WRITE ${CMAKE_BINARY_DIR}/pch/${kind}.cpp "// The translation unit that builds the ${kind} precompiled header.\n")
    add_library(${holder} STATIC ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    set(headers ${vossary_pch_headers})
    if(kind STREQUAL "tests")
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
      target_compile_definitions(${holder} PRIVATE VOSSARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  # GCC 12 warns falsely on std::string copies in tests once <string> comes from the header.
  if(kind STREQUAL "tests" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${holder} PRIVATE -Wno-stringop-overflow -Wno-stringop-overread)
    target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# Compiles the sources of `target` in batches of eight (VOSSARY_UNITY). The files of a batch share
# one anonymous namespace, so the names in theirs must not clash. GCC takes the batched sources for
# headers and would warn about every class of theirs in an anonymous namespace.
function(vossary_use_unity target)
  if(NOT VOSSARY_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vossary_library(NAME [NO_PCH] [UNITY] [DEPS target...] [EXCLUDE file...]) — a static library of
# every .cpp below the calling folder but the excluded ones. Headers are included by their path from
# the project root ("platform/engine/GameObject.hpp"). NO_PCH for a library whose dependencies change
# the flags that the shared precompiled header was built with; UNITY to compile it in batches.
function(vossary_library name)
  cmake_parse_arguments(ARG "NO_PCH;UNITY" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ARG_UNITY)
      vossary_use_unity(${name})
    endif()
    if(NOT ARG_NO_PCH)
      vossary_use_pch(${name} libraries)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vossary_test_suite(LABEL [NO_PCH] [NAME name] [LIBS target...]) — one GoogleTest executable of every
# .cpp in the calling folder; each test carries LABEL so `ctest -L LABEL` runs one layer. NAME
# (default: the label) names the executable, for a layer with a second executable of its own; NO_PCH
# as for vossary_library.
function(vossary_test_suite label)
  cmake_parse_arguments(ARG "NO_PCH" "NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_NAME)
    set(ARG_NAME ${label})
  endif()
  set(exe vossary_tests_${ARG_NAME})
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} vossary_testing GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE VOSSARY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  vossary_use_unity(${exe})
  if(NOT ARG_NO_PCH)
    vossary_use_pch(${exe} tests)
  endif()
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label})
endfunction()
