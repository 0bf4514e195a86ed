/*
 * Draws one tappable row from three pieces of text: a one-line label, a title of up to two lines
 * below it, and a date set against the right edge. The date is measured first, and the width it
 * leaves goes to the label and title. heightForWidth() and paintEvent() both rely on
 * passageTextWidth() and twoLineTitle(), so a change to the fonts, the padding or the 2 px under
 * the label has to reach both, or the title no longer fits its row.
 */
#include "features/chronology/presentation/widgets/era_passage_row.h"

#include "features/chronology/presentation/widgets/chronology_text_fonts.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kPassageRowPadV = 10;
constexpr double kPassageRowPadH = 4;
constexpr double kPassageDateGap = 12;

QFont passageLabelFont() { return chronologyFont(14, QFont::Bold); }
QFont passageTitleFont() { return chronologyFont(13); }
QFont passageDateFont() { return chronologyFont(12, QFont::Bold); }

QString passageLabel(const Pericope &pericope) { return pericope.chapterLabel() + QStringLiteral(" · ") + pericope.verseLabel(); }

// The title, at most two lines, elided at the end of the second.
QString twoLineTitle(const QString &title, double width)
{
    const QFontMetricsF metrics(passageTitleFont());
    // The extra pixel absorbs rounding between the wrapped height and two line spacings, so a
    // title of exactly two lines is not cut.
    if (chronologyWrappedHeight(passageTitleFont(), title, width) <= 2 * metrics.lineSpacing() + 1)
        return title;
    QString shown = title;
    // Drops one character at a time and measures again with the ellipsis in place, since the
    // ellipsis itself can push a word onto a third line. If nothing fits, the ellipsis is all that
    // is left.
    while (!shown.isEmpty() &&
           chronologyWrappedHeight(passageTitleFont(), shown + QStringLiteral("…"), width) > 2 * metrics.lineSpacing() + 1)
        shown.chop(1);
    return shown.trimmed() + QStringLiteral("…");
}

double passageTextWidth(const Pericope &pericope, double width)
{
    const double date = QFontMetricsF(passageDateFont()).horizontalAdvance(pericope.dateLabel());
    // A 360 px row with a 60 px date leaves 360 - 8 - 60 - 12 = 280. The floor of 1 keeps the
    // wrapping width positive when the date fills a narrow row.
    return std::max(1.0, width - 2 * kPassageRowPadH - date - kPassageDateGap);
}

} // namespace

EraPassageRow::EraPassageRow(Pericope pericope, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _pericope(std::move(pericope))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int EraPassageRow::heightForWidth(int width) const
{
    const double text = passageTextWidth(_pericope, width);
    const double title = chronologyWrappedHeight(passageTitleFont(), twoLineTitle(_pericope.title, text), text);
    return int(std::ceil(2 * kPassageRowPadV + QFontMetricsF(passageLabelFont()).height() + 2 + title));
}

QSize EraPassageRow::sizeHint() const { return {360, heightForWidth(std::max(360, width()))}; }

void EraPassageRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::primary(), 0.08));
    const double text = passageTextWidth(_pericope, width());
    const QFontMetricsF label(passageLabelFont());
    painter.setFont(passageLabelFont());
    painter.setPen(AppColors::text());
    // drawText() takes a point as the baseline, so the ascent is added to the top padding.
    painter.drawText(QPointF(kPassageRowPadH, kPassageRowPadV + label.ascent()),
                     label.elidedText(passageLabel(_pericope), Qt::ElideRight, text));
    const double titleTop = kPassageRowPadV + label.height() + 2;
    painter.setFont(passageTitleFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(kPassageRowPadH, titleTop, text, height() - titleTop), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     twoLineTitle(_pericope.title, text));
    const QFontMetricsF date(passageDateFont());
    painter.setFont(passageDateFont());
    painter.setPen(AppColors::primary());
    painter.drawText(QPointF(width() - kPassageRowPadH - date.horizontalAdvance(_pericope.dateLabel()),
                             kPassageRowPadV + date.ascent()),
                     _pericope.dateLabel());
}

} // namespace lectorio
