# Build speed. Nothing here changes what is built or tested. Measured per file with GCC 12: full
# debug information (-g) makes an optimised compile up to a third slower than line tables (-g1),
# and a test file compiles a quarter faster at -O1 than at -O2. So RelWithDebInfo builds carry
# line tables (file and line in every stack, no local variables; -DKELVORA_FULL_DEBUG_INFO=ON
# gives the libraries full debug information back) and the test programs are compiled at -O1.
# lld is not used: with GCC 12 and our static libraries, programs it linked could not catch an
# exception thrown inside a library (std::terminate instead of the handler).
option(KELVORA_FULL_DEBUG_INFO "Full debug information (-g) for the libraries in RelWithDebInfo" OFF)
if(NOT KELVORA_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
set(KELVORA_TEST_COMPILE_OPTIONS "$<$<CONFIG:RelWithDebInfo>:-g1;-O1>")

# Disk: every test program links the libraries it needs, so their line tables are copied into
# each of some forty programs (1.5 GB of a 2.3 GB build folder). The linker compresses them with
# zstd, which takes a build folder below 1 GB for about a tenth more link time; gdb and addr2line
# read them. Sanitizer builds keep them plain: GCC 12's sanitizer runtimes read no zstd sections.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zstd" KELVORA_LINKER_ZSTD)
if(KELVORA_LINKER_ZSTD AND NOT KELVORA_TSAN AND NOT KELVORA_ASAN)
  add_link_options(-Wl,--compress-debug-sections=zstd)
endif()

# Unity builds: each target's files are compiled together, one compiler run per target, so the
# Qt, Boost and GoogleTest headers are parsed once a target instead of once a file (most of a
# cold build's time), and the build itself shows that a target's files can share one unit: no two
# define the same file-local name (scripts/check-unity checks that for builds in smaller batches).
# Only a file that cannot share a unit at all (system headers that clash) says so with
# SKIP_UNITY_BUILD_INCLUSION. An editing session may prefer -DKELVORA_UNITY_BATCH=12 (an edit
# recompiles twelve files, not the whole target) or -DKELVORA_UNITY=OFF (file by file).
option(KELVORA_UNITY "Compile each target's files in batches (unity build)" ON)
set(KELVORA_UNITY_BATCH 0 CACHE STRING "Files per unity batch (0: a whole target in one)")
if(KELVORA_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KELVORA_UNITY_BATCH})
endif()
# A whole target's unit takes up to 3 GB to compile: Ninja runs no more compilers at once than
# the memory holds, whatever the number of cores.
cmake_host_system_information(RESULT _kelvora_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _kelvora_compile_jobs "${_kelvora_memory_mb} / 3000")
if(_kelvora_compile_jobs LESS 1)
  set(_kelvora_compile_jobs 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS kelvora_compile=${_kelvora_compile_jobs})
set(CMAKE_JOB_POOL_COMPILE kelvora_compile)
# A batch includes its files by absolute path, so __FILE__ (in every GoogleTest assertion) would
# name the checkout's folder and no other checkout could reuse the compiler cache's objects.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Precompiled headers for the widget libraries and the test programs, opt-in (-DKELVORA_PCH=ON):
# a test file saves about a second of parsing but spends as much loading the 160 MB header, and
# an engine file that includes little gets slower, so the engine libraries never get one.
option(KELVORA_PCH "Precompiled headers for the widget libraries and the test programs" OFF)

# Compiler cache: precompiled headers are cached only with these sloppiness settings, and only
# when the preprocessor output names the header it used (-fpch-preprocess).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND KELVORA_PCH)
  find_program(KELVORA_ENV env REQUIRED)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KELVORA_ENV} CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE_PROGRAM})
elseif(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# The precompiled headers, one per kind of target: widgets (the widget libraries), test_core and
# test_widgets (the test programs, with GoogleTest). Each is built once in a donor library and
# reused by every target of its kind (they share the compile flags, which the compiler checks:
# -Winvalid-pch warns when one is refused).
set(_kelvora_pch_std <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <stdexcept> <string> <string_view> <utility> <vector>)
set(_kelvora_pch_core <QDir> <QFileInfo> <QObject> <QString> <QStringList>)
set(_kelvora_pch_widgets <QAction> <QApplication> <QCheckBox> <QColor> <QComboBox> <QDialog> <QDialogButtonBox>
  <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QPixmap> <QPushButton> <QVBoxLayout> <QWidget>)
set(_kelvora_pch_test <gtest/gtest.h>)

function(_kelvora_pch_donor kind)
  set(_donor kelvora_pch_${kind})
  if(TARGET ${_donor})
    return()
  endif()
  set(_source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
  file(CONFIGURE OUTPUT ${_source} CONTENT "// The donor of the ${kind} precompiled header.\n")
  add_library(${_donor} STATIC ${_source})
  set(_headers ${_kelvora_pch_std} ${_kelvora_pch_core})
  target_link_libraries(${_donor} PRIVATE Qt6::Core)
  if(kind MATCHES "widgets")
    list(APPEND _headers ${_kelvora_pch_widgets})
    target_link_libraries(${_donor} PRIVATE Qt6::Widgets)
  endif()
  if(kind MATCHES "test")
    list(APPEND _headers ${_kelvora_pch_test})
    target_link_libraries(${_donor} PRIVATE GTest::gtest)
    target_compile_options(${_donor} PRIVATE ${KELVORA_TEST_COMPILE_OPTIONS})
  endif()
  if(CCACHE_PROGRAM)
    target_compile_options(${_donor} PRIVATE -fpch-preprocess)
  endif()
  target_precompile_headers(${_donor} PRIVATE ${_headers})
endfunction()

# Gives a target the precompiled header of its kind (widgets, test_core or test_widgets); the
# engine kind gets none (see above).
function(kelvora_pch target kind)
  if(NOT KELVORA_PCH OR kind STREQUAL "core")
    return()
  endif()
  _kelvora_pch_donor(${kind})
  target_precompile_headers(${target} REUSE_FROM kelvora_pch_${kind})
  # Only here: the other targets keep the compile commands (and ccache entries) of a plain build.
  if(CCACHE_PROGRAM)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
