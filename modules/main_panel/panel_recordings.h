// panel_recordings.h - the main panel's three wave resources, synthesised for its artwork: 8-bit PCM
// with an 18-byte format record, at the formats and data sizes the module expects.
#pragma once

#include <cstdint>
#include <vector>

namespace main_panel::recordings {

struct WaveSpec {
    uint32_t resource;
    uint16_t channels;
    uint32_t rate;
    uint32_t data_bytes;
};

inline constexpr WaveSpec kClick{10677, 1, 22050, 1322};
inline constexpr WaveSpec kStarterWhine{10661, 1, 22050, 62649};
inline constexpr WaveSpec kMarkerTone{10672, 2, 11025, 12900};

std::vector<uint8_t> click_wave();
// The flywheel at full speed; played slower (down to a few hundred hertz) as it spins up, so
// every partial is a whole number of cycles and the loop has no seam.
std::vector<uint8_t> starter_whine_wave();
// A keyed 1300 Hz tone, dot and dash, looped while the lamp is lit.
std::vector<uint8_t> marker_tone_wave();

}  // namespace main_panel::recordings
