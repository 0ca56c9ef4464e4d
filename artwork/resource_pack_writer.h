// resource_pack_writer.h - collects a module's resources and writes its resource section.
#pragma once

#include "artwork/artwork_checks.h"
#include "artwork/canvas.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artwork {

enum class Depth { Palette8, Rgb24 };

// A picture's description: draws it into a canvas of its declared size. The same description
// serves every lighting layer (see Canvas::layer and Canvas::use).
using Drawing = std::function<void(Canvas &)>;

// The resource numbers of one picture's copies; 0 for a copy the module does not have.
struct LayerNumbers {
    uint32_t day;
    uint32_t night = 0;
    uint32_t luminous = 0;
    // The night picture carries the luminous paint, glowing over the darkened day picture: for
    // a part whose gauge has no luminous copy of it to show over the night picture.
    bool painted_night = false;
};

class ResourcePack {
public:
    void add(const std::string &type, uint32_t number, std::vector<uint8_t> bytes);
    void add_named(const std::string &type, const std::string &name, std::vector<uint8_t> bytes);

    // A bitmap resource from a finished canvas, or from 0xRRGGBB pixels.
    void add_bitmap(uint32_t number, const Canvas &canvas, Depth depth = Depth::Palette8);
    void add_bitmap(uint32_t number, int width, int height, const std::vector<uint32_t> &rgb,
                    Depth depth = Depth::Palette8);

    // A picture drawn by `draw` on a width x height canvas (its day layer).
    void add_picture(uint32_t number, int width, int height, const Drawing &draw, Depth depth = Depth::Palette8);

    // A picture with its lighting copies: the day picture, the night picture (the day picture
    // darkened; with `painted_night`, the paint glowing on it) and the luminous picture (`draw`
    // again in the luminous layer: only the marks with luminous paint, in green on transparent
    // black).
    void add_lit_picture(LayerNumbers numbers, int width, int height, const Drawing &draw,
                         Depth depth = Depth::Palette8);

    // Writes the section; throws std::runtime_error naming the file when it cannot.
    void write(const std::string &path) const;

    // Writes every bitmap as it will look in the module (after palette reduction) to
    // DIR/0xNUMBER.png, for looking at the artwork.
    void write_previews(const std::string &directory) const;

    // A bitmap as it was added, after palette reduction (for tests and previews).
    struct Bitmap {
        uint32_t number;
        int width, height;
        Depth depth;
        std::vector<uint32_t> rgb;
    };
    const std::vector<Bitmap> &bitmaps() const { return bitmaps_; }

    // Checks the pictures a gauge draws over each other as one face, at the size a panel shows
    // them (artwork_checks.h), with the pictures' own checks.
    void check_face(FaceCheck face) { faces_.push_back(std::move(face)); }

    // Every drawn picture's problems (artwork_checks.h), each line starting with its number,
    // then every face's, each starting with the face's name; a face naming a picture that was
    // not drawn is a problem too.
    std::vector<std::string> problems() const;

private:
    struct Entry {
        std::string type;
        uint32_t number;
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries_;
    std::vector<Bitmap> bitmaps_;
    std::vector<PictureNotes> notes_;
    std::vector<FaceCheck> faces_;
    void keep_notes(uint32_t number, const Canvas &canvas);
};

// Defined by each module's artwork description: draws every resource the module declares.
void describe_module_artwork(ResourcePack &pack);

}  // namespace artwork
