// artwork_checks.h - what makes a picture hard to read, found from what its drawing noted.
#pragma once

#include "ink_shapes.h"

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

}  // namespace artwork
