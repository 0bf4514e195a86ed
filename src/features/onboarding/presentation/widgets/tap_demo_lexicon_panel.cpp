/*
 * Builds the lexicon part of the tap demo from one DemoLexEntry: a framed callout around a panel
 * with header, gloss, donut and rendering rows. The panel's constructor reads the entry once,
 * gathering colours, counts and the largest count before it creates the donut and the rows that
 * need them. The donut measures each count against all occurrences, while a row's bar measures it
 * against the largest count, so the two show different shares of the same number. Both paint
 * themselves from their own copies of the data, and nothing here changes those after construction.
 */
#include "features/onboarding/presentation/widgets/tap_demo_lexicon_panel.h"

#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/lexicon_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

// Shared by the painted ring and the inset of the donut's middle, so a thicker stroke also shrinks
// the room for the text.
constexpr double kDonutStroke = 16;
constexpr int kRenderingColumn = 106;
constexpr int kCountColumn = 36;

// The rounded square with the lexicon glyph.
class LexiconBadge final : public QWidget {
public:
    LexiconBadge()
    {
        setFixedSize(40, 40);
        auto *icon = new LexiconIcon(AppColors::primary(), 20, this);
        icon->setGeometry(10, 10, 20, 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(box, withAlpha(AppColors::primary(), 0.18));
    }
};

// Takes the style by value, so forcing a single centred line never alters the caller's style.
KitText *lexiconCentred(const QString &text, KitTextStyle style)
{
    style.wrap = false;
    style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return new KitText(text, style);
}

// Stacks the donut's text between two equal stretches, which keep it vertically centred. The
// widget comes back without a parent; the LexiconDonut constructor adopts it.
QWidget *donutMiddle(const DemoLexEntry &entry)
{
    auto *middle = new QWidget;
    // The text lies over the ring's widget, so mouse events have to pass through it to the donut.
    middle->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = flushColumn(middle, 1);
    column->addStretch(1);
    column->addWidget(lexiconCentred(entry.lemma, {.font = kitFont(18, 700)}));
    QFont italic = kitFont(11);
    italic.setItalic(true);
    column->addWidget(lexiconCentred(entry.transliteration, {.font = italic, .colour = &AppColors::textMuted}));
    column->addWidget(lexiconCentred(entry.strongs, {.font = kitFont(10, 700, 0.8), .colour = &AppColors::textMuted}));
    auto *count = lexiconCentred(QString::number(entry.occurrences), {.font = kitFont(18, 800), .colour = &AppColors::primary});
    count->setObjectName(QStringLiteral("LexiconDonutCount"));
    column->addWidget(count);
    column->addWidget(lexiconCentred(QStringLiteral("occurrences"), {.font = kitFont(10), .colour = &AppColors::textMuted}));
    column->addStretch(1);
    return middle;
}

} // namespace

// Takes over middle as a child; null gives a bare ring. At the default size of 150 the inset is
// 26, which leaves middle a 98 px square.
LexiconDonut::LexiconDonut(QList<QColor> colours, QList<int> values, int total, QWidget *middle, int size,
                           QWidget *parent)
    : QWidget(parent), _colours(std::move(colours)), _values(std::move(values)), _total(total)
{
    setObjectName(QStringLiteral("LexiconDonut"));
    setFixedSize(size, size);
    if (middle) {
        middle->setParent(this);
        // Inside the ring's inner edge.
        const int inset = int(10 + kDonutStroke);
        middle->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    }
}

// Turns counts into sweeps of a 360 degree circle. With values 6 and 3 and a total of 12 the arcs
// are 180 and 90 degrees, and the remaining 3 give a muted arc of 90. A total of zero or less
// returns no arcs, which also keeps the divisions below from dividing by zero.
QList<LexiconDonut::Arc> LexiconDonut::arcsFor(const QList<QColor> &colours, const QList<int> &values, int total)
{
    QList<Arc> arcs;
    if (total <= 0)
        return arcs;
    // Lists of different lengths are cut to the shorter one; a value without a colour is not added
    // to sum, so it falls into the remainder.
    const qsizetype n = std::min(colours.size(), values.size());
    int sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        arcs.append({colours[i], values[i] * 360.0 / total});
        sum += values[i];
    }
    if (sum < total)
        arcs.append({withAlpha(AppColors::textMuted(), 0.4), (total - sum) * 360.0 / total});
    return arcs;
}

void LexiconDonut::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The radius runs to the middle of the stroke. Half of the 16 px stroke lies outside it, so
    // the 10 px margin leaves 2 px free at the widget's edge.
    const double radius = std::min(width(), height()) / 2.0 - 10;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Flat caps end each arc exactly at its angle; round or square ones would run over into the
    // neighbouring segment.
    QPen pen(withAlpha(AppColors::surfaceLight(), 0.3), kDonutStroke, Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawEllipse(ring);
    // Qt's angles run counter-clockwise from three o'clock, in sixteenths.
    double start = 90;
    for (const Arc &arc : arcs()) {
        pen.setColor(arc.colour);
        painter.setPen(pen);
        // The negative span makes the arc run clockwise. A 90 degree sweep from the top becomes
        // start 1440 and span -1440, ending at three o'clock.
        painter.drawArc(ring, int(std::lround(start * 16)), -int(std::lround(arc.sweepDegrees * 16)));
        // start keeps the unrounded angle, so rounding to sixteenths does not add up from arc to
        // arc.
        start -= arc.sweepDegrees;
    }
}

// The body reads _rendering because the parameter has already been moved from.
_RenderingRow::_RenderingRow(DemoRendering rendering, int largest, QWidget *parent)
    : QWidget(parent), _rendering(std::move(rendering)), _largest(largest)
{
    setObjectName(QStringLiteral("RenderingRow:") + _rendering.text);
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double _RenderingRow::fillShare() const { return barFraction(_rendering.count, _largest); }

// Lays the row out from both edges: dot and label at fixed places on the left, count at a fixed
// width on the right, and the bar in what is left. At a width of 300 the label ends at 121 and the
// bar runs from 129 to 260.
void _RenderingRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double mid = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(_rendering.argb));
    painter.drawEllipse(QPointF(3.5, mid), 3.5, 3.5);
    const QFont font = kitFont(12.5, 500);
    painter.setFont(font);
    painter.setPen(AppColors::text());
    const QRectF label(15, 0, kRenderingColumn, height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, kitElidedText(_rendering.text, font, label.width()));
    const double barLeft = label.right() + 8;
    const double barRight = width() - kCountColumn - 4;
    // A row of 169 px or less has no room between label and count, so the bar is dropped instead
    // of being drawn with a negative width.
    if (barRight > barLeft)
        paintFractionBar(painter, QRectF(barLeft, mid - 3, barRight - barLeft, 6), fillShare(),
                         withAlpha(AppColors::surfaceLight(), 0.4), QColor::fromRgba(_rendering.argb), 3);
    painter.setFont(kitFont(12.5, 700));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(width() - kCountColumn, 0, kCountColumn, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(_rendering.count));
}

TapDemoLexiconPanel::TapDemoLexiconPanel(const DemoLexEntry &entry, QWidget *parent)
    : QWidget(parent),
      _subtitle(new KitText(QStringLiteral("The word \"") + entry.word + QStringLiteral("\" in John 3:16"),
                            {.font = kitFont(12.5), .colour = &AppColors::textMuted}))
{
    setObjectName(QStringLiteral("TapDemoLexiconPanel"));
    _subtitle->setObjectName(QStringLiteral("TapDemoLexiconSubtitle"));
    auto *column = flushColumn(this, 0);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new LexiconBadge, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(new KitText(QStringLiteral("Original-language lexicon"), {.font = kitFont(14.5, 700)}));
    titles->addWidget(_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addSpacing(12);
    column->addWidget(new KitText(entry.gloss, {.font = kitFont(13), .colour = &AppColors::textSecondary,
                                                .lineHeight = 1.4}));
    column->addSpacing(14);

    QList<QColor> colours;
    QList<int> values;
    int largest = 0;
    // A full pass before any row is made, since each row needs the largest count of the whole
    // list.
    for (const DemoRendering &rendering : entry.renderings) {
        colours.append(QColor::fromRgba(rendering.argb));
        values.append(rendering.count);
        largest = std::max(largest, rendering.count);
    }
    // The total is the entry's occurrences, not the sum of the listed renderings, so occurrences
    // outside the list show up as the muted arc.
    _donut = new LexiconDonut(colours, values, entry.occurrences, donutMiddle(entry));
    column->addWidget(_donut, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(new KitText(QStringLiteral("TOP RENDERINGS"),
                                  {.font = kitFont(11, 800, 1.0), .colour = &AppColors::textMuted, .wrap = false}));
    column->addSpacing(6);
    for (const DemoRendering &rendering : entry.renderings) {
        auto *row = new _RenderingRow(rendering, largest);
        _rows.append(row);
        column->addWidget(row);
        column->addSpacing(4);
    }
}

DemoLexiconCallout::DemoLexiconCallout(const DemoLexEntry &entry, QWidget *parent)
    : QWidget(parent), _panel(new TapDemoLexiconPanel(entry))
{
    setObjectName(QStringLiteral("DemoLexiconCallout"));
    // The decoration is passed as a function, so the primary colour is read whenever the box calls
    // it and not fixed here.
    auto *frame = new DecoratedBox([] { return stainedGlassCardDecoration(14, withAlpha(AppColors::primary(), 0.45)); });
    auto *inside = new QVBoxLayout(frame);
    inside->setContentsMargins(16, 16, 16, 14);
    inside->addWidget(_panel);
    auto *column = flushColumn(this);
    column->addWidget(frame);
}

} // namespace lectorio
