// The built-in aircraft's engine: a supercharged nine-cylinder radial driving a constant-speed
// propeller, with its fuel, oil and ignition. Constants in default_aircraft_constants.h.
#include "sim/default_aircraft.h"
#include "sim/default_aircraft_constants.h"

namespace host {

using namespace default_model;

namespace {

// Power against mixture, 1 at the lever fully forward: best a little leaner, weak when lean.
double mixture_power(double mixture) {
    auto curve = [](double m) { return 1 - kMixtureCurve * (m - kBestPowerMixture) * (m - kBestPowerMixture); };
    return std::max(0.0, curve(mixture) / curve(kRichMixture));
}

// Lean of kRoughMixture the cylinders misfire: power lost in an uneven, repeatable beat.
double roughness(double mixture, double time) {
    const double depth = clamp((kRoughMixture - mixture) / (kRoughMixture - kLeanCutOff), 0, 1) * kRoughness;
    if (depth == 0) return 1;
    const double beat = std::sin(2 * kPi * 0.8 * time) * std::sin(2 * kPi * 0.3 * time + 1);
    return 1 - depth * std::max(0.0, beat);
}

// Fuel burnt at full rich, l/h: lean in cruise, enriched towards take-off power.
double full_rich_burn(double power_hp) {
    const double share = power_hp / kTakeOffPower;
    return kFuelBurnIdle + power_hp * (kCruiseConsumption + kEnrichment * share * share * share * share) / kFuelDensity;
}

}  // namespace

void DefaultAircraft::step_engine(TokenStore &tokens, double dt) {
    const double throttle = clamp(tokens.get(token::kThrottleLever) / kLeverFull, 0, 1);
    const double propeller = clamp(tokens.get(token::kPropellerLever) / kLeverFull, 0, 1);
    const bool cranking = time_ < crank_until_;
    double &tank = feed_ == 1 ? s_.fuel_left : s_.fuel_right;
    const bool fed = feed_ != 0 && tank > 0;
    // The float chamber fills while a tank feeds and empties as the engine runs without one.
    carburettor_fuel_ = fed ? kFloatChamber : std::max(0.0, carburettor_fuel_ - (s_.running ? dt : 0));
    const bool fuel = carburettor_fuel_ > 0;
    const bool ignition = magnetos_ > 0, rich_enough = mixture_ >= kLeanCutOff;

    if (!s_.running && cranking && s_.rpm > 100 && ignition && rich_enough && fuel && !engine_cut_off_) s_.running = true;
    if (s_.running && (!ignition || !fuel || engine_cut_off_)) s_.running = false;
    // A mixture cut stops the engine only when it lasts: a brief one is a cough, the engine
    // turning on without power and picking up again.
    starved_ = s_.running && !rich_enough ? starved_ + dt : 0;
    if (starved_ > kStarvation) s_.running = false;
    const bool firing = s_.running && rich_enough;

    const double ambient = pressure_ratio(s_.altitude);
    double target;
    if (s_.running) {
        // The supercharger holds the throttle's manifold pressure up to the rated altitude.
        const double wanted = kManifoldIdle + throttle * (kManifoldFull - kManifoldIdle);
        static const double rated_ambient = pressure_ratio(kRatedAltitude);
        const double available = kManifoldFull * std::min(1.0, ambient / rated_ambient);
        manifold_mm_ = std::min(wanted, available);
        const double boost = clamp((manifold_mm_ - kManifoldIdle) / (kManifoldFull - kManifoldIdle), 0, 1);
        const double charge = kIdleCharge + (1 - kIdleCharge) * boost;
        const double combustion = firing ? mixture_power(mixture_) * roughness(mixture_, time_) *
                                               (magnetos_ == 3 ? 1.0 : kOneMagneto) * (carb_heat_ ? 1 - kCarbHeatLoss : 1)
                                         : 0;
        // On the fine-pitch stop the propeller takes power as rpm³, the engine gives it as
        // rpm × charge: they agree at rpm² ∝ charge. Above the governor's speed the blades coarsen.
        const double governor = kGovernorLow + propeller * (kGovernorHigh - kGovernorLow);
        const double fine_pitch = std::sqrt(kFinePitchRpm2 * charge * combustion) + s_.speed * kWindmillRpm;
        target = std::min(governor, firing ? fine_pitch : std::max(0.0, s_.speed - 25) * 8);
        power_hp_ = kTakeOffPower * charge * (s_.rpm / kGovernorHigh) * combustion;
        // Fuel flows with the mixture, whether or not the cylinders make use of it.
        const double rich_power = kTakeOffPower * charge * (s_.rpm / kGovernorHigh);
        fuel_flow_ = firing ? full_rich_burn(rich_power) * mixture_ / kRichMixture : 0;
    } else {
        target = cranking ? kCrankRpm : std::max(0.0, s_.speed - 25) * 8;  // windmilling in a dive
        manifold_mm_ = 760 * ambient;
        power_hp_ = 0;
        fuel_flow_ = 0;
    }
    s_.rpm += (target - s_.rpm) * std::min(1.0, dt / kRpmLag);
    if (s_.rpm < 1) s_.rpm = std::max(0.0, s_.rpm);
    s_.power_hp = power_hp_;
    s_.fuel_flow = fuel_flow_;

    if (fed) tank = std::max(0.0, tank - fuel_flow_ / 3600 * dt);
    const double turning = std::min(1.0, s_.rpm / kGovernorHigh);
    fuel_pressure_ = fed && (s_.running || cranking) ? kFuelPressure + 0.03 * turning : std::max(0.0, fuel_pressure_ - dt * 0.2);
    oil_pressure_ = s_.running ? kOilPressure + 0.8 * turning : std::max(0.0, oil_pressure_ - dt * 1.5);
}

}  // namespace host
