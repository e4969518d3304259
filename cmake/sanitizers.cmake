# The presets' run-time checks, for every target that builds with the project's warnings (they link
# this target through lornette_warnings): AddressSanitizer with UndefinedBehaviorSanitizer
# (sanitize), ThreadSanitizer (tsan), and libFuzzer's coverage (fuzz), which the sanitize preset
# adds to the same build: its tests and its fuzz targets run the same instrumented code, and each
# fuzz target links libFuzzer's main itself.
add_library(lornette_sanitizers INTERFACE)

if(LORNETTE_SANITIZE OR LORNETTE_FUZZ)
  target_compile_options(lornette_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lornette_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

if(LORNETTE_FUZZ)
  target_compile_options(lornette_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(LORNETTE_TSAN)
  target_compile_options(lornette_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lornette_sanitizers INTERFACE -fsanitize=thread)
endif()
