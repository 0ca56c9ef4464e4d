#include "resource_pack_writer.h"

#include "bmp.h"
#include "platform.h"
#include "resource_pack.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace artwork {

void ResourcePack::add(const std::string &type, uint32_t number, std::vector<uint8_t> bytes) {
    entries_.push_back({type, number, "", std::move(bytes)});
}

void ResourcePack::add_named(const std::string &type, const std::string &name, std::vector<uint8_t> bytes) {
    entries_.push_back({type, 0, name, std::move(bytes)});
}

void ResourcePack::add_bitmap(uint32_t number, const Canvas &canvas, Depth depth) {
    auto rgb = canvas.rgb();
    add(PLATFORM_BITMAP_TYPE, number,
        depth == Depth::Palette8 ? encode_bmp_8bit(canvas.width(), canvas.height(), rgb)
                                 : encode_bmp_24bit(canvas.width(), canvas.height(), rgb));
}

void ResourcePack::write(const std::string &path) const {
    RESOURCE_PACK_HEADER header{};
    std::memcpy(header.magic, RESOURCE_PACK_MAGIC, 4);
    header.version = RESOURCE_PACK_VERSION;
    header.count = uint32_t(entries_.size());
    std::vector<RESOURCE_PACK_ENTRY> table(entries_.size());
    uint32_t offset = uint32_t(sizeof header + table.size() * sizeof(RESOURCE_PACK_ENTRY));
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry &e = entries_[i];
        if (e.type.size() > sizeof table[i].type || e.name.size() > sizeof table[i].name)
            throw std::runtime_error(path + ": resource type or name too long: " + e.type + " " + e.name);
        std::memcpy(table[i].type, e.type.data(), e.type.size());
        std::memcpy(table[i].name, e.name.data(), e.name.size());
        table[i].number = e.number;
        table[i].offset = offset;
        table[i].size = uint32_t(e.bytes.size());
        offset += table[i].size;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    out.write(reinterpret_cast<const char *>(table.data()), std::streamsize(table.size() * sizeof table[0]));
    for (const Entry &e : entries_) out.write(reinterpret_cast<const char *>(e.bytes.data()), std::streamsize(e.bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write the resource section");
}

}  // namespace artwork
