# The scripted gallery run on a fresh data folder holding two saved pictures; afterwards only the
# older one is left.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data/nivettaGallery)
set(OLDER ${OUT}/data/nivettaGallery/09-03-24-17-45-10.png)
set(NEWER ${OUT}/data/nivettaGallery/10-03-24-12-00-00.png)
# Two backgrounds stand in for saved designs; the gallery holds PNG, so they are written as PNG.
foreach(pair "2/5;${OLDER}" "6/2;${NEWER}")
  list(GET pair 0 art)
  list(GET pair 1 picture)
  execute_process(COMMAND dwebp -quiet ${ASSETS}/BG/${art}.webp -o ${picture} RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "dwebp (Debian's webp) could not write ${picture}")
  endif()
endforeach()
file(READ ${SCRIPTS}/gallery_run.txt text)
string(REPLACE "OUTDIR" "${OUT}" text "${text}")
file(WRITE ${OUT}/gallery_run.txt "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${NIVETTA} --headless --script ${OUT}/gallery_run.txt --data-dir ${OUT}/data --start-scene MainMenu
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the gallery run failed: ${out}")
endif()
if(EXISTS ${NEWER} OR NOT EXISTS ${OLDER})
  message(FATAL_ERROR "expected only the older picture to be left after deleting the newest")
endif()
