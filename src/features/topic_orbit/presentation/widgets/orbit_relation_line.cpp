/*
 * Shows which node the current one was reached from, as a tinted box with an arrow icon beside one
 * or two lines of text. The first line is a small widget that paints itself, because it mixes two
 * font weights and cuts only the label when space runs out. The box, drawn in paintEvent behind
 * the child widgets, and the icon both take their colour from the from-node.
 */
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kRelationRadius = 10;

// "From " and the label in bold, on one line cut with an ellipsis.
class OrbitFromLine final : public QWidget {
public:
    // Painted text is not exposed to assistive technology by itself, so the accessible name
    // carries it, with the label uncut.
    OrbitFromLine(QString label, QWidget *parent) : QWidget(parent), _label(std::move(label))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(QStringLiteral("From ") + _label);
    }

    // The cast to int drops the fraction and the added 1 makes up for it: 94.6 becomes 95, and the
    // label is not cut for want of part of a pixel.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF bold(kitFont(13, 700));
        return {int(QFontMetricsF(kitFont(13)).horizontalAdvance(QStringLiteral("From ")) +
                    bold.horizontalAdvance(_label)) + 1,
                int(bold.height()) + 1};
    }
    // Far narrower than the hint, so a long label lets the card shrink and is elided instead of
    // forcing its width.
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFont plain = kitFont(13);
        const QFont bold = kitFont(13, 700);
        const QString from = QStringLiteral("From ");
        const double lead = QFontMetricsF(plain).horizontalAdvance(from);
        painter.setPen(AppColors::text());
        painter.setFont(plain);
        painter.drawText(QRectF(0, 0, lead + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, from);
        painter.setFont(bold);
        // What the plain lead leaves over. The label is elided to this width, so "From " itself is
        // not shortened.
        const double room = width() - lead;
        painter.drawText(QRectF(lead, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(bold).elidedText(_label, Qt::ElideRight, room));
    }

private:
    QString _label;
};

} // namespace

// The parameter has been moved from by the time the body runs; read _relation here, not relation.
OrbitRelationLine::OrbitRelationLine(OrbitRelation relation, QWidget *parent)
    : QWidget(parent), _relation(std::move(relation))
{
    // The icon asks for its colour through the callback, so the callback holds a copy and not a
    // reference to this local.
    const QColor colour = orbitNodeColor(_relation.from);
    auto *row = paddedRow(this, QMargins(10, 8, 10, 8), 8);
    row->addWidget(new KitIcon(QStringLiteral("subdirectory_arrow_right"), 16, [colour] { return colour; }, this), 0,
                   Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(new OrbitFromLine(_relation.from.label, this));
    // An empty link label adds no widget, which leaves the first line without a blank one beneath
    // it.
    if (!_relation.label.isEmpty())
        column->addWidget(new KitText(_relation.label, {.font = kitFont(12), .colour = &AppColors::textMuted}, this));
    row->addLayout(column, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OrbitRelationLine::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = orbitNodeColor(_relation.from);
    painter.setPen(QPen(withAlpha(colour, 0.3), 1.0));
    painter.setBrush(withAlpha(colour, 0.08));
    // A stroke of width 1 is centred on its path. The inset of half a pixel keeps the whole stroke
    // inside the widget, where the edge would otherwise cut off its outer half.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRelationRadius, kRelationRadius);
}

} // namespace lectorio
