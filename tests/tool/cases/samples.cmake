# info and key on the demo content in samples/ (written by make_samples): the model in both
# geosets and all three animations read without a warning, loose and from the archives.

set(SAMPLES_DIR ${PROJECT_SOURCE_DIR}/samples)

spindrel_tool_case(samples.info.geoset0 STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"vertices\": 16,.*\"name\": \"R_FOOT\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do)
spindrel_tool_case(samples.info.geoset1 STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"vertices\": 8,.*\"name\": \"R_FOOT\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --geoset 1)
spindrel_tool_case(samples.key.walk STDERR "^$" STDOUT "\"name\": \"walk.key\",\n  \"frames\": 25,\n  \"fps\": 20," ARGS key ${SAMPLES_DIR}/demo/3do/key/walk.key)
spindrel_tool_case(samples.key.jump STDERR "^$" STDOUT "\"name\": \"jump.key\",\n  \"frames\": 31,\n  \"fps\": 20," ARGS key ${SAMPLES_DIR}/demo/3do/key/jump.key)
spindrel_tool_case(samples.key.wave STDERR "^$" STDOUT "\"name\": \"wave.key\",\n  \"frames\": 21,\n  \"fps\": 15," ARGS key ${SAMPLES_DIR}/demo/3do/key/wave.key)
# Bare animation names are found beside the model, as the viewer finds them.
spindrel_tool_case(samples.info.walk STDERR "^$" STDOUT "\"name\": \"L_THIGH\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --key walk.key --frame 6)
spindrel_tool_case(samples.info.jump STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"mesh\": 0,\n +\"parent\": -1,\n +\"position\": \\[\n +0\\.0,\n +0\\.0,\n +0\\.07\n" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --key jump.key --frame 15)
# Packed: the GOB 2.0 archive as the game's resource archive, and the older layout by path.
spindrel_tool_case(samples.gob2.bare STDERR "^$" STDOUT "\"RBFACE.MAT\"" ARGS --jkgob ${SAMPLES_DIR}/demo.gob info robot.3do --geoset 1 --key jump.key --frame 30)
spindrel_tool_case(samples.gob2.key STDERR "^$" STDOUT "\"frames\": 25," ARGS key "${SAMPLES_DIR}/demo.gob>3do\\key\\walk.key")
spindrel_tool_case(samples.gob.old STDERR "^$" STDOUT "\"RBFACE.MAT\"" ARGS info "${SAMPLES_DIR}/demo_old.gob>robot.3do")
spindrel_tool_case(samples.ls.gob2 STDERR "^$" STDOUT "3do.key.walk.key.*misc.cmp.demo.cmp.*misc.readme.txt" ARGS ls ${SAMPLES_DIR}/demo.gob --all)
# Every directory of the GOB 2.0 archive can be browsed to from its root.
spindrel_tool_case(samples.ls.gob2.root STDERR "^$" STDOUT "<dir>  3do.\n +<dir>  misc." ARGS ls ${SAMPLES_DIR}/demo.gob)
spindrel_tool_case(samples.ls.gob2.misc STDERR "^$" STDOUT "<dir>  cmp.\n +[0-9]+  readme.txt" ARGS ls ${SAMPLES_DIR}/demo.gob misc)

# Typed from inside the model's own 3do folder, as a bare name or "./": its animations and
# textures are found from the folder above it, as for any model kept in a 3do folder.
spindrel_tool_case(info.inside.3do WORKDIR ${SAMPLES_DIR}/demo/3do STDERR "^$" ARGS info robot.3do walk.key)
spindrel_tool_case(info.inside.3do.dot WORKDIR ${SAMPLES_DIR}/demo/3do STDERR "^$" ARGS info ./robot.3do walk.key)
spindrel_tool_case(render.inside.3do WORKDIR ${SAMPLES_DIR}/demo/3do STDERR "^$" ARGS render robot.3do walk.key --size 32x32 -o ${TOOL_FIXTURE_DIR}/inside.png)

# Folder and file names beyond ASCII, as many people's are: found, read beside each other and
# written under the names typed (on Windows the arguments must not go through the ANSI code
# page, nor the names through std::filesystem's narrow strings).
set(ACCENTED "${TOOL_FIXTURE_DIR}/modèles_é")
add_test(NAME tool.samples.accented.copy COMMAND ${CMAKE_COMMAND} -E copy_directory ${SAMPLES_DIR}/demo/3do "${ACCENTED}/3do")
set_tests_properties(tool.samples.accented.copy PROPERTIES FIXTURES_SETUP accented_demo)
spindrel_tool_case(samples.accented.info FIXTURES accented_demo STDERR "^$" STDOUT "\"name\": \"L_THIGH\"" ARGS info "${ACCENTED}/3do/robot.3do" --key walk.key --frame 6)
spindrel_tool_case(samples.accented.export FIXTURES accented_demo STDOUT "^$" STDERR "^$" ARGS export "${ACCENTED}/3do/robot.3do" "${ACCENTED}/3do/key/walk.key" -o "${ACCENTED}/robé.glb")
set_tests_properties(tool.samples.accented.export PROPERTIES FIXTURES_SETUP accented_export)
add_test(NAME tool.samples.accented.written COMMAND ${CMAKE_COMMAND} -E md5sum "${ACCENTED}/robé.glb")
set_tests_properties(tool.samples.accented.written PROPERTIES FIXTURES_REQUIRED accented_export)
