// recordings.h - the short recordings the sound library plays, synthesised for the artwork
// generators of the modules that carry them.
#pragma once

#include <cstdint>
#include <vector>

namespace recordings {

// A toggle switch's lever snapping over and hitting its stop: 16-bit mono PCM at 22050 Hz,
// 5752 bytes of samples.
inline constexpr uint32_t kToggleSwitchRate = 22050;
inline constexpr uint32_t kToggleSwitchBytes = 5752;
std::vector<uint8_t> toggle_switch_wave();

// A push button pressed home: 16-bit mono PCM at 11025 Hz, 1534 bytes of samples, with a "fact"
// chunk before them.
inline constexpr uint32_t kPushButtonRate = 11025;
inline constexpr uint32_t kPushButtonBytes = 1534;
std::vector<uint8_t> push_button_wave();

}  // namespace recordings
