// Artwork of Render_Fixture: flat colours, stored as 24-bit pictures so they arrive exact.
#include "render_fixture_tables.h"
#include "resource_pack_writer.h"

namespace artwork {

using namespace render_fixture;

namespace {

void fill(Canvas &c, double x, double y, double w, double h, uint32_t rgb) {
    cairo_set_source_rgb(c.cr(), (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_rectangle(c.cr(), x, y, w, h);
    cairo_fill(c.cr());
}

void add_flat(ResourcePack &pack, uint32_t number, int w, int h, uint32_t rgb) {
    Canvas c(w, h);
    fill(c, 0, 0, w, h, rgb);
    pack.add_bitmap(number, c, Depth::Rgb24);
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    add_flat(pack, kLayersBackground, 40, 40, kRed);
    {
        Canvas c(20, 20);  // left half left undrawn: black
        fill(c, 10, 0, 10, 20, kWhite);
        pack.add_bitmap(kHalfBlack, c, Depth::Rgb24);
    }
    add_flat(pack, kHiddenGreen, 8, 8, kGreen);
    add_flat(pack, kOpaqueBlack, 10, 10, 0x000000);

    add_flat(pack, kMotionBackground, 100, 100, kGrey);
    {
        Canvas c(kSpriteSize.x, kSpriteSize.y);
        fill(c, 0, 0, kSpriteSize.x / 2, kSpriteSize.y, kRed);
        fill(c, kSpriteSize.x / 2, 0, kSpriteSize.x / 2, kSpriteSize.y, kBlue);
        pack.add_bitmap(kSprite, c, Depth::Rgb24);
    }
    {
        Canvas c(kStripSize.x, kStripSize.y);
        for (int band = 0; band < 6; ++band) fill(c, 0, band * 10, kStripSize.x, 10, kBands[band]);
        pack.add_bitmap(kStrip, c, Depth::Rgb24);
    }
    add_flat(pack, kSlider, 8, 8, kWhite);
}

}  // namespace artwork
