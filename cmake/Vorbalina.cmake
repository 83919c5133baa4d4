# One library per area folder: every .cpp beside the area's CMakeLists.txt.
# vor_library(<name> [DEPS targets...])
function(vor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per test folder: every .cpp beside the CMakeLists.txt.
# vor_tests(<name> [DEPS targets...])
function(vor_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()

# Adds every sub-folder of the current folder that holds a CMakeLists.txt.
function(vor_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# A library the platform layer uses: its shared target, or with VOR_STATIC_LIBS its archives (in link
# order, with the shared libraries they need), which keeps the library out of the loader's work at
# every start. Only for libraries that libcurl does not load anyway (and zlib, see engine/image). The
# archives' symbols stay inside the executable: none is exported to stand in for a shared library's.
# vor_system_library(<var> <shared target> ARCHIVES <file name>... [DEPS <targets or libraries>...])
function(vor_system_library var shared)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;DEPS" ${ARGN})
  if(NOT VOR_STATIC_LIBS)
    set(${var} ${shared} PARENT_SCOPE)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "vor_static_${shared}" target)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE)
    # Read here: the shared target may be visible in this folder only (pkg-config's are).
    get_target_property(includes ${shared} INTERFACE_INCLUDE_DIRECTORIES)
    if(includes)
      target_include_directories(${target} INTERFACE ${includes})
    endif()
    foreach(archive ${ARG_ARCHIVES})
      string(MAKE_C_IDENTIFIER "VOR_ARCHIVE_${archive}" found)
      find_library(${found} NAMES ${archive} REQUIRED)
      target_link_libraries(${target} INTERFACE ${${found}})
      target_link_options(${target} INTERFACE LINKER:--exclude-libs,${archive})
    endforeach()
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set(${var} ${target} PARENT_SCOPE)
endfunction()

# An area library of the platform layer; also linked by the `engine` umbrella target.
function(vor_engine_area name)
  vor_library(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VOR_ENGINE_AREAS ${name})
endfunction()

# A library of one folder that is a leaf of its layer: its sources may include only headers under the
# ALLOWED prefixes (its own folder and the layers below), which the build checks before compiling
# it, and a shared build leaves no symbol undefined (nothing above it may be called either).
# vor_leaf_library(<name> FOLDER <dir> ALLOWED <prefix>... [DEPS targets...])
function(vor_leaf_library name)
  cmake_parse_arguments(ARG "" "FOLDER" "ALLOWED;DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${ARG_FOLDER}/*.h)
  add_library(${name} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(BUILD_SHARED_LIBS)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=${sources};${headers}" "-DALLOWED=${ARG_ALLOWED}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLeafIncludes.cmake
    DEPENDS ${sources} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLeafIncludes.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()
