# One static library per subsystem folder. Sources are picked up by pattern so that a
# new file needs no CMake edit; CONFIGURE_DEPENDS re-globs when files come or go.
function(kelvora_library name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# One test binary per subsystem, built on the shared test main. Label offscreen builds the
# suite on the widget form of the main and runs it on Qt's offscreen platform (no display).
function(kelvora_test name folder label)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_executable(${name} ${_sources})
  # Test discovery flattens list values, so each property carries one variable.
  set(_properties LABELS ${label} ENVIRONMENT "LOCPATH=${CMAKE_BINARY_DIR}/locale")
  if(label STREQUAL "offscreen")
    target_link_libraries(${name} PRIVATE kelvora_test_main_widgets ${ARGN})
    list(APPEND _properties ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  else()
    target_link_libraries(${name} PRIVATE kelvora_test_main ${ARGN})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ${_properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
