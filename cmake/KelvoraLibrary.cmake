# One static library per subsystem folder. Sources are picked up by pattern so that a
# new file needs no CMake edit; CONFIGURE_DEPENDS re-globs when files come or go.
function(kelvora_library name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # The widget layers share the precompiled Qt Widgets headers, the engine the Qt Core ones.
  if(folder MATCHES "/(ui|views|dialogs|wizard|script|app)(/|$)")
    kelvora_pch(${name} widgets)
  else()
    kelvora_pch(${name} core)
  endif()
endfunction()

# What every test target shares: the precompiled headers of its kind (widgets for the offscreen
# suites, when on) and the test compile options (line tables, -O1; see KelvoraBuildSpeed.cmake).
function(kelvora_test_target name label)
  if(label STREQUAL "offscreen")
    kelvora_pch(${name} test_widgets)
  else()
    kelvora_pch(${name} test_core)
  endif()
  target_compile_options(${name} PRIVATE ${KELVORA_TEST_COMPILE_OPTIONS})
endfunction()

# One test binary per subsystem, built on the shared test main. Label offscreen builds the
# suite on the widget form of the main and runs it on Qt's offscreen platform (no display);
# label gl on its X11 form, which needs a display (Xvfb).
function(kelvora_test name folder label)
  if(label STREQUAL "offscreen")
    set(_main kelvora_test_main_widgets)
  elseif(label STREQUAL "gl")
    set(_main kelvora_test_main_gl)
  else()
    set(_main kelvora_test_main)
  endif()
  kelvora_suite_on_main(${name} ${folder} ${label} ${_main} ${ARGN})
endfunction()

# A suite that starts the program's own application object itself, on the program form of the
# test main: label gl runs it on X11 (Xvfb), label offscreen on Qt's offscreen platform.
function(kelvora_program_test name folder label)
  kelvora_suite_on_main(${name} ${folder} ${label} kelvora_test_main_program ${ARGN})
endfunction()

function(kelvora_suite_on_main name folder label main)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_executable(${name} ${_sources})
  kelvora_test_target(${name} ${label})
  # Test discovery flattens list values, so each property carries one variable.
  set(_properties LABELS ${label} ENVIRONMENT "LOCPATH=${CMAKE_BINARY_DIR}/locale")
  if(label STREQUAL "offscreen")
    list(APPEND _properties ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  endif()
  # A test that waits for a dialog nobody closes would hold the whole run: it fails at its
  # time limit instead, far above the slowest test's time on a small, loaded machine.
  if(label STREQUAL "gl")
    list(APPEND _properties TIMEOUT 300)
  else()
    list(APPEND _properties TIMEOUT 1200)
  endif()
  target_link_libraries(${name} PRIVATE ${main} ${ARGN})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ${_properties}
    DISCOVERY_TIMEOUT 60)
endfunction()

# A layer split into families (the "family" lines of scripts/layers.txt, e.g. dialogs/ncoutput):
# one static library kelvora_<layer>_<family> per family folder that holds code, with its
# meta-objects, linking the lower libraries given after the layer and the earlier families its
# line names. A new family needs only its folder and its line. The libraries are collected in the
# global property KELVORA_FAMILY_LIBRARIES, each with its folder in KELVORA_FOLDER.
function(kelvora_family_libraries layer)
  file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/layers.txt _lines REGEX "^family[ \t]+${layer}/")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "[ \t]+" ";" _words "${_line}")
    list(POP_FRONT _words _keyword _folder)
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${_folder}/*.cpp)
    if(NOT _sources)
      continue()
    endif()
    string(REPLACE "/" "_" _name "kelvora_${_folder}")
    kelvora_library(${_name} ${PROJECT_SOURCE_DIR}/${_folder})
    set_target_properties(${_name} PROPERTIES AUTOMOC ON KELVORA_FOLDER ${_folder})
    target_link_libraries(${_name} PUBLIC ${ARGN})
    foreach(_used IN LISTS _words)
      string(REPLACE "/" "_" _used_name "kelvora_${_used}")
      if(TARGET ${_used_name})
        target_link_libraries(${_name} PUBLIC ${_used_name})
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY KELVORA_FAMILY_LIBRARIES ${_name})
  endforeach()
endfunction()
