// element_engine.h - installs a gauge's elements and computes what each shows at an update.
//
// The tree is visited parent first, children in list order, both here and when drawing, so a
// value one element's callback computes is there for a later element's callback in the pass.
#pragma once

#include "core/failures.h"
#include "core/gauge_instance.h"
#include "core/tokens.h"

namespace host {

// What keeps a gauge of `module` from installing, found from its declarations alone, before
// any of its code runs: an element naming a bitmap the module lacks, said with the element's
// number (in visiting order) and kind. Empty when nothing does.
std::string declaration_fault(ModuleLibrary &module, GAUGEHDR *header);

class ElementEngine {
public:
    ElementEngine(const TokenStore &tokens, const FailureTable &failures)
        : tokens_(tokens), failures_(failures) {}

    // Flattens the element tree, loads every declared picture and records the pictures' sizes in
    // the elements. A picture the module lacks is recorded in `install_error`.
    void install(GaugeInstance &gauge) const;
    void update(GaugeInstance &gauge) const;
    void kill(GaugeInstance &gauge) const;

    // The unwrapped angle a needle shows for `value`, before the rate limit.
    static double needle_target(const GaugeInstance &gauge, const ELEMENT_NEEDLE_RECORD &needle, double value);
    // The direction the needle's bitmap points in as drawn: along pivot -> reference point for
    // version 610, to the right for version 700 (degrees clockwise from three o'clock).
    static double needle_drawn_direction(const GaugeInstance &gauge, const ELEMENT_NEEDLE_RECORD &needle);

private:
    double axis_value(const GaugeInstance &gauge, ELEMENT_HEADER *element, MODULE_VAR &source,
                      VALUE_CALLBACK callback) const;
    void update_needle(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const;
    void update_slider(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const;
    void update_icon(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const;
    void update_moving_image(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const;
    void update_sprite(const GaugeInstance &gauge, ElementState &state, FailureEffect failure) const;

    const TokenStore &tokens_;
    const FailureTable &failures_;
};

}  // namespace host
