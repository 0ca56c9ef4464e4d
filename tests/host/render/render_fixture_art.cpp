// Artwork of Render_Fixture: flat colours, stored as 24-bit pictures so they arrive exact.
#include "artwork/resource_pack_writer.h"
#include "render_fixture_tables.h"

namespace artwork {

namespace rf = render_fixture;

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
    add_flat(pack, rf::kLayersBackground, 40, 40, rf::kRed);
    {
        Canvas c(20, 20);  // left half left undrawn: black
        fill(c, 10, 0, 10, 20, rf::kWhite);
        pack.add_bitmap(rf::kHalfBlack, c, Depth::Rgb24);
    }
    add_flat(pack, rf::kHiddenGreen, 8, 8, rf::kGreen);
    add_flat(pack, rf::kOpaqueBlack, 10, 10, 0x000000);
    add_flat(pack, rf::kSelfLitWhite, 6, 6, rf::kWhite);

    add_flat(pack, rf::kMotionBackground, 100, 100, rf::kGrey);
    {
        Canvas c(rf::kSpriteSize.x, rf::kSpriteSize.y);
        fill(c, 0, 0, rf::kSpriteSize.x / 2, rf::kSpriteSize.y, rf::kRed);
        fill(c, rf::kSpriteSize.x / 2, 0, rf::kSpriteSize.x / 2, rf::kSpriteSize.y, rf::kBlue);
        pack.add_bitmap(rf::kSprite, c, Depth::Rgb24);
    }
    {
        Canvas c(rf::kStripSize.x, rf::kStripSize.y);
        for (int band = 0; band < 6; ++band) fill(c, 0, band * 10, rf::kStripSize.x, 10, rf::kBands[band]);
        pack.add_bitmap(rf::kStrip, c, Depth::Rgb24);
    }
    add_flat(pack, rf::kSlider, 8, 8, rf::kWhite);
}

}  // namespace artwork
