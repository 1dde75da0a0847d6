# info and key on the demo content in samples/ (written by make_samples): the model in both
# geosets and both animations read without a warning, loose and from the archives.

set(SAMPLES_DIR ${PROJECT_SOURCE_DIR}/samples)

spindrel_tool_case(samples.info.geoset0 STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"vertices\": 16,.*\"name\": \"R_FOOT\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do)
spindrel_tool_case(samples.info.geoset1 STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"vertices\": 8,.*\"name\": \"R_FOOT\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --geoset 1)
spindrel_tool_case(samples.key.walk STDERR "^$" STDOUT "\"name\": \"walk.key\",\n  \"frames\": 25,\n  \"fps\": 20," ARGS key ${SAMPLES_DIR}/demo/3do/key/walk.key)
spindrel_tool_case(samples.key.jump STDERR "^$" STDOUT "\"name\": \"jump.key\",\n  \"frames\": 31,\n  \"fps\": 20," ARGS key ${SAMPLES_DIR}/demo/3do/key/jump.key)
# Bare animation names are found beside the model, as the viewer finds them.
spindrel_tool_case(samples.info.walk STDERR "^$" STDOUT "\"name\": \"L_THIGH\"" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --key walk.key --frame 6)
spindrel_tool_case(samples.info.jump STDERR "^$" STDOUT "\"name\": \"PELVIS\",\n +\"mesh\": 0,\n +\"parent\": -1,\n +\"position\": \\[\n +0\\.0,\n +0\\.0,\n +0\\.07\n" ARGS info ${SAMPLES_DIR}/demo/3do/robot.3do --key jump.key --frame 15)
# Packed: the GOB 2.0 archive as the game's resource archive, and the older layout by path.
spindrel_tool_case(samples.gob2.bare STDERR "^$" STDOUT "\"RBFACE.MAT\"" ARGS --jkgob ${SAMPLES_DIR}/demo.gob info robot.3do --geoset 1 --key jump.key --frame 30)
spindrel_tool_case(samples.gob2.key STDERR "^$" STDOUT "\"frames\": 25," ARGS key "${SAMPLES_DIR}/demo.gob>3do\\key\\walk.key")
spindrel_tool_case(samples.gob.old STDERR "^$" STDOUT "\"RBFACE.MAT\"" ARGS info "${SAMPLES_DIR}/demo_old.gob>robot.3do")
spindrel_tool_case(samples.ls.gob2 STDERR "^$" STDOUT "3do.key.walk.key.*misc.cmp.demo.cmp" ARGS ls ${SAMPLES_DIR}/demo.gob --all)
