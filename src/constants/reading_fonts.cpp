/*
 * Keeps the catalogue of reading fonts and answers questions about family, weight and size from
 * it. Lookups go through readingFontFor(), which falls back to the first entry, so weight and
 * script checks also work for a family that is not listed. The size and quotation weight functions
 * are plain arithmetic and don't touch the catalogue.
 */
#include "constants/reading_fonts.h"

#include "constants/bible_translations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace lectorio {

namespace {

const QList<int> kReadingFourWeights{400, 500, 600, 700};
const QList<int> kReadingRegularAndBold{400, 700};

ReadingFont readingFontEntry(const char *family, const char *label, const QList<int> &weights, bool originalLanguage = false,
                 std::optional<QString> sample = std::nullopt)
{
    return {QString::fromUtf8(family), QString::fromUtf8(label), weights, originalLanguage, std::move(sample)};
}

constexpr double kSteppedMinFontSize = 12;
constexpr double kSteppedMaxFontSize = 36;
constexpr double kSteppedPinchThreshold = 0.65;

} // namespace

const QList<ReadingFont> &readingFonts()
{
    static const QList<ReadingFont> catalogue{
        readingFontEntry("system", "System", kReadingFourWeights),
        readingFontEntry("Lora", "Lora", kReadingFourWeights),
        readingFontEntry("Merriweather", "Merriweather", kReadingRegularAndBold),
        readingFontEntry("EB Garamond", "EB Garamond", kReadingFourWeights),
        readingFontEntry("Source Serif 4", "Source Serif 4", kReadingFourWeights),
        readingFontEntry("PT Serif", "PT Serif", kReadingRegularAndBold),
        readingFontEntry("Noto Serif", "Noto Serif", kReadingFourWeights),
        readingFontEntry("Crimson Text", "Crimson Text", {400, 600, 700}),
        readingFontEntry("Bitter", "Bitter", kReadingFourWeights),
        readingFontEntry("Spectral", "Spectral", kReadingFourWeights),
        readingFontEntry("Cardo", "Cardo", kReadingRegularAndBold, true, QStringLiteral("ἐν ἀρχῇ · בְּרֵאשִׁית")),
        readingFontEntry("KJV1611", "KJV 1611", {400}),
        readingFontEntry("UnifrakturMaguntia", "Elizabethan English", {400}),
        readingFontEntry("UnifrakturCook", "Elizabethan Bold", {400}),
        readingFontEntry("Inter", "Inter", kReadingFourWeights),
        readingFontEntry("Open Sans", "Open Sans", kReadingFourWeights),
        readingFontEntry("Nunito", "Nunito", kReadingFourWeights),
        readingFontEntry("Poppins", "Poppins", kReadingFourWeights),
    };
    return catalogue;
}

const ReadingFont &readingFontFor(const QString &family)
{
    const auto &fonts = readingFonts();
    const auto it = std::find_if(fonts.begin(), fonts.end(), [&](const ReadingFont &f) { return f.family == family; });
    // The fallback relies on the catalogue being non-empty with "system" at its head. The
    // reference stays valid because the catalogue is a constant that lives for the whole run.
    return it != fonts.end() ? *it : fonts.front();
}

QString readingFontLabel(const QString &family)
{
    for (const ReadingFont &f : readingFonts())
        if (f.family == family)
            return f.label;
    return family;
}

int nearestSupportedWeight(const QString &family, int weight)
{
    const QList<int> &weights = readingFontFor(family).weights;
    int best = weights.front();
    for (const int candidate : weights) {
        if (candidate == weight)
            return weight;
        // The strict comparison keeps the earlier, lighter weight on a tie, which holds only while
        // weights ascend. For 550 among 400, 500, 600 and 700, 500 replaces 400, then 600 is
        // equally far and loses. With only 400 and 700, 500 gives 400.
        if (std::abs(candidate - weight) < std::abs(best - weight))
            best = candidate;
    }
    return best;
}

// A body weight of 400 gives 700 and 500 gives 800; 700 would give 1000 and is held at 900.
int quotationFontWeight(int bodyWeight) { return std::clamp(bodyWeight + 300, 700, 900); }

QString verseFontId(const BibleTranslation *translation, const QString &family)
{
    if (!translation)
        return family;
    const bool hebrewScript =
        translation->language == QLatin1String("hbo") || translation->language == QLatin1String("arc");
    // An unlisted family is judged by the "system" entry, which is not marked as covering the
    // original languages, so Hebrew script then gets the Hebrew font.
    if (!hebrewScript || readingFontFor(family).originalLanguage)
        return family;
    return QStringLiteral("Noto Serif Hebrew");
}

double steppedFontSize(double current, double proposed)
{
    const double p = std::clamp(proposed, kSteppedMinFontSize, kSteppedMaxFontSize);
    const double target = std::clamp(static_cast<double>(std::lround(p)), kSteppedMinFontSize, kSteppedMaxFontSize);
    // A fractional current size snaps to a whole one at once, without the threshold.
    if (current != std::floor(current))
        return target;
    // The threshold is above one half, so a pinch wavering near a midpoint can't flip the size
    // back and forth. From 18, a proposal of 18.6 stays at 18 and 18.7 gives 19; from 19, the size
    // drops back only at about 18.35 or below.
    if (std::abs(p - current) < kSteppedPinchThreshold)
        return current;
    return target;
}

} // namespace lectorio
