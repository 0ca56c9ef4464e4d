// Artwork of Test.SoundProbe: a plain face and "PING", one second of a 441 Hz sine at half
// scale, 16-bit mono PCM at 22050 Hz (50 samples a period, so it loops without a click).
#include "artwork/resource_pack_writer.h"
#include "artwork/wav.h"

#include <cmath>

namespace artwork {

namespace {

std::vector<uint8_t> ping() {
    const uint32_t rate = 22050, frames = rate;
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = int16_t(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 441.0 * i / rate)));
    return encode_wav_pcm16(samples, {.sample_rate = rate});
}

}  // namespace

void describe_module_artwork(ResourcePack &pack) {
    Canvas face(40, 40);
    cairo_set_source_rgb(face.cr(), 0.3, 0.3, 0.3);
    cairo_paint(face.cr());
    pack.add_bitmap(1, face);
    pack.add_named("WAV", "PING", ping());
}

}  // namespace artwork
