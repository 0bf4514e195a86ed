#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct BibleTranslation;

// One entry of the reading-font catalogue. `family` is also the value stored
// in "reading_font_family"; weights are ascending multiples of 100.
struct ReadingFont {
    QString family;
    QString label;
    QList<int> weights;
    // Also covers Greek and Hebrew.
    bool originalLanguage = false;
    std::optional<QString> sample;
};

// The 18 entries in picker order, "system" first.
[[nodiscard]] const QList<ReadingFont> &readingFonts();
// The entry with exactly this family, else the "system" entry.
[[nodiscard]] const ReadingFont &readingFontFor(const QString &family);
// The entry's label; a family outside the catalogue is its own label.
[[nodiscard]] QString readingFontLabel(const QString &family);
// The weight when the family lists it, else the closest listed one (the
// lighter on a tie).
[[nodiscard]] int nearestSupportedWeight(const QString &family, int weight);
// The body weight + 300, kept within 700 to 900.
[[nodiscard]] int quotationFontWeight(int bodyWeight);
// "Noto Serif Hebrew" for ancient Hebrew and Aramaic texts unless the chosen
// family covers them; the chosen family otherwise.
[[nodiscard]] QString verseFontId(const BibleTranslation *translation, const QString &family);
// The size to store for a pinch that proposes `proposed`: whole points from
// 12 to 36, moving off a whole size only by 0.65 points or more.
[[nodiscard]] double steppedFontSize(double current, double proposed);

} // namespace lectorio
