# The browser build's program: nivetta.js + nivetta.wasm and the shipped files packed by scene
# (nivetta-NAME.data, each with its loader .data.js) are built into <build>/web-stage/; from them
# scripts/web-ship makes <build>/web/, the folder as served (hashed names, compressed copies, the
# page, its service worker and manifest).
set(web_stage ${CMAKE_BINARY_DIR}/web-stage)
set(web_out ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${web_stage})
set_target_properties(nivetta PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_stage})
target_link_options(nivetta PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_nivetta_point_of,_nivetta_scene,_nivetta_saved_record,_nivetta_web_get,_nivetta_web_result,_nivetta_slices_probe,_nivetta_slices_seen,_nivetta_share_finished,_nivetta_stored_file_ready,_nivetta_frame_times,_nivetta_memory
  # SDL2's audio resumes the page's AudioContext on the first touch (names from a file: they
  # start with '$', which the shell would take).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/packaging/web/library-funcs.json
  --pre-js ${PROJECT_SOURCE_DIR}/engine/io/web/storage.js)
set_property(TARGET nivetta APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/engine/io/web/storage.js)

# The shipped files by scene (scripts/web-pack, packaging/web/packages.txt): the start scenes'
# package, fetched before the game starts, and the others, fetched after the first screen. The
# font keeps its desktop path inside the browser's file system (engine/ui), so the program looks
# for it where it does on the desktop.
set(web_packages ${web_stage}/nivetta-packages.json)
add_custom_command(
  OUTPUT ${web_packages}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/web-pack ${PROJECT_SOURCE_DIR}/packaging/web/packages.txt
          ${NIVETTA_ASSET_DIR} ${NIVETTA_CONTENT_DIR} ${NIVETTA_FONT_FILE} ${web_stage}
  DEPENDS ${NIVETTA_ASSET_DIR}/manifest.json ${PROJECT_SOURCE_DIR}/scripts/web-pack
          ${PROJECT_SOURCE_DIR}/packaging/web/packages.txt
  COMMENT "Packing the shipped files for the browser")
set(web_page ${PROJECT_SOURCE_DIR}/packaging/web)
add_custom_command(
  OUTPUT ${web_out}/index.html ${web_out}/sw.js
  COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/web-ship ${web_stage} ${web_page} ${NIVETTA_ASSET_DIR}/Icons ${web_out}
  DEPENDS nivetta ${web_packages} ${web_page}/index.html ${web_page}/sw.js ${PROJECT_SOURCE_DIR}/scripts/web-ship
  COMMENT "Hashing, compressing and laying out the browser build in ${web_out}")
add_custom_target(web_ship ALL DEPENDS ${web_out}/index.html ${web_out}/sw.js)
