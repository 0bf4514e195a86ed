/*
 * Draws verse items into the boxes the layout gave them, and the chapter's numeral into its own.
 * paintVerseItems gathers the shared baselines and measures once in PaintMetrics, skips the boxes
 * outside the visible band and picks a painter by item kind. Text ends up in drawVerseText, which
 * takes shaped glyph runs from VerseGlyphCache and sets them on a baseline. Horizontal steps use
 * the same widths and pads as the measuring code, so the drawing fills the boxes without being
 * measured anew.
 */
#include "features/reader_core/presentation/verse_text/verse_text_paint.h"

#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_measure.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace lectorio {
namespace {

constexpr double kMarkUnderline = 2.2;
constexpr double kLexiconUnderline = 1.5;
constexpr double kAlignedUnderline = 2.5;
constexpr double kNumberRadius = 5.0;
constexpr double kNumeralRadius = 8.0;

QColor colourOf(const std::optional<VerseRgba> &rgba, const QColor &fallback)
{
    return rgba ? QColor::fromRgba(*rgba) : fallback;
}

// Centres the font's ascent and descent in the box and returns the baseline's y. A box 32 high at
// 0 with ascent 15 and descent 5 has 12 to spare, 6 of it above, so the baseline is at 6 + 15 =
// 21.
double baselineIn(const QFont &font, double boxTop, double boxHeight)
{
    const QFontMetricsF metrics(font);
    return boxTop + (boxHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
}

void drawVerseText(QPainter &painter, const VerseFonts::Face &face, const QString &text, double x, double baseline)
{
    if (text.isEmpty())
        return;
    const VerseGlyphs &glyphs = VerseGlyphCache::instance().glyphs(face, text);
    // The runs are positioned from the top of their line, so the line's ascent is taken off to
    // bring the glyphs' baseline onto the given one.
    for (const QGlyphRun &run : glyphs.runs)
        painter.drawGlyphRun(QPointF(x, baseline - glyphs.ascent), run);
}

// What every item of one paint shares, read from the fonts once.
struct PaintMetrics {
    // Members are initialised in the order they are declared, not the order written here:
    // numberBaseline reads numberBox, which must stay declared before it. The fonts, palette and
    // level function are held by reference, so a PaintMetrics lives no longer than the paint call
    // that made it.
    PaintMetrics(const VerseFonts &fonts, const VerseTextPalette &palette, const VerseSoundingLevel &soundingLevel)
        : fonts(fonts), measure(fonts), palette(palette), soundingLevel(soundingLevel),
          baseline(baselineIn(fonts.tokenFace(VerseFlowItem{}).font, 0, fonts.lineBox())),
          underline(QFontMetricsF(fonts.tokenFace(VerseFlowItem{}).font).underlinePos()),
          numberBox(fonts.style().size * 0.7 * fonts.style().lineHeight),
          numberBaseline(baselineIn(fonts.number().font, kNumberPadTop, numberBox))
    {
    }
    const VerseFonts &fonts;
    const VerseTextMeasure measure;
    const VerseTextPalette &palette;
    const VerseSoundingLevel &soundingLevel;
    const double baseline;
    const double underline;
    // The number's own line height: at size 20 and line height 1.62 it is 20 * 0.7 * 1.62 = 22.68.
    const double numberBox;
    const double numberBaseline;
};

// A token from x: its pieces, then the mark's underline under all of it.
void paintToken(QPainter &painter, const VerseFlowItem &item, double x, double top, const PaintMetrics &m)
{
    const double baseline = top + m.baseline;
    // A long press overrides even the token's own colour; after that the own colour goes before
    // the muted one of omitted words.
    painter.setPen(item.longPressed ? m.palette.primary
                                    : colourOf(item.textColor, item.omitted ? m.palette.muted : m.palette.text));
    double at = x;
    VerseWidthCache &widths = VerseWidthCache::instance();
    for (const VerseTextPiece &piece : verseTextPieces(item.text, item.smallCaps)) {
        const VerseFonts::Face &face = piece.small ? m.fonts.smallFace(item) : m.fonts.tokenFace(item);
        drawVerseText(painter, face, piece.text, at, baseline);
        at += widths.advance(face, piece.text);
    }
    // Nothing was advanced, as with an empty text, so there is no width to underline.
    if (at <= x)
        return;
    // A word underline takes precedence: a token that also has an underline colour shows only the
    // word's line. Either one runs from x to the end of the last piece, unbroken across small
    // capitals.
    if (item.wordUnderline != VerseWordUnderline::none) {
        const double thickness = item.wordUnderline == VerseWordUnderline::aligned ? kAlignedUnderline : kLexiconUnderline;
        const QColor ink = item.underlineInk == VerseWordInk::primary ? m.palette.primary
                           : item.underlineInk == VerseWordInk::muted ? m.palette.muted
                                                                      : m.palette.text;
        painter.fillRect(QRectF(x, baseline + m.underline, at - x, thickness), ink);
    } else if (item.underlineColor) {
        painter.fillRect(QRectF(x, baseline + m.underline, at - x, kMarkUnderline), QColor::fromRgba(*item.underlineColor));
    }
}

void paintNumber(QPainter &painter, const VerseFlowItem &item, double x, double top, const PaintMetrics &m)
{
    const double width = m.measure.numberBoxWidth(item.number);
    // The level function, when given, decides alone and the item's sounding flag is not read;
    // without it the flag counts as fully on or off.
    const double level = m.soundingLevel ? m.soundingLevel(item) : (item.sounding ? 1.0 : 0.0);
    if (level > 0) {
        QPainterPath chip;
        chip.addRoundedRect(QRectF(x, top + kNumberPadTop, width, m.numberBox), kNumberRadius, kNumberRadius);
        // The chip's opacity follows the level while the digits blend from the primary colour
        // towards the background, so they stay readable as the chip fills in behind them. At level
        // 0.5 an opaque primary gives a chip of alpha 0.5.
        painter.fillPath(chip, withAlpha(m.palette.primary, m.palette.primary.alphaF() * level));
    }
    painter.setPen(lerpColor(m.palette.primary, m.palette.background, level));
    drawVerseText(painter, m.fonts.number(), item.number, x + kNumberPadLeft, top + m.numberBaseline);
}

void paintPilcrow(QPainter &painter, double x, double top, const PaintMetrics &m)
{
    painter.setPen(m.palette.primary);
    drawVerseText(painter, m.fonts.pilcrow(), QStringLiteral("\u00B6"), x, top + m.baseline);
}

// The number lead's row runs from the start edge: number, pilcrow, token.
void paintNumberLead(QPainter &painter, const VerseFlowItem &item, const QRectF &box, bool rightToLeft,
                     const PaintMetrics &m)
{
    const double numberWidth = item.number.isEmpty() ? 0.0 : m.measure.numberBoxWidth(item.number);
    const double pilcrowWidth = item.pilcrow ? m.measure.pilcrowWidth() : 0.0;
    // In a box from 0 to 100 with a number 16 wide and a pilcrow of 10 + 4, left to right puts the
    // number at 0, the pilcrow at 16 and the token at 30. Right to left puts the number at 84, the
    // pilcrow at 74 and the token at 0, ending at 70.
    const double numberX = rightToLeft ? box.right() - numberWidth : box.left();
    // The pilcrow's gap lies after it, towards the token.
    const double pilcrowX = rightToLeft ? numberX - pilcrowWidth + kPilcrowGap : box.left() + numberWidth;
    const double tokenX = rightToLeft ? box.left() : box.left() + numberWidth + pilcrowWidth;
    if (!item.number.isEmpty())
        paintNumber(painter, item, numberX, box.top(), m);
    if (item.pilcrow)
        paintPilcrow(painter, pilcrowX, box.top(), m);
    paintToken(painter, item, tokenX, box.top(), m);
}

// A small framed picture centred on the text's middle: outlined, filled while open.
void paintPlateMarker(QPainter &painter, const VerseFlowItem &item, const QRectF &box, const PaintMetrics &m)
{
    // Leaves 2 free on each side of a narrow box. A box 20 wide at text size 20 gives min(16,
    // 14.4) = 14.4; a box 4 wide or less draws nothing.
    const double side = std::min(box.width() - 4.0, m.fonts.style().size * 0.72);
    if (side <= 0)
        return;
    // The frame's bottom sits just above the baseline: it starts 0.86 of the side above it and is
    // 0.8 of the side tall.
    const QRectF frame(box.center().x() - side / 2.0, box.top() + m.baseline - side * 0.86, side, side * 0.8);
    // The pen and brush set below are undone by the restore, so they don't reach the items painted
    // after this one.
    painter.save();
    painter.setPen(QPen(m.palette.primary, 1.4));
    painter.setBrush(item.expanded ? withAlpha(m.palette.primary, 0.28) : QColor(Qt::transparent));
    painter.drawRoundedRect(frame, 2.0, 2.0);
    QPainterPath hill;
    hill.moveTo(frame.left() + side * 0.12, frame.bottom() - side * 0.12);
    hill.lineTo(frame.left() + side * 0.42, frame.top() + side * 0.36);
    hill.lineTo(frame.right() - side * 0.12, frame.bottom() - side * 0.12);
    // drawPath also fills with the current brush, which would tint the hill a second time while
    // the marker is open.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hill);
    painter.restore();
}

} // namespace

VerseGlyphCache &VerseGlyphCache::instance()
{
    static VerseGlyphCache cache;
    return cache;
}

// Shapes the text on the first request and serves it from the hash afterwards. The reference
// returned points into the hash, so it is good only until the next insertion or clear();
// drawVerseText uses it up before asking for another.
const VerseGlyphs &VerseGlyphCache::glyphs(const VerseFonts::Face &face, const QString &text)
{
    const QPair<int, QString> key(face.key, text);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end())
        return *found;
    QTextLayout layout(text, face.font);
    // Kept shaping: without it the runs are read by shaping the text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Only one line is created, so the width has to be large enough that no piece of text wraps
    // and loses its end.
    line.setLineWidth(1e6);
    layout.endLayout();
    VerseGlyphs glyphs{.runs = layout.glyphRuns(), .ascent = line.isValid() ? line.ascent() : 0.0};
    return *_glyphs.insert(key, std::move(glyphs));
}

VerseTextPalette VerseTextPalette::fromAppColors()
{
    return {.text = AppColors::text(),
            .muted = AppColors::textMuted(),
            .primary = AppColors::primary(),
            .background = AppColors::background()};
}

void paintVerseItems(QPainter &painter, std::span<const VerseFlowItem> items, const VerseFlowGeometry &geometry,
                     const VerseFonts &fonts, const VerseTextPalette &palette, bool rightToLeft,
                     const QRectF &visible, const VerseSoundingLevel &soundingLevel)
{
    const PaintMetrics metrics(fonts, palette, soundingLevel);
    // Stops at the shorter of the two lists, so items without a box are left out.
    for (qsizetype i = 0; i < qsizetype(items.size()) && i < geometry.items.size(); ++i) {
        const VerseFlowItem &item = items[i];
        const QRectF box = geometry.items.at(i);
        // Compares heights only; a box that just touches the band's edge is still drawn.
        if (!visible.isNull() && (box.bottom() < visible.top() || box.top() > visible.bottom()))
            continue;
        switch (item.kind) {
        case VerseFlowItemKind::token:
            paintToken(painter, item, box.left(), box.top(), metrics);
            break;
        case VerseFlowItemKind::verseNumber:
            paintNumber(painter, item, box.left(), box.top(), metrics);
            break;
        case VerseFlowItemKind::numberLead:
            paintNumberLead(painter, item, box, rightToLeft, metrics);
            break;
        case VerseFlowItemKind::plateMarker:
            paintPlateMarker(painter, item, box, metrics);
            break;
        case VerseFlowItemKind::spacer:
        case VerseFlowItemKind::anchor:
            break;
        }
    }
}

void paintDropCapNumeral(QPainter &painter, const QRectF &box, int chapter, const VerseTextStyle &style,
                         const QColor &fill, const QColor &textColor)
{
    // A fully transparent fill stands for no highlight, and the path is skipped.
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(box, kNumeralRadius, kNumeralRadius);
        painter.fillPath(path, fill);
    }
    const QFont font = dropCapNumeralFont(style);
    // This font is built anew at each paint, but keyFor gives equal fonts the same number, so the
    // shaped digits are still found in the cache.
    const VerseFonts::Face face{.font = font, .key = VerseFonts::keyFor(font)};
    painter.setPen(textColor);
    drawVerseText(painter, face, QString::number(chapter), box.left() + kNumeralPad, baselineIn(font, box.top(), box.height()));
}

} // namespace lectorio
