// cockpit_fixture.h - the default panel with its controls named as the viewer names them, a
// driver for them, and a cockpit of boards from a mapping file's text.
#pragma once

#include "cockpit/cockpit.h"
#include "host_fixture.h"
#include "help/help_texts.h"

#include <memory>
#include <sstream>
#include <string>

class CockpitFixture : public HostFixture {
protected:
    CockpitFixture() {
        run("panel " PANEL_SOURCE_DIR "/panels/default.cfg\naircraft default\nframe 1\n");
        driver = std::make_unique<host::ControlDriver>(
            host, host::list_panel_controls(host, [](const host::GaugeInstance &g, const host::MouseHit &hit) {
                return host::tooltip_text(g, hit);
            }));
    }

    void start_cockpit(const std::string &mapping_text) {
        cockpit = std::make_unique<host::Cockpit>(
            host, *driver, host::CockpitMapping::parse(mapping_text, "boards.map", driver->controls(), &host), messages,
            /*scan_usb=*/false);
    }

    // One host frame at time `now`, as the front ends run them.
    void frame(double now) {
        host.frame();
        driver->frame();
        cockpit->poll(now);
    }

    const host::PanelControl &control(const std::string &name) {
        const host::PanelControl *c = driver->find(name);
        if (!c) throw std::runtime_error("no control " + name);
        return *c;
    }

    // The state an icon of a gauge shows.
    int icon(const std::string &gauge, size_t element) { return host.find_gauge(gauge)->elements.at(element).icon_state; }

    size_t key_count(uint32_t event) {
        size_t n = 0;
        for (const host::KeyEvent &k : trace.take_key_events()) n += k.event == event;
        return n;
    }

    std::unique_ptr<host::ControlDriver> driver;
    std::ostringstream messages;
    std::unique_ptr<host::Cockpit> cockpit;
};
