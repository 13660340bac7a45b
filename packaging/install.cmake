# The program as users get it: `cmake --install` lays out
#   bin/snipora-cli, bin/snipora (the window, when built)
#   lib/snipora/       the engine modules and libvips' module folders
#                      (snipora-cli looks there, relative to itself)
#   share/snipora/     the assets (Skin/ is where the frame looks)
#   share/applications/snipora.desktop, share/icons/hicolor/NxN/apps/snipora.png
# and `cmake --build build --target package` makes the .deb.

set(snipora_libdir lib/snipora)

install(TARGETS snipora-cli RUNTIME DESTINATION bin)
install(TARGETS snipora-engine snipora-engine-vips LIBRARY DESTINATION ${snipora_libdir})
# The module folders with their links to the system's HEIF/AVIF and JPEG XL
# modules (links stay links: the modules belong to the libvips package).
install(DIRECTORY "${SNIPORA_VIPS_HOME}" "${SNIPORA_VIPS_HOME}-core"
        DESTINATION ${snipora_libdir} USE_SOURCE_PERMISSIONS)

# The window may be built later than this file was written.
if(TARGET snipora)
  install(TARGETS snipora RUNTIME DESTINATION bin)
endif()

# Assets the window reads at run time; the sample picture and the icon
# sources stay in the repository.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION share/snipora
        PATTERN "sample.jpg" EXCLUDE
        PATTERN "icons" EXCLUDE)

install(FILES "${CMAKE_CURRENT_LIST_DIR}/snipora.desktop" DESTINATION share/applications)

# Icons: each PNG under assets/icons goes to the hicolor folder of its size,
# read from the PNG header (width at byte 16), so file names do not matter.
file(GLOB snipora_icons "${PROJECT_SOURCE_DIR}/assets/icons/*.png")
foreach(icon IN LISTS snipora_icons)
  file(READ "${icon}" icon_width OFFSET 16 LIMIT 4 HEX)
  math(EXPR icon_width "0x${icon_width}")
  install(FILES "${icon}" DESTINATION share/icons/hicolor/${icon_width}x${icon_width}/apps
          RENAME snipora.png)
endforeach()
if(EXISTS "${PROJECT_SOURCE_DIR}/assets/icons/snipora.svg")
  install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/snipora.svg"
          DESTINATION share/icons/hicolor/scalable/apps)
endif()

# The Debian package. dpkg-shlibdeps (dpkg-dev) finds the libraries the
# programs and engines link; the HEIF/JPEG XL modules linked above come with
# libvips42, named here since no ELF file of ours links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snipora)
set(CPACK_PACKAGE_VENDOR "Marivane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turns any picture into a phone wallpaper")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavix Snipora scales a picture to cover a phone screen size, cuts the overflow evenly and writes the wallpaper into your pictures folder. Includes snipora-cli for scripts and batches.")
set(CPACK_PACKAGE_CONTACT "Tavix Snipora developers <snipora@snipora.example>")
set(CPACK_DEBIAN_PACKAGE_NAME snipora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The module folder is named for this libvips minor version.
string(REGEX MATCH "^[0-9]+\\.[0-9]+" snipora_vips_minor "${VIPS_VERSION}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvips42 (>= ${snipora_vips_minor}), libvips42 (<< ${snipora_vips_minor}.99)")
# The window's fonts (Latin and Chinese captions) and Qt's display plugins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-wqy-microhei, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installed layout, checked by installing into a temporary prefix.
if(SNIPORA_BUILD_TESTS)
  add_test(NAME install_layout
           COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/check-install.sh" "${CMAKE_BINARY_DIR}"
                   "${PROJECT_SOURCE_DIR}")
  set_tests_properties(install_layout PROPERTIES TIMEOUT 120
                       ENVIRONMENT "${SNIPORA_TEST_ENVIRONMENT}")
endif()
