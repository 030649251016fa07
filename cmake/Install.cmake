# Where `cmake --install` puts the application under its prefix: the executable in bin/, its
# libraries in lib/tallyquest/, the content and the shell's art under share/tallyquest/.
set(TQ_INSTALL_DATADIR share/tallyquest)
set(TQ_INSTALL_LIBDIR lib/tallyquest)

# tq_install_hardlink(FROM TO): at install time, TO (a path under TQ_INSTALL_DATADIR) becomes a
# hard link to FROM, installed before it. The loader refuses symlinked modules, and a copy would
# cost the file's size again.
function(tq_install_hardlink from to)
  # The Debian package's archiver writes links as copies: they are made again after it.
  set_property(GLOBAL APPEND PROPERTY TQ_INSTALL_HARDLINKS "${from}:${to}")
  install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TQ_INSTALL_DATADIR}\")
    message(STATUS \"Linking: \${root}/${to}\")
    file(REMOVE \"\${root}/${to}\")
    file(CREATE_LINK \"\${root}/${from}\" \"\${root}/${to}\")")
endfunction()
