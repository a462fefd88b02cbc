# The browser build's program: nivetta.js + nivetta.wasm, the shipped files packed in two parts
# (nivetta-first.data, nivetta-more.data, each with its loader .data.js) and the page, all in <build>/web/.
set(web_out ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${web_out})
set_target_properties(nivetta PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(nivetta PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_nivetta_point_of,_nivetta_scene,_nivetta_saved_record,_nivetta_web_get,_nivetta_web_result,_nivetta_slices_probe,_nivetta_slices_seen,_nivetta_share_finished,_nivetta_frame_times,_nivetta_memory
  # SDL2's audio resumes the page's AudioContext on the first touch (names from a file: they
  # start with '$', which the shell would take).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/packaging/web/library-funcs.json
  --pre-js ${PROJECT_SOURCE_DIR}/engine/io/web/storage.js)
set_property(TARGET nivetta APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/engine/io/web/storage.js)

# The shipped files in two packages (scripts/web-pack, packaging/web/first-package.txt): what the
# start scenes need, fetched before the game starts, and the rest, fetched after the first screen.
# The font keeps its desktop path inside the browser's file system (engine/ui), so the program
# looks for it where it does on the desktop.
set(web_parts ${web_out}/nivetta-first.data ${web_out}/nivetta-first.data.js ${web_out}/nivetta-more.data
              ${web_out}/nivetta-more.data.js ${web_out}/nivetta-parts.js)
add_custom_command(
  OUTPUT ${web_parts}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/web-pack ${PROJECT_SOURCE_DIR}/packaging/web/first-package.txt
          ${NIVETTA_ASSET_DIR} ${NIVETTA_CONTENT_DIR} ${NIVETTA_FONT_FILE} ${web_out}
  DEPENDS ${NIVETTA_ASSET_DIR}/manifest.json ${PROJECT_SOURCE_DIR}/scripts/web-pack
          ${PROJECT_SOURCE_DIR}/packaging/web/first-package.txt
  COMMENT "Packing the shipped files for the browser")
add_custom_target(web_data ALL DEPENDS ${web_parts})
configure_file(${PROJECT_SOURCE_DIR}/packaging/web/index.html ${web_out}/index.html COPYONLY)
