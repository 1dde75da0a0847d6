# Shows that the layers keep apart: run by the test layers.upward_includes as
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DLAYERS=<lowest first>
#         -DINCLUDES_<layer>=<the include directories that layer compiles with>... -P this
#
# Each layer's first header compiles against the layer's own include directories; included
# from any lower layer it is "not found". Fails with the first pair that does otherwise.

file(MAKE_DIRECTORY ${WORK_DIR})

function(compile_probe name layer header out_result out_output)
    set(probe ${WORK_DIR}/${name}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    set(flags)
    foreach(dir IN LISTS INCLUDES_${layer})
        list(APPEND flags -I${dir})
    endforeach()
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${probe}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(lower_layers)
foreach(layer IN LISTS LAYERS)
    file(GLOB headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${layer}/*.h)
    list(SORT headers)
    list(GET headers 0 header)

    compile_probe(${layer}_own ${layer} ${header} result output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${header} does not compile in its own layer ${layer}:\n${output}")
    endif()

    foreach(lower IN LISTS lower_layers)
        compile_probe(${lower}_includes_${layer} ${lower} ${header} result output)
        string(REGEX MATCH "${header}'?:? *(No such file|file not found)" not_found "${output}")
        if(result EQUAL 0 OR NOT not_found)
            message(FATAL_ERROR "Layer ${lower} can include ${header} of the higher layer "
                                "${layer}:\n${output}")
        endif()
        message(STATUS "${lower} cannot include ${header}")
    endforeach()
    list(APPEND lower_layers ${layer})
endforeach()
