# Where `cmake --install` puts each part, relative to the prefix. The host finds its modules and
# shipped files from its own folder through these paths, so the layout is fixed inside any prefix.
set(PANEL_INSTALL_BINDIR bin)
set(PANEL_INSTALL_LIBDIR lib/panel-host)              # the platform library, private to the host
set(PANEL_INSTALL_GAUGEDIR lib/panel-host/gauges)     # the ten modules
set(PANEL_INSTALL_DATADIR share/panel-host)           # panels, the demonstration flight, FlightGear's files
set(PANEL_INSTALL_DOCDIR share/doc/panel-host)
