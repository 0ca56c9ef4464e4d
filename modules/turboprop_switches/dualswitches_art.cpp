// Artwork of the start/generator switches: per engine a base plate and a lever in three states.
#include "artwork/artwork.h"
#include "turboprop_switches/dualswitches_tables.h"

#include <string>

namespace artwork {

using namespace dualswitches;

namespace {

constexpr Point kPivot{kWidth / 2.0, kHeight / 2.0};
constexpr double kNutSize = 15;
constexpr double kLeverLength = 21;

void draw_base(Canvas &c, int engine) {
    cairo_t *cr = c.cr();
    if (c.use({kPlateBlack, false})) {
        cairo_rectangle(cr, 0.5, 0.5, kWidth - 1, kHeight - 1);
        cairo_fill(cr);
    }
    if (c.use({kDarkGrey, false})) {
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 1, 1, kWidth - 2, kHeight - 2);
        cairo_stroke(cr);
    }
    // Up starts the engine, the middle is the generator alone, down is off.
    draw_label(c, {.text = "ЗАПУСК", .at = {kPivot.x, 7}, .size = 7, .font = Font::CondensedBold});
    draw_label(c, {.text = "ГЕНЕР.", .at = {kPivot.x, kHeight - 7}, .size = 7, .font = Font::CondensedBold});
    draw_label(c, {.text = std::to_string(engine), .at = {kWidth - 5, kPivot.y}, .size = 8,
                   .font = Font::CondensedBold, .ink = {kYellow, false}});
    draw_screw(c, {kPivot.x, 16}, 2.5, 0);
    draw_screw(c, {kPivot.x, kHeight - 16}, 2.5, 0);
}

// The nut and the lever thrown up, down, or (the middle position) pointing at the viewer, where
// only its ball end shows over the nut.
void draw_lever(Canvas &c, LeverState state) {
    draw_lever_switch(c, {.centre = kPivot, .size = kNutSize, .up = state == kLeverUp,
                          .lever_length = state == kLeverMiddle ? 0.01 : kLeverLength});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    for (int n = 0; n < kEngines; ++n) {
        const EngineNumbers &engine = kEngine[n];
        pack.add_picture(engine.base_bitmap, kWidth, kHeight, [n](Canvas &c) { draw_base(c, n + 1); });
        for (LeverState state : {kLeverDown, kLeverMiddle, kLeverUp})
            pack.add_picture(engine.lever_bitmap + state, kWidth, kHeight,
                             [state](Canvas &c) { draw_lever(c, state); });
    }
}

}  // namespace artwork
