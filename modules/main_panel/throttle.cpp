// The throttle quadrant "Throttle": the throttle and propeller handles show the host's levers;
// the mixture, carburettor-heat and stop-cock knobs are the module's. Its pre-update sends the
// mixture command and samples the trims and flaps into the motor and movement flags.
#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "main_panel/gauges.h"
#include "main_panel/host_access.h"
#include "main_panel/lighting_layers.h"
#include "main_panel/panel_state.h"
#include "main_panel/pictures.h"
#include "main_panel/tick_gate.h"

namespace main_panel {

using namespace gauge;
namespace {

using namespace pictures;

constexpr double kMixtureStep = 164;
constexpr double kCarbHeatStep = 0.02, kCarbHeatFull = 1;
constexpr uint32_t kThrottleToken = token::kThrottleLever, kPropellerToken = token::kPropellerLever;
constexpr double kHostLeverPixels = -0.00366;  // 16384 units: 60 pixels up
constexpr double kMixturePixels = 0.00305;     // 16384 units: 50 pixels down
constexpr double kCarbHeatPixels = -52;        // full heat: 52 pixels up

double mixture_knob(ELEMENT_HEADER *) { return mixtureLever; }
double carb_heat_knob(ELEMENT_HEADER *) { return carbHeat; }
double stop_cock_knob(ELEMENT_HEADER *) { return stopCockOpen; }

int32_t toggle_stop_cock(PIXPOINT *, uint32_t) {
    stopCockOpen = stopCockOpen == 0 ? 1 : 0;
    return 1;
}

// A knob's click: one step less, stopping at 0, or one more, stopping at `full`.
int32_t step_down(double &knob, double step) {
    knob -= step;
    if (knob < 0) knob = 0;
    return 1;
}

int32_t step_up(double &knob, double step, double full) {
    knob += step;
    if (knob > full) knob = full;
    return 1;
}

int32_t mixture_leaner(PIXPOINT *, uint32_t) { return step_down(mixtureLever, kMixtureStep); }
int32_t mixture_richer(PIXPOINT *, uint32_t) { return step_up(mixtureLever, kMixtureStep, kMixtureFull); }
int32_t carb_heat_less(PIXPOINT *, uint32_t) { return step_down(carbHeat, kCarbHeatStep); }
int32_t carb_heat_more(PIXPOINT *, uint32_t) { return step_up(carbHeat, kCarbHeatStep, kCarbHeatFull); }

ELEMENT_STATIC_IMAGE_RECORD quadrant = static_image(&throttle_gauge, kQuadrant, {0, 0}, draw::kDay);
ELEMENT_SLIDER_RECORD mixture =
    vertical_slider(&throttle_gauge, kMixtureKnob, kMixturePos, draw::kDay, kMixturePixels, mixture_knob);
ELEMENT_SLIDER_RECORD mixture_night =
    vertical_slider(&throttle_gauge, kMixtureKnobNight, kMixturePos, draw::kNight, kMixturePixels, mixture_knob);
ELEMENT_SLIDER_RECORD throttle_cap =
    vertical_slider(&throttle_gauge, kThrottleCap, kThrottlePos, draw::kDay, kHostLeverPixels, nullptr, kThrottleToken);
ELEMENT_SLIDER_RECORD throttle_cap_night = vertical_slider(&throttle_gauge, kThrottleCapNight, kThrottlePos,
                                                           draw::kNight, kHostLeverPixels, nullptr, kThrottleToken);
ELEMENT_SLIDER_RECORD throttle_handle = vertical_slider(&throttle_gauge, kThrottleHandle, kThrottlePos, draw::kDay,
                                                        kHostLeverPixels, nullptr, kThrottleToken);
ELEMENT_SLIDER_RECORD throttle_handle_night = vertical_slider(&throttle_gauge, kThrottleHandleNight, kThrottlePos,
                                                              draw::kNight, kHostLeverPixels, nullptr, kThrottleToken);
ELEMENT_SLIDER_RECORD propeller_handle = vertical_slider(&throttle_gauge, kPropellerHandle, kPropellerPos, draw::kDay,
                                                         kHostLeverPixels, nullptr, kPropellerToken);
ELEMENT_SLIDER_RECORD propeller_handle_night = vertical_slider(
    &throttle_gauge, kPropellerHandleNight, kPropellerPos, draw::kNight, kHostLeverPixels, nullptr, kPropellerToken);
ELEMENT_SLIDER_RECORD carb_heat =
    vertical_slider(&throttle_gauge, kCarbHeatKnob, kCarbHeatPos, draw::kDay, kCarbHeatPixels, carb_heat_knob);
ELEMENT_SLIDER_RECORD carb_heat_night =
    vertical_slider(&throttle_gauge, kCarbHeatKnobNight, kCarbHeatPos, draw::kNight, kCarbHeatPixels, carb_heat_knob);
ELEMENT_ICON_RECORD stop_cock = icon(&throttle_gauge, kStopCock, kStopCockPos, draw::kDay, 2, stop_cock_knob);
ELEMENT_ICON_RECORD stop_cock_night =
    icon(&throttle_gauge, kStopCockNight, kStopCockPos, draw::kNight, 2, stop_cock_knob);
ElementChain throttle_chain{quadrant, layer::day(mixture), layer::night(mixture_night), layer::day(throttle_cap),
                            layer::night(throttle_cap_night), layer::day(throttle_handle),
                            layer::night(throttle_handle_night), layer::day(propeller_handle),
                            layer::night(propeller_handle_night), layer::day(carb_heat),
                            layer::night(carb_heat_night), layer::day(stop_cock), layer::night(stop_cock_night)};

MOUSERECT throttle_mouse[] = {
    mouse_parent(),
    mouse_area(kStopCockArea, CURSOR_HAND, kClick, toggle_stop_cock),
    mouse_area(kMixtureLeanerArea, CURSOR_DOWNARROW, kHeldClick, mixture_leaner),
    mouse_area(kMixtureRicherArea, CURSOR_UPARROW, kHeldClick, mixture_richer),
    mouse_area(kCarbHeatLessArea, CURSOR_DOWNARROW, kHeldClick, carb_heat_less),
    mouse_area(kCarbHeatMoreArea, CURSOR_UPARROW, kHeldClick, carb_heat_more),
    mouse_end_parent(),
    mouse_end(),
};

// ---- Trim and flap sampling, every 4 ticks: any change since the last sample is movement.

struct Sampled {
    MODULE_VAR token;
    double last = 0;
};

Sampled elevatorTrim{{token::kElevatorTrimFraction}}, rudderTrim{{token::kRudderTrim}},
    aileronTrim{{token::kAileronTrim}}, flaps{{token::kFlaps}};
TickGate controlSampler;
constexpr uint32_t kSampleTicks = 4;   // a sample every 4 ticks,
constexpr int32_t kSampleArmedFor = 2;  // 2 ticks after its gate arms

// -1 fallen, 0 equal, 1 risen since the last sample.
int sample(Sampled &control) {
    const double now = read_token(control.token);
    const int change = now > control.last ? 1 : now < control.last ? -1 : 0;
    control.last = now;
    return change;
}

void sample_controls() {
    const int elevator = sample(elevatorTrim);
    elevatorTrimMotion = 1 - elevator;  // the elevator's code runs the other way round
    elevatorTrimMotorOn = elevator != 0 ? 1.0 : 0.0;
    const int rudder = sample(rudderTrim);
    rudderTrimMotion = 1 + rudder;
    rudderTrimMotorOn = rudder != 0 ? 1.0 : 0.0;
    const int aileron = sample(aileronTrim);
    aileronTrimMotion = 1 + aileron;
    aileronTrimMotorOn = aileron != 0 ? 1.0 : 0.0;
    const int flap = sample(flaps);
    flapsExtending = flap > 0;
    flapsRetracting = flap < 0;
    flapMotorOn = flap != 0 ? 1.0 : 0.0;
}

void throttle_callback(GAUGEHDR *gauge, int32_t service, uint32_t) {
    if (service != PANEL_SERVICE_PRE_UPDATE) return;
    send_key(key::kMixtureTo, uint32_t(truncate_to_int(enginePowerFactor * mixtureLever)));
    controlSampler.step(tickVar, kSampleTicks, kSampleArmedFor, sample_controls);
    applyLightingLayers(gauge);
    // The throttle handle's button cap is away while the flaps extend.
    if (flapsExtending == 1) {
        throttle_cap.header.draw_flags |= ELEMENT_HIDDEN;
        throttle_cap_night.header.draw_flags |= ELEMENT_HIDDEN;
    }
}

}  // namespace

GAUGEHDR throttle_gauge = gauge_header("Throttle", throttle_chain.list(), 288, throttle_mouse, throttle_callback);

}  // namespace main_panel
