# gallery on the demo folder and on the check fixtures' archive of broken models, drawn by
# Mesa's software renderer; gallery_check.cmake then reads the pages and pictures.

set(GALLERY_OUT gallery)

spindrel_tool_case(gallery.demo STDOUT "^1 models, 0 unreadable: gallery/demo/index.html\n$" STDERR "^$" ARGS gallery ${PROJECT_SOURCE_DIR}/samples/demo -o ${GALLERY_OUT}/demo --size 160x120)
# From the archive, with no game archive given, the robot finds its materials there: no
# warning under its picture.
spindrel_tool_case(gallery.demo.gob STDOUT "^1 models, 0 unreadable: gallery/demo.gob/index.html\n$" STDERR "^$" ARGS gallery ${PROJECT_SOURCE_DIR}/samples/demo.gob -o ${GALLERY_OUT}/demo.gob --size 160x120)
spindrel_tool_case(gallery.broken FIXTURES check_fixtures STDOUT "^16 models, 1 unreadable: gallery/broken/index.html\n$" ARGS gallery check/broken.gob -o ${GALLERY_OUT}/broken --size 64x48)
# A model that cannot be opened gets a placeholder picture and its error; the run goes on.
# Not on Windows: the unopenable file is one whose name holds a "\", which is a separator
# there.
if(NOT WIN32)
    spindrel_tool_case(gallery.unopenable STDOUT "^2 models, 1 unreadable: gallery/unopenable/index.html\n$" STDERR "^$" ARGS gallery unopenable -o ${GALLERY_OUT}/unopenable --size 32x24)
endif()
spindrel_tool_case(gallery.nothing EXIT 1 STDERR "No models found in plain.txt" ARGS gallery plain.txt -o ${GALLERY_OUT}/nothing)
# A source that cannot be read says why.
spindrel_tool_case(gallery.missing EXIT 1 STDERR "^error: No models found in nothere: there is no such file or folder\n$" ARGS gallery nothere -o ${GALLERY_OUT}/missing)
spindrel_tool_case(gallery.not.a.gob EXIT 1 STDERR "^error: No models found in notgob.gob: notgob.gob is not a GOB file\n$" ARGS gallery notgob.gob -o ${GALLERY_OUT}/notgob)

# gallery_page_check(<name> <thumbnails> <texts>...): after tool.gallery.<name>, the page in
# gallery/<name> has that many entries, each with its picture, and holds the texts.
function(gallery_page_check name thumbnails)
    set_tests_properties(tool.gallery.${name} PROPERTIES FIXTURES_SETUP gallery_${name}
                                                         ENVIRONMENT LIBGL_ALWAYS_SOFTWARE=1)
    add_test(NAME tool.gallery.${name}.page
             COMMAND ${CMAKE_COMMAND} -DDIR=${TOOL_FIXTURE_DIR}/${GALLERY_OUT}/${name}
                     -DTHUMBNAILS=${thumbnails} "-DTEXTS=${ARGN}"
                     -P ${CMAKE_CURRENT_LIST_DIR}/../gallery_check.cmake)
    set_tests_properties(tool.gallery.${name}.page PROPERTIES FIXTURES_REQUIRED gallery_${name})
endfunction()

gallery_page_check(demo 1 "robot.3do</div><div>16 meshes, 148 faces</div></figcaption>" "id=\"search\"")
gallery_page_check(demo.gob 1 "robot.3do</div><div>16 meshes, 148 faces</div></figcaption>")
# A model whose faces point past its vertices keeps its warning; an empty one still shows.
gallery_page_check(broken 16 "notmodel.3do</div><div class=\"err\">not a 3DO model \(no 3DO sections\)</div>" "vxrange.3do</div><div>1 meshes, 1 faces</div><div class=\"warn\">Vertex Index is out of bounds: 9</div>" "empty.3do</div><div>0 meshes, 0 faces</div>")
if(NOT WIN32)
    gallery_page_check(unopenable 2 "a.3do</div><div>0 meshes, 0 faces</div>" "b\\a.3do</div><div class=\"err\">File not found: unopenable/b\\a.3do</div>")
endif()
