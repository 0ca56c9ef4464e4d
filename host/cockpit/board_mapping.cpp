/*
 * Turns the text of the boards' mapping file into a CockpitMapping, and a needle's angle into
 * motor steps. load() hands the file's text to parse(), which goes line by line: a board line
 * picks the entry that the ID = WHAT lines after it fill. Controls are looked up in the list
 * given, gauges in the host when there is one. The first bad line throws, and as the mapping is
 * built in a local object, the caller gets a whole one or none.
 */
#include "cockpit/board_mapping.h"

#include "cockpit/board_protocol.h"
#include "core/file_bytes.h"
#include "core/host_error.h"
#include "core/needle_geometry.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {
namespace {

std::vector<std::string> words_of(const std::string &text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Takes digits alone, so a sign is refused. Nine digits at most stay within even a 32-bit long, so
// atol() cannot overflow. `out` may be changed although the answer is false, as the range is
// tested last.
bool whole_number(const std::string &word, long lo, long hi, long &out) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::atol(word.c_str());
    return out >= lo && out <= hi;
}

// The whole word must be used up, so 3x is refused, and isfinite() turns away inf, nan and numbers
// too large for a double, which strtod() itself reads.
bool real_number(const std::string &word, double &out) {
    char *end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size() && std::isfinite(out);
}

}  // namespace

long NeedleCalibration::steps(double angle) const {
    double d = gauge::normalized_degrees(angle - zero);
    // With zero 202, range 315 and 3 steps a degree, angle 212 is 10 degrees on: 30 steps. Angle
    // 190 becomes 348, 33 past the range but 12 short of a full turn, so the needle rests at 0.
    // Angle 165 becomes 323, 8 past against 37 short, so it stops at 315: 945 steps.
    if (d > range) d = (d - range) < (360 - d) ? range : 0;  // past the end: the nearer stop
    return std::lround(d * steps_per_degree);
}

std::string CockpitMapping::default_path() {
    // A variable set to nothing counts as unset; without HOME either, the path is relative to the
    // current directory.
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/panel-host/boards";
    const char *home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config/panel-host/boards";
}

CockpitMapping CockpitMapping::load(const std::string &path, const std::vector<PanelControl> &controls, Host &host) {
    return parse(read_settings_file(path, "the boards' mapping file"), path, controls, &host);
}

CockpitMapping CockpitMapping::parse(const std::string &text, const std::string &path, const std::vector<PanelControl> &controls,
                                     Host *host) {
    CockpitMapping m;
    m.path = path;
    // Points into m.boards, a map whose entries stay where they are as others are added; null
    // until the first board line.
    BoardMapping *board = nullptr;
    std::map<std::string, int> port_lines;
    int number = 0;
    // Holds `number` by reference, so the message names the line being read at the time of the
    // call. It throws, and the code after each call relies on not being reached.
    auto fail = [&](const std::string &what) { throw HostError(path + ":" + std::to_string(number) + ": " + what); };
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const std::vector<std::string> w = words_of(line);
        if (w.empty()) continue;  // only white space of other kinds (a form feed, a vertical tab)
        if (w[0] == "port") {
            if (w.size() != 2) fail("expected port PATH (a path without spaces)");
            if (port_lines.count(w[1])) fail("the port " + w[1] + " is named already at line " + std::to_string(port_lines[w[1]]));
            port_lines[w[1]] = number;
            m.ports.push_back(w[1]);
            continue;
        }
        if (w[0] == "board") {
            if (w.size() != 2 || w[1].size() > kMaxBoardNameBytes) fail("expected board NAME, the name the board announces");
            // try_emplace() leaves an existing entry as it was, so its line number is there for
            // the message.
            auto [it, fresh] = m.boards.try_emplace(w[1]);
            if (!fresh) fail("the board " + w[1] + " is mapped already at line " + std::to_string(it->second.line));
            board = &it->second;
            board->line = number;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) fail("expected port PATH, board NAME or ID = WHAT, got '" + line + "'");
        if (!board) fail("say which board first: board NAME");
        const std::string id = trim(line.substr(0, eq));
        const std::vector<std::string> v = words_of(line.substr(eq + 1));
        if (id.empty() || id.size() > kMaxPortIdBytes || id.find(' ') != std::string::npos)
            fail("an input's or output's id is one word of at most " + std::to_string(kMaxPortIdBytes) + " letters, as the board announces it");
        // Inputs and outputs share one set of ids, as in BoardSession, which refuses a board that
        // announces an id twice.
        if (board->inputs.count(id) || board->outputs.count(id)) fail(id + " is mapped already on this board");
        if (v.empty()) fail("say what " + id + " does: a control's name, lamp GAUGE or needle GAUGE ...");
        auto placed = [&](const std::string &gauge) {
            if (host && !host->find_gauge(gauge)) fail("the panel places no gauge " + gauge);
        };
        if (v[0] == "lamp") {
            BoardOutputMapping out;
            out.kind = BoardOutputMapping::Lamp;
            out.line = number;
            long element = -1;
            if (v.size() < 2 || v.size() > 3 || (v.size() == 3 && !whole_number(v[2], 0, 9999, element)))
                fail("expected " + id + " = lamp GAUGE [ELEMENT]");
            out.gauge = v[1];
            out.element = int(element);
            placed(out.gauge);
            board->outputs[id] = out;
            continue;
        }
        if (v[0] == "needle") {
            BoardOutputMapping out;
            out.kind = BoardOutputMapping::Needle;
            out.line = number;
            const char *usage = " = needle GAUGE [N] zero ANGLE steps-per-degree S range DEGREES";
            if (v.size() < 2) fail("expected " + id + usage);
            out.gauge = v[1];
            placed(out.gauge);
            size_t at = 2;
            long n = 1;
            // N is optional. A number outside 1 to 999 may be left in n, but `at` then stays on
            // that word and the loop below refuses the line.
            if (at < v.size() && whole_number(v[at], 1, 999, n)) ++at;
            out.needle = int(n);
            bool zero = false, spd = false, range = false;
            for (; at < v.size(); at += 2) {
                double value = 0;
                if (at + 1 >= v.size() || !real_number(v[at + 1], value)) fail("expected " + id + usage);
                if (v[at] == "zero") out.calibration.zero = value, zero = true;
                else if (v[at] == "steps-per-degree") {
                    if (value <= 0 || value > 1000) fail("steps-per-degree is more than 0 and at most 1000");
                    out.calibration.steps_per_degree = value, spd = true;
                } else if (v[at] == "range") {
                    if (value <= 0 || value > 360) fail("range is more than 0 and at most 360 degrees");
                    out.calibration.range = value, range = true;
                } else fail("no calibration word '" + v[at] + "' (zero, steps-per-degree, range)");
            }
            // All three are required, so the defaults in NeedleCalibration never stand in for a
            // forgotten setting.
            if (!zero || !spd || !range) fail("a needle's calibration gives zero, steps-per-degree and range");
            board->outputs[id] = out;
            continue;
        }
        if (v.size() > 2 || (v.size() == 2 && v[1] != "reversed")) fail("expected " + id + " = CONTROL [reversed]");
        if (!find_control(controls, v[0])) fail("no control named '" + v[0] + "' (panel-host controls lists them)");
        board->inputs[id] = BoardInputMapping{v[0], v.size() == 2, number};
    }
    return m;
}

}  // namespace host
