# The installed application and its Debian package. `cmake --install build --prefix P` gives:
#   P/bin/tallyquest                          finds lib/tallyquest/ and share/tallyquest/ from itself
#   P/lib/tallyquest/                         its shared libraries
#   P/share/tallyquest/                       the content folders, the shell's art and icon, fonts.conf
#   P/share/applications/, icons/hicolor/, metainfo/, man/man1/   what the desktop looks for
# `cpack -G DEB` (in the build folder) packs the same under /usr.
set(TQ_APP_ID kr.corvel.tallyquest)
set(TQ_DATA ${PROJECT_SOURCE_DIR}/data)
set(TQ_DATA_OUT ${PROJECT_BINARY_DIR}/data)
find_program(TQ_RSVG_PROGRAM rsvg-convert REQUIRED)
find_program(TQ_GZIP_PROGRAM gzip REQUIRED)

# The icon at the hicolor theme's sizes, drawn from the one artwork; the window's icon is the
# 64-pixel one, in the shell's folder of the install tree.
set(TQ_ICON_SIZES 48 64 128 256 512)
set(icon_files)
foreach(size IN LISTS TQ_ICON_SIZES)
  set(png ${TQ_DATA_OUT}/icons/${size}x${size}/${TQ_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TQ_DATA_OUT}/icons/${size}x${size}
    COMMAND ${TQ_RSVG_PROGRAM} -w ${size} -h ${size} ${TQ_DATA}/tallyquest.svg -o ${png}
    DEPENDS ${TQ_DATA}/tallyquest.svg
    COMMENT "Drawing the ${size}-pixel icon"
    VERBATIM)
  list(APPEND icon_files ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
set(window_icon ${TQ_INSTALL_TREE}/shell/icon.png)
add_custom_command(
  OUTPUT ${window_icon}
  COMMAND ${CMAKE_COMMAND} -E copy ${TQ_DATA_OUT}/icons/64x64/${TQ_APP_ID}.png ${window_icon}
  DEPENDS ${TQ_DATA_OUT}/icons/64x64/${TQ_APP_ID}.png
  VERBATIM)

# The date of the release PROJECT_VERSION names: in the metainfo's release list and the manual page's header.
set(TQ_RELEASE_DATE 2026-12-28)
configure_file(${TQ_DATA}/${TQ_APP_ID}.metainfo.xml.in ${TQ_DATA_OUT}/${TQ_APP_ID}.metainfo.xml @ONLY)
configure_file(${TQ_DATA}/tallyquest.1.in ${TQ_DATA_OUT}/tallyquest.1 @ONLY)
add_custom_command(
  OUTPUT ${TQ_DATA_OUT}/tallyquest.1.gz
  COMMAND ${TQ_GZIP_PROGRAM} -n -9 -c ${TQ_DATA_OUT}/tallyquest.1 > ${TQ_DATA_OUT}/tallyquest.1.gz
  DEPENDS ${TQ_DATA_OUT}/tallyquest.1
  VERBATIM)
add_custom_target(tq_desktop_files ALL DEPENDS ${icon_files} ${window_icon} ${TQ_DATA_OUT}/tallyquest.1.gz)
add_dependencies(tq_app tq_desktop_files)

# The executable finds its libraries beside itself, wherever the prefix is.
set_target_properties(tallyquest PROPERTIES INSTALL_RPATH "$ORIGIN/../${TQ_INSTALL_LIBDIR}")
set_target_properties(tqplatform tqcommon PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tallyquest RUNTIME DESTINATION bin)
install(TARGETS tqplatform tqcommon LIBRARY DESTINATION ${TQ_INSTALL_LIBDIR} NAMELINK_SKIP)
install(FILES ${TQ_INSTALL_TREE}/shell/art.json ${window_icon} DESTINATION ${TQ_INSTALL_DATADIR}/shell)
install(FILES ${TQ_INSTALL_TREE}/share/fonts/fonts.conf DESTINATION ${TQ_INSTALL_DATADIR})
install(FILES ${TQ_DATA}/${TQ_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${TQ_DATA}/tallyquest.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${TQ_APP_ID}.svg)
install(FILES ${TQ_DATA_OUT}/${TQ_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${TQ_DATA_OUT}/tallyquest.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyquest)
set(CPACK_PACKAGE_VENDOR "tallyquest")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "abacus and mental arithmetic course for children")
set(CPACK_PACKAGE_DESCRIPTION "A course that teaches Korean-speaking pupils abacus calculation and
mental arithmetic: narrated, animated lessons on an on-screen abacus and timed
drills, scored against the school's learning service.")
set(CPACK_PACKAGE_CONTACT "tallyquest maintainers <maintainers@tallyquest.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The shared libraries from the executables' own needs; the fonts and the browser opener it
# looks for at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, xdg-utils")
# Content is mostly recordings, already dense: fast compression on every core.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_THREADS 0)
# CPack's archiver writes hard links as copies; the package is packed again with them linked.
get_property(CPACK_TQ_HARDLINKS GLOBAL PROPERTY TQ_INSTALL_HARDLINKS)
set(CPACK_TQ_DATADIR ${TQ_INSTALL_DATADIR})
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageLinks.cmake)
include(CPack)
