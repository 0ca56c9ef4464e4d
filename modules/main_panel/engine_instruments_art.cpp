// Artwork of the engine instruments: the manifold pressure gauge, the tachometer (which
// "Test_Akkum_Fuel" shares) and the three-scale engine indicator.
#include "main_panel/dial_parts_art.h"
#include "main_panel/engine_instrument_scales.h"
#include "main_panel/main_panel_art.h"
#include "main_panel/pictures.h"

#include <string>

namespace artwork {

using namespace main_panel::pictures;
using namespace main_panel::scales;

namespace {

using namespace dial_parts;

void manifold_pressure(ResourcePack &pack) {
    const Dial d = table_dial(kManPressTable, kManPressPivot);
    const Grading g{.minor = values(300, 1600, 50, 100), .major = values(300, 1600, 100),
                    .labelled = values(400, 1600, 200), .outer = 70, .numeral_radius = 50,
                    .label = [](double v) { return whole(v / 100); }};
    dial(pack, kManPressFace, kManPressFaceNight, kManPressMarks, kManPressSize,
         [](Canvas &c) {
             round_face(kManPressSize, {75.5, 75.5}, 73)(c);
             text(c, "ММ РТ.СТ.", {75.5, 100}, 9, kWhiteInk);
             text(c, "×100", {75.5, 111}, 9, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    needles(pack, kManPressNeedle, kManPressNeedleNight, kManPressNeedleLuminous, kManPressNeedleSize,
            pointer(kManPressNeedlePivot, kManPressNeedleSize, 14, 4));
}

void tachometer(ResourcePack &pack) {
    // In thousands: the thousands hand's rule from 0 to 10 000.
    const Dial d = range_dial(kTachoPivot, 0, tacho_thousands_degrees(0), 10, tacho_thousands_degrees(10000));
    const Grading g{.minor = values(0, 10, 0.2, 1), .major = values(0, 9, 1), .labelled = values(0, 9, 1), .outer = 70,
                    .numeral_radius = 53, .numeral_size = 13};
    dial(pack, kTachoFace, kTachoFaceNight, kTachoMarks, kTachoSize,
         [](Canvas &c) {
             round_face(kTachoSize, {75.5, 75.5}, 72)(c);
             // Up and to the left of the hub: the one sector neither needle lies in when the engine
             // is stopped, idling (thousands at 0.5, hundreds at 5.5), cruising or at full power;
             // the numerals stand far enough out to leave it room.
             text(c, "ОБ/МИН", {57, 51}, 8, kWhiteInk);
             text(c, "×1000", {60, 61}, 8, kWhiteInk);
         },
         [d, g](Canvas &c) { grade(c, d, g); });
    // A broad short thousands needle and a fine long hundreds needle, told apart at a glance.
    needles(pack, kTachoThousands, kTachoThousandsNight, kTachoThousandsLuminous, kTachoThousandsSize,
            pointer(kTachoThousandsPivot, kTachoThousandsSize, 5, 8));
    needles(pack, kTachoHundreds, kTachoHundredsNight, kTachoHundredsLuminous, kTachoHundredsSize,
            pointer(kTachoHundredsPivot, kTachoHundredsSize, 7, 2));
}

void engine_indicator(ResourcePack &pack) {
    const Dial temp = range_dial(kEmiOilTempPivot, 0, emi_oil_temperature_degrees(0), 150, emi_oil_temperature_degrees(150));
    const Dial oil = range_dial(kEmiOilPressurePivot, 0, emi_oil_pressure_degrees(0), 15, emi_oil_pressure_degrees(15));
    const Dial fuel = range_dial(kEmiFuelPressurePivot, 0, emi_fuel_pressure_degrees(0), 1, emi_fuel_pressure_degrees(1));
    auto scales = [=](Canvas &c) {
        grade(c, temp, {.minor = values(0, 150, 10, 50), .major = values(0, 150, 50), .labelled = values(0, 150, 50),
                        .outer = 62, .numeral_radius = 44, .numeral_size = 10});
        grade(c, oil, {.minor = values(0, 15, 1, 5), .major = values(0, 15, 5), .labelled = values(0, 15, 5),
                       .outer = 44, .numeral_radius = 30, .numeral_size = 10});
        grade(c, fuel, {.minor = values(0, 1, 0.1, 0.5), .major = values(0, 1, 0.5), .labelled = {0, 0.5, 1},
                        .outer = 44, .numeral_radius = 30, .numeral_size = 10,
                        .label = [](double v) { return v == 0.5 ? std::string("0.5") : whole(v); }});
    };
    pack.add_lit_picture({kEmiFace, kEmiFaceNight}, kEmiSize.width, kEmiSize.height, [](Canvas &c) {
        round_face(kEmiSize, {100, 100}, 96)(c);
        // Each scale's name where its own needle never lies: the oil temperature's unit under its
        // pivot (its needle sweeps the upper arc), the pressures' names outside their scales.
        text(c, "°C", {100, 93}, 10, kWhiteInk);
        text(c, "БЕНЗ.", {36, 163}, 10, kWhiteInk);
        text(c, "МАСЛО", {166, 163}, 10, kWhiteInk);
        text(c, "КГ/СМ²", {100, 182}, 10, kWhiteInk);
    });
    pack.add_picture(kEmiScales, kEmiSize.width, kEmiSize.height, scales);
    pack.add_lit_picture({0, 0, kEmiMarks}, kEmiSize.width, kEmiSize.height, scales);
    needles(pack, kEmiOilTempNeedle, 0, kEmiOilTempNeedleLuminous, kEmiOilTempNeedleSize,
            pointer(kEmiOilTempNeedlePivot, kEmiOilTempNeedleSize));
    needles(pack, kEmiPressureNeedle, 0, kEmiPressureNeedleLuminous, kEmiPressureNeedleSize,
            pointer(kEmiPressureNeedlePivot, kEmiPressureNeedleSize, 0, 2.5));
}

}  // namespace

void describe_engine_instrument_artwork(ResourcePack &pack) {
    manifold_pressure(pack);
    tachometer(pack);
    engine_indicator(pack);
}

}  // namespace artwork
