// What drawing a window full of gauges costs, each figure also given in plain copies of the
// same framebuffer on the same machine (the counter "copies"): build/bin/render_bench
#include "render/frame_bench.h"
#include "audio/panel_audio.h"
#include "render/renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

using namespace host;

constexpr int kGauges = 35;  // seven by five airspeed indicators: 1050 x 750 pixels

struct Panel {
    Trace trace;
    Host host{trace};
    Mixer &mixer = attach_audio(host);
    Renderer renderer;
    PanelWindow *window = nullptr;
    double copy_us = 0;

    Panel() {
        host.set_gauge_dir(PANEL_GAUGE_PATH);
        window = host.window(place_gauge_grid(host, kGauges));
        host.frame();
        renderer.render(*window);
        copy_us = plain_copy_microseconds(renderer.window(0).width(), renderer.window(0).height(), 0.1);
    }
};

Panel &panel() {
    static Panel p;
    return p;
}

// Times `work` per iteration itself, so that the figure can be set beside the copy.
template <typename Work>
void run(benchmark::State &state, Work work) {
    Panel &p = panel();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) work(p);
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                double(state.iterations());
    state.counters["copy_us"] = p.copy_us;
    state.counters["copies"] = us / p.copy_us;
    state.counters["pixels"] = double(p.renderer.window(0).width()) * p.renderer.window(0).height();
}

void PlainCopy(benchmark::State &state) {
    const WindowRenderer &fb = panel().renderer.window(0);
    size_t n = size_t(fb.width()) * size_t(fb.height());
    std::vector<uint32_t> to(n);
    run(state, [&](Panel &) {
        std::memcpy(to.data(), fb.pixels(), n * 4);
        benchmark::DoNotOptimize(to.data());
    });
}

void FullRedraw(benchmark::State &state) {
    run(state, [](Panel &p) {
        p.renderer.window(0).invalidate();
        benchmark::DoNotOptimize(p.renderer.render(*p.window));
    });
}

void IdleFrame(benchmark::State &state) {
    run(state, [](Panel &p) { benchmark::DoNotOptimize(p.renderer.render(*p.window)); });
}

void IdleFrameWithGaugeUpdate(benchmark::State &state) {
    run(state, [](Panel &p) {
        p.host.frame();
        benchmark::DoNotOptimize(p.renderer.render(*p.window));
    });
}

void EveryNeedleMoving(benchmark::State &state) {
    bool up = false;
    run(state, [&](Panel &p) {
        up = !up;
        p.host.tokens().pin(61, up ? 120 : 126);
        p.host.frame();
        benchmark::DoNotOptimize(p.renderer.render(*p.window));
    });
    panel().host.tokens().free(61);
}

BENCHMARK(PlainCopy);
BENCHMARK(FullRedraw);
BENCHMARK(IdleFrame);
BENCHMARK(IdleFrameWithGaugeUpdate);
BENCHMARK(EveryNeedleMoving);

}  // namespace

BENCHMARK_MAIN();
