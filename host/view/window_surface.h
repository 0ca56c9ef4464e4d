// window_surface.h - a screen window's own pixels: SDL's window surface, written and shown a box
// at a time.
//
// The viewer shows each panel window through the window's surface rather than a renderer: a
// frame's changed boxes are copied into it and only those boxes are sent to the display (on X11
// as shared-memory images), so that a second hand's sliver costs the sliver and a frame in which
// nothing changed costs nothing at all. A renderer would draw and present the whole window every
// time, which on a display without a graphics card (Mesa's software rasteriser) costs milliseconds.
#pragma once

#include "render/element_drawing.h"
#include "view/viewer_widgets.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace host {

// Makes SDL give windows their own surfaces in memory, not surfaces it emulates through a
// renderer (which would again draw the whole window on each update). A value the user set in
// SDL_FRAMEBUFFER_ACCELERATION stands.
void prefer_window_surfaces();

// Copies box `part` of a width x height picture of ARGB words to the same place in `surface`,
// clipped to both.
void put_pixels(SDL_Surface *surface, const uint32_t *pixels, int width, int height, const Box &part);

// Copies `label` into `surface` with its top left at (x, y), scaled to w x h (nearest pixel),
// clipped to the surface.
void put_label(SDL_Surface *surface, const Label &label, int x, int y, int w, int h);

void fill_black(SDL_Surface *surface, const Box &box);

// The width x height pixels at the surface's top left as ARGB words (opaque); empty when the
// surface is smaller or cannot be read.
std::vector<uint32_t> surface_pixels(SDL_Surface *surface, int width, int height);

}  // namespace host
