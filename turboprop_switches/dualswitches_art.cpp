// Artwork of the start/generator switches: per engine a base plate and a lever in three states.
#include "dial_art.h"
#include "dualswitches_tables.h"
#include "resource_pack_writer.h"

#include <string>

namespace artwork {

using namespace dualswitches;
using namespace dial;

namespace {

constexpr double kPivotX = kWidth / 2.0, kPivotY = kHeight / 2.0;

void draw_base(ResourcePack &pack, const EngineNumbers &engine, int n) {
    Canvas c(kWidth, kHeight);
    cairo_t *cr = c.cr();
    use(cr, kBezelGrey);
    cairo_rectangle(cr, 1, 1, kWidth - 2, kHeight - 2);
    cairo_fill(cr);
    use(cr, kBezelLight);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 1.5, 1.5, kWidth - 3, kHeight - 3);
    cairo_stroke(cr);
    text_at(c, kPivotX, 7, "START", 6.5);
    text_at(c, kPivotX, kHeight - 7, "GEN", 6.5);
    text_at(c, kWidth - 6, kPivotY, std::to_string(n), 7, kLumeYellow);
    // The slot the lever moves in, and its boss at the pivot.
    use(cr, kFaceBlack);
    cairo_rectangle(cr, kPivotX - 3, 14, 6, kHeight - 28);
    cairo_fill(cr);
    disc(c, kPivotX, kPivotY, 7, kFaceBlack);
    pack.add_bitmap(engine.base_bitmap, c);
}

// The lever seen from the front: a bat from the pivot to a knob `reach` pixels above (negative:
// below); the middle position shows the bat end-on as a round knob.
void draw_lever(ResourcePack &pack, uint32_t number, double reach) {
    Canvas c(kWidth, kHeight);
    cairo_t *cr = c.cr();
    disc(c, kPivotX, kPivotY, 5, kBezelLight);
    if (reach != 0) {
        double tip = kPivotY - reach;
        use(cr, kMarkWhite);
        cairo_move_to(cr, kPivotX - 3.5, kPivotY);
        cairo_line_to(cr, kPivotX - 2, tip);
        cairo_line_to(cr, kPivotX + 2, tip);
        cairo_line_to(cr, kPivotX + 3.5, kPivotY);
        cairo_close_path(cr);
        cairo_fill(cr);
        disc(c, kPivotX, tip, 4, kMarkWhite);
    } else {
        disc(c, kPivotX, kPivotY, 6.5, kMarkWhite);
        disc(c, kPivotX, kPivotY, 3, kBezelLight);
    }
    pack.add_bitmap(number, c);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    for (int n = 0; n < kEngines; ++n) {
        const EngineNumbers &engine = kEngine[n];
        draw_base(pack, engine, n + 1);
        draw_lever(pack, engine.lever_bitmap + kLeverDown, -24);
        draw_lever(pack, engine.lever_bitmap + kLeverMiddle, 0);
        draw_lever(pack, engine.lever_bitmap + kLeverUp, 24);
    }
}

}  // namespace artwork
