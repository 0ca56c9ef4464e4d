#include "artwork/resource_pack_writer.h"

#include "artwork/bmp.h"
#include "artwork/lighting.h"
#include "artwork/palette.h"
#include "platform/platform.h"
#include "platform/resource_pack.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace artwork {
namespace {

std::string hex(uint32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", number);
    return text;
}

}  // namespace

void ResourcePack::add(const std::string &type, uint32_t number, std::vector<uint8_t> bytes) {
    entries_.push_back({type, number, "", std::move(bytes)});
}

void ResourcePack::add_named(const std::string &type, const std::string &name, std::vector<uint8_t> bytes) {
    entries_.push_back({type, 0, name, std::move(bytes)});
}

void ResourcePack::add_bitmap(uint32_t number, const Canvas &canvas, Depth depth) {
    add_bitmap(number, canvas.width(), canvas.height(), canvas.rgb(), depth);
}

void ResourcePack::add_bitmap(uint32_t number, int width, int height, const std::vector<uint32_t> &rgb,
                              Depth depth) {
    if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height))
        throw std::invalid_argument("bitmap " + hex(number) + ": pixels do not match its size");
    for (const Bitmap &b : bitmaps_)
        if (b.number == number) throw std::invalid_argument("bitmap " + hex(number) + " is drawn twice");
    if (depth == Depth::Palette8) {
        IndexedImage image = quantize(rgb);
        add(PLATFORM_BITMAP_TYPE, number, encode_bmp_8bit(width, height, image));
        bitmaps_.push_back({number, width, height, depth, expand(image)});
    } else {
        add(PLATFORM_BITMAP_TYPE, number, encode_bmp_24bit(width, height, rgb));
        bitmaps_.push_back({number, width, height, depth, rgb});
    }
}

void ResourcePack::add_picture(uint32_t number, int width, int height, const Drawing &draw, Depth depth) {
    Canvas canvas(width, height);
    draw(canvas);
    add_bitmap(number, canvas, depth);
    keep_notes(number, canvas);
}

void ResourcePack::keep_notes(uint32_t number, const Canvas &canvas) {
    notes_.push_back({number, canvas.width(), canvas.height(), canvas.shapes(), canvas.needles()});
}

std::vector<std::string> ResourcePack::problems() const {
    std::vector<std::string> out;
    for (const PictureNotes &n : notes_)
        for (const Bitmap &b : bitmaps_)
            if (b.number == n.number)
                for (const std::string &p : picture_problems(n, b.rgb)) out.push_back("bitmap " + hex(n.number) + ": " + p);
    for (const FaceCheck &face : faces_) {
        std::vector<const PictureNotes *> pictures;
        for (uint32_t number : face.pictures) {
            const PictureNotes *found = nullptr;
            for (const PictureNotes &n : notes_)
                if (n.number == number) found = &n;
            if (found)
                pictures.push_back(found);
            else
                out.push_back(face.name + ": picture " + hex(number) + " was not drawn");
        }
        for (std::string &p : face_problems(face, pictures)) out.push_back(std::move(p));
    }
    return out;
}

void ResourcePack::add_lit_picture(LayerNumbers numbers, int width, int height, const Drawing &draw, Depth depth) {
    Canvas day(width, height, Layer::Day);
    draw(day);
    std::vector<uint32_t> day_rgb = day.rgb();
    if (numbers.day) add_bitmap(numbers.day, width, height, day_rgb, depth);
    Canvas luminous(width, height, Layer::Luminous);
    if (numbers.luminous || numbers.painted_night) draw(luminous);
    if (numbers.night) {
        std::vector<uint32_t> night = darkened(day_rgb);
        if (numbers.painted_night) night = with_paint(night, luminous.rgb());
        add_bitmap(numbers.night, width, height, night, depth);
    }
    if (numbers.day) keep_notes(numbers.day, day);
    if (numbers.luminous) {
        add_bitmap(numbers.luminous, luminous, depth);
        if (!numbers.day) keep_notes(numbers.luminous, day);
    }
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

void ResourcePack::write_previews(const std::string &directory) const {
    std::error_code error;
    std::filesystem::create_directories(directory, error);  // a preview folder need not be made first
    if (error) throw std::runtime_error("cannot make the preview folder " + directory + ": " + error.message());
    for (const Bitmap &b : bitmaps_) write_png(directory + "/" + hex(b.number) + ".png", b.width, b.height, b.rgb);
}

}  // namespace artwork
