/*
 * Paints the section headings and the count badge. A heading is a row of fixed text, a rule that
 * stretches over the free width, and whatever trailing widget the caller passes in. The badge is
 * sized once from its number, and neither widget offers a way to change its content later.
 */
#include "features/confessions/presentation/widgets/confessions_section_label.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {
namespace {

// The rule after a heading; with the ornament, two halves around a diamond.
class ConfessionHeadingRule final : public QWidget {
public:
    explicit ConfessionHeadingRule(bool ornament) : _ornament(ornament)
    {
        // At 24 px the split rule still has 4 px of line on each side of the diamond. Below 16 px
        // the two halves would run past their ends and cross.
        setMinimumWidth(24);
        setFixedHeight(12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QColor colour = AppColors::primary();
        colour.setAlphaF(0.45);
        painter.setPen(QPen(colour, 1));
        const double y = height() / 2.0;
        if (!_ornament) {
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
            return;
        }
        // The diamond reaches 4 px from the middle and each line stops another 4 px short of it.
        // At a width of 200 the lines cover 0 to 92 and 108 to 200, with the diamond from 96 to
        // 104.
        const double mid = width() / 2.0;
        constexpr double kDiamond = 4;
        painter.drawLine(QPointF(0, y), QPointF(mid - kDiamond - 4, y));
        painter.drawLine(QPointF(mid + kDiamond + 4, y), QPointF(width(), y));
        QPainterPath diamond;
        diamond.moveTo(mid, y - kDiamond);
        diamond.lineTo(mid + kDiamond, y);
        diamond.lineTo(mid, y + kDiamond);
        diamond.lineTo(mid - kDiamond, y);
        diamond.closeSubpath();
        painter.fillPath(diamond, AppColors::primary());
    }

private:
    bool _ornament;
};

} // namespace

// The capitals are for display only: text() and the object name keep the text as given. A trailing
// widget, if there is one, is reparented to this label by the layout.
ConfessionsSectionLabel::ConfessionsSectionLabel(const QString &text, QWidget *trailing, bool ornament, QWidget *parent)
    : QWidget(parent), _text(text), _ornament(ornament)
{
    setObjectName(QStringLiteral("ConfessionsSectionLabel:") + text);
    auto *row = flushRow(this, 12);
    row->addWidget(new KitText(text.toUpper(), {.font = kitFont(12, 700, 1.4), .colour = &AppColors::textMuted, .wrap = false}));
    row->addWidget(new ConfessionHeadingRule(ornament), 1);
    if (trailing)
        row->addWidget(trailing);
}

ConfessionsCountBadge::ConfessionsCountBadge(int count, QWidget *parent) : QWidget(parent), _count(count)
{
    setObjectName(QStringLiteral("ConfessionsCountBadge"));
    // The count cannot change after construction, so the size is fixed here for good.
    setFixedSize(sizeHint());
}

QSize ConfessionsCountBadge::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(12, 700));
    // Short numbers share the 26 px minimum: an advance of 7.4 gives 8 + 16 = 24 and is raised to
    // 26, while 22.2 gives 23 + 16 = 39. The font must match the one in paintEvent.
    return {std::max(26, int(std::ceil(metrics.horizontalAdvance(QString::number(_count)))) + 16), 22};
}

void ConfessionsCountBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.setPen(AppColors::background());
    painter.setFont(kitFont(12, 700));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(_count));
}

} // namespace lectorio
