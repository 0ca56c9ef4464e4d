#include "script/flight_page.h"

#include "core/flight_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace host {
namespace {

std::string escaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string fixed(double v, int decimals = 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

struct Series {
    const char *name, *unit, *colour;
    std::function<double(const FlightSample &)> value;
    bool compass = false;  // degrees 0..360: plotted without the jump where it passes north
};

// A compass series made continuous: each sample the nearest turn to the one before.
std::vector<double> values_of(const Series &s, const std::vector<FlightSample> &samples) {
    std::vector<double> out;
    for (const FlightSample &f : samples) {
        double v = s.value(f);
        if (s.compass && !out.empty()) v = out.back() + std::remainder(v - out.back(), 360.0);
        out.push_back(v);
    }
    return out;
}

// An axis label: "-0" is 0, and a compass value is given within 0..360.
std::string axis_value(double v, bool compass) {
    if (compass) v = std::fmod(std::fmod(v, 360.0) + 360.0, 360.0);
    const std::string text = fixed(v, 0);
    return text == "-0" ? "0" : text;
}

// Each plot's title sits in the gap above it, clear of the time axis of the plot before.
constexpr int kPlotWidth = 960, kPanelHeight = 110, kLeft = 70, kRight = 20, kGap = 46, kTitleAbove = 8, kAxisBelow = 13;
// The band above the plots where the phases are numbered.
constexpr int kPhaseBand = 26;

// A time-axis step that gives at most a dozen ticks.
double tick_step(double seconds) {
    for (double step : {10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0})
        if (seconds / step <= 12) return step;
    return 3600;
}

// The phases as the page numbers them: the notes, and "start" before the first when it comes later.
std::vector<FlightNote> phases_of(const FlightRecord &record) {
    std::vector<FlightNote> phases = record.notes();
    if (phases.empty() || phases.front().seconds > 0) phases.insert(phases.begin(), {0, "start"});
    return phases;
}

void write_plot(std::ostringstream &html, const FlightRecord &record) {
    const std::vector<Series> series = {
        {"airspeed", "km/h", "#1f77b4", [](const FlightSample &s) { return s.airspeed_kmh; }},
        {"height above the field", "m", "#2ca02c", [](const FlightSample &s) { return s.height_m; }},
        {"vertical speed", "m/s", "#9467bd", [](const FlightSample &s) { return s.vertical_speed_ms; }},
        {"engine", "rev/min", "#d62728", [](const FlightSample &s) { return s.rpm; }},
        {"heading", "degrees, magnetic", "#8c564b", [](const FlightSample &s) { return s.heading_deg; }, true},
        {"bank", "degrees, right wing down", "#e377c2", [](const FlightSample &s) { return s.bank_deg; }},
    };
    const auto &samples = record.samples();
    const std::vector<FlightNote> phases = phases_of(record);
    const double end = samples.empty() ? 1 : std::max(samples.back().seconds, 1.0);
    const int plot_w = kPlotWidth - kLeft - kRight;
    const int first_top = kPhaseBand + kGap;
    const int height = first_top + int(series.size()) * (kPanelHeight + kGap) - kGap + kAxisBelow + 8;
    auto x_of = [&](double t) { return kLeft + t / end * plot_w; };
    html << "<svg id=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kPlotWidth << "\" height=\"" << height
         << "\" viewBox=\"0 0 " << kPlotWidth << ' ' << height << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    // Each phase's number where it begins, named in full by its tooltip and the list under the plot.
    html << "<g class=\"phases\">\n<text x=\"" << kLeft - 14 << "\" y=\"" << kPhaseBand - 8
         << "\" text-anchor=\"end\" fill=\"#a06000\">phases</text>\n";
    for (size_t p = 0; p < phases.size(); ++p) {
        const double x = x_of(phases[p].seconds);
        // Phases that begin together share a place: their numbers stand one beside the other.
        size_t together = 0;
        for (size_t q = 0; q < p; ++q) together += std::fabs(x_of(phases[q].seconds) - x) < 14;
        html << "<g class=\"phase-mark\"><title>" << p + 1 << ". " << minutes_seconds(phases[p].seconds) << ' '
             << escaped(phases[p].text) << "</title><circle cx=\"" << fixed(x + 14.0 * double(together)) << "\" cy=\""
             << kPhaseBand - 12 << "\" r=\"7\" fill=\"#e0a000\"/><text x=\"" << fixed(x + 14.0 * double(together))
             << "\" y=\"" << kPhaseBand - 8 << "\" text-anchor=\"middle\" fill=\"white\" font-size=\"10\">" << p + 1
             << "</text></g>\n";
    }
    html << "</g>\n";
    // At most one point per horizontal pixel.
    const size_t stride = std::max<size_t>(1, samples.size() / size_t(plot_w));
    for (size_t n = 0; n < series.size(); ++n) {
        const Series &s = series[n];
        const int top = first_top + int(n) * (kPanelHeight + kGap);
        const std::vector<double> values = values_of(s, samples);
        double lo = values.empty() ? 0 : values.front(), hi = lo;
        if (!s.compass) lo = std::min(lo, 0.0), hi = std::max(hi, 0.0);  // from zero, but a heading
        for (double v : values) lo = std::min(lo, v), hi = std::max(hi, v);
        if (hi - lo < 1e-9) hi = lo + 1;
        auto y_of = [&](double v) { return top + (hi - v) / (hi - lo) * kPanelHeight; };
        html << "<g class=\"series\" data-name=\"" << s.name << "\">\n";
        html << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plot_w << "\" height=\"" << kPanelHeight
             << "\" fill=\"#fafafa\" stroke=\"#ccc\"/>\n";
        html << "<text class=\"title\" x=\"" << kLeft << "\" y=\"" << top - kTitleAbove << "\" font-weight=\"bold\">" << s.name
             << " (" << s.unit << ")</text>\n";
        html << "<text x=\"" << kLeft - 6 << "\" y=\"" << top + 10 << "\" text-anchor=\"end\">" << axis_value(hi, s.compass) << "</text>\n";
        html << "<text x=\"" << kLeft - 6 << "\" y=\"" << top + kPanelHeight << "\" text-anchor=\"end\">" << axis_value(lo, s.compass)
             << "</text>\n";
        if (lo < 0 && hi > 0)
            html << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plot_w << "\" y1=\"" << fixed(y_of(0)) << "\" y2=\""
                 << fixed(y_of(0)) << "\" stroke=\"#bbb\"/>\n";
        for (size_t p = 0; p < phases.size(); ++p)
            html << "<line x1=\"" << fixed(x_of(phases[p].seconds)) << "\" x2=\"" << fixed(x_of(phases[p].seconds)) << "\" y1=\""
                 << top << "\" y2=\"" << top + kPanelHeight << "\" stroke=\"#e0a000\" stroke-dasharray=\"3,3\"><title>" << p + 1
                 << ". " << minutes_seconds(phases[p].seconds) << ' ' << escaped(phases[p].text) << "</title></line>\n";
        html << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"1.5\" points=\"";
        for (size_t i = 0; i < samples.size(); i += stride)
            html << fixed(x_of(samples[i].seconds)) << ',' << fixed(y_of(values[i])) << ' ';
        html << "\"/>\n";
        const double step = tick_step(end);
        for (double t = 0; t <= end + 1e-9; t += step)
            html << "<text class=\"axis\" x=\"" << fixed(x_of(t)) << "\" y=\"" << top + kPanelHeight + kAxisBelow
                 << "\" text-anchor=\"middle\">" << minutes_seconds(t) << "</text>\n";
        html << "</g>\n";
    }
    html << "</svg>\n<ol class=\"phase-list\">\n";
    for (const FlightNote &p : phases)
        html << "<li><span class=\"time\">" << minutes_seconds(p.seconds) << "</span> " << escaped(p.text) << "</li>\n";
    html << "</ol>\n";
}

// The snapshots grouped by the phase note in force when each was taken (those before the first
// note under "start"), each group's pictures by time, the windows of one moment side by side.
void write_phases(std::ostringstream &html, const FlightRecord &record) {
    const std::vector<FlightNote> phases = phases_of(record);
    auto snapshots = record.snapshots();
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const FlightSnapshot &a, const FlightSnapshot &b) { return a.seconds < b.seconds; });
    size_t next = 0;
    for (size_t p = 0; p < phases.size(); ++p) {
        const double until = p + 1 < phases.size() ? phases[p + 1].seconds : 1e300;
        html << "<section class=\"phase\">\n<div class=\"note\">" << p + 1 << ". <span class=\"time\">"
             << minutes_seconds(phases[p].seconds) << "</span> " << escaped(phases[p].text) << "</div>\n<div class=\"pictures\">\n";
        // A snapshot taken at the very moment of the next note shows the end of this phase.
        while (next < snapshots.size() && snapshots[next].seconds <= until) {
            const double at = snapshots[next].seconds;
            html << "<div class=\"moment\">";
            for (; next < snapshots.size() && snapshots[next].seconds == at; ++next) {
                const FlightSnapshot &s = snapshots[next];
                const std::string caption = minutes_seconds(s.seconds) + " window " + std::to_string(s.window);
                // A click opens the picture at its own size.
                html << "<figure><a href=\"" << escaped(s.file) << "\" target=\"_blank\" title=\"open at full size\"><img src=\""
                     << escaped(s.file) << "\" alt=\"" << escaped(caption) << "\" loading=\"eager\""
                     << " onload=\"this.dataset.loaded='yes'\" onerror=\"this.dataset.loaded='broken'\"></a>"
                     << "<figcaption>" << escaped(caption) << " (click for full size)</figcaption></figure>";
            }
            html << "</div>\n";
            if (p + 1 < phases.size() && at == until) break;
        }
        html << "</div>\n</section>\n";
    }
}

}  // namespace

std::string flight_page(const FlightRecord &record, const FlightSummary &summary, const std::string &title) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" << escaped(title)
         << "</title>\n<style>\n"
            "body { font-family: sans-serif; margin: 1.5em; color: #222; }\n"
            "pre.summary { background: #f4f4f4; padding: 0.8em; display: inline-block; }\n"
            "section.phase { display: flex; gap: 1em; border-top: 1px solid #ddd; padding: 0.6em 0; }\n"
            "section.phase .note { flex: 0 0 16em; font-weight: bold; }\n"
            ".time { font-family: monospace; color: #a06000; }\n"
            ".pictures { display: flex; flex-direction: column; gap: 0.6em; }\n"
            ".moment { display: flex; gap: 0.6em; align-items: flex-start; flex-wrap: wrap; }\n"
            "figure { margin: 0; }\n"
            "figure img { max-width: 460px; max-height: 360px; border: 1px solid #ccc; cursor: zoom-in; }\n"
            "ol.phase-list { columns: 2; font-size: small; }\n"
            "figcaption { font-size: small; color: #555; }\n"
            "</style>\n</head>\n<body>\n<h1>"
         << escaped(title) << "</h1>\n<pre class=\"summary\">";
    for (const std::string &line : summary.lines()) html << escaped(line) << '\n';
    html << "</pre>\n<h2>Over the run</h2>\n";
    write_plot(html, record);
    html << "<h2>Phases and pictures</h2>\n";
    write_phases(html, record);
    html << "<script>\n"
            "window.addEventListener('load', () => {\n"
            "  const loaded = [...document.images].filter(i => i.complete && i.naturalWidth > 0).length;\n"
            "  document.body.dataset.picturesLoaded = loaded + ' of ' + document.images.length;\n"
            "});\n"
            "</script>\n</body>\n</html>\n";
    return html.str();
}

}  // namespace host
