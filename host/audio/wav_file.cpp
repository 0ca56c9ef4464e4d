#include "audio/wav_file.h"

#include "core/host_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace host {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);

void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}

void put_id(std::vector<uint8_t> &out, const char *id) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

}  // namespace

WavFileSink::WavFileSink(const std::string &path) : path_(path) {
    // Written under a temporary name and renamed into place when finished: a reader never sees
    // half a recording.
    output_ = std::make_unique<ReplacingFile>(path, "the audio file");
    file_ = output_->stream();
    if (!write_header()) {
        output_.reset();
        file_ = nullptr;
        throw HostError(path + ": cannot write the audio file");
    }
}

WavFileSink::~WavFileSink() {
    try {
        finish();
    } catch (const HostError &) {
        // Already reported by an explicit finish(), or the run is ending on another error.
    }
}

// The header with the lengths written so far; rewritten when the file is finished.
bool WavFileSink::write_header() {
    uint32_t data = uint32_t(std::min(data_bytes_, kMaxDataBytes));
    std::vector<uint8_t> h;
    put_id(h, "RIFF");
    put32(h, kHeaderBytes - 8 + data);
    put_id(h, "WAVE");
    put_id(h, "fmt ");
    put32(h, 16);
    put16(h, 1);  // PCM
    put16(h, 2);
    put32(h, Mixer::kOutputRate);
    put32(h, Mixer::kOutputRate * 4);
    put16(h, 4);
    put16(h, 16);
    put_id(h, "data");
    put32(h, data);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), file_) == h.size();
}

void WavFileSink::write(const int16_t *frames, size_t count) {
    if (!file_ || failed_) return;
    if (data_bytes_ + 4 * count > kMaxDataBytes) {
        failed_ = true;  // a wave file cannot hold more; finish() says so
        return;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(4 * count);
    for (size_t i = 0; i < 2 * count; ++i) put16(bytes, uint16_t(frames[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    data_bytes_ += bytes.size();
}

void WavFileSink::finish() {
    if (!file_) return;
    bool ok = !failed_ && write_header();
    std::string why;
    ok = ok && output_->commit(why);
    output_.reset();  // removes what an unfinished write left
    file_ = nullptr;
    if (!ok)
        throw HostError(path_ + (failed_ && data_bytes_ + 4 * Mixer::kFramesPerHostFrame > kMaxDataBytes
                                     ? ": the run's sound is longer than a wave file can hold"
                                     : ": cannot write the audio file"));
}

}  // namespace host
