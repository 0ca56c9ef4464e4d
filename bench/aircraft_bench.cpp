// What one step of the built-in aircraft costs (one host frame of simulated time), on the
// ground at rest, and in flight with the engine running and the autopilot holding its height:
// build/bin/aircraft_bench
#include "sim/default_aircraft.h"

#include <benchmark/benchmark.h>

namespace {

using namespace host;

// A started engine at cruise power, climbing away from the field, then the autopilot engaged.
DefaultAircraft flying(TokenStore &tokens) {
    DefaultAircraft aircraft;
    aircraft.key_event(tokens, 65635, 0);  // magnetos: 1, 2, both
    aircraft.key_event(tokens, 65635, 0);
    aircraft.key_event(tokens, 65635, 0);
    aircraft.key_event(tokens, 65957, 0);  // the left tanks feed
    aircraft.key_event(tokens, 66313, 0);  // cut-off off
    aircraft.key_event(tokens, 65773, 16384);
    for (int n = 0; n < 60; ++n) {
        aircraft.key_event(tokens, 66300, 0);  // cranking
        aircraft.step(tokens);
    }
    tokens.update(token::kThrottleLever, 16384);
    tokens.update(token::kPropellerLever, 16384);
    aircraft.set_control(Control::Elevator, 0.5);
    for (int n = 0; n < 18 * 90; ++n) aircraft.step(tokens);
    tokens.update(token::kThrottleLever, 0.7 * 16384);
    aircraft.set_control(Control::Elevator, 0);
    aircraft.key_event(tokens, 65580, 0);  // the autopilot engaged
    return aircraft;
}

void StepAtRest(benchmark::State &state) {
    TokenStore tokens;
    DefaultAircraft aircraft;
    for (auto _ : state) aircraft.step(tokens);
    benchmark::DoNotOptimize(tokens.get(390));
}
BENCHMARK(StepAtRest);

void StepInFlightOnTheAutopilot(benchmark::State &state) {
    TokenStore tokens;
    const DefaultAircraft start = flying(tokens);
    DefaultAircraft aircraft = start;
    // Back to the start every few minutes of flight, so that the tanks never run dry.
    int steps = 0;
    for (auto _ : state) {
        aircraft.step(tokens);
        if (++steps == 4096) {
            aircraft = start;
            steps = 0;
        }
    }
    benchmark::DoNotOptimize(tokens.get(390));
    state.counters["altitude_m"] = aircraft.state().altitude;
    state.counters["running"] = aircraft.state().running;
}
BENCHMARK(StepInFlightOnTheAutopilot);

}  // namespace

BENCHMARK_MAIN();
