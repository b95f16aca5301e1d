# Shared settings for every target of the project.

add_library(slashidle_options INTERFACE)
target_compile_options(slashidle_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wno-missing-field-initializers)
# g++ 12 reports std::string concatenation at -O3 as overlapping memcpy (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(slashidle_options INTERFACE -Wno-restrict)
endif()
# Our libraries are shared only so that every component registers itself; nothing interposes
# their symbols, so calls inside a library may be direct and inlined.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(slashidle_options INTERFACE -fno-semantic-interposition)
endif()
if(SLASHIDLE_WERROR)
  target_compile_options(slashidle_options INTERFACE -Werror)
endif()
target_include_directories(slashidle_options INTERFACE ${PROJECT_SOURCE_DIR})
# A library must name what it uses: a call into a target it does not link fails at its own link.
target_link_options(slashidle_options INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:--no-undefined>)

# slashidle_library(NAME DEPS ... [EXCLUDE subfolder...]): one library per top-level folder,
# made of every .cpp below it except those of the excluded subfolders (libraries of their own).
function(slashidle_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(NOT sources)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  add_library(${name} ${sources})
  target_link_libraries(${name} PUBLIC slashidle_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# host_module(NAME [DEPS ...]): the library host_NAME of every .cpp below host/NAME/. A
# dependency is another module's name (core, tween, ...) or any CMake target. The umbrella
# target `host` links every module declared.
function(host_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(deps)
  set(below ${name})  # the modules this one may include: itself and all below it
  foreach(dep ${ARG_DEPS})
    if(TARGET host_${dep})
      list(APPEND deps host_${dep})
      get_property(dep_below GLOBAL PROPERTY HOST_BELOW_${dep})
      list(APPEND below ${dep_below})
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES below)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  add_library(host_${name} ${sources})
  target_link_libraries(host_${name} PUBLIC slashidle_options ${deps})
  set_property(GLOBAL PROPERTY HOST_BELOW_${name} ${below})
  set_property(GLOBAL APPEND PROPERTY HOST_MODULES host_${name})
  string(REPLACE ";" "," below "${below}")
  set_property(GLOBAL APPEND PROPERTY HOST_ARROWS "${name}=${below}")
endfunction()

# slashidle_tests(NAME DEPS ... [MATCH regex] [EXCLUDE regex]): one test program per folder of
# tests/, one ctest case per test; MATCH and EXCLUDE pick its sources by their paths.
function(slashidle_tests name)
  cmake_parse_arguments(ARG "" "MATCH;EXCLUDE" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_MATCH)
    list(FILTER sources INCLUDE REGEX "${ARG_MATCH}")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE slashidle_options ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SLASHIDLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SLASHIDLE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# slashidle_benchmark(NAME SOURCES... DEPS ...)
function(slashidle_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE slashidle_options ${ARG_DEPS} benchmark::benchmark)
endfunction()
