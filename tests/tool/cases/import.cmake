# import: the demo robot as exported (export.cmake's export/robot.glb) turned back into the
# game's layout in import/, into an archive, and the ways it refuses.

set(IMPORT_OUT import)
# Every run starts from an empty folder: the cases refuse to write over an earlier run's files.
add_test(NAME tool.import.clean
         COMMAND sh -c "rm -rf import && mkdir import" WORKING_DIRECTORY ${TOOL_FIXTURE_DIR})
set_tests_properties(tool.import.clean PROPERTIES FIXTURES_SETUP import_clean FIXTURES_REQUIRED ${TOOL_FIXTURE})

spindrel_tool_case(import.robot FIXTURES exported_demo import_clean STDERR "^$"
    STDOUT "^wrote import/robot/3do/robot.3do\nwrote import/robot/3do/key/robot_walk.key\n(.*\n)*wrote import/robot/mat/rbdark.mat\n$"
    ARGS import export/robot.glb -o ${IMPORT_OUT}/robot)
set_tests_properties(tool.import.robot PROPERTIES FIXTURES_SETUP imported_robot)
spindrel_tool_case(import.robot.check FIXTURES imported_robot STDOUT "0 errors, 0 warnings" ARGS check ${IMPORT_OUT}/robot)
spindrel_tool_case(import.robot.fit FIXTURES imported_robot STDOUT "3 animations tried, 3 fit fully" ARGS fit ${IMPORT_OUT}/robot/3do/robot.3do --all-keys)
spindrel_tool_case(import.robot.exists FIXTURES imported_robot EXIT 1 STDERR "^error: import/robot/3do/robot.3do exists \\(--force replaces it\\)\n$" ARGS import export/robot.glb -o ${IMPORT_OUT}/robot)
set_tests_properties(tool.import.robot.exists PROPERTIES FIXTURES_SETUP imported_robot_refused)
spindrel_tool_case(import.robot.force FIXTURES imported_robot_refused STDOUT "wrote import/robot/mat/rbdark.mat" ARGS import export/robot.glb -o ${IMPORT_OUT}/robot --force --cmp ${PROJECT_SOURCE_DIR}/samples/demo/misc/cmp/demo.cmp)
spindrel_tool_case(import.named FIXTURES exported_demo import_clean STDOUT "wrote import/named/3do/bot.3do\nwrote import/named/3do/key/bot_walk.key" ARGS import export/robot.gltf -o ${IMPORT_OUT}/named --name Bot --scale 2 --fps 30)
spindrel_tool_case(import.not.gltf FIXTURES import_clean EXIT 1 STDERR "^error: .*robot.3do: cannot be read as glTF: " ARGS import ${PROJECT_SOURCE_DIR}/samples/demo/3do/robot.3do -o ${IMPORT_OUT}/never)
spindrel_tool_case(import.add.no.folder FIXTURES exported_demo EXIT 1 STDERR "^error: Cannot create a scratch folder in import/nodir \\(No such file or directory\\)\n$" ARGS import export/robot.glb --add ${IMPORT_OUT}/nodir/x.gob)
spindrel_tool_case(import.missing EXIT 1 STDERR "^error: nope.glb: no such file\n$" ARGS import nope.glb -o ${IMPORT_OUT}/never)
spindrel_tool_case(import.no.output EXIT 1 STDERR "^error: import needs an output" ARGS import nope.glb)
foreach(scale IN ITEMS 0 -2 nan inf)
    spindrel_tool_case(import.scale.${scale} EXIT 2 STDERR "^error: --scale: must be a number above 0, not ${scale}\n" ARGS import nope.glb -o ${IMPORT_OUT}/never --scale=${scale})
endforeach()
# A failed import leaves no folder behind.
add_test(NAME tool.import.nothing.left
         COMMAND sh -c "! ${SPINDREL_EMULATOR} \"$1\" import \"$2\" -o never 2>/dev/null && test ! -e never"
                 sh ${SPINDREL_TOOL} ${PROJECT_SOURCE_DIR}/samples/demo/3do/robot.3do
         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR}/${IMPORT_OUT})
set_tests_properties(tool.import.nothing.left PROPERTIES FIXTURES_REQUIRED "${TOOL_FIXTURE};import_clean")

# Straight into an archive, created when missing, the model and its files in their folders.
spindrel_tool_case(import.add FIXTURES exported_demo import_clean STDOUT "^added import/robot.gob>3do\\\\robot.3do\nadded import/robot.gob>3do\\\\key\\\\robot_walk.key\n(.*\n)*added import/robot.gob>mat\\\\rbdark.mat\n$" ARGS import export/robot.glb --add ${IMPORT_OUT}/robot.gob)
set_tests_properties(tool.import.add PROPERTIES FIXTURES_SETUP imported_archive)
spindrel_tool_case(import.add.check FIXTURES imported_archive STDOUT "checked 10 files: 0 errors, 0 warnings" ARGS check ${IMPORT_OUT}/robot.gob)
spindrel_tool_case(import.add.renders FIXTURES imported_archive ARGS render "${IMPORT_OUT}/robot.gob>3do/robot.3do" "${IMPORT_OUT}/robot.gob>3do/key/robot_walk.key" --frame 3 -o ${IMPORT_OUT}/robot.png)

# A file made by another program (tests/import/gltf/make_threejs_lamp.mjs, three.js's exporter):
# imported, checked and drawn posed.
spindrel_tool_case(import.threejs FIXTURES import_clean STDOUT "wrote import/lamp/3do/key/lamp_swing.key" ARGS import ${PROJECT_SOURCE_DIR}/tests/import/gltf/threejs_lamp.glb -o ${IMPORT_OUT}/lamp --name lamp)
set_tests_properties(tool.import.threejs PROPERTIES FIXTURES_SETUP imported_lamp)
spindrel_tool_case(import.threejs.check FIXTURES imported_lamp STDOUT "checked 4 files: 0 errors, 0 warnings" ARGS check ${IMPORT_OUT}/lamp)
spindrel_tool_case(import.threejs.render FIXTURES imported_lamp ARGS render ${IMPORT_OUT}/lamp/3do/lamp.3do ${IMPORT_OUT}/lamp/3do/key/lamp_swing.key --frame 45 -o ${IMPORT_OUT}/lamp.png)
spindrel_tool_case(import.skinned EXIT 1 FIXTURES import_clean STDERR "^error: .*threejs_tail.glb: node 3 \\(tail\\): its mesh is skinned: .*--rigid-skin" ARGS import ${PROJECT_SOURCE_DIR}/tests/import/gltf/threejs_tail.glb -o ${IMPORT_OUT}/tail)
spindrel_tool_case(import.rigid.skin FIXTURES import_clean STDOUT "wrote import/tail/3do/key/threejs_tail_curl.key" ARGS import ${PROJECT_SOURCE_DIR}/tests/import/gltf/threejs_tail.glb -o ${IMPORT_OUT}/tail --rigid-skin)
