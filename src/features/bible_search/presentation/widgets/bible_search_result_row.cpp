/*
 * Lays out, measures and paints one search hit, and answers hover and left clicks on it. Measuring
 * and painting share laidVerse, which caches laid-out verses, so heightFor and paintEvent work
 * from the same lines. heightFor is static, so a list can learn a row's height before the widget
 * exists. setEntry swaps the whole content of a living row and finds the marked ranges that
 * painting uses.
 */
#include "features/bible_search/presentation/widgets/bible_search_result_row.h"

#include "features/bible_search/application/bible_search_text.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

#include <QCache>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kPadX = 4.0;
constexpr double kPadY = 10.0;
constexpr double kTextSize = 15.5;
constexpr double kLineHeight = 1.45;
constexpr double kNoteSize = 11.5;
constexpr double kNoteGap = 4.0;
constexpr double kTagGap = 6.0;
constexpr double kTagPadX = 5.0;
constexpr double kTagPadY = 1.0;
constexpr double kHighlightOpacity = 0.28;

QFont hitVerseFont(const QString &family) { return applyReadingFont(family, kitFont(kTextSize)); }
QFont labelFont() { return kitFont(13, 700); }
QFont tagFont() { return kitFont(9.5, 700, 0.5); }
QFont noteFont() { return kitFont(kNoteSize); }

QString labelOf(const BibleSearchHit &hit)
{
    return QString::number(hit.chapter) + QLatin1Char(':') + QString::number(hit.verse);
}

// Layout and painting both call this, so the place found for the tag fits the box drawn later. The
// extra 2 each way is room for the 1 wide border on both sides.
QSizeF tagSize()
{
    const QFontMetricsF metrics(tagFont());
    return {metrics.horizontalAdvance(QStringLiteral("PHRASE")) + 2 * kTagPadX + 2,
            metrics.height() + 2 * kTagPadY + 2};
}

// The verse laid out at a width, with its marks; the phrase tag's place when it has one.
struct VerseLayout {
    QTextLayout layout;
    double height = 0;
    QPointF tag;
};

// The height counts lines in steps of 15.5 * 1.45 = 22.475, whatever the font's own line height:
// three lines take 67.425.
void layVerse(VerseLayout &out, const SearchRowEntry &entry, const QList<SearchHighlightRange> &ranges,
              const QString &family, double width)
{
    const QFont font = hitVerseFont(family);
    out.layout.setText(entry.hit.text);
    out.layout.setFont(font);
    // Kept shaping: the row painted after it is measured draws the glyphs without shaping again.
    out.layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    QColor wash = AppColors::accent();
    wash.setAlphaF(float(kHighlightOpacity));
    // A range stops before its end index: 4 to 9 becomes start 4, length 5. The heavier weight
    // changes glyph widths, so the formats must be set before the lines are broken.
    for (const SearchHighlightRange &range : ranges) {
        QTextCharFormat format;
        format.setBackground(wash);
        format.setFontWeight(600);
        formats.append({int(range.start), int(range.end - range.start), format});
    }
    out.layout.setFormats(formats);
    const double step = kTextSize * kLineHeight;
    // Half the spare height goes above the text, which centres it in its step. A font taller than
    // the step makes this negative and moves the line up.
    const double leading = (step - QFontMetricsF(font).height()) / 2.0;
    double y = 0;
    double lastWidth = 0;
    out.layout.beginLayout();
    while (true) {
        QTextLine line = out.layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + leading));
        lastWidth = line.naturalTextWidth();
        y += step;
    }
    out.layout.endLayout();
    if (y == 0)
        y = step;
    out.height = y;
    if (entry.hit.isPhrase) {
        const QSizeF tag = tagSize();
        // y is already past the last line here. With a width of 300 and a tag 50 wide, a last line
        // of 240 leaves room (240 + 6 + 50 = 296). At 250 the sum is 306, so the tag gets a line
        // of its own.
        if (lastWidth + kTagGap + tag.width() <= width) {
            out.tag = QPointF(lastWidth + kTagGap, y - step + (step - tag.height()) / 2.0);
        } else {
            out.tag = QPointF(0, y + (step - tag.height()) / 2.0);
            out.height += step;
        }
    }
}

// The last verses laid out, by what they show and their width: a row is laid
// out once to be measured and painted, and a list built again lays out nothing.
const VerseLayout &laidVerse(const SearchRowEntry &entry, const QList<SearchHighlightRange> &ranges,
                             const QString &family, double width)
{
    // Holds 120 verses at the default cost of 1 each and owns them. A later insert may delete the
    // verse behind a returned reference, so finish with one before asking for another.
    static QCache<QString, VerseLayout> laid(120);
    // The ranges and the phrase flag are part of the key because heavier words can move line
    // breaks and the tag can add a line.
    QString key = family + QLatin1Char('|') + QString::number(width) + QLatin1Char('|')
                  + QString::number(entry.hit.isPhrase) + QLatin1Char('|');
    for (const SearchHighlightRange &range : ranges)
        key += QString::number(range.start) + QLatin1Char('-') + QString::number(range.end) + QLatin1Char(',');
    key += QLatin1Char('|') + entry.hit.text;
    if (VerseLayout *found = laid.object(key))
        return *found;
    auto *verse = new VerseLayout;
    layVerse(*verse, entry, ranges, family, width);
    laid.insert(key, verse);
    return *verse;
}

double noteHeight(const QString &note, double width)
{
    return KitText::heightFor(note, KitTextStyle{.font = noteFont()}, width);
}

// Insets, padding and label column take 24 + 8 + 50 = 82, so a 400 wide row leaves 318. The floor
// of 1 keeps a very narrow row from giving a zero or negative width.
double textColumnWidth(double width) { return std::max(1.0, width - 2 * BibleSearchResultRow::kInset - 2 * kPadX - BibleSearchResultRow::kLabelColumn); }

} // namespace

BibleSearchResultRow::BibleSearchResultRow(SearchRowEntry entry, QString fontFamily, std::function<void()> onTap,
                                           QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setEntry(std::move(entry), std::move(fontFamily), std::move(onTap));
}

// The constructor comes through here too, so new and reused rows are filled alike. The ranges are
// read from _entry and must be found after it is replaced.
void BibleSearchResultRow::setEntry(SearchRowEntry entry, QString fontFamily, std::function<void()> onTap)
{
    _entry = std::move(entry);
    _fontFamily = std::move(fontFamily);
    _onTap = std::move(onTap);
    _ranges = searchHighlightRanges(_entry.hit.text, _entry.terms, _entry.stem);
    setSemantics(this, _entry.hit.bookName + QLatin1Char(' ') + labelOf(_entry.hit) + QStringLiteral(": ") + _entry.hit.text,
                 true);
    updateGeometry();
    update();
}

double BibleSearchResultRow::heightFor(const SearchRowEntry &entry, const QString &fontFamily, double width)
{
    const double column = textColumnWidth(width);
    const QList<SearchHighlightRange> ranges = searchHighlightRanges(entry.hit.text, entry.terms, entry.stem);
    double height = kPadY * 2 + laidVerse(entry, ranges, fontFamily, column).height;
    if (entry.note)
        height += kNoteGap + noteHeight(*entry.note, column);
    // Two lines and no note give 20 + 44.95 = 64.95, rounded up to 65; the 1 added for the rule
    // along the bottom edge makes 66.
    return std::ceil(height) + 1;
}

int BibleSearchResultRow::heightForWidth(int width) const { return int(heightFor(_entry, _fontFamily, width)); }

void BibleSearchResultRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double left = kInset + kPadX;
    const double column = textColumnWidth(width());
    if (_hovered) {
        QColor hover = AppColors::text();
        hover.setAlphaF(0.04f);
        painter.fillRect(QRectF(kInset, 0, width() - 2 * kInset, height()), hover);
    }
    painter.fillRect(QRectF(kInset, height() - 1, width() - 2 * kInset, 1), AppColors::borderLight());

    const QFontMetricsF labelMetrics(labelFont());
    drawEqualWidthFigures(painter, QRectF(left, kPadY + 2, kLabelColumn, labelMetrics.height()), labelOf(_entry.hit),
                          labelFont(), AppColors::primary());

    const double textLeft = left + kLabelColumn;
    const VerseLayout &verse = laidVerse(_entry, _ranges, _fontFamily, column);
    painter.setPen(AppColors::text());
    verse.layout.draw(&painter, QPointF(textLeft, kPadY));
    if (_entry.hit.isPhrase) {
        const QSizeF size = tagSize();
        // verse.tag is relative to the verse's own corner, so it needs the same offset the text
        // was drawn with.
        const QRectF tag(QPointF(textLeft, kPadY) + verse.tag, size);
        QColor border = AppColors::accent();
        border.setAlphaF(0.6f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(tag.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter.setFont(tagFont());
        painter.setPen(AppColors::accent());
        painter.drawText(tag, Qt::AlignCenter, QStringLiteral("PHRASE"));
    }
    if (_entry.note) {
        // Repeats the sum in heightFor, gap and note height included; a change to one must be made
        // in the other, or the note runs into the lower padding.
        const QRectF note(textLeft, kPadY + verse.height + kNoteGap, column, noteHeight(*_entry.note, column));
        painter.setFont(noteFont());
        painter.setPen(AppColors::textMuted());
        painter.drawText(note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *_entry.note);
    }
}

// Accepting the left press brings the release to this row. The base class ignores a press and so
// passes it to the parent, which is the way other buttons go.
void BibleSearchResultRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void BibleSearchResultRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the row is no tap, so dragging off it cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) {
        // The tap may close the panel that holds this row.
        const auto tap = _onTap;
        // Runs the copy, since the call may destroy this row and _onTap with it. The return right
        // after keeps the method from touching a row that may be gone.
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void BibleSearchResultRow::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void BibleSearchResultRow::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace lectorio
