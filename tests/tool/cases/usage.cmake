# What a user meets first: files of another format refused, numbers out of range stated
# with their range, one spelling of the animations and of --jobs on every command, errors
# that start with "error:" and name the file, and check's output sized for a terminal.
# The files come from make_fixtures.cpp, make_anim_fixtures.cpp, make_render_fixtures.cpp
# and the check fixtures; the cases run in TOOL_FIXTURE_DIR.

set(U_DEMO ${PROJECT_SOURCE_DIR}/samples/demo/3do)
set(U_OUT usage-out)
file(MAKE_DIRECTORY ${TOOL_FIXTURE_DIR}/${U_OUT})

# usage_no_file(<case> <file>): after tool.<case>, <file> (relative to the fixture
# directory) does not exist: a refused input leaves no output behind.
function(usage_no_file case file)
    set_tests_properties(tool.${case} PROPERTIES FIXTURES_SETUP usage_${case})
    add_test(NAME tool.${case}.no.file COMMAND sh -c "test ! -e '${TOOL_FIXTURE_DIR}/${file}'")
    set_tests_properties(tool.${case}.no.file PROPERTIES FIXTURES_REQUIRED usage_${case})
endfunction()

# A picture renamed .3do or .key: an error naming the file, exit 1, nothing written.
set(NOT_3DO "^error: foreign/picture.3do: not a 3DO model \\(no 3DO sections\\)\n$")
set(NOT_KEY "^error: foreign/picture.key: not a KEY animation \\(no KEY header\\)\n$")
spindrel_tool_case(usage.info.not.3do EXIT 1 STDOUT "^$" STDERR "${NOT_3DO}" ARGS info foreign/picture.3do)
spindrel_tool_case(usage.render.not.3do EXIT 1 STDERR "${NOT_3DO}" ARGS render foreign/picture.3do -o ${U_OUT}/picture.png)
usage_no_file(usage.render.not.3do ${U_OUT}/picture.png)
spindrel_tool_case(usage.export.not.3do EXIT 1 STDERR "${NOT_3DO}" ARGS export foreign/picture.3do -o ${U_OUT}/picture.glb)
usage_no_file(usage.export.not.3do ${U_OUT}/picture.glb)
spindrel_tool_case(usage.save.not.3do EXIT 1 STDOUT "^$" STDERR "${NOT_3DO}" ARGS save foreign/picture.3do ${U_OUT}/picture.3do)
usage_no_file(usage.save.not.3do ${U_OUT}/picture.3do)
spindrel_tool_case(usage.fit.not.3do EXIT 1 STDOUT "^$" STDERR "${NOT_3DO}" ARGS fit foreign/picture.3do here.key)
spindrel_tool_case(usage.key.not.key EXIT 1 STDOUT "^$" STDERR "${NOT_KEY}" ARGS key foreign/picture.key)
spindrel_tool_case(usage.key.a.model FIXTURES anim_fixtures EXIT 1 STDERR "^error: anim/3do/tri.3do: not a KEY animation \\(no KEY header\\)\n$" ARGS key anim/3do/tri.3do)
spindrel_tool_case(usage.info.a.key.as.model FIXTURES anim_fixtures EXIT 1 STDERR "^error: here.key: not a 3DO model" ARGS info here.key)
spindrel_tool_case(usage.info.not.key FIXTURES anim_fixtures EXIT 1 STDOUT "^$" STDERR "${NOT_KEY}" ARGS info anim/3do/tri.3do --key foreign/picture.key)
spindrel_tool_case(usage.export.not.key EXIT 1 STDERR "${NOT_KEY}" ARGS export ${U_DEMO}/robot.3do foreign/picture.key -o ${U_OUT}/picture-key.glb)
usage_no_file(usage.export.not.key ${U_OUT}/picture-key.glb)
spindrel_tool_case(usage.fit.not.key EXIT 1 STDOUT "foreign/picture.key: not read\n  cannot be read: not a KEY animation \\(no KEY header\\)" ARGS fit ${U_DEMO}/robot.3do foreign/picture.key)
spindrel_tool_case(usage.check.not.3do EXIT 1 STDOUT "^foreign/picture.3do: error not-a-model: not a 3DO model \\(no 3DO sections\\)\nforeign/picture.key: error not-an-animation: not a KEY animation \\(no KEY header\\)\nchecked 2 files: 2 errors, 0 warnings, 0 notes\n$" ARGS check foreign/picture.3do foreign/picture.key)
spindrel_tool_case(usage.thumbnail.not.3do EXIT 1 STDERR "${NOT_3DO}" ARGS thumbnail foreign/picture.3do ${U_OUT}/picture-thumbnail.png 64 --time-limit 60)
usage_no_file(usage.thumbnail.not.3do ${U_OUT}/picture-thumbnail.png)
spindrel_tool_case(usage.gallery.not.3do STDOUT "^1 models, 1 unreadable" ARGS gallery foreign -o ${U_OUT}/gallery --size 16x12)
set_tests_properties(tool.usage.gallery.not.3do PROPERTIES ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)

# Numbers out of range: the error states the range.
spindrel_tool_case(usage.frame.past.last FIXTURES anim_fixtures EXIT 1 STDOUT "^$" STDERR "^error: anim/3do/key/spin.key: --frame 10 is out of range: the animation has 10 frames \\(0 to 9\\)\n$" ARGS info anim/3do/tri.3do --key anim/3do/key/spin.key --frame 10)
spindrel_tool_case(usage.frame.below.0 FIXTURES anim_fixtures EXIT 1 STDERR "--frame -1 is out of range: the animation has 10 frames \\(0 to 9\\)\n$" ARGS info anim/3do/tri.3do --key anim/3do/key/spin.key --frame -1)
spindrel_tool_case(usage.frame.last FIXTURES anim_fixtures STDERR "^$" ARGS info anim/3do/tri.3do --key anim/3do/key/spin.key --frame 9)
spindrel_tool_case(usage.render.frame.past.last EXIT 1 STDERR "^error: walk.key: --frame 100 is out of range: the animation has 25 frames \\(0 to 24\\)\n$" ARGS render ${U_DEMO}/robot.3do walk.key --frame 100 -o ${U_OUT}/frame100.png)
usage_no_file(usage.render.frame.past.last ${U_OUT}/frame100.png)
spindrel_tool_case(usage.geoset.below.0 EXIT 1 STDERR "^error: .*robot.3do: --geoset -1 is out of range: geosets count from 0\n$" ARGS render ${U_DEMO}/robot.3do --geoset -1 -o ${U_OUT}/geoset.png)
spindrel_tool_case(usage.geoset.export EXIT 1 STDERR "--geoset 2 is out of range: the model has 2 geosets" ARGS export ${U_DEMO}/robot.3do --geoset 2 -o ${U_OUT}/geoset.glb)
spindrel_tool_case(usage.zoom.0 EXIT 2 STDERR "^error: --zoom: must be a number above 0, not 0\n" ARGS render ${U_DEMO}/robot.3do --zoom 0 -o ${U_OUT}/zoom.png)
spindrel_tool_case(usage.zoom.negative EXIT 2 STDERR "^error: --zoom: must be a number above 0, not -2\n" ARGS render ${U_DEMO}/robot.3do --zoom=-2 -o ${U_OUT}/zoom.png)
spindrel_tool_case(usage.cel.negative EXIT 2 STDERR "^error: --cel: must be a whole number from 0 \\(the first image\\) on, not -1\n" ARGS mat anything.mat --cel -1 -o ${U_OUT}/cel.png)
spindrel_tool_case(usage.render.not.png EXIT 2 STDERR "^error: --output: x.jpg: writes a PNG picture, an animated GIF or a folder of pictures" ARGS render ${U_DEMO}/robot.3do -o x.jpg)
spindrel_tool_case(usage.mat.not.png EXIT 2 STDERR "^error: --output: x.bmp: writes a PNG picture" ARGS mat anything.mat -o x.bmp)
spindrel_tool_case(usage.export.not.gltf EXIT 2 STDERR "^error: --output: x.obj: writes glTF, so the name must end in .glb or .gltf\n" ARGS export ${U_DEMO}/robot.3do -o x.obj)
spindrel_tool_case(usage.png.any.case STDERR "^$" ARGS render ${U_DEMO}/robot.3do --size 8x8 -o ${U_OUT}/UPPER.PNG)

# Animations: positional after the model and --key, on every command that takes them.
spindrel_tool_case(usage.info.positional.key FIXTURES anim_fixtures STDOUT "\"name\": \"ARM\",.*\"orientation\": \\[\n +0\\.0,\n +92\\.0," ARGS info anim/3do/tri.3do anim/3do/key/spin.key --frame 2)
spindrel_tool_case(usage.render.named.key FIXTURES render_fixtures ARGS render render/3do/quad.3do --key turn.key --frame 1 -o ${U_OUT}/named-key.png)
spindrel_tool_case(usage.export.both.spellings STDERR "^$" ARGS export ${U_DEMO}/robot.3do walk.key --key jump.key --key wave.key -o ${U_OUT}/keys.gltf)
spindrel_tool_case(usage.fit.named.key STDOUT "2 animations tried, 2 fit fully" ARGS fit ${U_DEMO}/robot.3do --key walk.key --key jump.key -j 1)
spindrel_tool_case(usage.info.two.keys FIXTURES anim_fixtures EXIT 2 STDERR "^error: KEY: one animation at a time: 2 given\n" ARGS info anim/3do/tri.3do anim/3do/key/spin.key --key anim/3do/key/spin.key)
spindrel_tool_case(usage.render.frame.needs.key EXIT 2 STDERR "^error: --frame: needs an animation \\(KEY or --key KEY\\)\n" ARGS render ${U_DEMO}/robot.3do --frame 1 -o ${U_OUT}/x.png)
spindrel_tool_case(usage.check.short.jobs FIXTURES check_fixtures STDOUT "checked 1 file: 0 errors" ARGS check -j 1 check/good/3do/good.3do)

# Errors start with "error:" and name the file; a bare name in the current directory is
# that file; a file found nowhere is followed by the places tried.
spindrel_tool_case(usage.cat.names.archive EXIT 1 STDERR "^error: File not found: nope in gob2.gob\n$" ARGS cat "gob2.gob>nope")
spindrel_tool_case(usage.info.names.archive EXIT 1 STDERR "^error: File not found: 3do\\\\nope.3do in gob2.gob\n$" ARGS info "gob2.gob>3do/nope.3do")
spindrel_tool_case(usage.ls.folder EXIT 1 STDERR "^error: foreign is a folder, not an archive: ls lists what a .gob or .goo file holds\n$" ARGS ls foreign)
spindrel_tool_case(usage.mat.names.file EXIT 1 STDERR "^error: foreign/picture.key: Not a MAT file\n$" ARGS mat foreign/picture.key -o ${U_OUT}/x.png)
spindrel_tool_case(usage.bare.in.current.dir STDERR "^$" STDOUT "\"name\": \"here.key\",\n  \"frames\": 3,\n  \"fps\": 10," ARGS key here.key)
# ... also once a model elsewhere has made its own folder the first place to look.
spindrel_tool_case(usage.bare.in.current.dir.after.model STDERR "^$" STDOUT "here.key: 0 of 0 tracks" ARGS fit ${U_DEMO}/robot.3do here.key)
spindrel_tool_case(usage.cmp.in.current.dir FIXTURES render_fixtures STDERR "^$" ARGS render render/3do/quad.3do --cmp here.key --size 8x8 -o ${U_OUT}/cmp.png)
set_tests_properties(tool.usage.cmp.in.current.dir PROPERTIES ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)
spindrel_tool_case(usage.places.tried EXIT 1 STDERR "^Warning: Can't find file anywhere: nope.key\n  tried nope.key\n  tried 3do.key.nope.key\n  tried gob2.gob>3do.key.nope.key\nerror: Can't find file anywhere: nope.key\n$" ARGS --jkgob gob2.gob key nope.key)
spindrel_tool_case(usage.command.line.error EXIT 2 STDERR "^error: The following argument was not expected: extra" ARGS cat plain.txt extra)
# The driver's remark about paletted textures is for --verbose only.
spindrel_tool_case(usage.quiet.driver FIXTURES render_fixtures STDERR "^$" ARGS render render/3do/quad.3do --size 8x8 -o ${U_OUT}/quiet.png)
set_tests_properties(tool.usage.quiet.driver PROPERTIES ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)

# check: --min-severity, and the summary counts what was left out.
spindrel_tool_case(usage.check.min.error FIXTURES check_fixtures STDOUT "^checked 1 file: 0 errors, 1 warning, 0 notes\\; the warnings not shown \\(--min-severity note shows all\\)\n$" ARGS check check/broken/3do/unused.3do --min-severity error)
spindrel_tool_case(usage.check.min.warning FIXTURES check_fixtures STDOUT "^checked 1 file: 0 errors, 0 warnings, 1 note\\; the notes not shown" ARGS check check/broken/3do/longmat.3do --min-severity warning)
spindrel_tool_case(usage.check.min.note FIXTURES check_fixtures STDOUT "note name-too-long: .*\nchecked 1 file: 0 errors, 0 warnings, 1 note\n$" ARGS check check/broken/3do/longmat.3do --min-severity note)
spindrel_tool_case(usage.check.min.json FIXTURES check_fixtures STDOUT "\"notes\": 1,\n  \"findings\": \\[\\]" ARGS check check/broken/3do/longmat.3do --json --min-severity warning)
spindrel_tool_case(usage.check.min.bad FIXTURES check_fixtures EXIT 2 STDERR "^error: --min-severity" ARGS check check/good --min-severity loud)
# On a terminal (script(1) gives the tool one) notes are left out by default.
# Not under Wine: its console redraws a terminal's output character by character with cursor
# codes, so the line cannot be matched (the tool leaves the notes out there as well).
if(NOT WIN32)
    add_test(NAME tool.usage.check.terminal
             COMMAND script -qec "${SPINDREL_TOOL} check check/broken/3do/longmat.3do" /dev/null)
    set_tests_properties(tool.usage.check.terminal PROPERTIES
                         WORKING_DIRECTORY ${TOOL_FIXTURE_DIR}
                         FIXTURES_REQUIRED "${TOOL_FIXTURE};check_fixtures"
                         PASS_REGULAR_EXPRESSION "^checked 1 file: 0 errors, 0 warnings, 1 note. the notes not shown")
endif()
