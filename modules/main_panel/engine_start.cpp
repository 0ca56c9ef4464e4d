// Engine start and ignition: the inertia starter's three-position switch "Starter", which spins
// the flywheel up, engages it, cranks the engine, plays the whine and holds the host's engine
// cut-off where the panel allows; and the magneto switch "Magneto_switch".
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_sound.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/tick_gate.h"

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

// ---- "Starter"

constexpr double kSpinUp = 0, kNeutral = 1, kEngage = 2;  // switch positions
constexpr uint32_t kSwitchPositions = 3;
constexpr double kDriveTopSpeed = 14500;
constexpr double kClutchDrag = 0.5;
constexpr double kSpeedGainPerStep = 600;
constexpr double kFullDriveCurrent = 300;       // A
constexpr double kDrainPerStep = 0.000062;      // Ah per A, grown by kDrainGrowthPerAmp per A
constexpr double kDrainGrowthPerAmp = 0.02;
// The flywheel's friction: a little always, more as the square of its speed.
constexpr double kFrictionPerSpeedSquared = 5e-10, kFrictionAtRest = 0.02;
constexpr double kCrankAbove = 100;
constexpr double kWhineAbove = 50;
constexpr double kPermitBelowRpm = 300;
constexpr double kPermitAboveFlywheel = 10000;
constexpr double kSpinUpHoldTicks = 12, kEngageHoldTicks = 16;  // how long a push holds the switch
constexpr uint32_t kFlywheelStepTicks = 4;                       // a flywheel step every 4 ticks,
constexpr int32_t kFlywheelArmedFor = 2;                         // 2 ticks after its gate arms
// The whine, in hundredths of a decibel: loud while driven, softer coasting, softest while the
// clutch cranks; its pitch rises from 500 Hz with the flywheel.
constexpr int32_t kWhineDriven = -600, kWhineCoasting = -1500, kWhineCranking = -2500;
constexpr double kWhineBaseHz = 500, kWhineHzPerSpeed = 1.5;

double starterSwitch = kNeutral;
double starterSwitchUntil = 0;  // tick count
int32_t spinUpRequest = 0;
int32_t engageRequest = 0;
double starterDrive = 0;
double starterFlywheelSpeed = 0;
int32_t starterClutchLoaded = 0;
int32_t engineRunPermit = 1;
TickGate starterGate;
MODULE_VAR engineCutOffVar{token::kEngineCutOff};  // 1: engine cut off

// The switch springs back to neutral once its hold time has run out.
double starter_switch(ELEMENT_HEADER *) {
    if (tick_count() > starterSwitchUntil) starterSwitch = kNeutral;
    const int32_t powered = azsStarter * dcBusPowered;
    spinUpRequest = starterSwitch == kSpinUp ? powered : 0;
    engageRequest = starterSwitch == kEngage ? powered : 0;
    return starterSwitch;
}

int32_t push_spin_up(PIXPOINT *, uint32_t) {
    starterSwitchUntil = tick_count() + kSpinUpHoldTicks;
    starterSwitch = kSpinUp;
    return 1;
}

int32_t push_engage(PIXPOINT *, uint32_t) {
    starterSwitchUntil = tick_count() + kEngageHoldTicks;
    starterSwitch = kEngage;
    return 1;
}

// One step of the flywheel, every 4 ticks while the start circuit is powered.
void flywheel_step() {
    starterDrive = (kDriveTopSpeed - starterFlywheelSpeed) * spinUpRequest / kDriveTopSpeed;
    const double friction = starterFlywheelSpeed * starterFlywheelSpeed * kFrictionPerSpeedSquared + kFrictionAtRest;
    starterCurrent = starterDrive * kFullDriveCurrent;
    starterFlywheelSpeed += (starterDrive - friction - kClutchDrag * engageRequest) * kSpeedGainPerStep;
    if (starterFlywheelSpeed < 0) {
        starterFlywheelSpeed = 0;
        starterClutchLoaded = 0;
    } else if (starterFlywheelSpeed > kCrankAbove) {
        starterClutchLoaded = engageRequest;
        if (engageRequest == 1) send_key(key::kCrankEngine, 0);
    } else {
        starterClutchLoaded = 0;
    }
    batteryCharge -= starterCurrent * (1 + kDrainGrowthPerAmp * starterCurrent) * kDrainPerStep;
    if (batteryCharge < 0) batteryCharge = 0;
}

// The host's cut-off is kept at the opposite of "may run": off while the stop cock is open, the
// engine not seized and a start made (or the engine running).
void keep_engine_cut_off() {
    const int32_t cut_off = truncate_to_int(read_token(engineCutOffVar));
    if (engineRpm < kPermitBelowRpm) engineRunPermit = engageRequest;
    if (starterFlywheelSpeed > kPermitAboveFlywheel) engineRunPermit = 1;
    const int32_t run = engineNotSeized * stopCockOpen * engineRunPermit;
    if (run == cut_off) send_key(key::kEngineCutOffToggle, 0);
}

void starter_whine() {
    if (starterFlywheelSpeed > kWhineAbove) {
        setSoundVolume(starterSound, kWhineDriven);
        playSound(starterSound, PLATFORM_PLAY_LOOPING);
        if (starterDrive == 0) setSoundVolume(starterSound, kWhineCoasting);
        setSoundFrequency(starterSound,
                          uint32_t(truncate_to_int(kWhineBaseHz + kWhineHzPerSpeed * starterFlywheelSpeed)));
        if (starterClutchLoaded) setSoundVolume(starterSound, kWhineCranking);
    } else {
        stopSound(starterSound);
    }
}

void starter_step(GAUGEHDR *gauge) {
    if (dcBusPowered * azsStarter == 1) {
        starterGate.step(tickVar, kFlywheelStepTicks, kFlywheelArmedFor, flywheel_step);
    } else {
        starterDrive = 0;
        starterFlywheelSpeed = 0;
        starterCurrent = 0;
    }
    keep_engine_cut_off();
    starter_whine();
    applyLightingLayers(gauge);
}

void starter_callback(GAUGEHDR *gauge, int32_t service, uint32_t datum) {
    switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: owner_installed(starterSound, datum); break;
    case PANEL_SERVICE_PRE_UPDATE: starter_step(gauge); break;
    case PANEL_SERVICE_PRE_KILL: owner_killed(starterSound); break;
    default: break;
    }
}

ELEMENT_STATIC_IMAGE_RECORD starter_plate = static_image(&starter_gauge, kStarterLabelledPlate, {0, 0}, draw::kDay);
ELEMENT_ICON_RECORD starter_lever = icon(&starter_gauge, kStarterLever, {0, 0}, draw::kDay, kSwitchPositions, starter_switch);
ELEMENT_ICON_RECORD starter_lever_night =
    icon(&starter_gauge, kStarterLeverNight, {0, 0}, draw::kNight, kSwitchPositions, starter_switch);
ELEMENT_ICON_RECORD starter_lever_luminous =
    icon(&starter_gauge, kStarterLeverLuminous, {0, 0}, draw::kNight, kSwitchPositions, starter_switch);
ElementChain starter_chain{starter_plate, layer::day(starter_lever), layer::night(starter_lever_night),
                           layer::luminous(starter_lever_luminous)};

MOUSERECT starter_mouse[] = {
    mouse_parent(),
    mouse_area(kStarterSpinUpHalf, CURSOR_DOWNARROW, kHeldClick, push_spin_up),
    mouse_area(kStarterEngageHalf, CURSOR_UPARROW, kHeldClick, push_engage),
    mouse_end_parent(),
    mouse_end(),
};

// ---- "Magneto_switch": positions 0, 1, 2 and 1+2 from the host's two magneto switches.

// Position 2 x left + right: 0 off, 1, 2, 3 both; the handle turns 30 degrees anticlockwise a
// position, and stops at the fourth.
constexpr double kMagnetoBoth = 3, kMagnetoHandleStop = 4, kMagnetoDegreesPerPosition = -30;
constexpr int kMagnetoStepsFromBoth = 3;  // steps down from both to off

MODULE_VAR magnetoLeftVar{token::kLeftMagneto};
MODULE_VAR magnetoRightVar{token::kRightMagneto};

double magneto_position() { return 2 * read_token(magnetoLeftVar) + read_token(magnetoRightVar); }

double magneto_handle(ELEMENT_HEADER *) {
    double p = magneto_position();
    if (!(p >= 0)) p = 0;  // also a position that is not a number
    if (p > kMagnetoHandleStop) p = kMagnetoHandleStop;
    return kMagnetoDegreesPerPosition * p;
}

int32_t magneto_up(PIXPOINT *, uint32_t) {
    if (magneto_position() < kMagnetoBoth) send_key(key::kMagnetoUp, 0);
    return 1;
}

ELEMENT_STATIC_IMAGE_RECORD magneto_face = static_image(&magneto_gauge, kMagnetoFace, {0, 0}, draw::kDay);
ELEMENT_STATIC_IMAGE_RECORD magneto_face_night = static_image(&magneto_gauge, kMagnetoFaceNight, {0, 0}, draw::kNight);
ELEMENT_NEEDLE_RECORD magneto_handle_day =
    needle(&magneto_gauge, kMagnetoHandle, kMagnetoPivot, kMagnetoHandlePivot, draw::kDaySmooth, magneto_handle, 0);
ELEMENT_NEEDLE_RECORD magneto_handle_night = needle(&magneto_gauge, kMagnetoHandleNight, kMagnetoPivot,
                                                    kMagnetoHandlePivot, draw::kNightSmooth, magneto_handle, 0);
ElementChain magneto_chain{layer::day(magneto_face), layer::night(magneto_face_night), layer::day(magneto_handle_day),
                           layer::night(magneto_handle_night)};

MOUSERECT magneto_mouse[] = {
    mouse_parent(),
    mouse_key_area(kMagnetoLeftSide, CURSOR_DOWNARROW, kClick, key::kMagnetoDown),
    mouse_area(kMagnetoRightSide, CURSOR_UPARROW, kClick, magneto_up),
    mouse_end_parent(),
    mouse_end(),
};

// At connection the switch is brought to "0" from any position this gauge can select.
void magneto_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service == PANEL_SERVICE_PRE_UPDATE) {
        applyLightingLayers(gauge);
    } else if (service == PANEL_SERVICE_CONNECT) {
        for (int i = 0; i < kMagnetoStepsFromBoth; ++i) send_key(key::kMagnetoDown, 0);
    }
}

}  // namespace

GAUGEHDR starter_gauge = gauge_header("Starter", starter_chain.list(), 34, starter_mouse, starter_callback);
GAUGEHDR magneto_gauge = gauge_header("Magneto_switch", magneto_chain.list(), 100, magneto_mouse, magneto_callback);

}  // namespace main_panel
