#pragma once

// Sizes of verse flow items from font metrics. Widths are kept per font and
// text for the run, so a relayout at another width measures nothing again.

#include "features/reader_core/application/verse_flow_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"

#include <QHash>
#include <QPair>

#include <span>

namespace lectorio {

class VerseWidthCache final {
public:
    [[nodiscard]] static VerseWidthCache &instance();

    [[nodiscard]] double advance(const VerseFonts::Face &face, const QString &text);
    void clear() { _widths.clear(); }
    [[nodiscard]] qsizetype size() const { return _widths.size(); }

private:
    QHash<QPair<int, QString>, double> _widths;
};

// Where the pieces of a token lie: its text cut at the small-capitals ranges.
struct VerseTextPiece {
    QString text;
    bool small = false;
};
[[nodiscard]] QList<VerseTextPiece> verseTextPieces(const QString &text, const QList<VerseCharRange> &smallCaps);

// The inline number's box: 2 before it, 1 above, 4 after.
inline constexpr double kNumberPadLeft = 2.0;
inline constexpr double kNumberPadTop = 1.0;
inline constexpr double kNumberPadRight = 4.0;
// The pilcrow's space after it.
inline constexpr double kPilcrowGap = 4.0;

class VerseTextMeasure final {
public:
    explicit VerseTextMeasure(const VerseFonts &fonts, VerseWidthCache &cache = VerseWidthCache::instance());

    [[nodiscard]] const VerseFonts &fonts() const { return _fonts; }
    [[nodiscard]] double tokenWidth(const VerseFlowItem &item) const;
    [[nodiscard]] double numberBoxWidth(const QString &number) const;
    [[nodiscard]] double pilcrowWidth() const;
    // The part of a number lead before its token.
    [[nodiscard]] double leadPrefixWidth(const VerseFlowItem &item) const;
    [[nodiscard]] QSizeF itemSize(const VerseFlowItem &item) const;
    [[nodiscard]] VerseFlowChildren measure(std::span<const VerseFlowItem> items) const;

private:
    const VerseFonts &_fonts;
    VerseWidthCache &_cache;
};

} // namespace lectorio
