// The instrument-panel plate the host lays under windows that have no background of their own:
// a steel panel in dark enamel, a tile that repeats without a seam. The paint is the colour of
// the gauges' own plates (kPlateBlack), so an instrument's square mounting plate sits flush in
// the panel and only its bezel and screws stand out; a faint grain and the brushed steel's
// streaks under the paint keep it from looking like a hole.
//   panel_plate_artwork OUTPUT.bmp
#include "artwork/bmp.h"
#include "artwork/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr int kTile = 128;

// A wrapping value noise: smooth bumps on a grid of `cells` a side, repeating every tile.
double noise(std::mt19937 &random, std::vector<double> &grid, int cells, double x, double y) {
    if (grid.empty()) {
        std::uniform_real_distribution<double> unit(0, 1);
        grid.resize(size_t(cells * cells));
        for (double &g : grid) g = unit(random);
    }
    double fx = x / kTile * cells, fy = y / kTile * cells;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int i, int j) { return grid[size_t(((j % cells + cells) % cells) * cells + (i % cells + cells) % cells)]; };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * smooth(tx);
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * smooth(tx);
    return a + (b - a) * smooth(ty);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
        return 2;
    }
    std::mt19937 random(1947);  // the same plate on every build
    std::vector<double> grain, streaks;
    std::vector<uint32_t> rgb(size_t(kTile) * kTile);
    const double paint = artwork::kPlateBlack.r;
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            // Fine grain all over, and streaks along the brushing (noise that varies down only).
            double g = noise(random, grain, 64, x, y) - 0.5;
            double s = noise(random, streaks, 64, 0, y) - 0.5;
            double v = paint + 0.012 * g + 0.010 * s;
            auto c = uint32_t(std::lround(std::clamp(v, 0.02, 1.0) * 255.0));
            uint32_t b = std::min<uint32_t>(255, c + 1);
            rgb[size_t(y) * kTile + size_t(x)] = (c << 16) | (c << 8) | b;
        }
    std::vector<uint8_t> bmp = artwork::encode_bmp_24bit(kTile, kTile, rgb);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bmp.data()), std::streamsize(bmp.size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
