// Wen.Gyro_drift_set: one push knob for the fast agreement of the gyro compass. A click plays a
// short click and asks the host to agree the compass (key event 0x101FE); nothing else moves.

#include "framework/element_records.h"
#include "framework/host_numbers.h"
#include "framework/standard_routines.h"
#include "gyro_drift/gyro_drift_tables.h"
#include "sound_library/host_window.h"
#include "sound_library/sound_library.h"

namespace {

using namespace gyro_drift;

char sound_names[][kSoundSlotNameSize] = {"CLICK"};
PLATFORM_SOUND_BUFFER sound_buffers[1];
constexpr uint32_t kClickSound = 0;

}  // namespace

const SoundSlotTable snd_slots = {"Wen.Gyro_drift_set.gau", sound_names, sound_buffers, 1};

namespace {

using namespace gauge;

extern GAUGEHDR knob_header;

// The sound goes out first; the host hears the click whether or not it could be played.
int32_t knob_pushed(PIXPOINT *, uint32_t) {
    snd_play_slot(kClickSound);
    gauge::panels()->trigger_key_event(key::kCompassAgreement, 0);
    return 0;
}

// A single click: the knob area does not repeat while the button is held.
MOUSERECT knob_mouse[] = {
    mouse_parent(),
    mouse_group(kKnobAt.x, kKnobAt.y, kKnobGroupSide, kKnobGroupSide),
    mouse_area(0, 0, kKnobSide, kKnobSide, CURSOR_HAND, kClick, knob_pushed),
    mouse_end_parent(),
    mouse_end_parent(),
    mouse_end(),
};

ELEMENT_STATIC_IMAGE_RECORD background =
    static_image(&knob_header, kBackgroundBitmap, {0, 0}, DRAW_TRANSPARENT | DRAW_INSTRUMENT);
ElementChain knob_chain{background};

void query() { gauge::query_610(&knob_header); }
void install(uint32_t argument) { gauge::install_610(&knob_header, knob_mouse, argument); }

void initialize() {
    // Without a host window the empty handle goes to the sound library as it is.
    snd_start(find_host_main_window());
    gauge::initialize_610(&knob_header);
}

void update() { gauge::update_610(&knob_header); }
void generate(uint32_t argument) { gauge::generate_610(&knob_header, argument); }
void draw() { gauge::draw_610(&knob_header); }

void kill() {
    gauge::panels()->mouse_list_unregister(knob_mouse, &knob_header);
    snd_shutdown();
    gauge::panels()->element_list_kill(gauge::first_element(&knob_header));
}

GAUGEHDR knob_header = gauge::header_with(GAUGE_HEADER_VERSION_610, "Wen.Gyro_drift_set", knob_chain.list(), 30,
                                          {query, install, initialize, update, generate, draw, kill});

}  // namespace

DEFINE_GAUGE_MODULE(&knob_header)
