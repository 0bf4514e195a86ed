/*
 * Builds a column of selectable rows, one per division total, whose bars share a single scale. The
 * card's constructor orders the totals, turns them into figures, takes the largest as the peak and
 * hands figure and peak to the rows. A tap goes out through the caller's callback and changes no
 * selection here; the look changes when setSelection() passes a choice to the rows.
 * CanonRowSurface holds the selected flag and its fade, paints the shared background and calls
 * selectionChanged() so that a subclass can animate along with it.
 */
#include "shared/widgets/cards/canon_distribution_card.h"

#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kRowFillMs = 200ms;
constexpr auto kChevronTurnMs = 160ms;
// Fixed label and count widths make the bars start and end at the same x in rows of equal width,
// so that their lengths can be compared.
constexpr int kDivisionLabelWidth = 110;
constexpr int kDivisionCountWidth = 38;

// A compact text button: no minimum size, the tap area the button itself.
class ClearTextButton final : public TapSurface {
public:
    ClearTextButton(std::function<void()> onClear, QWidget *parent) : TapSurface(std::move(onClear), parent)
    {
        setSemantics(this, QStringLiteral("Clear"), true);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Measures with the font paintEvent() draws with; the two must stay the same or the word no
    // longer fits. The extra 16 leaves 8 on either side of the centred text.
    [[nodiscard]] QSize sizeHint() const override
    {
        const QFontMetricsF metrics(kitFont(12, 600));
        return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Clear")))) + 16, int(std::ceil(metrics.height()))};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(kitFont(12, 600));
        painter.setPen(AppColors::primary());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Clear"));
    }
};

} // namespace

// A peak of zero or less gives an empty bar instead of a division by zero. A count of 5 against a
// peak of 20 gives 0.25, and a negative count is clamped to 0.
double barFraction(double count, double peak) { return peak <= 0 ? 0.0 : std::clamp(count / peak, 0.0, 1.0); }

// Paints the whole track first and the fill over its left part. Qt limits a corner radius to half
// the side, so a radius of 8 on a bar 8 high gives round ends of 4.
void paintFractionBar(QPainter &painter, const QRectF &track, double fraction, const QColor &trackColour,
                      const QColor &fillColour, double radius)
{
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, radius, radius);
    painter.fillPath(trackPath, trackColour);
    if (fraction <= 0)
        return;
    QPainterPath fill;
    fill.addRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), radius, radius);
    painter.fillPath(fill, fillColour);
}

CanonRowSurface::CanonRowSurface(double radius, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _radius(radius), _selection(new AnimationController(kRowFillMs, this))
{
    // The height stays at sizeHint() while the layout may stretch or shrink the width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(_selection, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void CanonRowSurface::setSelected(bool selected, bool animate)
{
    // Setting the state a row already has does not restart its fade, so a card can pass a choice
    // to its whole list of rows.
    if (selected == _selected)
        return;
    // The flag changes before the hook below runs, because DivisionRow::selectionChanged() reads
    // isSelected() to find its target.
    _selected = selected;
    _selection->animateTo(selected ? 1.0 : 0.0, animate ? motionDuration(kRowFillMs) : 0ms);
    selectionChanged();
    update();
}

double CanonRowSurface::selection() const { return _selection->value(); }

// Layers the background from the bottom up: selected fill, press ink, outline. Fill and outline
// scale their own alpha by the fade, so a fill of alpha 0.12 is painted at 0.06 halfway through.
void CanonRowSurface::paintSurface(QPainter &painter, const QColor &selectedFill,
                                   const std::optional<QColor> &selectedOutline) const
{
    // Half a pixel of inset centres the 1-pixel outline inside the widget, whose edge would
    // otherwise cut off half of it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, _radius, _radius);
    const double shown = selection();
    if (shown > 0)
        painter.fillPath(shape, withAlpha(selectedFill, selectedFill.alphaF() * shown));
    // The ink splash of a press.
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.08));
    if (selectedOutline && shown > 0) {
        painter.setPen(QPen(withAlpha(*selectedOutline, selectedOutline->alphaF() * shown), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

DivisionRow::DivisionRow(BibleCanonDivision division, CanonRowFigure figure, double peak, bool selected,
                         std::function<void()> onTap, QWidget *parent)
    : CanonRowSurface(8, std::move(onTap), parent), _division(division), _figure(std::move(figure)), _peak(peak),
      _turn(new AnimationController(kChevronTurnMs, this))
{
    setAccessibleName(canonDivisionLabel(division));
    connect(_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The order matters: setSelected() runs selectionChanged(), which sends the chevron on an
    // animated turn, and the setValue() after it puts the chevron at its end position for the
    // first paint. Both need _turn to exist already.
    setSelected(selected, false);
    _turn->setValue(selected ? 1.0 : 0.0);
}

double DivisionRow::chevronTurns() const { return 0.25 * _turn->value(); }

void DivisionRow::selectionChanged() { _turn->animateTo(isSelected() ? 1.0 : 0.0, motionDuration(kChevronTurnMs)); }

// Measured in the bold weight of a selected row, so that selecting it does not change its height.
// The floor of 16 is the chevron's size, and the added 16 is the padding of 8 above and below in
// paintEvent().
QSize DivisionRow::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(12, 700));
    return {300, int(std::ceil(std::max(16.0, metrics.height()))) + 16};
}

// Lays the row out from both ends and gives the bar what is left. In a row 300 wide the chevron
// spans 6 to 22, the label 26 to 136 and the count 256 to 294, so the bar runs from 136 to 248.
void DivisionRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintSurface(painter, AppColors::surfaceLight(), std::nullopt);
    const QRectF content = QRectF(rect()).adjusted(6, 8, -6, -8);
    const double mid = content.center().y();
    const bool selected = isSelected();

    painter.save();
    const QRectF chevron(content.left(), mid - 8, 16, 16);
    // Moving the origin to the chevron's centre and back makes it turn in place. A full selection
    // gives 0.25 turns, which is 90 degrees; the save and restore keep the rotation off the label
    // and bar.
    painter.translate(chevron.center());
    painter.rotate(chevronTurns() * 360.0);
    painter.translate(-chevron.center());
    paintIcon(painter, chevron, QStringLiteral("chevron_right"), std::nullopt,
              selected ? AppColors::text() : AppColors::textMuted(), 16);
    painter.restore();

    double x = chevron.right() + 4;
    const QFont labelFont = kitFont(12, selected ? 700 : 500);
    painter.setFont(labelFont);
    painter.setPen(selected ? AppColors::text() : AppColors::textSecondary());
    const QRectF label(x, content.top(), kDivisionLabelWidth, content.height());
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(labelFont).elidedText(canonDivisionLabel(_division), Qt::ElideRight, label.width()));
    x = label.right();
    const QRectF countBox(content.right() - kDivisionCountWidth, content.top(), kDivisionCountWidth, content.height());
    // The width is floored at 0, since in a row narrower than 188 the count's gap would start left
    // of the label's end.
    const QRectF bar(x, mid - 4, std::max(0.0, countBox.left() - 8 - x), 8);
    paintFractionBar(painter, bar, fraction(), AppColors::surfaceLight(), AppColors::primary(), 8);
    painter.setFont(kitFont(12, 600));
    painter.setPen(AppColors::textMuted());
    painter.drawText(countBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, _figure.text);
}

CanonDistributionCard::CanonDistributionCard(CanonDistribution distribution,
                                             std::optional<BibleCanonDivision> selectedDivision,
                                             std::optional<QString> selectedBook,
                                             std::function<void(BibleCanonDivision)> onSelectDivision,
                                             std::function<void()> onClear, CanonFigureOf figureOf,
                                             QWidget *parent)
    : DecoratedBox([] { return gradientCardDecoration(12); }, parent), _distribution(std::move(distribution))
{
    // An empty distribution gives a hidden card of no size, without rows and with a null _clear.
    // setSelection() and sizeHint() test for the same condition.
    if (_distribution.isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    // Sorts a copy, so _distribution keeps the order it came in. The figures list follows this
    // sorted order and shares its index.
    QList<CanonDistribution::DivisionTotal> totals = _distribution.divisionTotals;
    std::stable_sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) {
        return canonDivisionOrder(a.division) < canonDivisionOrder(b.division);
    });
    QList<CanonRowFigure> figures;
    double peak = 0;
    for (const auto &entry : std::as_const(totals)) {
        figures.append(figureOf ? figureOf(entry.division, QString(), entry.total) : CanonRowFigure::ofCount(entry.total));
        // The peak comes from the figures, not the raw totals, so bars stay in proportion when
        // figureOf returns something other than a count.
        peak = std::max(peak, figures.last().value);
    }

    auto *column = paddedColumn(this, QMargins(12, 10, 12, 12), 0);
    auto *header = new QHBoxLayout;
    header->addWidget(new KitText(QStringLiteral("Distribution"),
                                  {.font = kitFont(13, 600), .colour = &AppColors::text, .wrap = false}, this));
    header->addStretch(1);
    _clear = new ClearTextButton(std::move(onClear), this);
    header->addWidget(_clear);
    column->addLayout(header);
    column->addSpacing(6);
    for (qsizetype i = 0; i < totals.size(); ++i) {
        const BibleCanonDivision division = totals[i].division;
        // The callback is copied into the row's own closure and may be empty, in which case a tap
        // does nothing.
        auto *row = new DivisionRow(division, figures[i], peak, false, [onSelectDivision, division] {
            if (onSelectDivision)
                onSelectDivision(division);
        }, this);
        _rows.append(row);
        column->addWidget(row);
    }
    // The rows were built unselected, so this call makes the first choice and also decides whether
    // "Clear" shows.
    setSelection(selectedDivision, selectedBook);
}

// No division, or one without a row here, deselects the whole list. Rows whose state is unchanged
// ignore the call, so just the old and new choice animate.
void CanonDistributionCard::setSelection(std::optional<BibleCanonDivision> division, std::optional<QString> book)
{
    if (_distribution.isEmpty())
        return;
    for (DivisionRow *row : std::as_const(_rows))
        row->setSelected(division && row->division() == *division);
    // A chosen book alone is enough to show "Clear", even when no division row is selected.
    _clear->setVisible(division.has_value() || book.has_value());
}

QSize CanonDistributionCard::sizeHint() const { return _distribution.isEmpty() ? QSize(0, 0) : DecoratedBox::sizeHint(); }

} // namespace lectorio
