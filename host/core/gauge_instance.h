// gauge_instance.h - one placement of a gauge on a panel window, with all its per-placement state.
//
// A module's records are shared by every copy of a gauge; what differs between copies (drawn
// angles, icon states, offsets, mouse state) lives here, owned by the host.
#pragma once

#include "core/bitmap.h"
#include "framework/gauge_declarations.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class ModuleLibrary;

// What the engine computed for one element at its last update.
struct ElementState {
    ELEMENT_HEADER *element = nullptr;
    int depth = 0;                         // 0 for the background, 1 for its children, ...
    std::vector<double> values;            // callback (or source) value per axis: x [y [rotation]]
    double angle = 0;                      // needle: unwrapped drawn angle; sprite: rotation
    int icon_state = 0;                    // icon: the state drawn, -1 for none
    double offset_x = 0, offset_y = 0;     // slider, moving image, sprite: displacement in pixels
    bool failure_hidden = false;           // a failure with the hide action is active
    bool noted_hidden = false;             // hidden() as the host last noted it (Host::note_drawing_changes)
    std::vector<std::shared_ptr<const Bitmap>> images;  // icon: one per state; others: one

    bool hidden() const { return failure_hidden || (element->draw_flags & ELEMENT_HIDDEN) != 0; }
};

// A number that grows with every change in how something is drawn: a gauge or a window keeps the
// stamp of its last change, and whoever draws it the stamp it last drew, so that telling whether
// anything changed costs one comparison however many elements there are.
uint64_t next_drawing_stamp();

struct GaugeInstance {
    ModuleLibrary *module = nullptr;
    GAUGEHDR *header = nullptr;
    std::string name;                      // as scripts address it: NAME, or NAME#2 for a second copy
    int window_id = 0;

    // Placement in window pixels; a size of 0 means "the background's size".
    double x = 0, y = 0, width = 0, height = 0;

    std::vector<ElementState> elements;    // in visiting order: parent first, children in list order
    bool elements_installed = false;
    std::string install_error;             // a declared resource the module lacks

    MOUSERECT *mouse_list = nullptr;
    PIXPOINT mouse_size{0, 0};
    bool mouse_registered = false;

    bool installed = false;
    bool connected = false;                // has had its first pre-update since install
    uint64_t last_update_frame = UINT64_MAX;

    // When how it draws last changed: an element's angle, offsets, icon state or visibility, its
    // elements installed or killed, its placement (a drawing stamp).
    uint64_t drawing_changed = 0;
    void drawing_changes() { drawing_changed = next_drawing_stamp(); }
    // What its placement was when the host last noted it.
    struct NotedPlacement {
        double x = 0, y = 0, width = 0, height = 0;
        const GAUGEHDR *header = nullptr;
        size_t elements = 0;
        bool installed = false, elements_installed = false;
        bool operator==(const NotedPlacement &) const = default;
    } noted;

    bool is_700() const { return header->version == GAUGE_HEADER_VERSION_700; }

    PIXPOINT background_size() const {
        return elements.empty() ? PIXPOINT{0, 0} : elements.front().element->image_size;
    }
    double scale_x() const { PIXPOINT s = background_size(); return s.x > 0 && width > 0 ? width / s.x : 1.0; }
    double scale_y() const { PIXPOINT s = background_size(); return s.y > 0 && height > 0 ? height / s.y : scale_x(); }
};

}  // namespace host
