# Every target of the project builds with the same strict warnings, and warnings are errors.
add_library(lornette_warnings INTERFACE)
target_compile_options(lornette_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Wunused -Woverloaded-virtual -Wimplicit-fallthrough -Werror)

include(${CMAKE_CURRENT_LIST_DIR}/sanitizers.cmake)
target_link_libraries(lornette_warnings INTERFACE lornette_sanitizers)

# A target that links lornette_cp936_literals compiles its UTF-8 sources with code page 936, the
# system ANSI code page of the program's target systems, as the execution character set: their
# string literals become code page 936 bytes. Two targets link it, each for the Chinese texts it
# shows: the program's texts (src/common, lornette_program_texts) and the download manager
# stand-in. Every other source keeps UTF-8 literals.
add_library(lornette_cp936_literals INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang compiles converted copies (cp936_sources.cmake) and keeps their literals' bytes.
  target_compile_options(lornette_cp936_literals INTERFACE -Wno-invalid-source-encoding)
else()
  target_compile_options(lornette_cp936_literals INTERFACE -finput-charset=UTF-8 -fexec-charset=CP936)
endif()
