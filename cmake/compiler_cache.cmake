# What lets the compiler cache (scripts/ccache-launcher.sh) serve a clone at another path the
# objects an earlier clone compiled: __FILE__, which GoogleTest's and assert()'s messages print,
# names a source relative to the clone. Paths passed on the command line the cache makes relative
# itself.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
