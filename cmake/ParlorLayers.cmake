# Layers that hold: a build step reads every include line of the engine, the game folders and their
# tests against the allowed directions (cmake/CheckLayers.cmake) and fails the build on one that climbs.
# The engine's folders may include only themselves and those before them in this list; a game folder
# only the engine, itself and the folders of its DEPS (and theirs), which must stand on lower floors.
set(PARLOR_ENGINE_FOLDERS base services audio input scene render world2d ui content host native)

# The game's floors, lowest first; folders on one floor are siblings. A folder's DEPS may name only
# folders of lower floors, so siblings never include one another and nothing reaches up.
set(PARLOR_GAME_FLOORS "kit" "bridge" "data" "play" "ads verification" "stage mixing screens")

function(parlor_floor_of folder out)
  set(level 0)
  foreach(floor ${PARLOR_GAME_FLOORS})
    string(REPLACE " " ";" members "${floor}")
    if(folder IN_LIST members)
      set(${out} ${level} PARENT_SCOPE)
      return()
    endif()
    math(EXPR level "${level} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

set(rules "set(ENGINE_FOLDERS ${PARLOR_ENGINE_FOLDERS})\n")
get_property(modules GLOBAL PROPERTY PARLOR_MODULES)
set(game_folders "")
foreach(module ${modules})
  string(REGEX REPLACE "^parlor_" "" folder "${module}")
  if(folder STREQUAL "platform")
    continue()
  endif()
  list(APPEND game_folders ${folder})
  parlor_floor_of(${folder} floor)
  if(floor LESS 0)
    message(FATAL_ERROR "${folder}/ stands on no floor: name it in PARLOR_GAME_FLOORS (cmake/ParlorLayers.cmake)")
  endif()
  get_property(deps GLOBAL PROPERTY PARLOR_DEPS_${module})
  set(dep_folders "")
  foreach(dep ${deps})
    if(dep MATCHES "^parlor_(.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "platform")
      list(APPEND dep_folders ${CMAKE_MATCH_1})
      parlor_floor_of(${CMAKE_MATCH_1} dep_floor)
      if(NOT dep_floor LESS floor)
        message(FATAL_ERROR "${folder}/ may not use ${CMAKE_MATCH_1}/: a folder uses only the floors below its own")
      endif()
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
