# PCRE2's 16-bit library for the Windows builds: Debian ships no MinGW build of it, so it is
# compiled here by the build's own cross compiler, from Debian's source package of the installed
# libpcre2-dev, which scripts/pcre2-source.sh unpacks in the user's cache. Defines the imported
# static library lornette_pcre2_16.
#
# Only what the engine uses is built:
# - the 16-bit library alone: the engine matches UTF-16 units;
# - no Unicode support: the engine compiles every pattern with PCRE2_NEVER_UTF and PCRE2_NEVER_UCP
#   and writes its own case folding and character sets into the pattern, and without UTF or UCP
#   PCRE2 consults its Unicode tables nowhere; leaving them out keeps them out of the exe;
# - the JIT on both targets (it generates x86-32 and x86-64 code alike): the engine's run bounds
#   (pcre2_search.h) are set by what the JIT counts and by its scanning a lazy repetition in linear
#   time, as in the native build; the interpreter counts otherwise and would cut other runs;
# - no pcre2grep, tests, compression or line-editing libraries.
include(ExternalProject)

execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/pcre2-source.sh --where
  OUTPUT_VARIABLE pcre2_sources_found OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE pcre2_sources_result)
if(NOT pcre2_sources_result EQUAL 0)
  set(pcre2_sources_found "")
endif()
set(LORNETTE_PCRE2_SOURCES "${pcre2_sources_found}" CACHE PATH
    "PCRE2's sources from Debian's source package (scripts/pcre2-source.sh)")
if(NOT EXISTS "${LORNETTE_PCRE2_SOURCES}/CMakeLists.txt")
  message(FATAL_ERROR "PCRE2's sources are not in '${LORNETTE_PCRE2_SOURCES}': run "
                      "scripts/install-deps.sh (or scripts/pcre2-source.sh) first")
endif()

set(pcre2_build_dir ${CMAKE_BINARY_DIR}/pcre2)
ExternalProject_Add(lornette_pcre2_16_build
  SOURCE_DIR ${LORNETTE_PCRE2_SOURCES}
  BINARY_DIR ${pcre2_build_dir}
  CMAKE_ARGS
    -Wno-dev
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_STATIC_LIBS=ON
    -DPCRE2_BUILD_PCRE2_8=OFF
    -DPCRE2_BUILD_PCRE2_16=ON
    -DPCRE2_BUILD_PCRE2_32=OFF
    -DPCRE2_SUPPORT_UNICODE=OFF
    -DPCRE2_SUPPORT_JIT=ON
    -DPCRE2_BUILD_PCRE2GREP=OFF
    -DPCRE2_BUILD_TESTS=OFF
    -DPCRE2_SUPPORT_LIBBZ2=OFF
    -DPCRE2_SUPPORT_LIBZ=OFF
    -DPCRE2_SUPPORT_LIBEDIT=OFF
    -DPCRE2_SUPPORT_LIBREADLINE=OFF
    -DPCRE2_SHOW_REPORT=OFF
  # The outer build's job count does not reach this one, which would otherwise take every core.
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target pcre2-16-static --parallel 1
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${pcre2_build_dir}/libpcre2-16.a)

# pcre2.h is generated in the build folder, which must exist before the build makes it.
file(MAKE_DIRECTORY ${pcre2_build_dir})
add_library(lornette_pcre2_16 STATIC IMPORTED GLOBAL)
set_target_properties(lornette_pcre2_16 PROPERTIES
  IMPORTED_LOCATION ${pcre2_build_dir}/libpcre2-16.a
  INTERFACE_INCLUDE_DIRECTORIES ${pcre2_build_dir}
  INTERFACE_COMPILE_DEFINITIONS "PCRE2_STATIC;PCRE2_CODE_UNIT_WIDTH=16")
add_dependencies(lornette_pcre2_16 lornette_pcre2_16_build)
