// The airspeed indicator's pictures as its module file carries them: the declared numbers, sizes
// and depths, and every labelled mark where the needle points at that value.
#include "core/bitmap.h"
#include "dial_probe.h"
#include "framework/calibration.h"
#include "instruments/airspeed/airspeed_face.h"
#include "instruments/airspeed/airspeed_tables.h"
#include "platform/host_only/platform_host.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace airspeed;

class AirspeedArtwork : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = platform_register_module(AIRSPEED_MODULE_FILE);
        ASSERT_NE(module_, 0u) << platform_last_error();
    }
    void TearDown() override {
        if (module_) platform_unregister_module(module_);
    }

    std::shared_ptr<const host::Bitmap> bitmap(uint32_t number) {
        PLATFORM_RESOURCE found = platform_find_resource(module_, PLATFORM_BITMAP_TYPE, number);
        if (!found) return nullptr;
        const void *bytes = platform_lock_resource(platform_load_resource(module_, found));
        uint32_t size = platform_resource_size(module_, found);
        return host::decode_bmp(static_cast<const uint8_t *>(bytes), size, "bitmap " + std::to_string(number));
    }

    PLATFORM_MODULE module_ = 0;
};

TEST_F(AirspeedArtwork, EveryDeclaredBitmapHasItsSizeAndDepth) {
    struct Expected {
        uint32_t number;
        int width, height;
    };
    for (Expected e : {Expected{0x1000, 150, 150}, {0x1100, 150, 150}, {0x1103, 150, 150}, {0x1106, 150, 150},
                       {0x1200, 87, 9}}) {
        SCOPED_TRACE(testing::Message() << "bitmap 0x" << std::hex << e.number);
        auto b = bitmap(e.number);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->width, e.width);
        EXPECT_EQ(b->height, e.height);
        EXPECT_EQ(b->bits_per_pixel, 8);
    }
    EXPECT_FALSE(bitmap(0x1101)) << "a version-610 icon's states lie 3 apart";
}

int brightness(uint32_t argb) {
    if ((argb >> 24) == 0) return 0;
    return int(std::min({(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF}));  // white, not colour
}

TEST_F(AirspeedArtwork, LabelledMarksLieWhereTheNeedlePointsAtTheirValues) {
    // Face unit -> the needle value that shows it: km/h as they are; the knots face's 400 and
    // the mph face's 500 both at 800.
    struct Face {
        uint32_t number;
        double table_per_unit;
        std::vector<double> labelled;
    };
    const Face faces[] = {
        {0x1100, 1.0, {50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800}},
        {0x1103, 2.0, {0, 50, 100, 150, 200, 250, 300, 350, 400}},
        {0x1106, 800.0 / 500.0, {0, 50, 100, 150, 200, 250, 300, 400, 500}},
    };
    // Only the long marks of labelled values reach in this far, and the numerals stop short of it.
    const double r1 = kMarkOuterRadius - kMajorMarkLength + 0.6, r2 = kMarkOuterRadius - kMediumMarkLength - 0.6;
    for (const Face &face : faces) {
        auto b = bitmap(face.number);
        ASSERT_TRUE(b);
        auto pixel = [&](int x, int y) { return brightness(b->pixels[size_t(y) * b->width + x]); };
        for (double v : face.labelled) {
            SCOPED_TRACE(testing::Message() << "face 0x" << std::hex << face.number << std::dec << ", mark " << v);
            double needle = gauge::normalized_degrees(
                gauge::table_angle(kNeedleTable, 12, kDialCentre, v * face.table_per_unit));
            auto found = dial_probe::mark_direction(b->width, b->height, pixel, kDialCentre.x + 0.5, kDialCentre.y + 0.5, r1, r2,
                                                    needle, 4);
            ASSERT_TRUE(found) << "no mark near " << needle << " deg";
            EXPECT_NEAR(dial_probe::angle_between(*found, needle), 0, 0.4);
            // Its numeral stands inside the mark on the same ray (a numeral's ink is not
            // symmetric, so its direction is only roughly the mark's).
            auto numeral = dial_probe::mark_direction(b->width, b->height, pixel, kDialCentre.x + 0.5,
                                                      kDialCentre.y + 0.5, 34, kNumeralRadius + 0.5, needle, 8);
            ASSERT_TRUE(numeral) << "no numeral near " << needle << " deg";
            EXPECT_NEAR(dial_probe::angle_between(*numeral, needle), 0, 3);
        }
    }
}

TEST_F(AirspeedArtwork, TheNeedleLiesOnItsPivotAndReferencePoint) {
    auto b = bitmap(0x1200);
    ASSERT_TRUE(b);
    // The blade's lit rows centre on the line through the pivot and the reference point.
    double sum = 0, total = 0;
    for (int y = 0; y < b->height; ++y)
        for (int x = kNeedlePivot.x + 6; x < b->width - 4; ++x) {
            double w = brightness(b->pixels[size_t(y) * b->width + x]);
            sum += w * (y + 0.5);
            total += w;
        }
    ASSERT_GT(total, 0);
    EXPECT_NEAR(sum / total, kNeedleReference.y + 0.5, 0.05) << "the axis runs through the pixel centres";
    EXPECT_GT(brightness(b->pixels[size_t(kNeedleReference.y) * b->width + b->width - 3]), 100)
        << "the fine tip reaches the end of the bitmap";
}

}  // namespace
