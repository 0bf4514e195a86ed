/*
 * Turns verse items into sizes: text widths come through the width cache, numbers and pilcrows add
 * their padding, and heights are the fonts' line box or zero. A token's width is summed over the
 * cuts of verseTextPieces. paintToken walks the same pieces with the same advances, so a change to
 * one has to be made in the other, or the drawn text leaves its box.
 */
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"

#include <QFontMetricsF>

#include <algorithm>

namespace lectorio {

VerseWidthCache &VerseWidthCache::instance()
{
    static VerseWidthCache cache;
    return cache;
}

double VerseWidthCache::advance(const VerseFonts::Face &face, const QString &text)
{
    // The key holds the face's number, not the font, so two faces may share a number only if their
    // fonts are equal. Entries stay until clear().
    const QPair<int, QString> key(face.key, text);
    const auto found = _widths.constFind(key);
    if (found != _widths.constEnd())
        return *found;
    const double width = QFontMetricsF(face.font).horizontalAdvance(text);
    _widths.insert(key, width);
    return width;
}

// Walks the ranges with a cursor that marks where the last piece ended, so the pieces never
// overlap and together give back the whole text. With "The LORD said" and the range 4 to 8 they
// are "The ", "LORD" in small capitals, and " said". Ranges are expected in order of start: one
// that lies wholly before the cursor is dropped.
QList<VerseTextPiece> verseTextPieces(const QString &text, const QList<VerseCharRange> &smallCaps)
{
    if (smallCaps.isEmpty())
        return {{text, false}};
    QList<VerseTextPiece> pieces;
    qsizetype cursor = 0;
    for (const VerseCharRange &range : smallCaps) {
        // An overlap goes to the earlier range: after 2 to 6, a range 4 to 8 gives only 6 to 8.
        const qsizetype start = std::max<qsizetype>(range.start, cursor);
        const qsizetype end = std::min<qsizetype>(range.end, text.size());
        if (start >= end)
            continue;
        if (start > cursor)
            pieces.append({text.sliced(cursor, start - cursor), false});
        pieces.append({text.sliced(start, end - start), true});
        cursor = end;
    }
    if (cursor < text.size())
        pieces.append({text.sliced(cursor), false});
    return pieces;
}

// Both arguments are held by reference and must outlive the measure.
VerseTextMeasure::VerseTextMeasure(const VerseFonts &fonts, VerseWidthCache &cache) : _fonts(fonts), _cache(cache) {}

double VerseTextMeasure::tokenWidth(const VerseFlowItem &item) const
{
    if (item.smallCaps.isEmpty())
        return item.text.isEmpty() ? 0.0 : _cache.advance(_fonts.tokenFace(item), item.text);
    double width = 0.0;
    for (const VerseTextPiece &piece : verseTextPieces(item.text, item.smallCaps))
        width += _cache.advance(piece.small ? _fonts.smallFace(item) : _fonts.tokenFace(item), piece.text);
    return width;
}

double VerseTextMeasure::numberBoxWidth(const QString &number) const
{
    // An advance of 10 makes a box of 2 + 10 + 4 = 16.
    return kNumberPadLeft + _cache.advance(_fonts.number(), number) + kNumberPadRight;
}

double VerseTextMeasure::pilcrowWidth() const
{
    return _cache.advance(_fonts.pilcrow(), QStringLiteral("\u00B6")) + kPilcrowGap;
}

double VerseTextMeasure::leadPrefixWidth(const VerseFlowItem &item) const
{
    double width = item.number.isEmpty() ? 0.0 : numberBoxWidth(item.number);
    if (item.pilcrow)
        width += pilcrowWidth();
    return width;
}

QSizeF VerseTextMeasure::itemSize(const VerseFlowItem &item) const
{
    switch (item.kind) {
    case VerseFlowItemKind::token:
        return {tokenWidth(item), _fonts.lineBox()};
    case VerseFlowItemKind::numberLead:
        return {leadPrefixWidth(item) + tokenWidth(item), _fonts.lineBox()};
    case VerseFlowItemKind::verseNumber:
        return {numberBoxWidth(item.number), _fonts.lineBox()};
    case VerseFlowItemKind::spacer:
        // Takes up width but adds no height to its line.
        return {item.width, 0.0};
    case VerseFlowItemKind::anchor:
        return {0.0, 0.0};
    case VerseFlowItemKind::plateMarker:
        return {item.width, _fonts.lineBox()};
    }
    return {};
}

VerseFlowChildren VerseTextMeasure::measure(std::span<const VerseFlowItem> items) const
{
    return measureVerseFlowChildren(
        items, [&](int i) { return itemSize(items[i]); },
        [&](int i) { return items[i].number.isEmpty() ? 0.0 : numberBoxWidth(items[i].number); });
}

} // namespace lectorio
