#include "serve/served_sound.h"

namespace host {
namespace {

void put_word(std::string &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string ServedSound::message(const int16_t *stereo, size_t count) {
    const size_t samples = count / 2;  // two stereo frames make one mono sample at half the rate
    std::string out;
    out.reserve(12 + 2 * samples);
    put_word(out, kSoundMarker);
    put_word(out, kRate);
    put_word(out, uint32_t(samples));
    for (size_t i = 0; i < samples; ++i) {
        const int16_t *f = stereo + 4 * i;
        const int sum = (int(f[0]) + f[1] + f[2] + f[3]) / 4;
        out += char(sum & 0xFF);
        out += char((sum >> 8) & 0xFF);
    }
    return out;
}

void ServedSound::write(const int16_t *frames, size_t count) {
    if (!hub_.anyone_listens()) return;
    bool silent = true;
    for (size_t i = 0; i < 2 * count && silent; ++i) silent = frames[i] == 0;
    if (!silent) hub_.publish_sound(message(frames, count));
}

}  // namespace host
