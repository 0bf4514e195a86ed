#include "shared/widgets/effects/swept_tint.h"

#include "utils/premultiplied_pixel.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace lectorio {

namespace {

constexpr int kPlaceShift = 6; // 65536 places over kSweepSteps colours
static_assert((65536 >> kPlaceShift) == kSweepSteps);

quint16 sweepStep(quint16 place, quint16 turn) { return quint16(place + turn) >> kPlaceShift; }

#ifdef __SSE2__
// Each 16-bit channel times its factor / 255, rounded as byteMul rounds.
__m128i channelsTimes(__m128i channels, __m128i factors)
{
    const __m128i product = _mm_mullo_epi16(channels, factors);
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), _mm_set1_epi16(0x80));
    return _mm_srli_epi16(sum, 8);
}

// Two pixels' channels: `top` over `bottom`.
__m128i channelsOver(__m128i top, __m128i bottom)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(top, 0xff), 0xff);
    return _mm_add_epi16(top, channelsTimes(bottom, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
}

// Eight pixels of a sweep at once: the colour lookups stay one by one.
struct EightSteps {
    __m128i low;  // pixels 0-3
    __m128i high; // pixels 4-7

    EightSteps(const QRgb *sweep, __m128i steps)
        : low(_mm_set_epi32(int(sweep[_mm_extract_epi16(steps, 3)]), int(sweep[_mm_extract_epi16(steps, 2)]),
                            int(sweep[_mm_extract_epi16(steps, 1)]), int(sweep[_mm_extract_epi16(steps, 0)]))),
          high(_mm_set_epi32(int(sweep[_mm_extract_epi16(steps, 7)]), int(sweep[_mm_extract_epi16(steps, 6)]),
                             int(sweep[_mm_extract_epi16(steps, 5)]), int(sweep[_mm_extract_epi16(steps, 4)])))
    {
    }
};

// Eight coverages, each spread over the four channels of its pixel: pixels 0-1, 2-3, 4-5, 6-7.
struct EightFactors {
    __m128i pairs[4];

    explicit EightFactors(const quint8 *coverage)
    {
        const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(coverage)),
                                               _mm_setzero_si128());
        const __m128i low = _mm_unpacklo_epi16(wide, wide);
        const __m128i high = _mm_unpackhi_epi16(wide, wide);
        pairs[0] = _mm_unpacklo_epi32(low, low);
        pairs[1] = _mm_unpackhi_epi32(low, low);
        pairs[2] = _mm_unpacklo_epi32(high, high);
        pairs[3] = _mm_unpackhi_epi32(high, high);
    }
};

__m128i lowPair(__m128i pixels) { return _mm_unpacklo_epi8(pixels, _mm_setzero_si128()); }
__m128i highPair(__m128i pixels) { return _mm_unpackhi_epi8(pixels, _mm_setzero_si128()); }

void tintEight(QRgb *out, const quint16 *places, const quint8 *glow, const quint8 *ring, const QRgb *outline,
               const QRgb *soft, const QRgb *sweep, __m128i turn)
{
    const __m128i steps =
        _mm_srli_epi16(_mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(places)), turn), kPlaceShift);
    const EightSteps softColours(soft, steps);
    const EightFactors glows(glow);
    __m128i pairs[4] = {channelsTimes(lowPair(softColours.low), glows.pairs[0]),
                        channelsTimes(highPair(softColours.low), glows.pairs[1]),
                        channelsTimes(lowPair(softColours.high), glows.pairs[2]),
                        channelsTimes(highPair(softColours.high), glows.pairs[3])};
    if (ring) {
        const EightSteps ringColours(sweep, steps);
        const EightFactors rings(ring);
        const __m128i outlines[2] = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(outline)),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(outline + 4))};
        const __m128i ringPairs[4] = {lowPair(ringColours.low), highPair(ringColours.low), lowPair(ringColours.high),
                                      highPair(ringColours.high)};
        for (int i = 0; i < 4; ++i) {
            const __m128i line = i % 2 ? highPair(outlines[i / 2]) : lowPair(outlines[i / 2]);
            pairs[i] = channelsOver(channelsTimes(ringPairs[i], rings.pairs[i]), channelsOver(line, pairs[i]));
        }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(pairs[0], pairs[1]));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 4), _mm_packus_epi16(pairs[2], pairs[3]));
}
#endif

} // namespace

void SweptPixels::addGlow(quint32 offset, quint16 place, quint8 glow)
{
    if (_runs.empty() || _runs.back().offset + _runs.back().count != offset)
        _runs.push_back({offset, 0});
    ++_runs.back().count;
    _places.push_back(place);
    _glow.push_back(glow);
}

void SweptPixels::addRing(quint32 offset, quint16 place, quint8 glow, quint8 ring, QRgb outline)
{
    addGlow(offset, place, glow);
    _ring.push_back(ring);
    _outline.push_back(outline);
}

void SweptPixels::tint(QRgb *pixels, const QRgb *soft, const QRgb *sweep, quint16 turn) const
{
    const quint16 *places = _places.data();
    const quint8 *glow = _glow.data();
    const quint8 *ring = _ring.empty() ? nullptr : _ring.data();
    const QRgb *outline = _outline.empty() ? nullptr : _outline.data();
#ifdef __SSE2__
    const __m128i turns = _mm_set1_epi16(short(turn));
#endif
    for (const Run &run : _runs) {
        QRgb *out = pixels + run.offset;
        quint32 i = 0;
#ifdef __SSE2__
        const auto eightFrom = [&](quint32 at) {
            tintEight(out + at, places + at, glow + at, ring ? ring + at : nullptr, outline ? outline + at : nullptr, soft,
                      sweep, turns);
        };
        for (; i + 8 <= run.count; i += 8)
            eightFrom(i);
        // The run's last few as its last eight: those written twice get the same bytes again.
        if (i < run.count && run.count >= 8) {
            eightFrom(run.count - 8);
            i = run.count;
        }
#endif
        // Blended without a test: a bare or fully covering layer gives back the same bytes.
        for (; i < run.count; ++i) {
            const quint16 step = sweepStep(places[i], turn);
            QRgb colour = byteMul(soft[step], glow[i]);
            if (ring)
                colour = sourceOver(byteMul(sweep[step], ring[i]), sourceOver(outline[i], colour));
            out[i] = colour;
        }
        places += run.count;
        glow += run.count;
        if (ring) {
            ring += run.count;
            outline += run.count;
        }
    }
}

} // namespace lectorio
