#include "shared/widgets/effects/pixel_rows.h"

#include "utils/premultiplied_pixel.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LECTORIO_ROWS_IN_EIGHTS 1
#endif

namespace lectorio {

namespace {

#ifdef LECTORIO_ROWS_IN_EIGHTS
#define AVX2 __attribute__((target("avx2")))

bool inEights()
{
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

AVX2 __m256i load(const QRgb *pixels) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pixels)); }
AVX2 void store(QRgb *pixels, __m256i value) { _mm256_storeu_si256(reinterpret_cast<__m256i *>(pixels), value); }

// A product of two channels, in 16-bit lanes, divided by 255 as Qt divides it (still
// to be shifted down by 8): it and its rounding stay under 256 * 256.
AVX2 __m256i byDegrees(__m256i product)
{
    return _mm256_add_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), _mm256_set1_epi16(0x80));
}

// Each returns how many pixels it did: those left over, fewer than eight, go one at a time.
AVX2 int sourceOverInEights(const QRgb *under, const QRgb *over, QRgb *out, int count)
{
    const __m256i lowBytes = _mm256_set1_epi32(0x00ff00ff);
    const __m256i opaque = _mm256_set1_epi16(0xff);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i top = load(over + x);
        const __m256i below = load(under + x);
        // Most of a ring's band is clear of it.
        if (_mm256_testz_si256(top, top)) {
            store(out + x, below);
            continue;
        }
        const __m256i alpha = _mm256_srli_epi32(top, 24);
        const __m256i kept = _mm256_sub_epi16(opaque, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
        const __m256i redBlue = _mm256_srli_epi16(byDegrees(_mm256_mullo_epi16(_mm256_and_si256(below, lowBytes), kept)), 8);
        const __m256i alphaGreen =
            _mm256_andnot_si256(lowBytes, byDegrees(_mm256_mullo_epi16(_mm256_srli_epi16(below, 8), kept)));
        store(out + x, _mm256_add_epi32(top, _mm256_or_si256(redBlue, alphaGreen)));
    }
    return x;
}

// Channels in 16-bit lanes, `towards` of 256 of the way from `a` to `b`: every sum stays under 256 * 256.
AVX2 __m256i mixed(__m256i a, __m256i b, __m256i back, __m256i towards)
{
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, back), _mm256_mullo_epi16(b, towards));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(0x80)), 8);
}

AVX2 int mixInEights(const QRgb *from, const QRgb *to, QRgb *out, int count, quint32 in)
{
    const __m256i towards = _mm256_set1_epi16(short(in));
    const __m256i back = _mm256_set1_epi16(short(256 - in));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i a = load(from + x);
        const __m256i b = load(to + x);
        const __m256i low = mixed(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), back, towards);
        const __m256i high = mixed(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), back, towards);
        store(out + x, _mm256_packus_epi16(low, high));
    }
    return x;
}
#endif

} // namespace

void sourceOverRow(const QRgb *under, const QRgb *over, QRgb *out, int count)
{
    int x = 0;
#ifdef LECTORIO_ROWS_IN_EIGHTS
    if (inEights())
        x = sourceOverInEights(under, over, out, count);
#endif
    for (; x < count; ++x)
        out[x] = sourceOver(over[x], under[x]);
}

void mixRow(const QRgb *from, const QRgb *to, QRgb *out, int count, quint32 in)
{
    const quint32 away = 256 - in;
    int x = 0;
#ifdef LECTORIO_ROWS_IN_EIGHTS
    if (inEights())
        x = mixInEights(from, to, out, count, in);
#endif
    for (; x < count; ++x) {
        const quint32 low = ((from[x] & 0xff00ffu) * away + (to[x] & 0xff00ffu) * in + 0x800080u) >> 8;
        const quint32 high = ((from[x] >> 8) & 0xff00ffu) * away + ((to[x] >> 8) & 0xff00ffu) * in + 0x800080u;
        out[x] = (low & 0xff00ffu) | (high & 0xff00ff00u);
    }
}

} // namespace lectorio
