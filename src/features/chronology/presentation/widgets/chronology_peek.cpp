/*
 * Builds a small list of text lines for one rail fraction and uses that same list to size the
 * card, to paint it and to answer what it says. place() stores the fraction first, since the lines
 * are worked out from it on every call and nothing is cached except the rectangle of the last
 * drawn tag. The index is held by reference and must outlive the card. Mouse events pass through,
 * so the card never takes the pointer from the widgets beneath it.
 */
#include "features/chronology/presentation/widgets/chronology_peek.h"

#include "features/chronology/presentation/widgets/chronology_date_row.h"
#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "services/chronology/chronology_index.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "utils/bible_year.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kPeekPadding = 14;
constexpr int kPeekLineGap = 3;

} // namespace

ChronologyPeek::ChronologyPeek(const ChronologyIndex &index, QWidget *parent) : QWidget(parent), _index(index)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Cast by a sibling: an effect would clip the shadow to the card and redraw the card offscreen.
    new CastShadow(
        *this,
        [] {
            return QList<BoxShadow>{BoxShadow{.color = QColor(0, 0, 0, 60), .offset = {0, 4}, .blurRadius = 18}};
        },
        CornerRadii::all(kRadius));
}

// The calendar year wins; the count from creation is asked for only where the index gives no year.
// The count is rounded to a whole year, so 1142.6 reads as 1143.
std::optional<QString> ChronologyPeek::rulerText(const ChronologyIndex &index, double fraction)
{
    if (const std::optional<double> year = index.yearForRailFraction(fraction))
        return formatBibleYear(*year);
    if (const std::optional<double> count = index.countForRailFraction(fraction))
        return QStringLiteral("year %1 from creation").arg(std::llround(*count));
    return std::nullopt;
}

int ChronologyPeek::leftFor(const QRect &railRect, double fraction, int screenWidth)
{
    // On a 400 px rail starting at 0, fraction 0.5 gives 200 - 116 = 84. Fraction 1 wants 284 and
    // is held at 400 - 232 - 10 = 158.
    const int wanted = int(std::lround(railRect.left() + fraction * railRect.width() - kWidth / 2.0));
    const int lowest = screenWidth >= kWidth + kEdgeGap ? kEdgeGap : 0;
    // The lower bound is applied last, so the left edge wins on a narrow screen: at 240 px the
    // right limit is -2 and the card stands at 0.
    return std::max(lowest, std::min(wanted, screenWidth - kWidth - kEdgeGap));
}

// An empty list means the fraction has no ruler text; the height is then 0 and nothing is painted.
// Otherwise the ruler line closes the list, with or without a passage above it.
QList<ChronologyPeek::Line> ChronologyPeek::_lines() const
{
    const std::optional<QString> ruler = rulerText(_index, _fraction);
    if (!ruler)
        return {};
    QList<Line> lines;
    const std::optional<Pericope> pericope = _index.pericopeAtRailFraction(_fraction);
    if (!pericope) {
        lines.append({QStringLiteral("No dated passage here"), chronologyFont(14, QFont::Bold), AppColors::text()});
    } else {
        lines.append({pericope->chapterLabel(), chronologyFont(17, QFont::Bold), AppColors::text()});
        lines.append({pericope->verseLabel(), chronologyFont(13), AppColors::text()});
        lines.append({pericope->title, chronologyFont(13), AppColors::textSecondary(), 3});
        lines.append({pericope->dateLabel(), chronologyFont(13, QFont::Bold), AppColors::primary(), 1,
                      pericope->isDisputed() ? QStringLiteral("disputed") : QString()});
        if (const std::optional<BibleEra> era = _index.eraAtRailFraction(_fraction))
            lines.append({era->name, chronologyFont(12), AppColors::textMuted()});
    }
    lines.append({QStringLiteral("Ruler at ") + *ruler + QStringLiteral(" · release to open"), chronologyFont(11),
                  AppColors::textMuted(), 2});
    return lines;
}

QString ChronologyPeek::dateTag() const
{
    for (const Line &line : _lines())
        if (!line.tag.isEmpty())
            return line.tag;
    return {};
}

QStringList ChronologyPeek::lines() const
{
    QStringList texts;
    for (const Line &line : _lines())
        texts.append(line.text);
    return texts;
}

// Sums both paddings, each line's height and the gap after it. Five lines of 16 px give 28 + 5 *
// 19 = 123. paintEvent advances by the same formula, so a change to one must be made in the other
// or the last lines are cut off.
int ChronologyPeek::_contentHeight() const
{
    const QList<Line> lines = _lines();
    if (lines.isEmpty())
        return 0;
    double height = 2 * kPeekPadding;
    for (const Line &line : lines)
        height += std::min(chronologyWrappedHeight(line.font, line.text, kWidth - 2 * kPeekPadding),
                           line.maxLines * QFontMetricsF(line.font).lineSpacing()) + kPeekLineGap;
    return int(std::ceil(height));
}

void ChronologyPeek::place(double fraction, double drawnFraction, const QRect &railRect)
{
    // Must be set before setGeometry, because _contentHeight() reads it through _lines().
    _fraction = fraction;
    const int screenWidth = parentWidget() ? parentWidget()->width() : railRect.right();
    // QRect::bottom() is the last row inside the strip, so the added 1 reaches the first row below
    // it before the gap is counted.
    setGeometry(leftFor(railRect, drawnFraction, screenWidth), railRect.bottom() + 1 + kGapBelowRail, kWidth, _contentHeight());
    show();
    raise();
    update();
}

void ChronologyPeek::paintEvent(QPaintEvent *)
{
    const QList<Line> lines = _lines();
    if (lines.isEmpty())
        return;
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::primary(), 1.5));
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
    double y = kPeekPadding;
    const double inner = kWidth - 2 * kPeekPadding;
    // Cleared before the loop, so a passage without a tag doesn't keep the rectangle of the one
    // painted before.
    _tagRect = {};
    for (const Line &line : lines) {
        const QFontMetricsF metrics(line.font);
        const double height = std::min(chronologyWrappedHeight(line.font, line.text, inner), line.maxLines * metrics.lineSpacing());
        if (!line.tag.isEmpty()) {
            _tagRect = paintChronologyDateRow(painter, QRectF(kPeekPadding, y, inner, height), line.font,
                                              chronologyFont(11), line.text, line.tag)
                           .toAlignedRect();
            y += height + kPeekLineGap;
            continue;
        }
        painter.setFont(line.font);
        painter.setPen(line.colour);
        // One-line text ends in an ellipsis. Text allowed more lines wraps, and whatever exceeds
        // its line limit is clipped by the rectangle.
        const QString text = line.maxLines == 1 ? metrics.elidedText(line.text, Qt::ElideRight, inner) : line.text;
        painter.drawText(QRectF(kPeekPadding, y, inner, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        y += height + kPeekLineGap;
    }
}

} // namespace lectorio
