# The three fonts the game draws its texts with come from Debian's font packages at build time and go
# into the build's assets (build/assets/fonts), with each package's licence beside its font; they are
# installed with the other assets. The game opens them by path: no font is looked up on the system.
set(PARLOR_BUILD_ASSETS_DIR "${PROJECT_BINARY_DIR}/assets")
set(parlor_font_dir "${PARLOR_BUILD_ASSETS_DIR}/fonts")
# file, Debian package, folder the package puts it in
set(parlor_fonts
  "DejaVuSans.ttf|fonts-dejavu-core|/usr/share/fonts/truetype/dejavu"
  "wqy-microhei.ttc|fonts-wqy-microhei|/usr/share/fonts/truetype/wqy"
  "Loma.otf|fonts-tlwg-loma-otf|/usr/share/fonts/opentype/tlwg")
set(parlor_font_outputs)
foreach(entry ${parlor_fonts})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 file)
  list(GET fields 1 package)
  list(GET fields 2 folder)
  string(MAKE_C_IDENTIFIER "${file}" id)
  # The host's own files, also when building for the browser.
  find_file(PARLOR_FONT_${id} "${file}" PATHS "${folder}" /usr/share/fonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT PARLOR_FONT_${id})
    message(FATAL_ERROR "the font ${file} is missing: install the Debian package ${package} (scripts/setup does)")
  endif()
  set(licence "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${licence}")
    message(FATAL_ERROR "the licence of ${file} is missing: ${licence} (from the Debian package ${package})")
  endif()
  add_custom_command(OUTPUT "${parlor_font_dir}/${file}" "${parlor_font_dir}/${package}.copyright"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${parlor_font_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PARLOR_FONT_${id}}" "${parlor_font_dir}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${parlor_font_dir}/${package}.copyright"
    DEPENDS "${PARLOR_FONT_${id}}" "${licence}"
    COMMENT "Copying the font ${file} and its licence into the build's assets")
  list(APPEND parlor_font_outputs "${parlor_font_dir}/${file}" "${parlor_font_dir}/${package}.copyright")
endforeach()
add_custom_target(parlor_fonts ALL DEPENDS ${parlor_font_outputs})
