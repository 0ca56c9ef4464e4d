/*
 * standard_routines.h - the seven standard routines of both header generations, as patterns a
 * gauge declares in one line.
 *
 * Version 610: each gauge has its own routines, working on its own first element and on the
 * module's mouse list, which the install routine installs and registers and the kill routine
 * unregisters first:
 *
 *     namespace { extern GAUGEHDR airspeed_header; }
 *     GAUGEHDR airspeed_header =
 *         gauge::header_610<&airspeed_header, airspeed_mouse>("Name", airspeed_elements, 100);
 *
 * Version 700: one set of routines serves every gauge of the module and always works on the
 * first element of the module's first gauge (the host drives each gauge's own lists itself):
 *
 *     GAUGEHDR lamp_header = gauge::header_700<&panel_header>("Lamp", lamp_elements, 30,
 *                                                            lamp_mouse, lamp_callback);
 *
 * A module that does further work inside a routine calls the step functions below (query_610,
 * install_610, ...) from its own routine and passes a GaugeRoutines to header_with().
 */
#ifndef GAUGE_STANDARD_ROUTINES_H
#define GAUGE_STANDARD_ROUTINES_H

#include "framework/element_chain.h"
#include "framework/module_exports.h"

namespace gauge {

/* Steps of the version-610 routines, on a gauge's first element and a mouse list. */
void query_610(GAUGEHDR *gauge);
void install_610(GAUGEHDR *gauge, MOUSERECT *mouse, uint32_t argument);
void initialize_610(GAUGEHDR *gauge);
void update_610(GAUGEHDR *gauge);
void generate_610(GAUGEHDR *gauge, uint32_t argument);
void draw_610(GAUGEHDR *gauge);
void kill_610(GAUGEHDR *gauge, MOUSERECT *mouse);

/* Version 700: the same host calls on the first gauge's first element, without mouse lists. */
void query_700(GAUGEHDR *first_gauge);
void install_700(GAUGEHDR *first_gauge, uint32_t argument);
void initialize_700(GAUGEHDR *first_gauge);
void update_700(GAUGEHDR *first_gauge);
void generate_700(GAUGEHDR *first_gauge, uint32_t argument);
void draw_700(GAUGEHDR *first_gauge);
void kill_700(GAUGEHDR *first_gauge);

struct GaugeRoutines {
    GAUGE_QUERY_ROUTINE query;
    GAUGE_INSTALL_ROUTINE install;
    GAUGE_INITIALIZE_ROUTINE initialize;
    GAUGE_UPDATE_ROUTINE update;
    GAUGE_GENERATE_ROUTINE generate;
    GAUGE_DRAW_ROUTINE draw;
    GAUGE_KILL_ROUTINE kill;
};

template <GAUGEHDR *Gauge, MOUSERECT *Mouse>
struct StandardRoutines610 {
    static void query() { query_610(Gauge); }
    static void install(uint32_t argument) { install_610(Gauge, Mouse, argument); }
    static void initialize() { initialize_610(Gauge); }
    static void update() { update_610(Gauge); }
    static void generate(uint32_t argument) { generate_610(Gauge, argument); }
    static void draw() { draw_610(Gauge); }
    static void kill() { kill_610(Gauge, Mouse); }
    static constexpr GaugeRoutines routines{query, install, initialize, update, generate, draw, kill};
};

template <GAUGEHDR *FirstGauge>
struct StandardRoutines700 {
    static void query() { query_700(FirstGauge); }
    static void install(uint32_t argument) { install_700(FirstGauge, argument); }
    static void initialize() { initialize_700(FirstGauge); }
    static void update() { update_700(FirstGauge); }
    static void generate(uint32_t argument) { generate_700(FirstGauge, argument); }
    static void draw() { draw_700(FirstGauge); }
    static void kill() { kill_700(FirstGauge); }
    static constexpr GaugeRoutines routines{query, install, initialize, update, generate, draw, kill};
};

/* A header of either generation with the given routines; host fields are 0. */
constexpr GAUGEHDR header_with(uint32_t version, const char *name, ELEMENT_HEADER **elements,
                               uint32_t size_mm, const GaugeRoutines &r,
                               MOUSERECT *mouse_list = nullptr,
                               GAUGE_CALLBACK callback = nullptr) {
    return GAUGEHDR{version, name, elements, r.query, r.install, r.initialize, r.update,
                    r.generate, r.draw, r.kill, 0, size_mm, {}, mouse_list, callback, 0};
}

template <GAUGEHDR *Gauge, MOUSERECT *Mouse>
constexpr GAUGEHDR header_610(const char *name, ELEMENT_HEADER **elements, uint32_t size_mm) {
    return header_with(GAUGE_HEADER_VERSION_610, name, elements, size_mm,
                       StandardRoutines610<Gauge, Mouse>::routines);
}

template <GAUGEHDR *FirstGauge>
constexpr GAUGEHDR header_700(const char *name, ELEMENT_HEADER **elements, uint32_t size_mm,
                              MOUSERECT *mouse_list, GAUGE_CALLBACK callback = nullptr) {
    return header_with(GAUGE_HEADER_VERSION_700, name, elements, size_mm,
                       StandardRoutines700<FirstGauge>::routines, mouse_list, callback);
}

}  // namespace gauge

#endif
