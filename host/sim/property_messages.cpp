#include "sim/property_messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// A reader of one flat JSON object (string keys; string, number, true, false or null values),
// the shape of every message FlightGear's property socket writes.
class FlatObject {
public:
    explicit FlatObject(const std::string &text) : s_(text) {}

    struct Value {
        enum Kind { String, Number, True, False, Null } kind = Null;
        std::string text;  // String: unescaped; Number: as written
    };

    // Calls `field(key, value)` for each member; false when the text is not such an object.
    template <typename Field>
    bool read(Field field) {
        space();
        if (!take('{')) return false;
        space();
        if (take('}')) return end();
        for (;;) {
            std::string key;
            Value value;
            space();
            if (!string(key)) return false;
            space();
            if (!take(':')) return false;
            space();
            if (!scalar(value)) return false;
            field(key, value);
            space();
            if (take('}')) return end();
            if (!take(',')) return false;
        }
    }

private:
    bool end() {
        space();
        return at_ == s_.size();
    }
    void space() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
    }
    bool take(char c) {
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool word(const char *w) {
        size_t n = 0;
        while (w[n]) ++n;
        if (s_.compare(at_, n, w) != 0) return false;
        at_ += n;
        return true;
    }
    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // A \uXXXX escape as UTF-8 (a lone surrogate becomes U+FFFD: paths are ASCII anyway).
    bool unicode(std::string &out) {
        if (at_ + 4 > s_.size()) return false;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(s_[at_ + size_t(i)]);
            if (h < 0) return false;
            code = code * 16 + unsigned(h);
        }
        at_ += 4;
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
        return true;
    }
    bool string(std::string &out) {
        if (!take('"')) return false;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size()) return false;
            switch (s_[at_++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (!unicode(out)) return false;
                break;
            default: return false;
            }
        }
        return false;
    }
    bool number(std::string &out) {
        const size_t start = at_;
        take('-');
        auto digits = [this] {
            const size_t from = at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
            return at_ > from;
        };
        if (!digits()) return false;
        if (take('.') && !digits()) return false;
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        out = s_.substr(start, at_ - start);
        return true;
    }
    bool scalar(Value &v) {
        if (at_ >= s_.size()) return false;
        const char c = s_[at_];
        if (c == '"') {
            v.kind = Value::String;
            return string(v.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind = Value::Number;
            return number(v.text);
        }
        if (word("true")) v.kind = Value::True;
        else if (word("false")) v.kind = Value::False;
        else if (word("null")) v.kind = Value::Null;
        else return false;
        return true;
    }

    const std::string &s_;
    size_t at_ = 0;
};

// A number written out whole, as strtod reads it; none for anything else or a value not finite.
std::optional<double> whole_number(const std::string &text) {
    if (text.empty()) return std::nullopt;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string quoted(const std::string &s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += esc;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string nodes_request(const char *command, const std::vector<std::string> &paths) {
    std::string out = std::string("{\"command\":\"") + command + "\",\"nodes\":[";
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i) out += ',';
        out += quoted(paths[i]);
    }
    return out + "]}";
}

}  // namespace

const char *fault_name(MessageFault f) {
    switch (f) {
    case MessageFault::NotJson: return "not one flat JSON object";
    case MessageFault::NoPath: return "without a path";
    case MessageFault::NotANumber: return "a value that is not a finite number or a boolean";
    case MessageFault::NotAsked: return "of a property the panel did not ask for";
    case MessageFault::kCount: break;
    }
    return "?";
}

std::optional<PropertyMessage> read_property_message(const std::string &text, MessageFault &fault) {
    PropertyMessage m;
    bool has_path = false, bad_value = false, bad_ts = false;
    std::optional<FlatObject::Value> value;
    std::string type;
    const bool parsed = FlatObject(text).read([&](const std::string &key, const FlatObject::Value &v) {
        if (key == "path") {
            has_path = v.kind == FlatObject::Value::String;
            m.path = v.text;
        } else if (key == "value") {
            value = v;
        } else if (key == "type" && v.kind == FlatObject::Value::String) {
            type = v.text;
        } else if (key == "ts") {
            if (v.kind == FlatObject::Value::Number) m.ts = whole_number(v.text);
            bad_ts = !m.ts;
        }
    });
    if (!parsed) {
        fault = MessageFault::NotJson;
        return std::nullopt;
    }
    if (!has_path || m.path.empty()) {
        fault = MessageFault::NoPath;
        return std::nullopt;
    }
    m.is_bool = type == "bool";
    if (value) {
        switch (value->kind) {
        case FlatObject::Value::True: m.value = 1; break;
        case FlatObject::Value::False: m.value = 0; break;
        case FlatObject::Value::Number: m.value = whole_number(value->text); break;
        case FlatObject::Value::String:
            // FlightGear before 2020 wrote every value as a string.
            if (value->text == "true") m.value = 1;
            else if (value->text == "false") m.value = 0;
            else m.value = whole_number(value->text);
            break;
        case FlatObject::Value::Null: break;
        }
        bad_value = !m.value && value->kind != FlatObject::Value::Null;
    }
    if (bad_value || bad_ts) {
        fault = MessageFault::NotANumber;
        return std::nullopt;
    }
    return m;
}

std::string canonical_path(const std::string &path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        if (path.compare(i, 3, "[0]") == 0) {
            i += 2;
            continue;
        }
        out += path[i];
    }
    return out;
}

std::string get_request(const std::vector<std::string> &paths) { return nodes_request("get", paths); }

std::string listen_request(const std::vector<std::string> &paths) { return nodes_request("addListener", paths); }

std::string set_request(const std::string &path, double value, bool as_bool) {
    char number[40];
    if (as_bool) std::snprintf(number, sizeof number, "%s", value != 0 ? "true" : "false");
    else std::snprintf(number, sizeof number, "%.10g", std::isfinite(value) ? value : 0.0);
    std::string out = "{\"command\":\"set\",\"node\":";
    out += quoted(path);
    return out + ",\"value\":" + number + "}";
}

}  // namespace host
