# What `cmake --install` puts beside the host and its modules (installed by their own targets),
# and the Debian package CPack makes of it (`cpack -G DEB`, or tools/package.sh).

install(FILES panels/default.cfg panels/demo_flight.script DESTINATION ${PANEL_INSTALL_DATADIR}/panels)
install(FILES flightgear/panelfeed.xml flightgear/panelcontrols.xml
        DESTINATION ${PANEL_INSTALL_DATADIR}/flightgear)
install(FILES host/README.md DESTINATION ${PANEL_INSTALL_DOCDIR} RENAME host-README.md)
install(FILES README.md DESTINATION ${PANEL_INSTALL_DOCDIR} RENAME README.md)

# The desktop's menu entry and its icon, drawn by the artwork engine.
install(FILES packaging/panel-host.desktop DESTINATION share/applications)
foreach(size 48 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/panel-host-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME panel-host.png)
endforeach()

# The manual page, made from the help the program prints (when help2man is there to make it).
if(TARGET panel_host_man_page)
  install(FILES ${CMAKE_BINARY_DIR}/man/panel-host.1.gz DESTINATION share/man/man1)
endif()

# The Debian package: its dependencies are read off the shared libraries the host and the modules
# link (dpkg-shlibdeps), with the fonts the viewer's labels are set in.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME panel-host)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Biplane panel developers <panel-host@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "instrument panel of a Soviet single-engine biplane, and its host")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ten gauge modules of a biplane's 2D instrument panel and panel-host, which loads,\n drives, draws and plays them: in windows with the built-in aircraft or FlightGear,\n in browsers on tablets and phones, or headless for scenario scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
