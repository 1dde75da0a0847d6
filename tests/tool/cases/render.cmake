# render and mat on the models, textures and palettes of make_render_fixtures.cpp, written
# into render/ of the fixture directory, and on the demo content in samples/. The pictures
# go to render/out/; png_probe then checks their size and chosen pixels.

add_executable(make_render_fixtures ${CMAKE_CURRENT_LIST_DIR}/../make_render_fixtures.cpp)
target_link_libraries(make_render_fixtures PRIVATE spindrel_test_support spindrel_warnings)
add_test(NAME tool.render.fixtures COMMAND make_render_fixtures ${TOOL_FIXTURE_DIR}/render)
set_tests_properties(tool.render.fixtures PROPERTIES FIXTURES_SETUP render_fixtures
                                                     FIXTURES_REQUIRED ${TOOL_FIXTURE})

add_executable(png_probe ${CMAKE_CURRENT_LIST_DIR}/../png_probe.cpp)
if(WIN32)
    target_link_libraries(png_probe PRIVATE TinyGLTF::TinyGLTF spindrel_warnings)
else()
    find_package(PNG REQUIRED)
    target_link_libraries(png_probe PRIVATE PNG::PNG spindrel_warnings)
endif()

# png_probe_case(<case> <png> <size> <checks>...): the case tool.<case> writes <png>
# (relative to the fixture directory); tool.<case>.pixels checks it afterwards. The picture
# is drawn by Mesa's software renderer, which draws the same pixels on every machine.
function(png_probe_case case png size)
    set_tests_properties(tool.${case} PROPERTIES FIXTURES_SETUP png_${case}
                                                 ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)
    add_test(NAME tool.${case}.pixels COMMAND png_probe ${TOOL_FIXTURE_DIR}/${png} ${size} ${ARGN})
    set_tests_properties(tool.${case}.pixels PROPERTIES FIXTURES_REQUIRED png_${case})
endfunction()

set(R render)
set(OUT render/out)
set(SAMPLES_DIR ${PROJECT_SOURCE_DIR}/samples)
# Mesa has no paletted textures: the renderer says so once, whenever it is made.
set(PALETTIZED "(Warning: Your OpenGL implemetation doesn't support palettized textures!\n)?")

# render: the quad faces the camera and shows its colour material, palette entry 5.
spindrel_tool_case(render.quad FIXTURES render_fixtures STDOUT "^$" STDERR "^${PALETTIZED}$" ARGS render ${R}/3do/quad.3do -o ${OUT}/quad.png)
png_probe_case(render.quad ${OUT}/quad.png 640x480 320,240=003b00 5,5=000000 635,475=000000)
spindrel_tool_case(render.size FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do -o ${OUT}/small.png --size 64x48)
png_probe_case(render.size ${OUT}/small.png 64x48 32,24=003b00 0,0=000000)
# --cmp: the file's palette, remapped through its table (5 -> 9), as "&Set CMP..." does.
spindrel_tool_case(render.cmp FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render ${R}/3do/quad.3do -o ${OUT}/cmp.png --cmp ${R}/misc/cmp/swap.cmp)
png_probe_case(render.cmp ${OUT}/cmp.png 640x480 320,240=0a141e)
# Posed: frame 1 turns the quad's back to the camera, and back faces are not drawn.
spindrel_tool_case(render.key.frame0 FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do turn.key -o ${OUT}/frame0.png)
png_probe_case(render.key.frame0 ${OUT}/frame0.png 640x480 320,240=003b00)
spindrel_tool_case(render.key.frame1 FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do turn.key --frame 1 -o ${OUT}/frame1.png)
png_probe_case(render.key.frame1 ${OUT}/frame1.png 640x480 320,240=000000)
# Turned round by the camera instead: the same.
spindrel_tool_case(render.yaw FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --yaw 180 -o ${OUT}/yaw.png)
png_probe_case(render.yaw ${OUT}/yaw.png 640x480 320,240=000000)
# A material found nowhere: a warning, and its faces white.
spindrel_tool_case(render.lost.material FIXTURES render_fixtures STDERR "^${PALETTIZED}Warning: Can't find file anywhere: LOST.MAT\n  tried ${R}.LOST.MAT\n  tried ${R}.mat.LOST.MAT\n  tried ${R}.3do.mat.LOST.MAT\n$" ARGS render ${R}/3do/lost.3do -o ${OUT}/lost.png)
png_probe_case(render.lost.material ${OUT}/lost.png 640x480 320,240=ffffff)
# Everything from the game archive by bare name.
spindrel_tool_case(render.archive FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS --jkgob ${R}/res.gob render quad.3do turn.key --cmp swap.cmp -o ${OUT}/archive.png)
png_probe_case(render.archive ${OUT}/archive.png 640x480 320,240=0a141e)
# The look: background, edges alone (the quad's sides, nothing between), a grid seen from
# above, the light on a face turned 60 degrees (0x3b halved and a bit), the axes over the face.
spindrel_tool_case(render.edges.only FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --edges-only --bg white -o ${OUT}/edges.png)
png_probe_case(render.edges.only ${OUT}/edges.png 640x480 194,240=ff8c00 445,240=ff8c00 320,240=ffffff 0,0=ffffff)
spindrel_tool_case(render.grid FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --grid --bg "#000" --pitch -40 -o ${OUT}/grid.png)
png_probe_case(render.grid ${OUT}/grid.png 640x480 176,240=6e6e6e 320,240=003b00 320,5=000000)
spindrel_tool_case(render.light FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --light --yaw 60 -o ${OUT}/light.png)
png_probe_case(render.light ${OUT}/light.png 640x480 320,240=002500)
spindrel_tool_case(render.axes FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --axes -o ${OUT}/axes.png)
png_probe_case(render.axes ${OUT}/axes.png 640x480 200,240=e62828 320,100=3c5aff 400,240=003b00)

# Moving pictures. gif_probe checks size, frame count, every frame's delay (hundredths of a
# second) and chosen pixels. turn.key: 2 frames at its rate. The Windows build has no GIF
# writer (no giflib there): each GIF asked for is refused in one line before anything is
# drawn or written.
if(WIN32)
    function(gif_probe_case case gif)
    endfunction()
    set(GIF_REFUSED EXIT 1 STDOUT "^$" STDERR "^error: Cannot write [^\n]*\\.gif: animated GIFs are not available in this build[^\n]*\n$")
else()
    find_package(GIF REQUIRED)
    add_executable(gif_probe ${CMAKE_CURRENT_LIST_DIR}/../gif_probe.cpp)
    target_link_libraries(gif_probe PRIVATE GIF::GIF spindrel_warnings)
    function(gif_probe_case case gif)
        set_tests_properties(tool.${case} PROPERTIES FIXTURES_SETUP gif_${case}
                                                     ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)
        add_test(NAME tool.${case}.frames COMMAND gif_probe ${TOOL_FIXTURE_DIR}/${gif} ${ARGN})
        set_tests_properties(tool.${case}.frames PROPERTIES FIXTURES_REQUIRED gif_${case})
    endfunction()
    set(GIF_REFUSED)
endif()
spindrel_tool_case(render.gif ${GIF_REFUSED} FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do turn.key -o ${OUT}/turn.gif --size 64x48)
gif_probe_case(render.gif ${OUT}/turn.gif 64x48 2 10 0:32,24=003b00 1:32,24=000000)
# The demo walk: 25 frames at 20 a second, lit (more than 256 colours, reduced).
spindrel_tool_case(render.gif.walk ${GIF_REFUSED} ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --light -o ${OUT}/walk.gif --size 96x96)
gif_probe_case(render.gif.walk ${OUT}/walk.gif 96x96 25 5)
spindrel_tool_case(render.gif.range ${GIF_REFUSED} ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --frames 3:5 -o ${OUT}/walk3.gif --size 32x32)
gif_probe_case(render.gif.range ${OUT}/walk3.gif 32x32 3 5)
spindrel_tool_case(render.turntable ${GIF_REFUSED} FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do --turntable 4 -o ${OUT}/turntable.gif --size 64x48)
gif_probe_case(render.turntable ${OUT}/turntable.gif 64x48 4 10 0:32,24=003b00 2:32,24=000000)
spindrel_tool_case(render.sequence FIXTURES render_fixtures ARGS render ${R}/3do/quad.3do turn.key -o ${OUT}/seq/ --size 64x48)
png_probe_case(render.sequence ${OUT}/seq/frame0001.png 64x48 32,24=000000)
# Into a folder holding pictures of an earlier, longer sequence: they are named.
spindrel_tool_case(render.sequence.longer FIXTURES render_fixtures STDERR "^$" ARGS render ${R}/3do/quad.3do turn.key -o ${OUT}/seq2/ --size 16x16)
set_tests_properties(tool.render.sequence.longer PROPERTIES FIXTURES_SETUP render_sequence_longer)
spindrel_tool_case(render.sequence.older FIXTURES render_fixtures render_sequence_longer STDERR "^Warning: render/out/seq2/ also holds 1 numbered pictures this sequence did not write, such as frame0000.png\n$" ARGS render ${R}/3do/quad.3do turn.key --frames 1:1 -o ${OUT}/seq2/ --size 16x16)
spindrel_tool_case(render.frames.outside EXIT 1 STDERR "^(Warning: [^\n]*\n)*error: --frames 2:400 is not within the animation's frames 0 to 24\n$" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --frames 2:400 -o ${OUT}/x.gif)
spindrel_tool_case(render.frames.not.a.range EXIT 1 STDERR "error: --frames must be A:B" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --frames 2 -o ${OUT}/x.gif)
spindrel_tool_case(render.frames.no.key EXIT 1 STDERR "error: --frames picks frames of an animation: give a KEY" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do --frames 1:2 -o ${OUT}/x.gif)
spindrel_tool_case(render.frames.to.png EXIT 1 STDERR "give -o OUT.gif or -o DIR/" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --frames 1:2 -o ${OUT}/x.png)
spindrel_tool_case(render.turntable.zero EXIT 2 ARGS render ${R}/3do/quad.3do --turntable 0 -o ${OUT}/x.gif)

# render failures: 1 with a message, 2 for a wrong command line.
spindrel_tool_case(render.missing.model FIXTURES render_fixtures EXIT 1 STDERR "^error: .*nothere.3do" ARGS render ${R}/nothere.3do -o ${OUT}/x.png)
spindrel_tool_case(render.missing.cmp FIXTURES render_fixtures EXIT 1 STDERR "^error: .*nothere.cmp" ARGS render ${R}/3do/quad.3do --cmp ${R}/nothere.cmp -o ${OUT}/x.png)
spindrel_tool_case(render.unwritable FIXTURES render_fixtures EXIT 1 STDERR "error: Cannot write ${R}/nodir/x.png: " ARGS render ${R}/3do/quad.3do -o ${R}/nodir/x.png)
spindrel_tool_case(render.no.output FIXTURES render_fixtures EXIT 2 ARGS render ${R}/3do/quad.3do)
spindrel_tool_case(render.bad.size FIXTURES render_fixtures EXIT 2 STDERR "size must be WIDTHxHEIGHT" ARGS render ${R}/3do/quad.3do -o ${OUT}/x.png --size 0x10)
spindrel_tool_case(render.huge.size FIXTURES render_fixtures EXIT 2 STDERR "size must be WIDTHxHEIGHT, each from 1 to 8192" ARGS render ${R}/3do/quad.3do -o ${OUT}/x.png --size 100000x2)
spindrel_tool_case(render.bad.bg FIXTURES render_fixtures EXIT 2 STDERR "'purplish' is not a colour" ARGS render ${R}/3do/quad.3do -o ${OUT}/x.png --bg purplish)
spindrel_tool_case(render.edges.twice FIXTURES render_fixtures EXIT 2 ARGS render ${R}/3do/quad.3do -o ${OUT}/x.png --edges --edges-only)
spindrel_tool_case(render.frame.needs.key FIXTURES render_fixtures EXIT 2 ARGS render ${R}/3do/quad.3do -o ${OUT}/x.png --frame 1)

# mat: a colour material is a 64 x 64 square of its entry; a texture its own pixels.
spindrel_tool_case(mat.colour FIXTURES render_fixtures STDOUT "^$" STDERR "^$" ARGS mat ${R}/3do/mat/green.mat -o ${OUT}/green.png)
png_probe_case(mat.colour ${OUT}/green.png 64x64 0,0=003b00 63,63=003b00 distinct>=1)
spindrel_tool_case(mat.bare.in.archive FIXTURES render_fixtures ARGS --jkgob ${R}/res.gob mat green.mat --cmp swap.cmp -o ${OUT}/green-cmp.png)
png_probe_case(mat.bare.in.archive ${OUT}/green-cmp.png 64x64 10,10=0a141e)
spindrel_tool_case(mat.texture FIXTURES render_fixtures ARGS mat ${R}/3do/mat/cels.mat -o ${OUT}/cel0.png)
png_probe_case(mat.texture ${OUT}/cel0.png 2x1 0,0=00ff00 1,0=ff0000)
spindrel_tool_case(mat.cel FIXTURES render_fixtures ARGS mat ${R}/3do/mat/cels.mat --cel 1 -o ${OUT}/cel1.png)
png_probe_case(mat.cel ${OUT}/cel1.png 2x1 0,0=0000ff 1,0=ffffff)

# mat failures.
spindrel_tool_case(mat.no.such.cel FIXTURES render_fixtures EXIT 1 STDERR "^error: No cel 2 in cels.mat: it has 2\n$" ARGS mat ${R}/3do/mat/cels.mat --cel 2 -o ${OUT}/x.png)
spindrel_tool_case(mat.colour.has.one.cel FIXTURES render_fixtures EXIT 1 STDERR "^error: No cel 1 in green.mat: it has 1\n$" ARGS mat ${R}/3do/mat/green.mat --cel 1 -o ${OUT}/x.png)
spindrel_tool_case(mat.not.a.mat FIXTURES render_fixtures EXIT 1 STDERR "^error: ${R}/notmat.mat: Not a MAT file\n$" ARGS mat ${R}/notmat.mat -o ${OUT}/x.png)
spindrel_tool_case(mat.empty FIXTURES render_fixtures EXIT 1 STDERR "^error: The image of ${R}/empty.mat is empty \\(0x7\\)\n$" ARGS mat ${R}/empty.mat -o ${OUT}/x.png)
spindrel_tool_case(mat.hollow FIXTURES render_fixtures EXIT 1 STDERR "^error: The image of ${R}/hollow.mat \\(4000x4000\\) is more than the file holds\n$" ARGS mat ${R}/hollow.mat -o ${OUT}/x.png)
spindrel_tool_case(mat.missing.bare FIXTURES render_fixtures EXIT 1 STDERR "^Warning: Can't find file anywhere: nope.mat\n  tried nope.mat\n  tried mat.nope.mat\n  tried 3do.mat.nope.mat\nerror: Can't find file anywhere: nope.mat\n$" ARGS mat nope.mat -o ${OUT}/x.png)
spindrel_tool_case(mat.negative.cel FIXTURES render_fixtures EXIT 2 ARGS mat ${R}/3do/mat/green.mat --cel -1 -o ${OUT}/x.png)
spindrel_tool_case(mat.no.output FIXTURES render_fixtures EXIT 2 ARGS mat ${R}/3do/mat/green.mat)

# An unknown command says so.
spindrel_tool_case(unknown.command EXIT 2 STDOUT "^$" STDERR "^error: unknown command 'x'\n$" ARGS x)
spindrel_tool_case(unknown.command.after.options EXIT 2 STDERR "^error: unknown command 'rendr'\n$" ARGS --jkgob some.gob rendr model.3do)

# The demo robot, loose and from its archive, at frames of both animations: textured
# (many colours), nothing but the renderer's own warning on the way.
spindrel_tool_case(render.demo FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do -o ${OUT}/demo.png)
png_probe_case(render.demo ${OUT}/demo.png 640x480 distinct>=40 0,0=000000 320,240!=000000)
spindrel_tool_case(render.demo.walk FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render ${SAMPLES_DIR}/demo/3do/robot.3do walk.key --frame 12 --yaw 30 --pitch -10 -o ${OUT}/demo-walk.png)
png_probe_case(render.demo.walk ${OUT}/demo-walk.png 640x480 distinct>=40 320,240!=000000)
spindrel_tool_case(render.demo.archive.jump FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS --jkgob ${SAMPLES_DIR}/demo.gob render robot.3do jump.key --frame 15 --cmp demo.cmp --size 320x240 -o ${OUT}/demo-jump.png)
png_probe_case(render.demo.archive.jump ${OUT}/demo-jump.png 320x240 distinct>=40 160,120!=000000)
spindrel_tool_case(render.demo.geoset1 FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render "${SAMPLES_DIR}/demo.gob>3do/robot.3do" --geoset 1 --jkgob ${SAMPLES_DIR}/demo.gob -o ${OUT}/demo-geoset1.png)
png_probe_case(render.demo.geoset1 ${OUT}/demo-geoset1.png 640x480 distinct>=20 320,240!=000000)
# A model read from an archive finds its materials in that archive, with no game archive
# given: textured, and nothing is reported missing. The older layout keeps them at its root.
spindrel_tool_case(render.demo.own.archive FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render "${SAMPLES_DIR}/demo.gob>3do\\robot.3do" -o ${OUT}/demo-own.png)
png_probe_case(render.demo.own.archive ${OUT}/demo-own.png 640x480 distinct>=40 320,240!=000000)
spindrel_tool_case(render.demo.own.old.archive FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render "${SAMPLES_DIR}/demo_old.gob>robot.3do" -o ${OUT}/demo-own-old.png --size 160x120)
png_probe_case(render.demo.own.old.archive ${OUT}/demo-own-old.png 160x120 distinct>=20 80,60!=000000)
# --search: a mod's folder is searched before the game's archive, whose green.mat it
# replaces; a mod's archive supplies the material found nowhere else.
spindrel_tool_case(render.search.folder FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS --jkgob ${R}/res.gob render quad.3do --search ${R}/mod -o ${OUT}/search-folder.png --size 64x48)
png_probe_case(render.search.folder ${OUT}/search-folder.png 64x48 32,24=6b0000)
spindrel_tool_case(render.search.archive FIXTURES render_fixtures STDERR "^${PALETTIZED}$" ARGS render ${R}/3do/lost.3do --search ${R}/nothere --search ${R}/mod.gob -o ${OUT}/search-archive.png --size 64x48)
png_probe_case(render.search.archive ${OUT}/search-archive.png 64x48 32,24=6b0000)
# Under the sanitizers LeakSanitizer's own tracer crashes at this run's exit ("Tracer caught
# signal 11", no leak report); the case keeps the address and undefined-behaviour checks.
if(CMAKE_CXX_FLAGS MATCHES "sanitize=address")
    set_tests_properties(tool.render.search.archive PROPERTIES
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()

# Hostile files (the fuzz targets' reproducers and seeds): a warning or a clear error,
# never a crash or a hang. A model whose counts exceed the file, drawn as far as it goes;
# an animation whose node count does; palettes cut short; archives whose directory points
# outside the file; images far bigger than the file.
set(HOSTILE ${PROJECT_SOURCE_DIR}/fuzz/corpus)
set(ROBOT ${SAMPLES_DIR}/demo/3do/robot.3do)
spindrel_tool_case(render.hostile.model STDERR "Warning: VERTICES 2147483647 is more than the rest of the file can hold\n" ARGS render ${HOSTILE}/model3do/huge_vertex_count -o ${OUT}/hostile-model.png --size 32x32 FIXTURES render_fixtures)
spindrel_tool_case(render.hostile.model.chain ARGS render ${HOSTILE}/model3do/hang_mesh_on_every_chain_node -o ${OUT}/hostile-chain.png --size 32x32 FIXTURES render_fixtures)
spindrel_tool_case(render.hostile.key STDERR "Warning: NODES 2147483647 is more than the rest of the file can hold\n" ARGS render ${ROBOT} ${HOSTILE}/key/huge_node_count -o ${OUT}/hostile-key.png --size 32x32 FIXTURES render_fixtures)
spindrel_tool_case(render.hostile.cmp ARGS render ${ROBOT} --cmp ${HOSTILE}/cmp/short_table -o ${OUT}/hostile-cmp.png --size 32x32 FIXTURES render_fixtures)
spindrel_tool_case(render.hostile.archive EXIT 1 STDERR "error: Can't find file anywhere: robot.3do\n$" ARGS --jkgob ${HOSTILE}/gob/gob2_entries_outside render robot.3do -o ${OUT}/hostile-gob.png FIXTURES render_fixtures)
spindrel_tool_case(mat.hostile.size EXIT 1 STDERR "^error: The image of .*huge_size \\(65535x65535\\) is more than the file holds\n$" ARGS mat ${HOSTILE}/mat/huge_size -o ${OUT}/x.png FIXTURES render_fixtures)
# A hang would show as the time limit.
foreach(case render.hostile.model render.hostile.model.chain render.hostile.key render.hostile.cmp
             render.hostile.archive mat.hostile.size)
    set_tests_properties(tool.${case} PROPERTIES ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1 TIMEOUT 120)
endforeach()

# check and fit look where render looks: a material or an animation in a search location is
# found; without it the material is reported missing.
spindrel_tool_case(check.search.archive FIXTURES render_fixtures STDOUT "^checked 1 file: 0 errors, 0 warnings" ARGS check ${R}/3do/lost.3do --search ${R}/mod.gob)
spindrel_tool_case(check.search.none FIXTURES render_fixtures STDOUT "warning material-missing: material LOST.MAT is not beside the model, .* in the search locations \\(--search\\)" ARGS check ${R}/3do/lost.3do)
spindrel_tool_case(fit.search.all.keys FIXTURES render_fixtures STDERR "^$" STDOUT "render/3do/key/turn.key: .*render/res.gob>3do.key.turn.key: " ARGS fit ${R}/3do/quad.3do --all-keys --search ${R}/res.gob)
