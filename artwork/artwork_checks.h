// artwork_checks.h - what makes a picture hard to read, found from what its drawing noted.
#pragma once

#include "artwork/ink_shapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

// What the helpers noted while drawing one picture (its day copy).
struct PictureNotes {
    uint32_t number;
    int width, height;
    std::vector<InkShape> shapes;
    std::vector<NeedleNote> needles;
};

// The problems of one picture, each a line naming what is wrong: labels touching each other or
// a mark (closer than kLabelGap), marks on different rays running together (closer than
// kMarkGap), and a needle whose brightest pixels are not on its pointing side of the pivot, so
// that the eye would read its tail. `rgb` is the picture as the module keeps it.
std::vector<std::string> picture_problems(const PictureNotes &notes, const std::vector<uint32_t> &rgb);

// The smallest font size, in pixels as a panel shows it, that a label can be read at.
inline constexpr double kSmallestReadableSize = 6.0;

// A needle as it lies over a face: turning about `pivot` (face pixels), its pointer `length`
// long, at the angles a pilot sees it at most (its rest, the ends of its scale, a usual
// reading), degrees clockwise from three o'clock.
struct NeedleSweep {
    Point pivot;
    double length;
    std::vector<double> degrees;
};

// The pictures a gauge draws over each other as one face (the dial, its scales on a separate
// picture, the glass), at the size a panel shows them: `shown_scale` panel pixels per face pixel.
struct FaceCheck {
    std::string name;
    std::vector<uint32_t> pictures;
    double shown_scale = 1;
    std::vector<NeedleSweep> needles;
};

// The problems of one face, each a line naming what is wrong: labels and marks of its pictures
// touching at the shown size (closer than kLabelGap and kMarkGap panel pixels), labels smaller
// than kSmallestReadableSize as shown, and a label (not a numeral) lying under a needle at one
// of its angles. `pictures` holds the notes of the face's pictures, in its order.
std::vector<std::string> face_problems(const FaceCheck &face, const std::vector<const PictureNotes *> &pictures);

}  // namespace artwork
