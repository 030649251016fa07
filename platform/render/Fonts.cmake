# The application's own font configuration, copied into the install tree where the renderer
# looks for it (share/fonts/fonts.conf beside lib/).
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2)
target_link_libraries(tqplatform PRIVATE PkgConfig::PANGOFT2)
configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts.conf ${TQ_INSTALL_TREE}/share/fonts/fonts.conf COPYONLY)
