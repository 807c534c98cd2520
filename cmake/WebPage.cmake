# The page of the browser build: parlor.js and parlor.wasm, the packed assets (parlor.data) and the page's
# own files, all in the build folder, which scripts/web serve serves as it is.
set(parlor_web_dir "${PROJECT_SOURCE_DIR}/platform/host/web")
# What the game reads at run time (not the art's sources), the fonts, and libthai's word list where it looks.
set(parlor_assets_packed)
foreach(part Resources Local Pages settings.json art/juese_03/layers.json)
  list(APPEND parlor_assets_packed "SHELL:--preload-file ${PARLOR_ASSETS_DIR}/${part}@/assets/${part}")
endforeach()
# (Each as one option: CMake would merge the repeated --preload-file words.)
list(APPEND parlor_assets_packed
  "SHELL:--preload-file ${PARLOR_BUILD_ASSETS_DIR}/fonts@/assets/fonts"
  "SHELL:--preload-file ${PARLOR_WEB_THAI_DICT}@/usr/share/libthai/thbrk.tri")
target_link_options(parlor PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1 -sENVIRONMENT=web -lidbfs.js -lhtml5.js
  # What SDL2's sound reaches in the page's runtime (emscripten's own SDL2 asks for the same).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${parlor_web_dir}/runtime_functions.json"
  ${parlor_assets_packed})
set_target_properties(parlor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}")
add_dependencies(parlor parlor_fonts)
set(parlor_page_files index.html parlor_page.js parlor_page.css)
foreach(file ${parlor_page_files})
  configure_file("${parlor_web_dir}/${file}" "${PROJECT_BINARY_DIR}/${file}" COPYONLY)
endforeach()
