# Layers that hold: a build step reads every include line of the engine, the game folders and their
# tests against the allowed directions (cmake/CheckLayers.cmake) and fails the build on one that climbs.
# The engine's folders may include only themselves and those before them in this list; a game folder
# only the engine, itself and the folders of its DEPS (and theirs).
set(PARLOR_ENGINE_FOLDERS base services audio input scene render world2d ui content host native)

set(rules "set(ENGINE_FOLDERS ${PARLOR_ENGINE_FOLDERS})\n")
get_property(modules GLOBAL PROPERTY PARLOR_MODULES)
set(game_folders "")
foreach(module ${modules})
  string(REGEX REPLACE "^parlor_" "" folder "${module}")
  if(folder STREQUAL "platform")
    continue()
  endif()
  list(APPEND game_folders ${folder})
  get_property(deps GLOBAL PROPERTY PARLOR_DEPS_${module})
  set(dep_folders "")
  foreach(dep ${deps})
    if(dep MATCHES "^parlor_(.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "platform")
      list(APPEND dep_folders ${CMAKE_MATCH_1})
    endif()
  endforeach()
  string(APPEND rules "set(DEPS_${folder} ${dep_folders})\n")
endforeach()
string(APPEND rules "set(GAME_FOLDERS ${game_folders})\n")
set(rules_file "${CMAKE_BINARY_DIR}/layer_rules.cmake")
file(WRITE "${rules_file}.new" "${rules}")
configure_file("${rules_file}.new" "${rules_file}" COPYONLY)

set(checked "")
foreach(folder platform ${game_folders} tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h" "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  list(APPEND checked ${sources})
endforeach()
set(stamp "${CMAKE_BINARY_DIR}/layers.checked")
add_custom_command(
  OUTPUT "${stamp}"
  COMMAND "${CMAKE_COMMAND}" -DROOT=${PROJECT_SOURCE_DIR} -DRULES=${rules_file} -P
          "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
  COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
  DEPENDS ${checked} "${rules_file}" "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
  COMMENT "Checking include lines against the layers"
  VERBATIM)
add_custom_target(parlor_layers ALL DEPENDS "${stamp}")
foreach(module ${modules})
  add_dependencies(${module} parlor_layers)
endforeach()
