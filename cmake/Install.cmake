# The installed program: PREFIX/bin/gamebox and its content in PREFIX/share/gamebox, where the
# program looks for it first (engine/core/ContentDir.h), so the installed tree runs from wherever
# it is put. CPack makes a Debian package of the same layout under /usr:
#   cpack --config build/CPackConfig.cmake -G DEB -B build/package
include(GNUInstallDirs)
install(TARGETS gamebox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${GAMEBOX_CONTENT_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/gamebox)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gamebox)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "GameBox developers <gamebox@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A casual game box: a hub and nine single-player games")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links come from dpkg-shlibdeps. What it opens at run time is
# named here: OpenGL ES 2 and EGL (SDL2 loads them for the window) and the fonts it draws text,
# symbols and emoji with (engine/render/Font.cpp).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libgles2, libegl1, fonts-noto-cjk | fonts-wqy-microhei, fonts-dejavu-core, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
