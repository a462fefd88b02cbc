# Runs the capture script on a fresh data folder, then checks that exactly one picture was saved
# into the gallery under its time name, and that it is a PNG.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${NIVETTA} --headless --script ${SCRIPT} --data-dir ${DATA} --start-scene GamePlay RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the capture script failed (${result})")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/CheckOneGalleryPicture.cmake)
