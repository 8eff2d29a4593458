/*
 * Implements the colour helpers, the non-inline parts of TsgImage and TsgNoise, a whole-picture
 * blur and strip assembly. TsgImage keeps premultiplied RGBA floats in one contiguous vector.
 * Draw, Fade and BoxBlur depend on that layout, and BoxBlur addresses the vector through a single
 * base pointer and strides. The noise is a pure function of seed and coordinates, so the same call
 * always yields the same texture.
 */
#include "tools/skingen/sgRaster.h"

namespace vk::skingen {

TColor MixRgb(TColor a, TColor b, float w) {
    auto ch = [&](int shift) {
        // w is the share of a. With 255 in a, 100 in b and w 0.25, the result is 63.75 + 75 =
        // 138.75, rounded to 139.
        const float v = float((a >> shift) & 0xFF) * w + float((b >> shift) & 0xFF) * (1 - w);
        return TColor(std::clamp(int(std::lround(v)), 0, 255)) << shift;
    };
    // Only the three low bytes are rebuilt, so any top byte of either input is dropped.
    return ch(0) | ch(8) | ch(16);
}

namespace {

float Luminance(TColor c) {
    auto lin = [](TColor v) {
        const float s = float(v & 0xFF) / 255.f;
        // Each channel is linearised from its gamma-encoded value before weighting; green carries
        // the most weight and blue the least.
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c) + 0.7152f * lin(c >> 8) + 0.0722f * lin(c >> 16);
}

} // namespace

float ContrastRatio(TColor a, TColor b) {
    const float x = Luminance(a), y = Luminance(b);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1; the order
    // of a and b does not matter.
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

TColor ReadableOn(TColor back, std::initializer_list<TColor> candidates) {
    TColor best = 0;
    float bestRatio = -1;
    for (TColor c : candidates) {
        const float r = ContrastRatio(c, back);
        // The strict comparison keeps the earliest of equally good candidates, and an empty list
        // returns 0.
        if (r > bestRatio) {
            best = c;
            bestRatio = r;
        }
    }
    return best;
}

void TsgImage::Draw(const TsgImage& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy) {
        const int dy = y + sy;
        // Source rows and columns outside the destination are skipped, so the source may hang off
        // any edge.
        if (dy < 0 || dy >= h_) continue;
        const float* s = src.Row(sy);
        float* d = Row(dy);
        for (int sx = 0; sx < src.Width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= w_) continue;
            const float* p = s + sx * 4;
            float* q = d + dx * 4;
            const float k = 1 - p[3];
            // Premultiplied source-over on all four channels: the destination is scaled by what
            // the source leaves uncovered.
            for (int c = 0; c < 4; ++c) q[c] = p[c] + q[c] * k;
        }
    }
}

void TsgImage::Fade(float factor) {
    // Scaling all four channels together keeps the premultiplied colours consistent with the new
    // alpha.
    for (float& v : px_) v *= factor;
}

namespace {

// One horizontal box pass over every channel; `stride` walks rows or columns.
void BoxPass(float* base, int count, int lines, std::ptrdiff_t step, std::ptrdiff_t lineStep, int radius) {
    // The line is copied first because results are written back into it while the running sum
    // still needs the original values.
    std::vector<float> copy(std::size_t(count) * 4);
    // Dividing by the full window width even at the ends makes edges fade toward transparent.
    const float norm = 1.f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float* line = base + l * lineStep;
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) copy[std::size_t(i) * 4 + c] = line[i * step + c];
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            // Pixels beyond the edge count as transparent.
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < count) sum += copy[std::size_t(i) * 4 + c];
            // The sum starts as the window around index 0. After index i is written, the loop
            // drops i - radius and adds i + radius + 1, so each output costs two updates; with
            // radius 1, output 0 is (c0 + c1) / 3.
            for (int i = 0; i < count; ++i) {
                line[i * step + c] = sum * norm;
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= copy[std::size_t(out) * 4 + c];
                if (in < count) sum += copy[std::size_t(in) * 4 + c];
            }
        }
    }
}

} // namespace

void BoxBlur(TsgImage& img, int radius) {
    if (radius <= 0 || img.Width() == 0 || img.Height() == 0) return;
    // base addresses the whole buffer as one block, which the column pass walks with a row-sized
    // step.
    float* base = img.Row(0);
    const std::ptrdiff_t rowStep = std::ptrdiff_t(img.Width()) * 4;
    for (int pass = 0; pass < 3; ++pass) {
        // The first call runs along each row (one-pixel step, one line per row) and the second
        // along each column (one-row step, one line per column). Three such pairs give a blur
        // close to Gaussian.
        BoxPass(base, img.Width(), img.Height(), 4, rowStep, radius);
        BoxPass(base, img.Height(), img.Width(), rowStep, 4, radius);
    }
}

// Periods below 1 become 1, so the modulo in Lattice never divides by zero.
TsgNoise::TsgNoise(std::uint32_t seed, int periodX, int periodY)
    : seed_(seed), periodX_(std::max(periodX, 1)), periodY_(std::max(periodY, 1)) {}

float TsgNoise::Lattice(int x, int y, int px, int py) const {
    // The double modulo also wraps negative coordinates: x = -1 with period 4 gives 3.
    x = ((x % px) + px) % px;
    y = ((y % py) + py) % py;
    std::uint32_t h = seed_ ^ (std::uint32_t(x) * 0x9E3779B1u) ^ (std::uint32_t(y) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits divided by their maximum give a value from 0 to 1 inclusive.
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

float TsgNoise::At(float x, float y, float cell) const {
    // The period in cells: 64 pixels at cell 16 gives 4, so lattice x 4 repeats x 0 and the noise
    // repeats every 64 pixels.
    const int px = std::max(1, int(std::lround(periodX_ / cell)));
    const int py = std::max(1, int(std::lround(periodY_ / cell)));
    const float gx = x / cell, gy = y / cell;
    const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
    float fx = gx - float(ix), fy = gy - float(iy);
    // Smoothstep easing, 3t² - 2t³, keeps 0.5 at 0.5 and flattens values near 0 and 1, so
    // neighbouring cells join without creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = Lattice(ix, iy, px, py), b = Lattice(ix + 1, iy, px, py);
    const float c = Lattice(ix, iy + 1, px, py), d = Lattice(ix + 1, iy + 1, px, py);
    // Bilinear blend of the four corners: first along x on both rows, then between the rows by fy.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TsgNoise::Fractal(float x, float y, float cell, int octaves) const {
    float sum = 0, weight = 1, total = 0;
    // Each octave halves both weight and cell, and the loop stops once the cell drops below one
    // pixel. Cell 8 with 5 octaves runs cells 8, 4, 2 and 1 only, for a total weight of 1.875.
    for (int o = 0; o < octaves && cell >= 1.f; ++o) {
        sum += At(x, y, cell) * weight;
        total += weight;
        weight *= 0.5f;
        cell *= 0.5f;
    }
    // Dividing by the summed weight keeps the result in 0..1; a starting cell below 1 gives 0.
    return total > 0 ? sum / total : 0.f;
}

TsgImage HStrip(const std::vector<TsgImage>& frames) {
    int w = 0, h = 0;
    for (const auto& f : frames) {
        w += f.Width();
        h = std::max(h, f.Height());
    }
    // The width is the sum of the frame widths and the height is that of the tallest frame;
    // shorter frames leave transparent pixels below them.
    TsgImage out(w, h);
    int x = 0;
    for (const auto& f : frames) {
        out.Draw(f, x, 0);
        x += f.Width();
    }
    return out;
}

TsgImage VStack(const std::vector<TsgImage>& parts) {
    int w = 0, h = 0;
    for (const auto& p : parts) {
        w = std::max(w, p.Width());
        h += p.Height();
    }
    // Narrower parts leave transparent pixels on their right.
    TsgImage out(w, h);
    int y = 0;
    for (const auto& p : parts) {
        out.Draw(p, 0, y);
        y += p.Height();
    }
    return out;
}

} // namespace vk::skingen
