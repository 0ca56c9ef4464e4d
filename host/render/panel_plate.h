// panel_plate.h - the painted instrument-panel plate, a tile drawn by the artwork generator at
// build time, laid under windows that have no background of their own.
#pragma once

#include "core/bitmap.h"

#include <memory>

namespace host {

// The plate tile, decoded once.
std::shared_ptr<const Bitmap> panel_plate();

}  // namespace host
