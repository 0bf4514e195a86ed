/*
 * Builds a panel with a check badge, a kicker, a title, a count line and a progress bar, and
 * paints the panel's background by hand beneath those child widgets. The counts and the bar are
 * fixed when the card is made, so new progress needs a new card. The badge widget holds the icon
 * alone; its coloured square is painted by the card, so moving the badge in the layout does not
 * move the square.
 */
#include "features/paths/presentation/widgets/trivia_continue_card.h"

#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

TriviaContinueCard::TriviaContinueCard(QString title, int finished, int total, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _finished(finished), _total(total)
{
    setObjectName(QStringLiteral("TriviaContinueCard"));
    const QColor tint = pathTint(1);
    auto *row = paddedRow(this, QMargins(16, 16, 16, 16), 14);
    auto *badge = new QWidget;
    badge->setFixedSize(40, 40);
    auto *badgeLayout = flushColumn(badge);
    badgeLayout->addWidget(new KitIcon(QStringLiteral("check_circle_outline"), 22, [] { return QColor(Qt::white); }),
                           0, Qt::AlignCenter);
    badge->setProperty("tint", tint);
    row->addWidget(badge, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(makePathsKicker(QStringLiteral("Walk complete"), pathAccentOnPanel(tint)));
    column->addWidget(new KitText(_title, {.font = kitFont(17, QFont::ExtraBold),
                                           .colour = [] { return QColor(Qt::white); },
                                           .maxLines = 2}));
    column->addWidget(new KitText(countLine(), {.font = kitFont(13), .colour = [] { return withAlpha(Qt::white, 0.82); }}));
    // The cast to double comes before the division, so 3 of 4 gives 0.75 rather than 0. A total
    // below 1 gives an empty bar and avoids dividing by zero.
    column->addWidget(new TriviaProgressBar(_total < 1 ? 0 : double(_finished) / _total, pathAccentOnPanel(tint)));
    row->addLayout(column, 1);
}

QString TriviaContinueCard::countLine() const
{
    // With 12 finished out of 40 this reads "12 of 40 chapter quizzes finished".
    return QStringLiteral("%1 of %2 chapter quizzes finished").arg(_finished).arg(_total);
}

void TriviaContinueCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tint = pathTint(1);
    const QColor panel = pathPanel(tint);
    // The box is 1 px inside the widget on each side, so the border stroke centred on its edge is
    // not cut off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, 3 - 4);
    QPainterPath shape;
    shape.addRoundedRect(box, 16, 16);
    painter.fillPath(shape.translated(0, 2), withAlpha(Qt::black, 0.18));
    painter.fillPath(shape, panel);
    // The clip, the opacity and the shift are meant for the glass alone. Without the restore
    // below, the veil and the border would be drawn faded and off by the box's origin.
    painter.save();
    painter.setClipPath(shape);
    painter.setOpacity(0.55);
    painter.translate(box.topLeft());
    StainedGlassPainter(16, tint, std::nullopt).paint(painter, box.size());
    painter.restore();
    // The veil is denser at the top left, where the texts begin, and thinner at the bottom right,
    // where more of the glass shows through.
    QLinearGradient veil(box.topLeft(), box.bottomRight());
    veil.setColorAt(0, withAlpha(panel, 0.94));
    veil.setColorAt(1, withAlpha(panel, 0.62));
    painter.fillPath(shape, veil);
    painter.setPen(QPen(withAlpha(tint, 0.85), 1));
    painter.drawPath(shape);
    // The badge square behind the check.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(tint, 0.55));
    painter.drawRoundedRect(QRectF(17, 17, 40, 40), 10, 10);
}

} // namespace lectorio
