# `cpack -G DEB` in a build folder makes zwirnel_<version>_amd64.deb; scripts/package.sh runs it.
set(CPACK_PACKAGE_NAME zwirnel)
set(CPACK_PACKAGE_VENDOR Q57)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})  # all four parts, not only the first three
set(CPACK_PACKAGE_CONTACT "Q57 <zwirnel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "duplicate file finder with a German desktop interface")
set(CPACK_PACKAGE_DESCRIPTION "Zwirnel walks every file below the folders or volumes you choose, compares
files of equal size byte by byte and lists each set of identical files.
From the list you open, tick and delete copies; a file is only deleted while
it is still the file that was compared. zwirnel-cli runs the same search
without windows, for scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Directories in the package get the usual 0755 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
