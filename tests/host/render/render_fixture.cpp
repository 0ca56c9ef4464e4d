// Render_Fixture: test-only gauges that exercise the renderer (see render_fixture_tables.h).
#include "framework/standard_routines.h"
#include "render_fixture_tables.h"

namespace {

using namespace render_fixture;

// A tooltip the host has a text for, and nothing to click.
MOUSERECT layers_areas[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, kLayersHelp, 0, 0, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

// A tooltip the host has no text for, and an area that sends a key event, again while held.
MOUSERECT motion_areas[] = {
    {MOUSE_RECT_PARENT, 0, 0, 0, 0, CURSOR_NONE, kMotionHelp, 0, 0, nullptr, 0},
    {MOUSE_RECT_CHILD, kRepeatArea.x, kRepeatArea.y, kRepeatAreaSize.x, kRepeatAreaSize.y, CURSOR_HAND, 0,
     MOUSE_LEFTSINGLE | MOUSE_REPEAT, kRepeatEvent, nullptr, 0},
    {MOUSE_RECT_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    {MOUSE_RECT_EOL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
};

// ---- Render_Layers

extern GAUGEHDR layers_header;

ELEMENT_STATIC_IMAGE_RECORD self_lit = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kSelfLitWhite, .position = kSelfLitPosition,
               .gauge = &layers_header, .draw_flags = 0x7},
};
ELEMENT_HEADER *self_lit_list[] = {&self_lit.header, nullptr};

const FAILURE_RECORD hide_black[] = {{kHideBlackFailure, 3, 0}, {0, 0, 0}};

ELEMENT_STATIC_IMAGE_RECORD opaque_black = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kOpaqueBlack, .position = {0, 30},
               .gauge = &layers_header, .next_element = self_lit_list, .failure = hide_black, .draw_flags = 0x2},
};
ELEMENT_HEADER *opaque_black_list[] = {&opaque_black.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD hidden_green = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kHiddenGreen, .position = {30, 30},
               .gauge = &layers_header, .next_element = opaque_black_list, .draw_flags = 0x40000003},
};
ELEMENT_HEADER *hidden_green_list[] = {&hidden_green.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD half_black = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kHalfBlack, .position = {10, 10},
               .gauge = &layers_header, .next_element = hidden_green_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *half_black_list[] = {&half_black.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD layers_background = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kLayersBackground, .gauge = &layers_header,
               .next_element = half_black_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *layers_elements[] = {&layers_background.header, nullptr};

GAUGEHDR layers_header = gauge::header_610<&layers_header, layers_areas>("Render_Layers", layers_elements, 40);

// ---- Render_Motion

extern GAUGEHDR motion_header;

ELEMENT_SLIDER_RECORD slider = {
    .header = {.kind = ELEMENT_SLIDER, .resource_id = kSlider, .position = kSliderPosition,
               .gauge = &motion_header, .draw_flags = 0x3},
    .source_x = {kTokenSlider},
    .scale_x = 1,
};
ELEMENT_HEADER *slider_list[] = {&slider.header, nullptr};

ELEMENT_MOVING_IMAGE_RECORD strip = {
    .header = {.kind = ELEMENT_MOVING_IMAGE, .resource_id = kStrip, .position = kStripPosition,
               .gauge = &motion_header, .next_element = slider_list, .draw_flags = 0x3},
    .min_x = 0,
    .max_x = 0,
    .source_y = {kTokenStrip},
    .min_y = 0,
    .max_y = kStripMaxY,
};
ELEMENT_HEADER *strip_list[] = {&strip.header, nullptr};

ELEMENT_SPRITE_RECORD sprite = {
    .header = {.kind = ELEMENT_SPRITE, .resource_id = kSprite, .position = kSpritePosition,
               .image_offset = kSpriteCentre, .gauge = &motion_header, .next_element = strip_list,
               .draw_flags = 0x83},
    .source_x = {kTokenX},
    .scale_x = kSpriteScaleX,
    .source_y = {kTokenY},
    .scale_y = kSpriteScaleY,
    .source_rotation = {kTokenRotation},
    .scale_rotation = 1,
    .texture_scale_x = kTextureScale,
    .texture_scale_y = kTextureScale,
};
ELEMENT_HEADER *sprite_list[] = {&sprite.header, nullptr};

ELEMENT_STATIC_IMAGE_RECORD motion_background = {
    .header = {.kind = ELEMENT_STATIC_IMAGE, .resource_id = kMotionBackground, .gauge = &motion_header,
               .next_element = sprite_list, .draw_flags = 0x3},
};
ELEMENT_HEADER *motion_elements[] = {&motion_background.header, nullptr};

GAUGEHDR motion_header = gauge::header_610<&motion_header, motion_areas>("Render_Motion", motion_elements, 100);

}  // namespace

DEFINE_GAUGE_MODULE(&layers_header, &motion_header)
