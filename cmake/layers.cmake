# The project's layers, lowest first. A target links, and a file includes, only what lies in its
# own layer or below; scripts/check-layers.sh holds the build to that. Every target of the project
# that no folder places stands in the top layer: the hosts, stand-ins, tests, benchmarks and fuzz
# targets.
set(LORNETTE_LAYERS
  "build rules" platform "text/http" "main window" feature program "hosts, stand-ins and tests")

function(lornette_check_layer_name layer)
  if(NOT layer IN_LIST LORNETTE_LAYERS)
    message(FATAL_ERROR "\"${layer}\" is none of the layers: ${LORNETTE_LAYERS}")
  endif()
endfunction()

# Places the targets named in `layer`.
function(lornette_place_targets layer)
  lornette_check_layer_name("${layer}")
  set_property(TARGET ${ARGN} PROPERTY LORNETTE_LAYER "${layer}")
endfunction()

# The targets defined in `folder` and in the folders it adds, at any depth.
function(lornette_collect_targets folder out)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    lornette_collect_targets("${subfolder}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Adds each folder (relative to the calling one) and places it, with its files and every target
# defined in it or in the folders it adds, in `layer`.
function(lornette_add_layer layer)
  lornette_check_layer_name("${layer}")
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" OUTPUT_VARIABLE path)
    lornette_collect_targets("${path}" targets)
    if(targets)
      lornette_place_targets("${layer}" ${targets})
    endif()
    set_property(GLOBAL APPEND PROPERTY LORNETTE_LAYER_FOLDERS "${path}=${layer}")
  endforeach()
endfunction()

# Writes the layers for the layer check, one record a line, fields apart by tabs:
#   layer <rank> <name>          in order, lowest first
#   folder <path> <layer>        a placed folder; a file lies in the nearest placed folder above it
#   target <name> <layer>        every target of the project
function(lornette_write_layers file)
  set(lines "")
  set(rank 0)
  foreach(layer IN LISTS LORNETTE_LAYERS)
    string(APPEND lines "layer\t${rank}\t${layer}\n")
    math(EXPR rank "${rank} + 1")
  endforeach()
  get_property(folders GLOBAL PROPERTY LORNETTE_LAYER_FOLDERS)
  foreach(entry IN LISTS folders)
    string(REPLACE "=" "\t" entry "${entry}")
    string(APPEND lines "folder\t${entry}\n")
  endforeach()
  list(GET LORNETTE_LAYERS -1 top)
  lornette_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} LORNETTE_LAYER)
    if(NOT layer)
      set(layer "${top}")
    endif()
    string(APPEND lines "target\t${target}\t${layer}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${lines}" @ONLY)
endfunction()
