// wav_file.h - writes the mixer's output to a 16-bit stereo PCM wave file (--audio-out FILE).
#pragma once

#include "audio/mixer.h"
#include "core/replacing_file.h"

#include <cstdio>
#include <memory>
#include <string>

namespace host {

class WavFileSink : public AudioSink {
public:
    // Starts the file under a temporary name, put in place by finish(); throws HostError
    // naming it when it cannot.
    explicit WavFileSink(const std::string &path);
    ~WavFileSink() override;
    WavFileSink(const WavFileSink &) = delete;
    WavFileSink &operator=(const WavFileSink &) = delete;

    void write(const int16_t *frames, size_t count) override;
    // Completes the header's lengths and closes the file; throws HostError when the file could
    // not be written in full. The destructor finishes a file not finished yet, silently.
    void finish();

private:
    bool write_header();

    std::string path_;
    std::unique_ptr<ReplacingFile> output_;
    std::FILE *file_ = nullptr;  // output_'s stream while writing
    uint64_t data_bytes_ = 0;
    bool failed_ = false;
};

}  // namespace host
