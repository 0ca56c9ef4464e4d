#include "artwork/palette.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace artwork {
namespace {

constexpr int kFreeEntries = 255;  // entries 1..255; 0 is black
constexpr int kRefinementPasses = 4;

// Channel weights of the colour distance: the eye tells greens apart best, blues worst.
constexpr double kWeight[3] = {3.0, 4.0, 2.0};

struct Colour3 {
    double c[3];
};

struct Sample {
    Colour3 colour;
    double count;
};

Colour3 channels(uint32_t rgb) {
    return {{double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF)}};
}

double distance(const Colour3 &a, const Colour3 &b) {
    double d = 0;
    for (int k = 0; k < 3; ++k) d += kWeight[k] * (a.c[k] - b.c[k]) * (a.c[k] - b.c[k]);
    return d;
}

// A palette entry from a mean colour: rounded, and never the transparent black.
uint32_t entry(const Colour3 &mean) {
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) out = out << 8 | uint32_t(std::clamp(std::lround(mean.c[k]), 0L, 255L));
    return out == 0 ? 0x010101u : out;
}

struct Box {
    size_t begin, end;
    double error;  // weighted squared deviation of its samples from their mean
    int axis;      // the channel of largest weighted spread
};

Box make_box(const std::vector<Sample> &samples, size_t begin, size_t end) {
    double n = 0, sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (size_t i = begin; i < end; ++i) {
        n += samples[i].count;
        for (int k = 0; k < 3; ++k) {
            sum[k] += samples[i].count * samples[i].colour.c[k];
            sq[k] += samples[i].count * samples[i].colour.c[k] * samples[i].colour.c[k];
        }
    }
    Box box{begin, end, 0, 0};
    double widest = -1;
    for (int k = 0; k < 3; ++k) {
        double spread = kWeight[k] * (sq[k] - sum[k] * sum[k] / n);
        box.error += spread;
        if (spread > widest) widest = spread, box.axis = k;
    }
    if (end - begin < 2) box.error = 0;  // one colour cannot be split
    return box;
}

std::vector<Colour3> median_cut(std::vector<Sample> &samples) {
    std::vector<Box> boxes{make_box(samples, 0, samples.size())};
    while (int(boxes.size()) < kFreeEntries) {
        auto worst = std::max_element(boxes.begin(), boxes.end(),
                                      [](const Box &a, const Box &b) { return a.error < b.error; });
        if (worst->error <= 0) break;
        Box box = *worst;
        int axis = box.axis;
        std::sort(samples.begin() + long(box.begin), samples.begin() + long(box.end),
                  [axis](const Sample &a, const Sample &b) { return a.colour.c[axis] < b.colour.c[axis]; });
        double total = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += samples[i].count;
        // Split at the weighted median, keeping at least one sample on each side.
        double seen = 0;
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            seen += samples[i].count;
            cut = i + 1;
            if (seen * 2 >= total) break;
        }
        *worst = make_box(samples, box.begin, cut);
        boxes.push_back(make_box(samples, cut, box.end));
    }
    std::vector<Colour3> means;
    for (const Box &box : boxes) {
        double n = 0;
        Colour3 sum{{0, 0, 0}};
        for (size_t i = box.begin; i < box.end; ++i) {
            n += samples[i].count;
            for (int k = 0; k < 3; ++k) sum.c[k] += samples[i].count * samples[i].colour.c[k];
        }
        for (int k = 0; k < 3; ++k) sum.c[k] /= n;
        means.push_back(sum);
    }
    return means;
}

size_t nearest(const std::vector<Colour3> &palette, const Colour3 &c) {
    size_t best = 0;
    double best_distance = distance(palette[0], c);
    for (size_t i = 1; i < palette.size() && best_distance > 0; ++i) {
        double d = distance(palette[i], c);
        if (d < best_distance) best_distance = d, best = i;
    }
    return best;
}

// Lloyd passes: each colour goes to its nearest entry, each entry moves to the mean of its colours.
void refine(std::vector<Colour3> &palette, const std::vector<Sample> &samples) {
    std::vector<Colour3> sum(palette.size());
    std::vector<double> n(palette.size());
    for (int pass = 0; pass < kRefinementPasses; ++pass) {
        std::fill(sum.begin(), sum.end(), Colour3{{0, 0, 0}});
        std::fill(n.begin(), n.end(), 0.0);
        for (const Sample &s : samples) {
            size_t i = nearest(palette, s.colour);
            n[i] += s.count;
            for (int k = 0; k < 3; ++k) sum[i].c[k] += s.count * s.colour.c[k];
        }
        for (size_t i = 0; i < palette.size(); ++i)
            if (n[i] > 0)
                for (int k = 0; k < 3; ++k) palette[i].c[k] = sum[i].c[k] / n[i];
    }
}

}  // namespace

IndexedImage quantize(const std::vector<uint32_t> &rgb) {
    std::unordered_map<uint32_t, uint32_t> counts;
    for (uint32_t c : rgb)
        if ((c & 0xFFFFFF) != 0) ++counts[c & 0xFFFFFF];

    IndexedImage image;
    image.palette.fill(0x010101u);  // unused entries too: only index 0 is black
    image.palette[0] = 0;
    std::unordered_map<uint32_t, uint8_t> index_of;
    index_of[0] = 0;
    if (counts.size() <= size_t(kFreeEntries)) {
        std::vector<uint32_t> colours;
        for (auto [colour, n] : counts) colours.push_back(colour);
        std::sort(colours.begin(), colours.end());  // the same picture gives the same file
        for (size_t i = 0; i < colours.size(); ++i) {
            image.palette[i + 1] = colours[i];
            index_of[colours[i]] = uint8_t(i + 1);
        }
    } else {
        std::vector<Sample> samples;
        samples.reserve(counts.size());
        for (auto [colour, n] : counts) samples.push_back({channels(colour), double(n)});
        std::sort(samples.begin(), samples.end(), [](const Sample &a, const Sample &b) {
            return entry(a.colour) < entry(b.colour);
        });
        std::vector<Colour3> palette = median_cut(samples);
        refine(palette, samples);
        for (size_t i = 0; i < palette.size(); ++i) {
            image.palette[i + 1] = entry(palette[i]);
            palette[i] = channels(image.palette[i + 1]);  // match against the entries as stored
        }
        for (auto [colour, n] : counts) index_of[colour] = uint8_t(1 + nearest(palette, channels(colour)));
    }
    image.indices.reserve(rgb.size());
    for (uint32_t c : rgb) image.indices.push_back(index_of.at(c & 0xFFFFFF));
    return image;
}

std::vector<uint32_t> expand(const IndexedImage &image) {
    std::vector<uint32_t> out;
    out.reserve(image.indices.size());
    for (uint8_t i : image.indices) out.push_back(image.palette[i]);
    return out;
}

}  // namespace artwork
