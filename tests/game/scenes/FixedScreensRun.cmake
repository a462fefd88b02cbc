# The run of the screens that once looked or acted wrong, on a fresh data folder: every step carried out, every picture written.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        ${NIVETTA} --headless --script ${SCRIPT} --data-dir ${DATA} --start-scene MainMenu
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed: ${out}")
endif()
foreach(shot menu_match_door shop_coins_ways more_coins_ways settings_languages gate_pad gate_resting zoomed_with_way_off
             zoomed_out small_sticker_sliders hand_ring camera_flash share_no_wrist saved_notice_reward foot_ring
             photo_drop_question photo_placed)
  if(NOT EXISTS ${OUT}/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
