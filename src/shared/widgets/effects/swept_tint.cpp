#include "shared/widgets/effects/swept_tint.h"

#include "utils/premultiplied_pixel.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LECTORIO_TINT_EIGHT 1
#endif

namespace lectorio {

namespace {

constexpr int kPlaceShift = 6; // 65536 places over kSweepSteps colours
static_assert((65536 >> kPlaceShift) == kSweepSteps);

quint16 sweepStep(quint16 place, quint16 turn) { return quint16(place + turn) >> kPlaceShift; }

#ifdef LECTORIO_TINT_EIGHT
// Eight pixels at once on processors with AVX2, chosen at run time (the
// colour lookups are gathers); others tint one pixel at a time.
#define AVX2 __attribute__((target("avx2")))

AVX2 __m256i channelsTimes(__m256i channels, __m256i factors)
{
    const __m256i product = _mm256_mullo_epi16(channels, factors);
    const __m256i sum =
        _mm256_add_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), _mm256_set1_epi16(0x80));
    return _mm256_srli_epi16(sum, 8);
}

AVX2 __m256i channelsOver(__m256i top, __m256i bottom)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(top, 0xff), 0xff);
    return _mm256_add_epi16(top, channelsTimes(bottom, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
}

// Eight pixels' channels as 16-bit lanes, in the order AVX2 unpacks them:
// low holds pixels 0, 1, 4, 5 and high 2, 3, 6, 7.
struct EightWide {
    __m256i low;
    __m256i high;
};

AVX2 EightWide widened(__m256i pixels)
{
    return {_mm256_unpacklo_epi8(pixels, _mm256_setzero_si256()), _mm256_unpackhi_epi8(pixels, _mm256_setzero_si256())};
}

// Four pixels' coverages of those in `both` (the eight in each half), each
// spread over its pixel's four 16-bit lanes.
AVX2 __m256i spreadCoverage(__m256i both, char a, char b, char c, char d)
{
    return _mm256_shuffle_epi8(both, _mm256_setr_epi8(a, -1, a, -1, a, -1, a, -1, b, -1, b, -1, b, -1, b, -1, //
                                                      c, -1, c, -1, c, -1, c, -1, d, -1, d, -1, d, -1, d, -1));
}

// Eight coverages, each spread over the four channels of its pixel, in the order widened() gives.
AVX2 EightWide coverages(const quint8 *coverage)
{
    const __m256i both = _mm256_broadcastq_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(coverage)));
    return {spreadCoverage(both, 0, 1, 4, 5), spreadCoverage(both, 2, 3, 6, 7)};
}

// Eight pixels tinted; reads eight entries of each list.
AVX2 __m256i tintedEight(const quint16 *places, const quint8 *glow, const quint8 *ring, const QRgb *outline,
                         const QRgb *soft, const QRgb *sweep, __m256i turn)
{
    const __m256i wide = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(places)));
    const __m256i steps =
        _mm256_srli_epi32(_mm256_and_si256(_mm256_add_epi32(wide, turn), _mm256_set1_epi32(0xffff)), kPlaceShift);
    const EightWide softs = widened(_mm256_i32gather_epi32(reinterpret_cast<const int *>(soft), steps, 4));
    const EightWide glows = coverages(glow);
    __m256i low = channelsTimes(softs.low, glows.low);
    __m256i high = channelsTimes(softs.high, glows.high);
    if (ring) {
        const EightWide sweeps = widened(_mm256_i32gather_epi32(reinterpret_cast<const int *>(sweep), steps, 4));
        const EightWide rings = coverages(ring);
        const EightWide lines = widened(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(outline)));
        low = channelsOver(channelsTimes(sweeps.low, rings.low), channelsOver(lines.low, low));
        high = channelsOver(channelsTimes(sweeps.high, rings.high), channelsOver(lines.high, high));
    }
    return _mm256_packus_epi16(low, high);
}

// One run's lists, from its first pixel.
struct RunLists {
    const quint16 *places;
    const quint8 *glow;
    const quint8 *ring; // both null for glow alone
    const QRgb *outline;

    AVX2 [[nodiscard]] __m256i eightFrom(quint32 at, const QRgb *soft, const QRgb *sweep, __m256i turn) const
    {
        return tintedEight(places + at, glow + at, ring ? ring + at : nullptr, outline ? outline + at : nullptr, soft,
                           sweep, turn);
    }
};

// One run eight pixels at a time. The lists hold `room` entries from the
// run's start: a run shorter than eight reads on into the next one and
// writes only its own pixels. False when it is too short for that.
AVX2 bool tintRunInEights(QRgb *out, quint32 count, std::size_t room, const RunLists &lists, const QRgb *soft,
                          const QRgb *sweep, quint16 turn)
{
    const __m256i turned = _mm256_set1_epi32(turn);
    if (count < 8) {
        if (room < 8)
            return false;
        const __m256i mine = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(count)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(reinterpret_cast<int *>(out), mine, lists.eightFrom(0, soft, sweep, turned));
        return true;
    }
    quint32 i = 0;
    for (; i + 8 <= count; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + i), lists.eightFrom(i, soft, sweep, turned));
    // The last few as the run's last eight: those written twice get the same bytes again.
    if (i < count)
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + count - 8), lists.eightFrom(count - 8, soft, sweep, turned));
    return true;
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

SweptPixels SweptPixels::within(const QRect &area, quint32 width) const
{
    SweptPixels kept;
    std::size_t index = 0;
    for (const Run &run : _runs) {
        for (quint32 i = 0; i < run.count; ++i, ++index) {
            const quint32 at = run.offset + i;
            if (!area.contains(int(at % width), int(at / width)))
                continue;
            if (_ring.empty())
                kept.addGlow(at, _places[index], _glow[index]);
            else
                kept.addRing(at, _places[index], _glow[index], _ring[index], _outline[index]);
        }
    }
    return kept;
}

void SweptPixels::tint(QRgb *pixels, const QRgb *soft, const QRgb *sweep, quint16 turn) const
{
    const quint16 *places = _places.data();
    const quint8 *glow = _glow.data();
    const quint8 *ring = _ring.empty() ? nullptr : _ring.data();
    const QRgb *outline = _outline.empty() ? nullptr : _outline.data();
#ifdef LECTORIO_TINT_EIGHT
    static const bool inEights = __builtin_cpu_supports("avx2");
#endif
    std::size_t room = _places.size();
    for (const Run &run : _runs) {
        QRgb *out = pixels + run.offset;
#ifdef LECTORIO_TINT_EIGHT
        const bool done = inEights && tintRunInEights(out, run.count, room, {places, glow, ring, outline}, soft, sweep, turn);
#else
        const bool done = false;
#endif
        // Blended without a test: a bare or fully covering layer gives back the same bytes.
        for (quint32 i = 0; !done && i < run.count; ++i) {
            const quint16 step = sweepStep(places[i], turn);
            QRgb colour = byteMul(soft[step], glow[i]);
            if (ring)
                colour = sourceOver(byteMul(sweep[step], ring[i]), sourceOver(outline[i], colour));
            out[i] = colour;
        }
        room -= run.count;
        places += run.count;
        glow += run.count;
        if (ring) {
            ring += run.count;
            outline += run.count;
        }
    }
}

} // namespace lectorio
