# clang reads sources as UTF-8 only and has no -fexec-charset=CP936. For a clang build, the
# sources of every target that links lornette_cp936_literals are converted to code page 936 at
# configure time, and the target compiles the converted copies, whose string literals clang
# keeps byte for byte. A literal whose converted bytes hold a backslash as the second byte of a
# double-byte character would be read as an escape: configuring stops on one.

function(lornette_targets_under directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    lornette_targets_under(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(lornette_convert_to_cp936 source converted)
  execute_process(COMMAND iconv -f UTF-8 -t CP936//TRANSLIT ${source}
                  OUTPUT_FILE ${converted} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${source} does not convert to code page 936")
  endif()
  execute_process(
    COMMAND perl -0777 -ne "exit(/^(?:[\\x00-\\x80\\xFF]|[\\x81-\\xFE].)*?[\\x81-\\xFE]\\x5C/s ? 1 : 0)"
            ${converted}
    RESULT_VARIABLE escape)
  if(escape)
    message(FATAL_ERROR "${source}: a double-byte character ends in a backslash in code page 936")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

function(lornette_use_cp936_copies)
  lornette_targets_under(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT "lornette_cp936_literals" IN_LIST libraries)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(copies)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      set(copy ${PROJECT_BINARY_DIR}/cp936/${relative})
      get_filename_component(copy_dir ${copy} DIRECTORY)
      file(MAKE_DIRECTORY ${copy_dir})
      lornette_convert_to_cp936(${path} ${copy})
      list(APPEND copies ${copy})
    endforeach()
    set_property(TARGET ${target} PROPERTY SOURCES ${copies})
  endforeach()
endfunction()
