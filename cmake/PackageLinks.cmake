# Run by CPack after it has made the Debian package: the further names of a lesson
# (CPACK_TQ_HARDLINKS, "from:to" under CPACK_TQ_DATADIR) are made hard links again, which
# CPack's archiver had written as copies, and the package is packed anew with dpkg-deb.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  set(data ${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TQ_DATADIR})
  foreach(pair IN LISTS CPACK_TQ_HARDLINKS)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(REMOVE ${data}/${to})
    file(CREATE_LINK ${data}/${from} ${data}/${to})
  endforeach()
  file(REMOVE ${deb})
  execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zzstd --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
