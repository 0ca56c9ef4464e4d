#include "render/frame_bench.h"

#include "core/host_error.h"
#include "core/tokens.h"
#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace host {

int place_gauge_grid(Host &host, int count, int window_id) {
    // Seven a row (the default 35 make 1050 x 750 pixels); more gauges than 54 rows of seven
    // widen the rows, so that every count up to 2916 fits the largest window.
    constexpr int kPitch = 150, kMaxRows = kMaxWindowPixels / kPitch;
    const int kPerRow = std::max(7, (count + kMaxRows - 1) / kMaxRows);
    if (kPerRow > kMaxRows) throw HostError(std::to_string(count) + " gauges do not fit one window (at most " +
                                            std::to_string(kMaxRows * kMaxRows) + ")");
    for (int i = 0; i < count; ++i) {
        Placement where;
        where.x = (i % kPerRow) * kPitch;
        where.y = (i / kPerRow) * kPitch;
        host.place("Orv_Airspeed_800_metric", "Orv_Airspeed_800_metric", window_id, where);
    }
    return window_id;
}

double microseconds_per_call(const std::function<void()> &work, double min_seconds) {
    using clock = std::chrono::steady_clock;
    work();  // warm caches and first-time set-up
    // Batch size: enough calls for about a millisecond.
    long batch = 1;
    for (;;) {
        auto start = clock::now();
        for (long i = 0; i < batch; ++i) work();
        double took = std::chrono::duration<double>(clock::now() - start).count();
        if (took > 1e-3 || batch > (1L << 24)) break;
        batch *= 2;
    }
    std::vector<double> samples;
    double total = 0;
    while (total < min_seconds || samples.size() < 5) {
        auto start = clock::now();
        for (long i = 0; i < batch; ++i) work();
        double took = std::chrono::duration<double>(clock::now() - start).count();
        total += took;
        samples.push_back(took / double(batch) * 1e6);
    }
    std::nth_element(samples.begin(), samples.begin() + long(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

double plain_copy_microseconds(int width, int height, double min_seconds) {
    size_t n = size_t(width) * size_t(height);
    std::vector<uint32_t> from(n, 0xFF204060u), to(n);
    volatile uint32_t sink = 0;
    double us = microseconds_per_call([&] {
        std::memcpy(to.data(), from.data(), n * sizeof(uint32_t));
        sink = sink + to[n / 2];
    }, min_seconds);
    return us;
}

BenchReport bench_window(Host &host, int window_id, double min_seconds) {
    PanelWindow *window = host.window(window_id);
    if (!window || !window->open) throw HostError("bench: panel window " + std::to_string(window_id) + " is not open");
    Renderer renderer;
    host.frame();
    renderer.render(*window);
    WindowRenderer &drawn = renderer.window(window_id);

    BenchReport report;
    report.window_id = window_id;
    report.width = drawn.width();
    report.height = drawn.height();
    report.gauges = window->gauges.size();
    report.copy_microseconds = plain_copy_microseconds(drawn.width(), drawn.height(), min_seconds);
    report.figures.push_back({"full redraw", microseconds_per_call([&] {
                                  drawn.invalidate();
                                  renderer.render(*window);
                              }, min_seconds)});
    report.figures.push_back({"idle render (nothing moved)", microseconds_per_call([&] { renderer.render(*window); }, min_seconds)});
    report.figures.push_back({"gauge update (one host frame)", microseconds_per_call([&] { host.frame(); }, min_seconds)});
    report.figures.push_back({std::string("aircraft model step (") + host.aircraft().name() + ")",
                              microseconds_per_call([&] { host.aircraft().step(host.tokens()); }, min_seconds)});
    // One needle moves, the rest stand: what the renderer's damage tracking saves. A needle moved
    // by hand is announced as the element engine announces the ones it moves.
    ElementState *one = nullptr;
    GaugeInstance *one_gauge = nullptr;
    for (auto &g : window->gauges)
        for (ElementState &e : g->elements)
            if (!one && g->installed && e.element->kind == ELEMENT_NEEDLE && !e.hidden()) one = &e, one_gauge = g.get();
    if (one) {
        const double rest = one->angle;
        bool turned = false;
        report.figures.push_back({"render, one needle moving", microseconds_per_call([&] {
                                      turned = !turned;
                                      one->angle = rest + (turned ? 10 : 0);
                                      host.element_changed(*one_gauge);
                                      renderer.render(*window);
                                  }, min_seconds)});
        one->angle = rest;
        host.element_changed(*one_gauge);
        renderer.render(*window);
    }
    bool up = false;
    bool pinned = host.tokens().pinned(token::kIndicatedAirspeed);
    double airspeed = host.tokens().get(token::kIndicatedAirspeed);
    report.figures.push_back({"host frame + render, every needle moving", microseconds_per_call([&] {
                                  up = !up;
                                  host.tokens().pin(token::kIndicatedAirspeed, up ? 120 : 126);
                                  host.frame();
                                  renderer.render(*window);
                              }, min_seconds)});
    if (pinned) host.tokens().pin(token::kIndicatedAirspeed, airspeed);
    else host.tokens().free(token::kIndicatedAirspeed);
    // Every needle turns through angles it has never shown (a step that never comes round to
    // the same angle), as in flight: what the renderer's kept pictures cannot save.
    struct Needle {
        GaugeInstance *gauge;
        ElementState *state;
        double rest;
    };
    std::vector<Needle> needles;
    for (auto &g : window->gauges)
        for (ElementState &e : g->elements)
            if (g->installed && e.element->kind == ELEMENT_NEEDLE && !e.hidden()) needles.push_back({g.get(), &e, e.angle});
    if (!needles.empty()) {
        double turned = 0;
        auto turn_all = [&](double by) {
            for (const Needle &n : needles) {
                n.state->angle = n.rest + by;
                host.element_changed(*n.gauge);
            }
        };
        report.figures.push_back({"render, every needle sweeping", microseconds_per_call([&] {
                                      turned = std::fmod(turned + 1.6180339887, 360.0);
                                      turn_all(turned);
                                      renderer.render(*window);
                                  }, min_seconds)});
        turn_all(0);
        renderer.render(*window);
    }
    return report;
}

std::vector<BenchFigure> idle_render_of_copies(Host &host, int window_id, int copies, double min_seconds) {
    PanelWindow *window = host.window(window_id);
    if (!window || !window->open) throw HostError("bench: panel window " + std::to_string(window_id) + " is not open");
    auto idle = [&](const PanelWindow &w) {
        Renderer renderer;
        renderer.render(w);
        return microseconds_per_call([&] { renderer.render(w); }, min_seconds);
    };
    host.frame();
    std::vector<BenchFigure> figures;
    const size_t gauges = window->gauges.size();
    figures.push_back({"idle render, window " + std::to_string(window_id) + " (" + std::to_string(gauges) + " gauges)", idle(*window)});

    int copies_id = 0;
    for (const auto &[id, w] : host.windows()) copies_id = std::max(copies_id, id + 1);
    const PIXPOINT size = window_pixel_size(*window);
    const int per_row = int(std::ceil(std::sqrt(double(copies))));
    struct Placed {
        std::string module, gauge;
        Placement where;
    };
    std::vector<Placed> originals;
    for (const auto &g : window->gauges)
        originals.push_back({g->module->name(), g->header->name, {g->x, g->y, g->width > 0 ? std::optional(g->width) : std::nullopt,
                                                                 g->height > 0 ? std::optional(g->height) : std::nullopt}});
    for (int k = 0; k < copies; ++k)
        for (Placed p : originals) {
            p.where.x += (k % per_row) * size.x;
            p.where.y += (k / per_row) * size.y;
            host.place(p.module, p.gauge, copies_id, p.where);
        }
    host.frame();
    figures.push_back({"idle render, window " + std::to_string(window_id) + " placed " + std::to_string(copies) + " times (" +
                           std::to_string(gauges * size_t(copies)) + " gauges)",
                       idle(*host.window(copies_id))});
    return figures;
}

std::string format_report(const BenchReport &r) {
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "window %d: %d x %d pixels, %zu gauges\n", r.window_id, r.width, r.height, r.gauges);
    text += line;
    std::snprintf(line, sizeof line, "  %-48s %10.3f us\n", "plain copy of the framebuffer", r.copy_microseconds);
    text += line;
    for (const BenchFigure &f : r.figures) {
        std::snprintf(line, sizeof line, "  %-48s %10.3f us  %8.3f copies\n", f.what.c_str(), f.microseconds,
                      r.copy_microseconds > 0 ? f.microseconds / r.copy_microseconds : 0.0);
        text += line;
    }
    return text;
}

std::string format_panel_summary(const std::vector<BenchReport> &reports, const std::vector<BenchFigure> &host_figures) {
    if (reports.empty()) return {};
    auto figure = [](const BenchReport &r, const std::string &what) {
        for (const BenchFigure &f : r.figures)
            if (f.what.rfind(what, 0) == 0) return f.microseconds;
        return 0.0;
    };
    BenchReport total;
    size_t gauges = 0;
    double full = 0, idle = 0, idle_others = 0, sweeping = 0;
    for (size_t i = 0; i < reports.size(); ++i) {
        const BenchReport &r = reports[i];
        total.copy_microseconds += r.copy_microseconds;
        gauges += r.gauges;
        full += figure(r, "full redraw");
        idle += figure(r, "idle render");
        if (i > 0) idle_others += figure(r, "idle render");
        sweeping += figure(r, "render, every needle sweeping");
    }
    total.figures = {{"full redraw", full},
                     {"idle render (nothing moved)", idle},
                     {"gauge update (one host frame)", figure(reports.front(), "gauge update")},
                     {"render, one needle moving", figure(reports.front(), "render, one needle") + idle_others},
                     {"render, every needle sweeping", sweeping}};
    total.figures.insert(total.figures.end(), host_figures.begin(), host_figures.end());
    char head[160];
    std::snprintf(head, sizeof head, "whole panel: %zu windows, %zu gauges\n", reports.size(), gauges);
    std::string text = format_report(total);
    return head + text.substr(text.find('\n') + 1);
}

}  // namespace host
