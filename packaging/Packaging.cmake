# Installing Spindrel like any program on Linux, and packing it: `cmake --install` and
# `cpack` (the Makefile's `make package` does both kinds, .deb and .tar.gz).
#
# Included from the top-level list, so the CPack settings are the project's own.

include(GNUInstallDirs)
# The documentation folder is named after the package, not after the project's capitalised
# name (GNUInstallDirs' default); a folder chosen on the command line stays.
if(CMAKE_INSTALL_DOCDIR STREQUAL "${CMAKE_INSTALL_DATAROOTDIR}/doc/${PROJECT_NAME}")
    set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/spindrel")
endif()

set(SPINDREL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS spindrel spindrel-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The demo content: the robot with its textures, animations and palette, and the archives.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/demo/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/spindrel/demo)
install(FILES ${PROJECT_SOURCE_DIR}/samples/demo.gob ${PROJECT_SOURCE_DIR}/samples/demo_old.gob
        DESTINATION ${CMAKE_INSTALL_DATADIR}/spindrel/demo)

# Desktop integration: the menu entry, the file types, the thumbnailer, the icon.
install(FILES ${SPINDREL_PACKAGING_DIR}/spindrel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SPINDREL_PACKAGING_DIR}/spindrel-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME spindrel.xml)
install(FILES ${SPINDREL_PACKAGING_DIR}/spindrel.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(FILES ${SPINDREL_PACKAGING_DIR}/icons/spindrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES ${SPINDREL_PACKAGING_DIR}/icons/spindrel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME spindrel.png)
endforeach()

# Shell completion where bash-completion looks for it on demand.
install(FILES ${SPINDREL_PACKAGING_DIR}/completion/spindrel-tool
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages, compressed as installed manuals are. The tool's page is made from its own
# --help texts by help2man; without help2man the build goes on and installs the viewer's
# page only.
set(SPINDREL_MAN_DIR ${CMAKE_BINARY_DIR}/man)
find_program(GZIP_PROGRAM gzip)
find_program(HELP2MAN_PROGRAM help2man)
set(man_pages)
if(GZIP_PROGRAM)
    add_custom_command(
        OUTPUT ${SPINDREL_MAN_DIR}/spindrel.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SPINDREL_MAN_DIR}
        COMMAND ${GZIP_PROGRAM} -9nc ${SPINDREL_PACKAGING_DIR}/man/spindrel.1 >
                ${SPINDREL_MAN_DIR}/spindrel.1.gz
        DEPENDS ${SPINDREL_PACKAGING_DIR}/man/spindrel.1
        COMMENT "Compressing the manual page of spindrel")
    list(APPEND man_pages ${SPINDREL_MAN_DIR}/spindrel.1.gz)
    if(HELP2MAN_PROGRAM)
        add_custom_command(
            OUTPUT ${SPINDREL_MAN_DIR}/spindrel-tool.1.gz
            COMMAND ${CMAKE_COMMAND} -E make_directory ${SPINDREL_MAN_DIR}
            COMMAND ${SPINDREL_PACKAGING_DIR}/man/make-tool-page $<TARGET_FILE:spindrel-tool>
                    ${SPINDREL_MAN_DIR}/spindrel-tool.1
                    ${SPINDREL_PACKAGING_DIR}/man/spindrel-tool.h2m
            COMMAND ${GZIP_PROGRAM} -9nf ${SPINDREL_MAN_DIR}/spindrel-tool.1
            DEPENDS spindrel-tool ${SPINDREL_PACKAGING_DIR}/man/make-tool-page
                    ${SPINDREL_PACKAGING_DIR}/man/spindrel-tool.h2m
            COMMENT "Writing the manual page of spindrel-tool from its --help")
        list(APPEND man_pages ${SPINDREL_MAN_DIR}/spindrel-tool.1.gz)
    else()
        message(STATUS "help2man not found: spindrel-tool's manual page is not made")
    endif()
    add_custom_target(spindrel_man_pages ALL DEPENDS ${man_pages})
    install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# What a Debian package must carry beside the programs: the copyright in Debian's format
# and a compressed change log; the project's own license and notices for everyone.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/NOTICE ${SPINDREL_PACKAGING_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(GZIP_PROGRAM)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${GZIP_PROGRAM} -9nc ${SPINDREL_PACKAGING_DIR}/debian/changelog >
                ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DEPENDS ${SPINDREL_PACKAGING_DIR}/debian/changelog)
    add_custom_target(spindrel_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# Packages: a .deb for Debian and its derivatives, a .tar.gz for everyone else.
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME spindrel)
set(CPACK_PACKAGE_VENDOR "the Spindrel developers")
set(CPACK_PACKAGE_CONTACT "Spindrel developers <spindrel@users.noreply.invalid>"
    CACHE STRING "Who answers for the packages (the .deb's Maintainer)")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "viewer for the 3D models and animations of a 1990s 3D action game")
set(CPACK_PACKAGE_DESCRIPTION
    "Spindrel shows the text 3DO models, KEY animations, MAT textures and CMP
palettes of a 1990s 3D action game, read from disk or from inside its GOB
and GOO archives, and plays the animations. spindrel-tool does the same
work without a window: it lists and extracts archives, checks files, draws
models and textures into PNG pictures, exports glTF and makes thumbnails
for file managers. Demo content made for Spindrel is included.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "spindrel-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries (Qt, libpng, EGL, the C++ run time) are found by dpkg-shlibdeps; the
# ones opened at run time are not, nor Qt's window-system plugins and Mesa's drivers, which
# the programs need to show or draw anything.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libglu1-mesa, libegl-mesa0, libgl1-mesa-dri, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, shared-mime-info, desktop-file-utils")
include(CPack)
