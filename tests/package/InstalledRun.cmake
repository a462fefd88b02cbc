# Installs the build into a fresh prefix, then runs the installed program with / as its working
# folder and its data in a temporary folder. It must take its pictures and sounds from the prefix;
# a program copied away from its share folder must say so and stop, not fall back to the source tree.
function(fail what)
  message(FATAL_ERROR "${what}")
endfunction()

file(REMOVE_RECURSE ${WORK})
set(PREFIX ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  fail("cmake --install failed (${result})")
endif()
foreach(file bin/nivetta share/nivetta/assets/manifest.json share/applications/com.nivetta.game.desktop
             share/metainfo/com.nivetta.game.metainfo.xml share/icons/hicolor/48x48/apps/com.nivetta.game.png
             share/icons/hicolor/512x512/apps/com.nivetta.game.png)
  if(NOT EXISTS ${PREFIX}/${file})
    fail("the install is missing ${file}")
  endif()
endforeach()
if(EXISTS ${PREFIX}/share/nivetta/assets/sheets)
  fail("the contact sheets were installed")
endif()

execute_process(COMMAND ${PREFIX}/bin/nivetta --version WORKING_DIRECTORY / OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT out STREQUAL "nivetta ${VERSION}\n")
  fail("--version gave '${out}' (${result})")
endif()

execute_process(COMMAND ${PREFIX}/bin/nivetta --headless --frames 30 --size 90x160 --data-dir ${WORK}/data
                WORKING_DIRECTORY / RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  fail("the installed program failed (${result}):\n${out}")
endif()
file(READ ${WORK}/data/nivetta.log log)
string(FIND "${log}" "shipped files in ${PREFIX}/share/nivetta" found)
if(found EQUAL -1)
  fail("the installed program did not take its files from ${PREFIX}/share/nivetta:\n${log}")
endif()
string(REGEX MATCH "[^\n]*(cannot open|missing|not found)[^\n]*" missing "${log}")
if(missing)
  fail("the installed program lacked a file: ${missing}")
endif()

# Alone, away from any share folder, the program reports what it looked for.
file(MAKE_DIRECTORY ${WORK}/alone/bin)
file(COPY ${PREFIX}/bin/nivetta DESTINATION ${WORK}/alone/bin)
execute_process(COMMAND ${WORK}/alone/bin/nivetta --headless --frames 1 --data-dir ${WORK}/alone-data
                WORKING_DIRECTORY / RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET)
if(result EQUAL 0 OR NOT err MATCHES "pictures and sounds are missing.*${WORK}/alone/share/nivetta")
  fail("a program without its share folder ran or said something else (${result}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
