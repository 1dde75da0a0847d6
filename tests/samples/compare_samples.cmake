# Runs make_samples into OUT and checks that SAMPLES holds exactly what it wrote: the same
# files under demo/, the same archives, byte for byte.
#   GENERATOR  the make_samples program
#   SAMPLES    the committed samples/ folder
#   OUT        a scratch folder (emptied first)
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_samples failed: ${result}")
endif()

file(GLOB_RECURSE written RELATIVE "${OUT}" "${OUT}/*")
file(GLOB_RECURSE committed RELATIVE "${SAMPLES}" "${SAMPLES}/demo/*" "${SAMPLES}/*.gob")
list(SORT written)
list(SORT committed)
set(failed FALSE)
if(NOT written STREQUAL committed)
    message("make_samples writes: ${written}")
    message("samples/ holds:      ${committed}")
    set(failed TRUE)
endif()
foreach(file IN LISTS written)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${file}" "${SAMPLES}/${file}"
                    RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
    if(NOT differs EQUAL 0)
        message("samples/${file} differs from what make_samples writes")
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "samples/ is out of date: rebuild the target 'samples' to regenerate it")
endif()
