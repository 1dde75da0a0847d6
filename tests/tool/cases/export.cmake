# export on the demo content in samples/, the files written to export/ of the fixture
# directory, then checked by the Khronos glTF validator (npm package gltf-validator,
# installed once into the build directory; without node and npm these tests fail).

set(EXPORT_OUT export)
set(DEMO ${PROJECT_SOURCE_DIR}/samples/demo/3do)
file(MAKE_DIRECTORY ${TOOL_FIXTURE_DIR}/${EXPORT_OUT})

spindrel_tool_case(export.glb STDOUT "^$" STDERR "^$" ARGS export ${DEMO}/robot.3do ${DEMO}/key/walk.key ${DEMO}/key/jump.key ${DEMO}/key/wave.key -o ${EXPORT_OUT}/robot.glb)
spindrel_tool_case(export.gltf STDOUT "^$" STDERR "^$" ARGS export ${DEMO}/robot.3do ${DEMO}/key/walk.key -o ${EXPORT_OUT}/robot.gltf --cmp ${PROJECT_SOURCE_DIR}/samples/demo/misc/cmp/demo.cmp --geoset 1)
set_tests_properties(tool.export.glb tool.export.gltf PROPERTIES FIXTURES_SETUP exported_demo)
spindrel_tool_case(export.no_model EXIT 1 STDERR "nothing.3do" ARGS export nothing.3do -o ${EXPORT_OUT}/nothing.glb)
spindrel_tool_case(export.no_key EXIT 1 STDERR "nothing.key" ARGS export ${DEMO}/robot.3do nothing.key -o ${EXPORT_OUT}/nothing.glb)
spindrel_tool_case(export.unwritable EXIT 1 STDERR "Cannot write no/such/folder/robot.glb" ARGS export ${DEMO}/robot.3do -o no/such/folder/robot.glb)

set(VALIDATOR_DIR ${CMAKE_CURRENT_BINARY_DIR}/gltf-validator)
find_program(NPM_PROGRAM npm)
find_program(NODE_PROGRAM node)
if(NPM_PROGRAM AND NODE_PROGRAM)
    add_test(NAME tool.export.validator.install
             COMMAND sh -c "test -f node_modules/gltf-validator/package.json || ${NPM_PROGRAM} install --no-audit --no-fund --prefix . gltf-validator@2.0.0-dev.3.10")
    file(MAKE_DIRECTORY ${VALIDATOR_DIR})
    set_tests_properties(tool.export.validator.install PROPERTIES WORKING_DIRECTORY ${VALIDATOR_DIR}
                                                                  FIXTURES_SETUP gltf_validator)
    foreach(file robot.glb robot.gltf)
        add_test(NAME tool.export.validate.${file}
                 COMMAND ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/../gltf_validate.js ${TOOL_FIXTURE_DIR}/${EXPORT_OUT}/${file})
        set_tests_properties(tool.export.validate.${file} PROPERTIES
                             ENVIRONMENT NODE_PATH=${VALIDATOR_DIR}/node_modules
                             FIXTURES_REQUIRED "gltf_validator;exported_demo"
                             PASS_REGULAR_EXPRESSION "^errors 0 ")
    endforeach()
else()
    add_test(NAME tool.export.validator.install
             COMMAND ${CMAKE_COMMAND} -E echo "The glTF validator needs node and npm")
    set_tests_properties(tool.export.validator.install PROPERTIES WILL_FAIL TRUE)
endif()
