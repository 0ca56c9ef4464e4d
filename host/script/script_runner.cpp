#include "script/script_runner.h"

#include "core/file_bytes.h"
#include "core/host_error.h"
#include "core/needle_geometry.h"
#include "core/numbers.h"
#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"
#include "render/snapshot.h"
#include "sim/aircraft_models.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace host {
namespace {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number as scripts write them: decimal, hexadecimal (0x...) or real, the whole word.
double number(const std::string &word) {
    bool out_of_range = false;
    auto v = read_number(word, &out_of_range);
    if (!v) throw ScriptError("'" + word + (out_of_range ? "' is out of range" : "' is not a number"));
    return *v;
}

long whole(const std::string &word) {
    double v = number(word);
    if (v != std::trunc(v)) throw ScriptError("'" + word + "' is not a whole number");
    // Beyond 2^53 a double no longer holds every whole number, and beyond a long's range the
    // conversion would be undefined.
    if (std::fabs(v) > 9007199254740992.0) throw ScriptError("'" + word + "' is out of range");
    return long(v);
}

// A whole number checked against the range of what it names, so that none wraps into another.
int64_t integer(const std::string &word, int64_t min, int64_t max, const std::string &what) {
    const long v = whole(word);
    if (v < min || v > max) throw ScriptError(what + " " + word + " is out of range: " + range_text(min, max));
    return v;
}

int window_number(const std::string &word) { return int(integer(word, 0, kMaxWindowNumber, "window number")); }

// A 32-bit argument (a key event's, a service's datum), written signed or unsigned.
uint32_t word_32(const std::string &word, const std::string &what) {
    return uint32_t(integer(word, kMin32Bit, kMax32Bit, what));
}

uint32_t token_number(const std::string &word) { return uint32_t(integer(word, 0, UINT32_MAX, "token")); }

// Gauge coordinates, in background or window pixels: finite and within what any panel could use.
constexpr double kMaxCoordinate = 100000, kMaxGaugeSize = 8192;
double coordinate(const std::string &word) {
    const double v = number(word);
    if (std::fabs(v) > kMaxCoordinate) throw ScriptError("coordinate " + word + " is out of range: from -100000 to 100000");
    return v;
}

const char *kind_name(int kind) {
    switch (kind) {
    case ELEMENT_STATIC_IMAGE: return "a static image";
    case ELEMENT_NEEDLE: return "a needle";
    case ELEMENT_SLIDER: return "a slider";
    case ELEMENT_ICON: return "an icon";
    case ELEMENT_MOVING_IMAGE: return "a moving image";
    case ELEMENT_SPRITE: return "a sprite";
    default: return "an element of unknown kind";
    }
}

}  // namespace

int ScriptRunner::run_file(const std::string &path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        err_ << path << ": cannot run a folder as a script\n";
        return 2;
    }
    try {
        if (std::filesystem::exists(path, ignored)) check_readable_file(path, 16 << 20);
    } catch (const HostError &e) {
        err_ << e.what() << "\n";
        return 2;
    }
    std::ifstream in(path);
    if (!in) {
        err_ << path << ": cannot open the script\n";
        return 2;
    }
    size_t slash = path.find_last_of('/');
    return run(in, path, slash == std::string::npos ? "." : path.substr(0, slash));
}

ScriptRunner::ScriptRunner(Host &host, std::ostream &out, std::ostream &err, FrameDriver *driver)
    : host_(host), own_driver_(driver ? nullptr : std::make_unique<FrameDriver>(host)), driver_(driver ? *driver : *own_driver_),
      out_(out), err_(err) {
    driver_.listen(*this);
}

ScriptRunner::~ScriptRunner() { driver_.forget(*this); }

int ScriptRunner::run(std::istream &in, const std::string &name, const std::string &base_dir) {
    name_ = name;
    base_dir_ = base_dir;
    std::string text;
    for (line_ = 1; std::getline(in, text); ++line_) {
        // A script saved with a byte-order mark starts with it; it is no part of the first word.
        if (line_ == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        // A NUL would end a word early wherever it is handed on as a C string (a path, a name).
        if (const size_t nul = text.find('\0'); nul != std::string::npos) {
            out_.flush();
            err_ << name_ << ":" << line_ << ": a NUL byte at column " << nul + 1 << ": a script is text\n";
            return 2;
        }
        std::istringstream split(text);
        Words words;
        // A comment starts with a word that starts with '#'; inside a word '#' is part of it
        // (NAME#2 names a gauge's second copy).
        for (std::string word; split >> word && word[0] != '#';) words.push_back(word);
        if (words.empty()) continue;
        try {
            execute(words);
        } catch (const std::exception &e) {
            out_.flush();
            err_ << name_ << ":" << line_ << ": " << e.what() << "\n";
            return 2;
        }
    }
    out_.flush();
    return failures_ > 0 ? 1 : 0;
}

std::string ScriptRunner::path_of(const std::string &p) const {
    return p.empty() || p.front() == '/' ? p : base_dir_ + "/" + p;
}

// Every folder of a ':'-separated list, relative to the script (an empty entry is the script's folder).
std::string ScriptRunner::search_path_of(const std::string &dirs) const {
    std::string result;
    for (size_t at = 0; at <= dirs.size();) {
        const size_t colon = std::min(dirs.find(':', at), dirs.size());
        const std::string dir = dirs.substr(at, colon - at);
        result += (at > 0 ? ":" : "") + (dir.empty() ? base_dir_ : path_of(dir));
        at = colon + 1;
    }
    return result;
}

GaugeInstance &ScriptRunner::gauge(const std::string &name) {
    GaugeInstance *g = host_.find_gauge(name);
    if (!g) throw ScriptError("no gauge named '" + name + "' is placed");
    return *g;
}

ElementState &ScriptRunner::element(const std::string &gauge_name, const std::string &index) {
    GaugeInstance &g = gauge(gauge_name);
    if (!g.installed) throw ScriptError(gauge_name + " is not installed (its window is closed)");
    long i = whole(index);
    if (i < 0 || size_t(i) >= g.elements.size())
        throw ScriptError(gauge_name + " has no element " + index + " (it has " + std::to_string(g.elements.size()) + ")");
    return g.elements[size_t(i)];
}

void ScriptRunner::place(const Words &w) {
    Words args(w.begin() + 1, w.end());
    int window = 0;
    if (args.size() >= 2 && args[args.size() - 2] == "window") {
        window = window_number(args.back());
        args.resize(args.size() - 2);
    }
    if (args.empty() || args.size() == 2 || args.size() > 5) throw ScriptError(usage());
    size_t bang = args[0].find('!');
    if (bang == std::string::npos || bang == 0 || bang + 1 == args[0].size())
        throw ScriptError("expected MODULE!GAUGE, got '" + args[0] + "'");
    Placement where;
    if (args.size() >= 3) {
        where.x = coordinate(args[1]);
        where.y = coordinate(args[2]);
    }
    if (args.size() >= 4) where.width = number(args[3]);
    if (args.size() >= 5) where.height = number(args[4]);
    for (const auto &size : {where.width, where.height})
        if (size && !(*size > 0 && *size <= kMaxGaugeSize))
            throw ScriptError("a gauge's size must be positive, up to 8192");
    host_.place(args[0].substr(0, bang), args[0].substr(bang + 1), window, where);
}

// The values a `print` or `expect` looks at: w[at] is what, the rest its arguments.
std::vector<std::string> ScriptRunner::look(const Words &w, size_t at, std::string &label) {
    if (w.size() <= at) throw ScriptError("expected token, value, needle, icon, hidden or offset");
    const std::string &what = w[at];
    if (what == "token") {
        if (w.size() < at + 2) throw ScriptError("usage: token N");
        uint32_t token = token_number(w[at + 1]);
        label = "token " + std::to_string(token);  // as numbers print, however the script wrote it
        return {format_number(host_.tokens().get(token))};
    }
    if (w.size() < at + 3) throw ScriptError("usage: " + what + " GAUGE INDEX");
    ElementState &e = element(w[at + 1], w[at + 2]);
    label = what + " " + w[at + 1] + " " + std::to_string(whole(w[at + 2]));
    if (what == "value") {
        std::vector<std::string> values;
        for (double v : e.values) values.push_back(format_number(v));
        if (values.empty()) values.push_back(format_number(0));  // a static image, or not yet updated
        return values;
    }
    if (what == "needle") {
        if (e.element->kind != ELEMENT_NEEDLE)
            throw ScriptError(w[at + 1] + " element " + w[at + 2] + " is " + kind_name(e.element->kind) + ", not a needle");
        return {format_number(normalized_degrees(e.angle))};
    }
    if (what == "icon") {
        if (e.element->kind != ELEMENT_ICON)
            throw ScriptError(w[at + 1] + " element " + w[at + 2] + " is " + kind_name(e.element->kind) + ", not an icon");
        return {std::to_string(e.icon_state)};
    }
    if (what == "hidden") return {e.hidden() ? "1" : "0"};
    if (what == "offset") return {format_number(e.offset_x), format_number(e.offset_y)};
    throw ScriptError("cannot look at '" + what + "'");
}

void ScriptRunner::print(const Words &w) {
    std::string label;
    auto values = look(w, 1, label);
    out_ << label;
    for (auto &v : values) out_ << ' ' << v;
    out_ << '\n';
}

// expect token N V | value G I V... | needle G I D | icon G I S | hidden G I 0|1 | offset G I X Y
//        [~TOLERANCE]; expect key EVENT ARG; expect nokey [EVENT]; expect sound MODULE OP ...; expect nosound;
//        expect window ID open|closed
void ScriptRunner::expect(const Words &w) {
    const auto form = expect_forms().find(w[1]);
    if (form != expect_forms().end()) return run_command(form->second, w);
    expect_value(w);
}

// A failed expectation is reported as a script error is, and the run goes on.
void ScriptRunner::fail(const std::string &message) {
    ++failures_;
    out_.flush();
    err_ << name_ << ":" << line_ << ": " << message << "\n";
}

void ScriptRunner::expect_nokey(const Words &w) {
    auto keys = host_.trace().take_key_events();
    const bool any = w.size() == 2;
    const uint32_t event = any ? 0 : token_number(w[2]);
    for (auto &k : keys)
        if (any || k.event == event)
            return fail("expected no key event" + std::string(any ? "" : " " + w[2]) + ", got key " +
                        std::to_string(k.event) + " " + std::to_string(k.argument));
}

void ScriptRunner::expect_key(const Words &w) {
    auto keys = host_.trace().take_key_events();
    uint32_t event = token_number(w[2]), argument = word_32(w[3], "key event argument");
    for (auto &k : keys)
        if (k.event == event && k.argument == argument) return;
    std::string seen;
    for (auto &k : keys) {
        seen += ' ';
        seen += std::to_string(k.event);
        seen += '/';
        seen += std::to_string(k.argument);
    }
    fail("expected key " + w[2] + " " + w[3] + " since the last key check, got" + (seen.empty() ? " none" : seen));
}

// Sound lines are checked in order: a match uses up the lines before it and itself.
void ScriptRunner::take_sound_lines() {
    for (auto &l : host_.trace().take_sound_lines()) sound_lines_.push_back(std::move(l));
}

void ScriptRunner::expect_nosound(const Words &) {
    take_sound_lines();
    if (!sound_lines_.empty()) fail("expected no more sound calls, got sound " + sound_lines_.front());
    sound_lines_.clear();
}

void ScriptRunner::expect_sound(const Words &w) {
    take_sound_lines();
    std::string wanted;
    for (size_t i = 2; i < w.size(); ++i) wanted += (i > 2 ? " " : "") + w[i];
    auto match = std::find(sound_lines_.begin(), sound_lines_.end(), wanted);
    if (match != sound_lines_.end()) {
        sound_lines_.erase(sound_lines_.begin(), match + 1);
        return;
    }
    std::string seen;
    for (auto &l : sound_lines_) seen += "\n  sound " + l;
    fail("expected sound " + wanted + " since the last sound check, got" + (seen.empty() ? " none" : seen));
    sound_lines_.clear();
}

void ScriptRunner::expect_window(const Words &w) {
    PanelWindow *win = host_.window(window_number(w[2]));
    if (!win) throw ScriptError("there is no panel window " + w[2]);
    std::string state = win->open ? "open" : "closed";
    if (state != w[3]) fail("expected window " + w[2] + " " + w[3] + ", got " + state);
}

// expect WHAT ... VALUE... [~TOLERANCE | +-TOLERANCE]: a value as `print` shows it, compared as
// numbers: within TOLERANCE times the expected value (but at least TOLERANCE) with ~, within
// TOLERANCE itself with +-.
void ScriptRunner::expect_value(const Words &w) {
    Words args = w;
    double tolerance = 1e-9;
    bool absolute = false;
    const std::string &last = args.back();
    if ((last.size() > 1 && last[0] == '~') || (last.size() > 2 && last.compare(0, 2, "+-") == 0)) {
        absolute = last[0] == '+';
        tolerance = number(last.substr(absolute ? 2 : 1));
        if (tolerance < 0) throw ScriptError("a tolerance must not be negative: " + last);
        args.pop_back();
    }
    size_t fixed = w[1] == "token" ? 3 : 4;
    if (args.size() <= fixed) throw ScriptError("expect " + w[1] + ": give the expected value");
    std::string label;
    auto got = look(Words(args.begin(), args.begin() + fixed), 1, label);
    Words wanted(args.begin() + fixed, args.end());
    bool same = got.size() == wanted.size();
    for (size_t i = 0; same && i < got.size(); ++i) {
        double g = number(got[i]), e = number(wanted[i]);
        double diff = std::fabs(g - e);
        if (w[1] == "needle") {
            // Angles compare round the circle, however many turns the expected one is written with,
            // and the tolerance is taken relative to that angle, not to its turns.
            e = std::remainder(e, 360.0);
            diff = std::fabs(std::remainder(g - e, 360.0));
        }
        same = diff <= (absolute ? tolerance : tolerance * std::fmax(1.0, std::fabs(e)));
    }
    if (!same) {
        std::string g, e;
        for (auto &v : got) g += " " + v;
        for (auto &v : wanted) e += " " + v;
        fail("expected " + label + e + ", got" + g);
    }
}

// sound fail OP [RES] | sound lose RES
void ScriptRunner::sound(const Words &w) {
    if (w.size() >= 2 && w[1] == "lose") {
        if (w.size() != 3) throw ScriptError(usage());
        if (platform_sound_lose(w[2].c_str()) == 0) throw ScriptError("no sound buffer named '" + w[2] + "' exists");
        return;
    }
    if (w.size() < 3 || w.size() > 4 || w[1] != "fail") throw ScriptError(usage());
    PLATFORM_SOUND_OP op = platform_sound_op_named(w[2].c_str());
    if (op > PLATFORM_SOUND_OP_RESTORE)
        throw ScriptError("sound fail: no operation '" + w[2] +
                          "' (create, bind, buffer, lock, unlock, position, play, stop, volume, frequency, restore)");
    if (platform_sound_fail_next(op, w.size() == 4 ? w[3].c_str() : nullptr) != PLATFORM_OK)
        throw ScriptError("sound fail " + w[2] + ": a device call takes no RES");
}

// resource MODULE TYPE ID FILE: ID is a number (decimal or 0x...) or a name.
void ScriptRunner::resource(const Words &w) {
    const std::string &id = w[3];
    bool numbered = !id.empty() && std::isdigit(static_cast<unsigned char>(id[0]));
    long number = numbered ? whole(id) : 0;
    if (number < 0 || number > long(UINT32_MAX)) throw ScriptError("resource number " + id + " is out of range");
    std::string path = path_of(w[4]);
    std::vector<uint8_t> bytes;
    try {
        bytes = read_file_bytes(path);
    } catch (const HostError &e) {
        throw ScriptError(std::string("resource: ") + e.what());
    }
    platform_override_resource((w[1] + ".gau").c_str(), w[2].c_str(), uint32_t(number), numbered ? nullptr : id.c_str(),
                               bytes.data(), bytes.size());
}

// snapshot FILE [window ID]: the window as drawn, as a PNG (a relative FILE is relative to the script).
void ScriptRunner::snapshot(const Words &w) {
    if (w.size() != 2 && (w.size() != 4 || w[2] != "window")) throw ScriptError(usage());
    int id = w.size() == 4 ? window_number(w[3]) : 0;
    write_snapshot(host_, renderer_, id, path_of(w[1]));
}

// Every command word: what runs it, how many words its line may have (the word itself included), and its
// usage, the one place the "usage: ..." messages come from. A command whose line has several shapes checks
// them itself and says its usage through usage().
const std::map<std::string, ScriptRunner::Command> &ScriptRunner::commands() {
    static const char *const kPointer = "click|press GAUGE X Y";
    static const std::map<std::string, Command> kCommands = {
        {"aircraft", {&ScriptRunner::aircraft, 2, 3, "aircraft none|default|flightgear[:[ADDRESS:]PORT][@SOURCE[:PORT]]|flightgear-http[:HOST[:PORT]]|xplane[:[ADDRESS:]PORT] [take-controls]"}},
        {"panel", {&ScriptRunner::panel, 2, 2, "panel FILE"}},
        {"place", {&ScriptRunner::place, 1, SIZE_MAX, "place MODULE!GAUGE [X Y [W [H]]] [window ID]"}},
        {"gauges", {&ScriptRunner::gauges, 2, 2, "gauges DIR"}},
        {"control", {&ScriptRunner::control, 3, 3, "control elevator|aileron|rudder|brakes|leftbrake|rightbrake|flaps VALUE"}},
        {"hold", {&ScriptRunner::hold, 2, 3, "hold pitch DEGREES | hold off"}},
        {"throttle", {&ScriptRunner::lever, 2, 2, "throttle FRACTION"}},
        {"propeller", {&ScriptRunner::lever, 2, 2, "propeller FRACTION"}},
        {"set", {&ScriptRunner::set_token, 3, 3, "set TOKEN VALUE"}},
        {"free", {&ScriptRunner::free_token, 2, 2, "free TOKEN"}},
        {"time", {&ScriptRunner::time_of_day, 2, 2, "time HH:MM:SS"}},
        {"date", {&ScriptRunner::date, 2, 2, "date MM-DD"}},
        {"fail", {&ScriptRunner::failure, 3, 3, "fail KEY on|off"}},
        {"executable", {&ScriptRunner::executable, 2, 2, "executable NAME"}},
        {"hostwindow", {&ScriptRunner::host_window, 2, SIZE_MAX, "hostwindow CLASS [TITLE...] | hostwindow none"}},
        {"frame", {&ScriptRunner::frames, 1, 2, "frame [N]"}},
        {"realtime", {&ScriptRunner::realtime, 2, 2, "realtime SECONDS"}},
        {"click", {&ScriptRunner::pointer, 4, 4, kPointer}},
        {"press", {&ScriptRunner::pointer, 4, 4, kPointer}},
        {"release", {&ScriptRunner::release, 1, 1, "release"}},
        {"window", {&ScriptRunner::window, 3, 3, "window ID open|close|toggle"}},
        {"service", {&ScriptRunner::service, 3, 4, "service GAUGE ID [DATUM]"}},
        {"unload", {&ScriptRunner::unload, 2, 2, "unload MODULE"}},
        {"sound", {&ScriptRunner::sound, 1, SIZE_MAX, "sound fail OP [RES] | sound lose RES"}},
        {"resource", {&ScriptRunner::resource, 5, 5, "resource MODULE TYPE ID FILE"}},
        {"snapshot", {&ScriptRunner::snapshot, 1, SIZE_MAX, "snapshot FILE [window ID]"}},
        // What print and expect look at checks its own words (look()).
        {"print", {&ScriptRunner::print, 1, SIZE_MAX, "print WHAT ..."}},
        {"expect", {&ScriptRunner::expect_and_record, 2, SIZE_MAX, "expect WHAT ... VALUE..."}},
        {"note", {&ScriptRunner::note, 2, SIZE_MAX, "note TEXT..."}},
    };
    return kCommands;
}

// The shapes of `expect` that look at the trace; any other word after `expect` names a value to look at.
const std::map<std::string, ScriptRunner::Command> &ScriptRunner::expect_forms() {
    static const std::map<std::string, Command> kForms = {
        {"key", {&ScriptRunner::expect_key, 4, 4, "expect key EVENT ARG"}},
        {"nokey", {&ScriptRunner::expect_nokey, 2, 3, "expect nokey [EVENT]"}},
        {"sound", {&ScriptRunner::expect_sound, 4, SIZE_MAX, "expect sound MODULE OP ..."}},
        {"nosound", {&ScriptRunner::expect_nosound, 2, 2, "expect nosound"}},
        {"window", {&ScriptRunner::expect_window, 4, 4, "expect window ID open|closed"}},
    };
    return kForms;
}

void ScriptRunner::run_command(const Command &command, const Words &w) {
    usage_ = command.usage;
    if (w.size() < command.min_words || w.size() > command.max_words) throw ScriptError(usage());
    (this->*command.run)(w);
}

std::string ScriptRunner::usage() const { return std::string("usage: ") + usage_; }

void ScriptRunner::execute(const Words &w) {
    const auto it = commands().find(w[0]);
    if (it == commands().end()) throw ScriptError("unknown command '" + w[0] + "'");
    run_command(it->second, w);
}

void ScriptRunner::aircraft(const Words &w) {
    // The model in use is released first: a FlightGear link holds its port until then.
    if (w.size() == 3 && w[2] != "take-controls") throw ScriptError(usage());
    host_.set_aircraft(std::make_unique<NoAircraft>());
    auto model = make_aircraft(w[1]);
    if (!model) throw ScriptError("no aircraft model '" + w[1] + "' in this host");
    if (w.size() == 3 && !take_all_controls(*model))
        throw ScriptError("take-controls is for aircraft flightgear, flightgear-http or xplane (the panel commands every control from the start)");
    host_.set_aircraft(std::move(model));
}

void ScriptRunner::panel(const Words &w) { host_.load_panel(load_panel_config(path_of(w[1]))); }

void ScriptRunner::gauges(const Words &w) { host_.set_gauge_dir(search_path_of(w[1])); }

void ScriptRunner::control(const Words &w) {
    // Every control refuses a value outside its travel, as `throttle` does; none is clamped in silence.
    struct Travel {
        Control control;
        double min, max;
    };
    static const std::map<std::string, Travel> kControls = {
        {"elevator", {Control::Elevator, -1, 1}}, {"aileron", {Control::Aileron, -1, 1}},
        {"rudder", {Control::Rudder, -1, 1}},     {"brakes", {Control::Brakes, 0, 1}},
        {"leftbrake", {Control::LeftBrake, 0, 1}}, {"rightbrake", {Control::RightBrake, 0, 1}},
        {"flaps", {Control::Flaps, 0, 1}}};
    auto it = kControls.find(w[1]);
    if (it == kControls.end()) throw ScriptError("no control '" + w[1] + "' (elevator, aileron, rudder, brakes, leftbrake, rightbrake, flaps)");
    const double value = number(w[2]);
    if (it->second.control == Control::Elevator) pitch_hold_.reset();  // the pilot's hand takes over
    if (!(value >= it->second.min && value <= it->second.max))
        throw ScriptError("control " + w[1] + ": a value from " + format_number(it->second.min) + " to " +
                          format_number(it->second.max) + ", not " + w[2]);
    if (!host_.aircraft().set_control(it->second.control, value))
        throw ScriptError(std::string("the aircraft model '") + host_.aircraft().name() + "' has no controls (aircraft default has)");
}

// throttle FRACTION | propeller FRACTION: the lever named by the command word.
void ScriptRunner::lever(const Words &w) {
    const std::string &c = w[0];
    const double v = number(w[1]);
    if (!(v >= 0 && v <= 1)) throw ScriptError(c + ": a fraction from 0 to 1, not " + w[1]);
    host_.tokens().update(c == "throttle" ? token::kThrottleLever : token::kPropellerLever, v * 16384);
}

void ScriptRunner::set_token(const Words &w) { host_.tokens().pin(token_number(w[1]), number(w[2])); }

void ScriptRunner::free_token(const Words &w) {
    host_.tokens().free(token_number(w[1]));
    host_.clock().publish(host_.tokens());
}

void ScriptRunner::time_of_day(const Words &w) {
    std::vector<std::string> parts;
    for (size_t at = 0; parts.size() < 4;) {
        size_t colon = std::min(w[1].find(':', at), w[1].size());
        parts.push_back(w[1].substr(at, colon - at));
        if (colon == w[1].size()) break;
        at = colon + 1;
    }
    std::optional<int64_t> h, m, s;
    if (parts.size() == 3) h = read_integer(parts[0], 0, 23), m = read_integer(parts[1], 0, 59), s = read_integer(parts[2], 0, 59);
    if (!h || !m || !s) throw ScriptError(usage() + " (hours 0 to 23, minutes and seconds 0 to 59)");
    host_.clock().set_time_of_day(double(*h * 3600 + *m * 60 + *s), host_.tokens());
    host_.refresh_lighting();
}

void ScriptRunner::date(const Words &w) {
    static constexpr int kDaysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    size_t dash = w[1].find('-');
    std::optional<int64_t> month, day;
    if (dash != std::string::npos) month = read_integer(w[1].substr(0, dash), 1, 12);
    if (month) day = read_integer(w[1].substr(dash + 1), 1, kDaysIn[*month - 1]);
    if (!day) throw ScriptError(usage() + " (a month 1 to 12 and a day of it; no 29 February)");
    host_.clock().set_day_of_year(day_of_year(int(*month), int(*day)));
    host_.refresh_lighting();
}

void ScriptRunner::failure(const Words &w) {
    if (w[2] != "on" && w[2] != "off") throw ScriptError(usage());
    host_.failures().set(uint32_t(integer(w[1], 0, UINT32_MAX, "failure key")), w[2] == "on");
}

void ScriptRunner::executable(const Words &w) { platform_set_executable_file_name(w[1].c_str()); }

void ScriptRunner::host_window(const Words &w) {
    std::string title;
    for (size_t i = 2; i < w.size(); ++i) title += (i > 2 ? " " : "") + w[i];
    host_.set_host_window(w[1] == "none" && w.size() == 2 ? std::nullopt
                                                          : std::optional<std::pair<std::string, std::string>>({w[1], title}));
}

void ScriptRunner::frames(const Words &w) {
    long n = w.size() == 2 ? whole(w[1]) : 1;
    if (n < 0) throw ScriptError("frame count must not be negative");
    for (long i = 0; i < n; ++i) step_frame();
}

void ScriptRunner::step_frame() { driver_.run_frame(); }

void ScriptRunner::before_frame() {
    if (pitch_hold_) fly_pitch_hold();
}

// hold pitch DEGREES | hold off: a pilot who holds the nose at an attitude, moving the elevator
// each frame by how far the pitch is from it and how fast it moves (and, slowly, by how long it
// has been off), as one flies a climb by the horizon, so that the aircraft does not porpoise.
void ScriptRunner::hold(const Words &w) {
    if (w[1] == "off" && w.size() == 2) {
        pitch_hold_.reset();
        return;
    }
    if (w[1] != "pitch" || w.size() != 3) throw ScriptError("usage: hold pitch DEGREES | hold off");
    const double degrees = number(w[2]);
    if (!(degrees >= -30 && degrees <= 30)) throw ScriptError("hold pitch: degrees from -30 to 30, not " + w[2]);
    if (!host_.aircraft().set_control(Control::Elevator, host_.aircraft().control(Control::Elevator)))
        throw ScriptError(std::string("the aircraft model '") + host_.aircraft().name() + "' has no controls (aircraft default has)");
    pitch_hold_ = PitchHold{degrees, host_.aircraft().control(Control::Elevator), host_.tokens().get(token::kPitch)};
}

void ScriptRunner::fly_pitch_hold() {
    // Gentle: the nose follows the elevator with a lag, and a hand quicker than that would porpoise.
    constexpr double kPerDegree = 0.03, kPerDegreePerSecond = 0.02, kTrimPerDegreeSecond = 0.003;
    PitchHold &h = *pitch_hold_;
    const double dt = 1 / SimClock::kFramesPerSecond;
    const double pitch = host_.tokens().get(token::kPitch);
    const double error = h.degrees - pitch, rate = (pitch - h.last_pitch) / dt;
    h.last_pitch = pitch;
    h.trim = std::clamp(h.trim + kTrimPerDegreeSecond * error * dt, -1.0, 1.0);
    host_.aircraft().set_control(Control::Elevator, std::clamp(h.trim + kPerDegree * error - kPerDegreePerSecond * rate, -1.0, 1.0));
}

// Frames at the host clock's own pace, for a live link whose peer runs in real time.
void ScriptRunner::realtime(const Words &w) {
    const double seconds = number(w[1]);
    if (!(seconds >= 0 && seconds <= 3600)) throw ScriptError("realtime: seconds from 0 to 3600, not " + w[1]);
    long left = long(seconds * SimClock::kFramesPerSecond);
    FrameDriver::pace(SimClock::kFramesPerSecond, [&](double) {
        if (left == 0) return false;
        step_frame();
        --left;
        return true;
    });
}

// click GAUGE X Y | press GAUGE X Y: a click is a press released at once.
void ScriptRunner::pointer(const Words &w) {
    GaugeInstance &g = gauge(w[1]);
    host_.press(g, coordinate(w[2]), coordinate(w[3]));
    if (w[0] == "click") host_.release();
}

void ScriptRunner::release(const Words &) { host_.release(); }

void ScriptRunner::window(const Words &w) {
    int id = window_number(w[1]);
    if (w[2] == "open") host_.open_window(id);
    else if (w[2] == "close") host_.close_window(id);
    else if (w[2] == "toggle") host_.toggle_window(id);
    else throw ScriptError(usage());
}

void ScriptRunner::service(const Words &w) {
    const auto id = int32_t(integer(w[2], INT32_MIN, INT32_MAX, "service id"));
    host_.call_gauge_service(gauge(w[1]), id, w.size() == 4 ? word_32(w[3], "service datum") : 0);
}

void ScriptRunner::unload(const Words &w) { host_.unload(w[1]); }

// Runs an `expect` and keeps its line and whether it held, for a report of the run.
void ScriptRunner::expect_and_record(const Words &w) {
    const int failed_before = failures_;
    expect(w);
    std::string text;
    for (const std::string &word : w) text += (text.empty() ? "" : " ") + word;
    checks_.push_back({line_, text, failures_ == failed_before});
}

// note TEXT...: a phase of the run, printed in the trace as "note TEXT"
void ScriptRunner::note(const Words &w) {
    std::string text;
    for (size_t i = 1; i < w.size(); ++i) text += (i > 1 ? " " : "") + w[i];
    out_ << "note " << text << '\n';
    if (noted_) noted_(text);
}

}  // namespace host
