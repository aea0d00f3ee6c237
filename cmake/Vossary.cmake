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

# vossary_library(NAME [DEPS target...] [EXCLUDE file...]) — a static library of every .cpp below the
# calling folder but the excluded ones. Headers are included by their path from the project root
# ("platform/engine/GameObject.hpp").
function(vossary_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vossary_test_suite(LABEL [NAME name] [LIBS target...]) — one GoogleTest executable of every .cpp in
# the calling folder; each test carries LABEL so `ctest -L LABEL` runs one layer. NAME (default: the
# label) names the executable, for a layer with a second executable of its own.
function(vossary_test_suite label)
  cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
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
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label})
endfunction()
