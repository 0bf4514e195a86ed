#pragma once

// The four card fonts and the size of a card's main text by its length.

#include <QList>
#include <QString>

#include <span>

namespace lectorio {

struct ShareCardFont {
    QString family;
    QString label;
    QString sample;
};

// In the order of the composer's font row.
[[nodiscard]] const QList<ShareCardFont> &shareCardFonts();
// The first row with that family, else EB Garamond.
[[nodiscard]] const ShareCardFont &shareCardFont(const QString &family);
// Blackletter faces need more room between lines.
[[nodiscard]] bool isBlackletter(const QString &family);

// The body's font size for a text of `length` UTF-16 units: the base times
// the factor of its band, raised to `minSize` in the three longest bands
// (0: no floor).
[[nodiscard]] double shareCardBodySize(qsizetype length, double baseSize, double minSize);

// One step of a style's own size table: texts up to `upTo` units get `size`.
struct ShareCardSizeStep {
    qsizetype upTo;
    double size;
};
// The size of the first step `length` fits in; `longer` past the last.
[[nodiscard]] double shareCardSizeByLength(qsizetype length, std::span<const ShareCardSizeStep> steps, double longer);

} // namespace lectorio
