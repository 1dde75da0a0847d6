# The output check: results must never change when the readers and placement are made
# faster. Generates the check models and prints them with `spindrel-tool info --vertices
# --faces` (posed by their animations too), then compares each output's SHA-256 with the
# one stored in EXPECTED. Run with -DUPDATE=ON to store the current outputs' hashes instead,
# only when a change of results is intended.
#
#   cmake -DGENERATE=<bench_generate> -DTOOL=<spindrel-tool> -DDIR=<scratch dir>
#         -DEXPECTED=<expected_output.sha256> [-DUPDATE=ON] -P check_output.cmake

file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${GENERATE} ${DIR} mid check RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "bench_generate failed")
endif()

# label, then the arguments of spindrel-tool, separated by commas
set(runs
    "mid,info,--vertices,--faces,mid.3do"
    "chain-frame0,info,--vertices,check-chain.3do,--key,check-chain.key,--frame,0"
    "chain-frame37,info,--vertices,--faces,check-chain.3do,--key,check-chain.key,--frame,37"
    "tree-frame99,info,--vertices,check-tree.3do,--key,check-tree.key,--frame,99")

set(actual "")
foreach(run IN LISTS runs)
    string(REPLACE "," ";" parts "${run}")
    list(POP_FRONT parts label)
    execute_process(COMMAND ${TOOL} ${parts} WORKING_DIRECTORY ${DIR}
                    OUTPUT_FILE ${DIR}/${label}.json ERROR_VARIABLE errors RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "spindrel-tool ${parts} failed: ${errors}")
    endif()
    file(SHA256 ${DIR}/${label}.json hash)
    string(APPEND actual "${hash}  ${label}\n")
endforeach()

if(UPDATE)
    file(WRITE ${EXPECTED} "${actual}")
    message(STATUS "stored in ${EXPECTED}:\n${actual}")
    return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "The output changed (outputs kept in ${DIR}).\nexpected:\n${expected}"
                        "actual:\n${actual}")
endif()
