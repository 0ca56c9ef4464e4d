// resource_pack_writer.h - collects a module's resources and writes its resource section.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

enum class Depth { Palette8, Rgb24 };

class ResourcePack {
public:
    void add(const std::string &type, uint32_t number, std::vector<uint8_t> bytes);
    void add_named(const std::string &type, const std::string &name, std::vector<uint8_t> bytes);
    // A bitmap resource from a finished canvas.
    void add_bitmap(uint32_t number, const Canvas &canvas, Depth depth = Depth::Palette8);

    // Writes the section; throws std::runtime_error naming the file when it cannot.
    void write(const std::string &path) const;

private:
    struct Entry {
        std::string type;
        uint32_t number;
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries_;
};

// Defined by each module's artwork description: draws every resource the module declares.
void describe_module_artwork(ResourcePack &pack);

}  // namespace artwork
