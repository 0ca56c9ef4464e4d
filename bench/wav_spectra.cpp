// wav-spectra BEFORE.wav AFTER.wav [DB]: whether two recordings of the same run sound alike.
//
// Reads two 16-bit PCM WAV files at the same rate and compares, third-octave band by band from
// 25 Hz to 16 kHz, their average power spectra (Welch: 4096-sample Hann windows, half
// overlapping, both channels), over the whole file and over each tenth of it (a flight's phases:
// engine start, take-off, cruise). Prints each band's level in both and the difference, and ends
// with exit status 1 when a band differs by more than DB decibels (default 3). Bands quieter than
// 70 dB below the loudest band of their stretch in both files are not judged: there a difference
// is of noise floors nobody hears.
//
// Made for changes that must not change the sound (a cheaper synthesis of the same engine): the
// samples differ, the spectra may not.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Wav {
    uint32_t rate = 0;
    int channels = 0;
    std::vector<float> mono;  // the channels' mean, -1 .. 1
};

uint32_t le(const std::vector<uint8_t> &b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

Wav read_wav(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be opened");
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        throw std::runtime_error(path + ": not a RIFF WAVE file");
    Wav w;
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        const size_t size = le(b, at + 4, 4), body = at + 8;
        if (size > b.size() - body) throw std::runtime_error(path + ": chunk '" + id + "' runs past the end of the file");
        if (id == "fmt " && size >= 16) {
            if (le(b, body, 2) != 1) throw std::runtime_error(path + ": not PCM");
            w.channels = int(le(b, body + 2, 2));
            w.rate = le(b, body + 4, 4);
            bits = int(le(b, body + 14, 2));
        } else if (id == "data") {
            if (bits != 16 || w.channels < 1) throw std::runtime_error(path + ": the data comes before a 16-bit format");
            const size_t frames = size / (2 * size_t(w.channels));
            w.mono.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < w.channels; ++c)
                    sum += float(int16_t(uint16_t(le(b, body + 2 * (f * size_t(w.channels) + size_t(c)), 2))));
                w.mono[f] = sum / float(w.channels) / 32768.0f;
            }
            return w;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error(path + ": no 16-bit PCM data");
}

void fft(std::vector<std::complex<double>> &x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

constexpr size_t kWindow = 4096;

// Mean power of each third-octave band over samples [from, to).
std::vector<double> band_powers(const Wav &w, size_t from, size_t to, const std::vector<double> &centres) {
    std::vector<double> power(kWindow / 2 + 1, 0.0);
    std::vector<std::complex<double>> x(kWindow);
    size_t windows = 0;
    for (size_t at = from; at + kWindow <= to; at += kWindow / 2, ++windows) {
        for (size_t i = 0; i < kWindow; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(kWindow));
            x[i] = hann * w.mono[at + i];
        }
        fft(x);
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(x[k]);
    }
    std::vector<double> bands(centres.size(), 0.0);
    for (size_t band = 0; band < centres.size(); ++band) {
        const double lo = centres[band] / std::cbrt(std::sqrt(2.0)), hi = centres[band] * std::cbrt(std::sqrt(2.0));
        for (size_t k = 1; k < power.size(); ++k) {
            const double hz = double(k) * w.rate / double(kWindow);
            if (hz >= lo && hz < hi) bands[band] += power[k] / double(std::max<size_t>(windows, 1));
        }
    }
    return bands;
}

double db(double power) { return 10 * std::log10(std::max(power, 1e-20)); }

// Compares one stretch; prints it and returns the largest judged difference in dB.
double compare(const Wav &a, const Wav &b, size_t from, size_t to, const std::vector<double> &centres, bool print) {
    const std::vector<double> pa = band_powers(a, from, to, centres), pb = band_powers(b, from, to, centres);
    const double loudest = std::max(*std::max_element(pa.begin(), pa.end()), *std::max_element(pb.begin(), pb.end()));
    double worst = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const bool judged = std::max(db(pa[i]), db(pb[i])) > db(loudest) - 70;
        const double diff = db(pb[i]) - db(pa[i]);
        if (judged) worst = std::max(worst, std::fabs(diff));
        if (print)
            std::printf("  %7.0f Hz  %7.1f dB  %7.1f dB  %+6.2f%s\n", centres[i], db(pa[i]), db(pb[i]), diff, judged ? "" : "  (floor)");
    }
    return worst;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: wav-spectra BEFORE.wav AFTER.wav [DB]\n");
        return 2;
    }
    try {
        const Wav a = read_wav(argv[1]), b = read_wav(argv[2]);
        const double limit = argc == 4 ? std::atof(argv[3]) : 3.0;
        if (a.rate != b.rate) throw std::runtime_error("the files' rates differ");
        const size_t length = std::min(a.mono.size(), b.mono.size());
        if (length < 10 * kWindow) throw std::runtime_error("too short to compare (fewer than 40960 samples)");
        std::vector<double> centres;
        for (double c = 25; c < 17000 && c < a.rate / 2.0; c *= std::cbrt(2.0)) centres.push_back(c);
        std::printf("whole recording (%.1f s): band, before, after, difference\n", double(length) / a.rate);
        double worst = compare(a, b, 0, length, centres, true);
        std::printf("each tenth: the largest difference of a judged band\n");
        for (int part = 0; part < 10; ++part) {
            const double d = compare(a, b, length * size_t(part) / 10, length * size_t(part + 1) / 10, centres, false);
            std::printf("  %5.1f s .. %5.1f s  %5.2f dB\n", double(length) * part / 10 / a.rate,
                        double(length) * (part + 1) / 10 / a.rate, d);
            worst = std::max(worst, d);
        }
        std::printf("largest difference %.2f dB (limit %.2f dB): %s\n", worst, limit, worst <= limit ? "alike" : "DIFFERENT");
        return worst <= limit ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "wav-spectra: %s\n", e.what());
        return 2;
    }
}
