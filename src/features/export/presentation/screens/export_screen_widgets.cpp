/*
 * Draws the parts of the export screen by hand: apart from the titled section, each widget paints
 * itself whole in paintEvent from the fields it holds. The setters only store a value, refresh the
 * accessibility state or geometry where it depends on that value, and schedule a repaint. A tap
 * changes no state here: the release handler runs the callback given at construction, and the
 * selected look changes only through setSelected. Distances are fixed numbers measured from the
 * card, chip or row edge, so numbers that describe the same gap have to change together.
 */
#include "features/export/presentation/screens/export_screen_widgets.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kExportCardRadius = 14;
constexpr double kExportIconBox = 40;
constexpr double kExportIconSize = 22;
constexpr double kChipIconSize = 16;

// The event position is in the widget's own coordinates, which is why it is compared with rect()
// and not geometry(). Qt sends the release to the widget that was pressed even when the pointer
// has left it, so dragging off before letting go cancels the tap.
bool releasedInside(QWidget *widget, QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

} // namespace

ExportSection::ExportSection(const QString &title, QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *column = flushColumn(this, 10);
    column->addWidget(new KitText(title.toUpper(), {.font = kitFont(12, 700, 1.2), .colour = &AppColors::textMuted,
                                                    .wrap = false},
                                  this));
    column->addWidget(child);
}

// The spec is moved into _spec before the body runs, so the body has to read _spec.title; the
// parameter is already moved from.
ExportFormatOption::ExportFormatOption(ExportFormatSpec spec, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _onTap(std::move(onTap))
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setSemantics(this, _spec.title, true);
}

// Does not call _onTap, so the tap callback may call it without starting a loop.
void ExportFormatOption::setSelected(bool selected)
{
    _selected = selected;
    setSemanticsSelected(this, selected);
    update();
}

void ExportFormatOption::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The inset of 1 on each side makes the card run from 1 to 71 in the fixed height of 72; the
    // positions below are measured from this rectangle.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    BoxDecoration look = stainedGlassCardDecoration(kExportCardRadius, _selected ? std::optional(AppColors::primary())
                                                                                 : std::nullopt);
    if (_selected)
        look.borderWidth = 2;
    paintBoxDecoration(painter, card, look, false);
    // Centred on the card: with its centre at 36 the 40-high box runs from 16 to 56.
    const QRectF iconBox(card.left() + 16, card.center().y() - kExportIconBox / 2, kExportIconBox, kExportIconBox);
    paintTintedBox(painter, iconBox, 10, AppColors::primary(), 0.15f);
    paintIcon(painter, iconBox, _spec.icon, std::nullopt, AppColors::primary(), kExportIconSize);
    const double textLeft = iconBox.right() + 14;
    // When selected, 52 is kept free at the end: the check starts 40 before the card's edge, which
    // leaves a gap of 12 after the text. Without the check only the 16 margin remains. Text that
    // is too long is clipped at this edge, not elided.
    const double textRight = card.right() - (_selected ? 52 : 16);
    painter.setFont(kitFont(15, 700));
    painter.setPen(AppColors::text());
    // The title takes 15 to 37 and the subtitle 39 to 59, so the two lines never overlap inside
    // the 72-high widget.
    painter.drawText(QRectF(textLeft, card.top() + 14, textRight - textLeft, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     _spec.title);
    painter.setFont(kitFont(13));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(textLeft, card.top() + 38, textRight - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     _spec.subtitle);
    if (_selected)
        paintIcon(painter, QRectF(card.right() - 40, card.center().y() - 12, 24, 24), QStringLiteral("check_circle"),
                  std::nullopt, AppColors::primary(), 24);
}

void ExportFormatOption::mouseReleaseEvent(QMouseEvent *event)
{
    // An empty callback is allowed; calling an empty std::function would throw.
    if (releasedInside(this, event) && _onTap)
        _onTap();
}

ExportContentChip::ExportContentChip(ExportContentSpec spec, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _spec(std::move(spec)), _onTap(std::move(onTap))
{
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    setSemantics(this, _spec.label, true);
}

// The badge widens with the number of digits, so the layout must ask for sizeHint again; a repaint
// alone would keep the old width. setSelected needs no such call because selection leaves the
// width unchanged.
void ExportContentChip::setCount(int count)
{
    _count = count;
    updateGeometry();
    update();
}

void ExportContentChip::setSelected(bool selected)
{
    _selected = selected;
    setSemanticsSelected(this, selected);
    update();
}

// Adds up the same pieces, in the same fonts, that paintEvent lays out from left to right. A font
// or gap changed in one place must be changed in the other, or the badge no longer fits the chip.
QSize ExportContentChip::sizeHint() const
{
    const double label = QFontMetricsF(kitFont(14, 600)).horizontalAdvance(_spec.label);
    const double badge = QFontMetricsF(kitFont(12, 700)).horizontalAdvance(QString::number(_count)) + 14;
    // With a label 60.4 wide and digits 8 wide the badge is 22 and the sum is 14 + 16 + 8 + 60.4 +
    // 8 + 22 + 10 = 138.4, rounded up to 139 so that the fraction is not cut off.
    return {int(std::ceil(14 + kChipIconSize + 8 + label + 8 + badge + 10)), kHeight};
}

void ExportContentChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in on each side, the 1-wide border covers whole pixels and stays inside the
    // widget.
    const QRectF chip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = chip.height() / 2;
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
    } else {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::surface());
    }
    painter.drawRoundedRect(chip, radius, radius);
    const QColor ink = _selected ? AppColors::background() : AppColors::text();
    // x is the running left edge: it moves past the icon, then past the label, and ends where the
    // badge starts.
    double x = chip.left() + 14;
    paintIcon(painter, QRectF(x, chip.center().y() - kChipIconSize / 2, kChipIconSize, kChipIconSize), _spec.icon,
              std::nullopt, ink, kChipIconSize);
    x += kChipIconSize + 8;
    painter.setFont(kitFont(14, 600));
    painter.setPen(ink);
    const double label = QFontMetricsF(painter.font()).horizontalAdvance(_spec.label);
    // The extra 1 in width keeps a fractional text width from clipping the last letter; x still
    // advances by the plain label width.
    painter.drawText(QRectF(x, chip.top(), label + 1, chip.height()), Qt::AlignLeft | Qt::AlignVCenter, _spec.label);
    x += label + 8;
    const QString count = QString::number(_count);
    painter.setFont(kitFont(12, 700));
    const double badgeWidth = QFontMetricsF(painter.font()).horizontalAdvance(count) + 14;
    // The badge is 20 high with a corner radius of 10, which gives round ends, and the 14 added to
    // the digits leaves 7 on either side.
    const QRectF badge(x, chip.center().y() - 10, badgeWidth, 20);
    paintTintedBox(painter, badge, 10, _selected ? AppColors::background() : AppColors::primary(),
                   _selected ? 0.25f : 0.15f);
    painter.setPen(_selected ? AppColors::background() : AppColors::primary());
    painter.drawText(badge, Qt::AlignCenter, count);
}

void ExportContentChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event) && _onTap)
        _onTap();
}

ExportSummaryRow::ExportSummaryRow(QString label, bool ruled, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _ruled(ruled)
{
    setFixedHeight(44);
}

void ExportSummaryRow::setValue(int value)
{
    _value = value;
    update();
}

QString ExportSummaryRow::value() const { return QString::number(_value); }

void ExportSummaryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF row = QRectF(rect()).adjusted(16, 0, -16, 0);
    painter.setFont(kitFont(14));
    painter.setPen(AppColors::text());
    // Label and value share one rectangle and are told apart only by their alignment to opposite
    // ends.
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, _label);
    painter.setFont(kitFont(15, 700));
    painter.setPen(AppColors::primary());
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value());
    if (_ruled) {
        painter.setPen(QPen(AppColors::border(), 1));
        // In a row 44 high the line lies at 43.5, so its 1-wide stroke fills exactly the last
        // pixel row.
        painter.drawLine(QPointF(row.left(), height() - 0.5), QPointF(row.right(), height() - 0.5));
    }
}

ExportStudyButton::ExportStudyButton(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap))
{
    setFixedHeight(52);
    setCursor(Qt::PointingHandCursor);
    setSemantics(this, QStringLiteral("Export Study"), true);
}

void ExportStudyButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::primary());
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    painter.setFont(kitFont(16, 700));
    const QString text = QStringLiteral("Export Study");
    const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text);
    // Icon, gap and text are centred as one group. In a button 300 wide with text 100 wide the
    // total is 132, the icon starts at 84 and the text at 84 + 32 = 116. The font must be set
    // before measuring.
    const double total = 22 + 10 + textWidth;
    const double left = (width() - total) / 2;
    paintIcon(painter, QRectF(left, height() / 2.0 - 11, 22, 22), QStringLiteral("download"), std::nullopt,
              AppColors::background(), 22);
    painter.setPen(AppColors::background());
    painter.drawText(QRectF(left + 32, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void ExportStudyButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (releasedInside(this, event) && _onTap)
        _onTap();
}

} // namespace lectorio
