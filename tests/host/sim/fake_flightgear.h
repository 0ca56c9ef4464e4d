// fake_flightgear.h - FlightGear's side of the generic protocol, read from the shipped protocol
// files: a property tree that writes the feed's output chunks and applies the input chunks the
// way FlightGear's generic protocol does (a relative chunk adds, clips to min..max or wraps; a
// relative switch flips on 1). So a test sees what the panel's lines do to FlightGear, and a
// node or order that differs between the two files shows. Numbers pass through single-precision
// floats where FlightGear's do: a float chunk is read, added and kept as a float, and every
// number the output writes, an int chunk's too, goes through a float first (FlightGear's
// output of 160000001 reads 160000000).
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

class FakeFlightGear {
public:
    struct Chunk {
        std::string name, type, format, node;
        bool relative = false, wrap = false;
        double min = 0, max = 0;
    };

    FakeFlightGear(const std::string &feed_xml, const std::string &controls_xml)
        : output_(chunks(feed_xml)), input_(chunks(controls_xml)) {}

    const std::vector<Chunk> &output() const { return output_; }
    const std::vector<Chunk> &input() const { return input_; }
    std::map<std::string, double> properties;

    double &operator[](const std::string &node) { return properties[node]; }

    // One output line, each chunk printed with its format from its property (0 when unset).
    std::string feed_line() {
        std::string line;
        char field[64];
        for (const Chunk &c : output_) {
            const double v = float(properties[c.node]);
            if (c.type == "int") std::snprintf(field, sizeof field, c.format.c_str(), int(v));
            else if (c.type == "bool") std::snprintf(field, sizeof field, c.format.c_str(), int(v != 0));
            else std::snprintf(field, sizeof field, c.format.c_str(), v);
            if (!line.empty()) line += ",";
            line += field;
        }
        return line + "\n";
    }

    // Applies one input line; fields beyond the chunks are ignored, missing ones leave their
    // properties alone, as FlightGear does.
    void apply(const std::string &line) {
        std::istringstream in(line);
        std::string field;
        for (const Chunk &c : input_) {
            if (!std::getline(in, field, ',')) return;
            double v = c.type == "int" ? std::atoi(field.c_str()) : std::strtod(field.c_str(), nullptr);
            if (c.type == "bool") v = v != 0;
            double &p = properties[c.node];
            if (c.type == "bool" && c.relative) {
                if (v != 0) p = p != 0 ? 0 : 1;
                continue;
            }
            const bool single = c.type == "float";
            double next = single ? double(float(c.relative ? float(p) : 0.0f) + float(v)) : (c.relative ? p : 0) + v;
            if (c.max > c.min) {
                if (c.wrap) next = c.min + std::fmod(std::fmod(next - c.min, c.max - c.min) + (c.max - c.min), c.max - c.min);
                else next = std::min(c.max, std::max(c.min, next));
            }
            p = c.type == "int" ? std::trunc(next) : single ? double(float(next)) : next;
        }
    }

private:
    static std::vector<Chunk> chunks(const std::string &path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        const std::string xml = std::regex_replace(text.str(), std::regex("<!--[\\s\\S]*?-->"), "");
        std::vector<Chunk> result;
        const std::regex chunk("<chunk>([\\s\\S]*?)</chunk>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), chunk); it != std::sregex_iterator(); ++it) {
            const std::string body = (*it)[1];
            auto tag = [&body](const std::string &name, const std::string &otherwise) {
                std::smatch m;
                return std::regex_search(body, m, std::regex("<" + name + ">([^<]*)</" + name + ">")) ? m[1].str() : otherwise;
            };
            Chunk c{tag("name", ""), tag("type", "int"), tag("format", "%d"), tag("node", "/null")};
            c.relative = tag("relative", "false") == "true";
            c.wrap = tag("wrap", "false") == "true";
            c.min = std::atof(tag("min", "0").c_str());
            c.max = std::atof(tag("max", "0").c_str());
            result.push_back(c);
        }
        return result;
    }

    std::vector<Chunk> output_, input_;
};
