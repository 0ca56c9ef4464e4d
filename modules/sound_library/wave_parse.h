// wave_parse.h - finds the format record and the samples of a RIFF/WAVE block in place.
#pragma once

#include "platform/sound.h"

#include <cstdint>

// Walks the chunks of a RIFF/WAVE block of `block_size` bytes and reports where its "fmt "
// record and its "data" samples lie. Each output is optional (pass nullptr for what is not
// wanted) and is cleared first; the addresses point into the block. Gives 1 when everything
// asked for was found, 0 otherwise.
//
// Chunks are read from byte 12 while they start before byte 8 + the RIFF length, and never
// beyond the block itself: a chunk that does not fit in the block ends the walk, whatever the
// RIFF length claims. A "fmt " chunk under 14 bytes makes the wave unusable; chunks other than
// "fmt " and "data" (such as "fact") are stepped over, odd lengths with their pad byte.
int snd_parse_wave(const void *block, uint32_t block_size, const PLATFORM_WAVE_FORMAT **format,
                   const uint8_t **data, uint32_t *size);
