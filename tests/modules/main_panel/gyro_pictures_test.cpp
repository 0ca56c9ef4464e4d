// The gyro instruments read from their pictures, as a pilot reads them: the horizon's tilt and
// displacement, the compass card's С mark, the semi-compass drum's number in its window, and no
// moving part showing outside its face's opening.
#include "horizon_reading.h"
#include "host_fixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Power, the gyros' breakers and the inverter; both gyros uncaged; the clock at 0:00:00 so that
// the gyro-induction compass starts without error.
const char *const kPoweredGyros =
    "set 4 0\nset 5 0\nset 81 0\nset 86 0\nset 77 0\nset 79 0\nset 70 0\nset 69 0\n"
    "place Orv_Zefa_V1_0!AZS_Pult 0 700\nplace Orv_Zefa_V1_0!AZS_Panel 250 700\n"
    "place Orv_Zefa_V1_0!Generator 450 700\nplace Orv_Zefa_V1_0!PO500_KEY 500 700\n"
    "place Orv_Zefa_V1_0!AttAGK_47 0 0\nplace Orv_Zefa_V1_0!GIK 320 0 450\nplace Orv_Zefa_V1_0!GPK 0 320\n"
    "frame\nclick AZS_Pult 45 10\nclick AZS_Pult 75 10\nclick AZS_Pult 105 10\nclick AZS_Pult 165 10\n"
    "click AZS_Panel 98 10\nclick PO500_KEY 8 10\nclick AttAGK_47 280 150\nclick GPK 14 109\nframe 3\n";

struct Rgb {
    double r, g, b;
    double luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

class GyroPictures : public HostFixture {
public:
    void SetUp() override { run(kPoweredGyros); }

    // The window as drawn after `lines` and a few frames.
    void show(const std::string &lines) {
        run(lines + "frame 3\n");
        renderer.render(*host.window(0));
    }
    Rgb at(int x, int y) {
        const uint32_t p = renderer.window(0).pixel(x, y);
        return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
    }

protected:
    host::Renderer renderer;
};

// ---- The attitude indicator, placed at (0, 0) at its own size

constexpr double kAgkOpening = 104;  // the face's opening, about the horizon's turning point

class AttitudePictures : public GyroPictures {
protected:
    horizon_reading::Horizon horizon(double pitch, double bank) {
        show("set 77 " + std::to_string(pitch) + "\nset 79 " + std::to_string(bank) + "\n");
        const auto h = horizon_reading::read(renderer.window(0));
        EXPECT_TRUE(h) << "no sky over ground at pitch " << pitch << " bank " << bank;
        return h.value_or(horizon_reading::Horizon{0, 0});
    }
};

TEST_F(AttitudePictures, HorizonTiltsWithTheBankAndDropsAsTheNoseComesUp) {
    const auto level = horizon(0, 0);
    EXPECT_NEAR(level.slope, 0, 0.02);
    // Level flight puts the horizon on the miniature aircraft's bar (rows 150 to 154 at rest).
    EXPECT_NEAR(level.height, 152, 2);

    // Two pixels a degree along the horizon's normal; nose up, the horizon goes below the aircraft.
    EXPECT_NEAR(horizon(10, 0).height - level.height, 20, 1.5) << "pitch +10";
    EXPECT_NEAR(horizon(-10, 0).height - level.height, -20, 1.5) << "pitch -10";

    // A right bank (token 79 = 30) raises the horizon's right end; a left bank (330) its left end.
    EXPECT_NEAR(horizon(0, 30).slope, std::tan(30 * M_PI / 180), 0.05) << "bank +30";
    EXPECT_NEAR(horizon(0, 330).slope, -std::tan(30 * M_PI / 180), 0.05) << "bank -30";

    // Banked and pitched: moved 2 p cos(bank) along its tilted normal, the horizon crosses the
    // middle column 2 p below where it was, and keeps its tilt.
    const auto both = horizon(10, 30);
    EXPECT_NEAR(both.slope, std::tan(30 * M_PI / 180), 0.05);
    EXPECT_NEAR(both.height - level.height, 20, 2);
}

TEST_F(AttitudePictures, PitchBackgroundAgreesWithTheDiscWhereASteepAttitudeUncoversIt) {
    // Forty degrees up, the disc has gone 80 px down and uncovers the top of the opening, where
    // the pitch background must show sky, as above the disc's horizon (moving the other way, its
    // ground would be there); forty down, ground at the bottom.
    using horizon_reading::kCentreX, horizon_reading::kCentreY;
    show("set 77 40\n");
    EXPECT_TRUE(horizon_reading::sky(renderer.window(0).pixel(int(kCentreX), int(kCentreY - 50))));
    show("set 77 -40\n");
    EXPECT_TRUE(horizon_reading::ground(renderer.window(0).pixel(int(kCentreX - 40), int(kCentreY + 55))));
}

TEST_F(AttitudePictures, NothingMovesOutsideTheFacesOpening) {
    auto outside = [this] {
        std::vector<uint32_t> kept;
        for (int y = 0; y < 299; ++y)
            for (int x = 0; x < 307; ++x)
                if (std::hypot(x + 0.5 - horizon_reading::kCentreX, y + 0.5 - horizon_reading::kCentreY) > kAgkOpening + 1)
                    kept.push_back(renderer.window(0).pixel(x, y));
        return kept;
    };
    show("");
    const std::vector<uint32_t> at_rest = outside();
    for (auto [pitch, bank] : {std::pair{25, 45}, {-30, 300}, {60, 170}, {-80, 90}}) {
        show("set 77 " + std::to_string(pitch) + "\nset 79 " + std::to_string(bank) + "\n");
        EXPECT_EQ(outside(), at_rest) << "pitch " << pitch << " bank " << bank;
    }
}

// ---- The gyro-induction compass: placed at (320, 0) three times its size.

constexpr double kGikScale = 3, kGikCentreX = 320 + 75.5 * kGikScale, kGikCentreY = 75.5 * kGikScale;

// The glyph on the card's ring of numerals at `degrees` (clockwise from three o'clock, on the
// screen), read across its middle: how much white ink lies on its anticlockwise side and how much
// on its clockwise side. An upright С at the top has ink only on its left (it opens clockwise); З
// (and the numerals 3 and 33) have theirs on the right.
struct Sides {
    int anticlockwise = 0, clockwise = 0;
};

std::optional<Sides> ink_across_the_middle(GyroPictures &t, double degrees) {
    const double a = degrees * M_PI / 180, nx = std::cos(a), ny = std::sin(a), tx = -ny, ty = nx;
    auto white = [&](double u, double v) {
        const Rgb c = t.at(int(kGikCentreX + v * nx + u * tx), int(kGikCentreY + v * ny + u * ty));
        return c.r > 0.6 && c.g > 0.6 && c.b > 0.6;
    };
    // The glyph's middle, out along the ray: the mean radius of its ink.
    double radius = 0;
    int count = 0;
    for (double v = 40 * kGikScale; v <= 56 * kGikScale; v += 0.5)
        for (double u = -8 * kGikScale; u <= 8 * kGikScale; u += 0.5)
            if (white(u, v)) radius += v, ++count;
    if (count < 40) return std::nullopt;
    radius /= count;
    Sides sides;
    for (double v = radius - 1.5 * kGikScale; v <= radius + 1.5 * kGikScale; v += 0.5)
        for (double u = 1.5 * kGikScale; u <= 8 * kGikScale; u += 0.5) {
            sides.anticlockwise += white(-u, v);
            sides.clockwise += white(u, v);
        }
    return sides;
}

TEST_F(GyroPictures, CompassCardsNorthMarkTurnsAnticlockwiseAsTheHeadingGrows) {
    run("set 39 135\n");  // the bearing pointer down and to the right, between the cardinal marks
    // Outside the bezel's ring (radius 74) the gauge looks the same at every heading.
    auto outside_the_ring = [this] {
        std::vector<uint32_t> kept;
        for (int y = 0; y < int(150 * kGikScale); ++y)
            for (int x = 320; x < 320 + int(150 * kGikScale); ++x)
                if (std::hypot(x + 0.5 - kGikCentreX, y + 0.5 - kGikCentreY) > 76 * kGikScale)
                    kept.push_back(renderer.window(0).pixel(x, y));
        return kept;
    };
    show("");
    const std::vector<uint32_t> around = outside_the_ring();
    // At heading H the card has turned H anticlockwise: С at the top, left, bottom, right.
    for (auto [heading, where] : {std::pair{0, -90.0}, {90, 180.0}, {180, 90.0}, {270, 0.0}}) {
        SCOPED_TRACE("heading " + std::to_string(heading));
        show("set 81 " + std::to_string(heading) + "\n");
        EXPECT_EQ(outside_the_ring(), around) << "the card shows outside the bezel";
        const auto north = ink_across_the_middle(*this, where);
        ASSERT_TRUE(north) << "no numeral where С should be";
        EXPECT_GT(north->anticlockwise, 3 * north->clockwise + 10) << "the glyph there is not an С opening clockwise";
        // A quarter turn anticlockwise of С is З, with its ink on the clockwise side.
        const auto west = ink_across_the_middle(*this, where - 90);
        ASSERT_TRUE(west);
        EXPECT_GT(west->clockwise, 3 * west->anticlockwise + 10) << "З is not a quarter turn anticlockwise of С";
    }
}

// ---- The gyro semi-compass: placed at (0, 320); its drum's window is the strip from x 7 to the
// gauge's right edge, the index at x 56.

// How wide the number under the index is, in pixels of the numerals' row.
int number_width(GyroPictures &t) {
    auto bright_column = [&](int x) {
        for (int y = 320 + 13; y <= 320 + 26; ++y)
            if (t.at(x, y).luminance() > 0.5) return true;
        return false;
    };
    // From the index outwards until three dark columns in a row end the number.
    int left = 56, right = 56;
    for (int gap = 0; left > 7 && gap < 3; --left) gap = bright_column(left - 1) ? 0 : gap + 1;
    for (int gap = 0; right < 104 && gap < 3; ++right) gap = bright_column(right + 1) ? 0 : gap + 1;
    return right - left - 5;
}

TEST_F(GyroPictures, SemiCompassDrumShowsTheHeadingAndRisesInARightTurn) {
    // One digit for 0, two for 30 and 90, three for 180 and 270 (360 - heading would give 0,
    // 330, 270, 180, 90).
    struct Case {
        int heading, digits;
    };
    for (Case c : {Case{0, 1}, Case{30, 2}, Case{90, 2}, Case{180, 3}, Case{270, 3}}) {
        show("set 86 " + std::to_string(c.heading) + "\n");
        const int width = number_width(*this);
        EXPECT_TRUE(width > 6 * c.digits - 4 && width < 6 * c.digits + 4)
            << "heading " << c.heading << ": the number is " << width << " px wide, not " << c.digits << " digits";
    }
}

}  // namespace
