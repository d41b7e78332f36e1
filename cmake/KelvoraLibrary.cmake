# One static library per subsystem folder. Sources are picked up by pattern so that a
# new file needs no CMake edit; CONFIGURE_DEPENDS re-globs when files come or go.
function(kelvora_library name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test binary per subsystem, built on the shared test main.
function(kelvora_test name folder label)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE kelvora_test_main ${ARGN})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES LABELS ${label}
               ENVIRONMENT "LOCPATH=${CMAKE_BINARY_DIR}/locale"
    DISCOVERY_TIMEOUT 60)
endfunction()
