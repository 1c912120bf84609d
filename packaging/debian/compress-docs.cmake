# CPack runs this after it has installed the package's files into its staging
# folder: manual pages and the changelog are compressed there with gzip -9n
# (no name, no date in the file), as Debian's packaging tools do.
file(GLOB_RECURSE documents
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/man/*
  ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/doc/*/changelog)
foreach(document IN LISTS documents)
  if(NOT document MATCHES "\\.gz$")
    execute_process(COMMAND gzip -9nf ${document} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
