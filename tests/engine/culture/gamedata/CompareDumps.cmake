# Runs both culture dumps and fails when they differ.
# cmake -DWHOLE=<dump on the whole data> -DGAME=<dump on the game's cut> -P CompareDumps.cmake
foreach(side WHOLE GAME)
  execute_process(COMMAND ${${side}} RESULT_VARIABLE result OUTPUT_VARIABLE ${side}_out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${${side}} failed (${result}): ${err}")
  endif()
endforeach()
if(NOT WHOLE_out STREQUAL GAME_out)
  message(FATAL_ERROR "The game's cut of ICU's data reads differently:\n--- whole data\n${WHOLE_out}\n--- game's cut\n${GAME_out}")
endif()
string(LENGTH "${GAME_out}" size)
message(STATUS "both dumps agree (${size} characters)")
