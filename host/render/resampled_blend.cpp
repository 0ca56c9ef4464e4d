#include "render/resampled_blend.h"

#include "render/pixel_over.h"

#include <algorithm>
#include <climits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

constexpr int64_t kOne = pixman_fixed_1, kHalf = pixman_fixed_1 / 2;

// One bilinear sample from its four pixels (top left, top right, bottom left, bottom right),
// each channel the weighted sum's whole part, the weights 7-bit fractions of a pixel each way
// (in 256ths, as pixman weighs them). Two channels at a time, 32 bits apart, in 64-bit words.
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int weight_x, int weight_y) {
    const uint64_t wx = uint64_t(weight_x) << 1, wy = uint64_t(weight_y) << 1;
    const uint64_t w_tl = (256 - wx) * (256 - wy), w_tr = wx * (256 - wy), w_bl = (256 - wx) * wy, w_br = wx * wy;
    auto blue_red = [](uint32_t p) { return uint64_t(p & 0xFFu) | (uint64_t(p & 0xFF0000u) << 16); };
    auto green_alpha = [](uint32_t p) { return uint64_t((p >> 8) & 0xFFu) | (uint64_t(p >> 24) << 32); };
    const uint64_t br_sum = blue_red(tl) * w_tl + blue_red(tr) * w_tr + blue_red(bl) * w_bl + blue_red(br) * w_br;
    const uint64_t ga_sum = green_alpha(tl) * w_tl + green_alpha(tr) * w_tr + green_alpha(bl) * w_bl + green_alpha(br) * w_br;
    return uint32_t((br_sum >> 16) & 0xFF) | uint32_t((ga_sum >> 8) & 0xFF00) | uint32_t((br_sum >> 32) & 0xFF0000) |
           uint32_t((ga_sum >> 24) & 0xFF000000u);
}

// The sample at fixed-point picture coordinates (x, y) taken from the pixel centres, x - 1/2
// and y - 1/2: its first pixel is the whole part, the weight of the next one the fraction.
// The caller has made sure all four pixels lie within the border.
inline uint32_t sample(const BorderedPicture &p, int64_t x, int64_t y) {
    const uint32_t *at = p.pixels + (y >> 16) * p.stride + (x >> 16);
    return bilinear(at[0], at[1], at[p.stride], at[p.stride + 1], int(x >> 9) & 0x7F, int(y >> 9) & 0x7F);
}

#if defined(__SSE2__)
// Four samples at a time, each starting from (x, y) + k (step_x, step_y), blended over four
// pixels of `row`. The same sums as bilinear() and over(), in 16- and 32-bit lanes: the
// vertical pass with 7-bit weights keeps each lane below 2^15 (255 x 128), the horizontal pass
// sums pairs into 32 bits, and a quarter of pixman's weights each way makes its sum four times
// smaller, so the whole part is the sum >> 14 instead of >> 16.
inline void blend_four(const BorderedPicture &p, int64_t x, int64_t y, int64_t step_x, int64_t step_y, uint32_t *row) {
    const __m128i zero = _mm_setzero_si128();
    __m128i vertical[4];
    int weight_x[4];
    for (int k = 0; k < 4; ++k, x += step_x, y += step_y) {
        const uint32_t *at = p.pixels + (y >> 16) * p.stride + (x >> 16);
        const int wy = int(y >> 9) & 0x7F;
        weight_x[k] = int(x >> 9) & 0x7F;
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(at)), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(at + p.stride)), zero);
        vertical[k] = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(128 - wy))),
                                    _mm_mullo_epi16(bottom, _mm_set1_epi16(short(wy))));
    }
    __m128i halves[2];
    for (int pair = 0; pair < 2; ++pair) {
        const __m128i &a = vertical[2 * pair], &b = vertical[2 * pair + 1];
        const __m128i left = _mm_unpacklo_epi64(a, b), right = _mm_unpackhi_epi64(a, b);
        auto weights = [](int w) { return _mm_set1_epi32(int((uint32_t(w) << 16) | uint32_t(128 - w))); };
        const __m128i first = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(left, right), weights(weight_x[2 * pair])), 14);
        const __m128i second = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(left, right), weights(weight_x[2 * pair + 1])), 14);
        halves[pair] = _mm_packs_epi32(first, second);  // two samples, a channel a lane
    }
    // Over: d (255 - alpha) rounded as (t 257) >> 16 with t = d (255 - alpha) + 128, plus s.
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row));
    const __m128i d_halves[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
    __m128i kept[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(halves[half], 0xFF), 0xFF);
        const __m128i keep = _mm_xor_si128(alpha, _mm_set1_epi16(0xFF));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d_halves[half], keep), _mm_set1_epi16(0x80));
        kept[half] = _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
    }
    const __m128i s = _mm_packus_epi16(halves[0], halves[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(row), _mm_adds_epu8(_mm_packus_epi16(kept[0], kept[1]), s));
}
#endif

// A run of steps, first to last inclusive.
struct Run {
    int64_t first, last;
};

// Narrows [first, last] (real-valued steps) to where from + i step lies in [lo, hi].
void narrow(double &first, double &last, int64_t from, int64_t step, double per_step, int64_t lo, int64_t hi) {
    if (step == 0) {
        if (from < lo || from > hi) last = first - 10;
        return;
    }
    double a = double(lo - from) * per_step, b = double(hi - from) * per_step;
    if (step < 0) std::swap(a, b);
    first = std::max(first, a);
    last = std::min(last, b);
}

}  // namespace

std::vector<uint32_t> bordered_copy(const uint32_t *pixels, int width, int height) {
    const size_t stride = size_t(width) + 2;
    std::vector<uint32_t> copy(stride * (size_t(height) + 2), 0);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + size_t(y) * size_t(width), width, copy.begin() + long((size_t(y) + 1) * stride + 1));
    return copy;
}

BorderedPicture bordered_view(const std::vector<uint32_t> &copy, int width, int height, const Box &covered) {
    return {copy.data() + width + 2 + 1, width, height, width + 2, covered};
}

Box covered_pixels(const uint32_t *pixels, int width, int height) {
    Box box{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const uint32_t *row = pixels + size_t(y) * size_t(width);
        int first = 0, last = width - 1;
        while (first < width && row[first] == 0) ++first;
        if (first == width) continue;
        while (row[last] == 0) --last;
        box = {std::min(box.x0, first), std::min(box.y0, y), std::max(box.x1, last + 1), y + 1};
    }
    return box.empty() ? Box{} : box;
}

bool blends_resampled(const pixman_transform_t &m) {
    return m.matrix[2][0] == 0 && m.matrix[2][1] == 0 && m.matrix[2][2] == pixman_fixed_1;
}

void blend_resampled(const BorderedPicture &picture, const pixman_transform_t &to_picture, int origin_x, int origin_y,
                     const TargetPixels &target, const Box &box) {
    const Box b = box.intersect({0, 0, target.width, target.height});
    const Box &covered = picture.covered;
    if (b.empty() || covered.empty()) return;
    const int64_t step_x = to_picture.matrix[0][0], step_y = to_picture.matrix[1][0];
    const double per_step_x = step_x ? 1.0 / double(step_x) : 0, per_step_y = step_y ? 1.0 / double(step_y) : 0;
    const int64_t n = b.x1 - b.x0;
    // Where the filter's first pixel must be for it to reach a pixel that is not transparent:
    // from one before the covered box to the box's last, as fixed-point coordinates. Its four
    // pixels then lie within the border; elsewhere the sample is 0 and blends to nothing.
    const int64_t reach_x0 = (covered.x0 - 1) * kOne + kHalf, reach_x1 = covered.x1 * kOne + kHalf - 1;
    const int64_t reach_y0 = (covered.y0 - 1) * kOne + kHalf, reach_y1 = covered.y1 * kOne + kHalf - 1;
    auto reaches = [&](int64_t x, int64_t y) { return x >= reach_x0 && x <= reach_x1 && y >= reach_y0 && y <= reach_y1; };
    // Each row's first pixel as pixman maps it. The map is affine and its rounding does not
    // depend on the pixel, so each row starts where the last one did plus the map's step down.
    pixman_vector_t v{{pixman_int_to_fixed(b.x0 - origin_x) + pixman_fixed_1 / 2,
                       pixman_int_to_fixed(b.y0 - origin_y) + pixman_fixed_1 / 2, pixman_fixed_1}};
    if (!pixman_transform_point_3d(&to_picture, &v)) return;  // pixman draws nothing there either
    int64_t row_x = v.vector[0], row_y = v.vector[1];
    for (int y = b.y0; y < b.y1; ++y, row_x += to_picture.matrix[0][1], row_y += to_picture.matrix[1][1]) {
        const int64_t x0 = row_x, y0 = row_y;
        if (x0 < INT32_MIN || x0 > INT32_MAX || y0 < INT32_MIN || y0 > INT32_MAX) continue;  // as pixman: nothing
        uint32_t *row = target.pixels + size_t(y) * size_t(target.width) + size_t(b.x0);
        const int64_t x_end = x0 + (n - 1) * step_x, y_end = y0 + (n - 1) * step_y;
        if (std::min(x_end, y_end) < INT32_MIN || std::max(x_end, y_end) > INT32_MAX) {
            // Pixman steps in 32 bits, and here the coordinates wrap: pixel by pixel, as it does.
            for (int64_t i = 0; i < n; ++i) {
                const int64_t x = int32_t(uint32_t(x0) + uint32_t(i) * uint32_t(step_x));
                const int64_t yy = int32_t(uint32_t(y0) + uint32_t(i) * uint32_t(step_y));
                if (!reaches(x, yy)) continue;
                row[i] = over(sample(picture, x - kHalf, yy - kHalf), row[i]);
            }
            continue;
        }
        // The run of pixels that reach the picture: found in floating point (a division per
        // row would cost more than its pixels), then made exact at its ends (the run is
        // straight, so every pixel between them reaches it too).
        double low = 0, high = double(n - 1);
        narrow(low, high, x0, step_x, per_step_x, reach_x0, reach_x1);
        narrow(low, high, y0, step_y, per_step_y, reach_y0, reach_y1);
        if (low > high + 2) continue;
        auto reaches_at = [&](int64_t i) { return reaches(x0 + i * step_x, y0 + i * step_y); };
        Run run{int64_t(std::clamp(low, 0.0, double(n - 1))), int64_t(std::clamp(high, 0.0, double(n - 1)))};
        if (reaches_at(run.first)) {
            while (run.first > 0 && reaches_at(run.first - 1)) --run.first;
        } else {
            const int64_t until = std::min(run.last + 2, n);
            while (run.first < until && !reaches_at(run.first)) ++run.first;
            if (run.first == until) continue;
        }
        run.last = std::max(run.last, run.first);
        if (reaches_at(run.last)) {
            while (run.last < n - 1 && reaches_at(run.last + 1)) ++run.last;
        } else {
            while (!reaches_at(run.last)) --run.last;  // stops at the first, which reaches
        }
        int64_t x = x0 + run.first * step_x - kHalf, yy = y0 + run.first * step_y - kHalf;
        int64_t i = run.first;
#if defined(__SSE2__)
        for (; i + 3 <= run.last; i += 4, x += 4 * step_x, yy += 4 * step_y) blend_four(picture, x, yy, step_x, step_y, row + i);
#endif
        for (; i <= run.last; ++i, x += step_x, yy += step_y) row[i] = over(sample(picture, x, yy), row[i]);
    }
}

}  // namespace host
