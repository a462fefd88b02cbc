# A first start that opens every pop-up of the main menu and each shop page, one screenshot each;
# every step must be carried out and every picture written.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/data)
file(READ ${SCRIPTS}/every_popup.txt text)
string(REPLACE "OUTDIR" "${OUT}" text "${text}")
file(WRITE ${OUT}/every_popup.txt "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${NIVETTA} --headless --size 540x960 --script ${OUT}/every_popup.txt --data-dir ${OUT}/data --start-scene MainMenu
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the pop-up run failed: ${out}")
endif()
foreach(shot bonus menu chooser locked_character shop_character_offer shop_items shop_buy shop_not_enough shop_coins shop_packs
             settings gate quit)
  if(NOT EXISTS ${OUT}/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
