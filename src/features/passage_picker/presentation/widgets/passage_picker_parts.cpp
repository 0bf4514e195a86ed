/*
 * Paints and assembles the picker's small controls on top of TapSurface, which takes the tap
 * callback and supplies the pressed state that the paint code reads. A number grid creates its
 * cells once, hands each the same callback and keeps them in number order so that they can be
 * looked up by index. A tapped cell reports its number together with its centre in the window. The
 * two functions at the end build the widgets that stand where a grid would go while it loads or
 * after it failed.
 */
#include "features/passage_picker/presentation/widgets/passage_picker_parts.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kPickerIcon = 22;
constexpr int kPickerProgressDiameter = 26;
constexpr int kPickerProgressInset = 24;
// Equals the flying number's starting opacity, and the stage font size of 16 equals its starting
// size, so a number leaving a stage cell looks alike in both. Change them together.
constexpr double kPickerStageNumberAlpha = 0.85;

} // namespace

PickerRoundButton::PickerRoundButton(QString icon, const QString &tooltip, std::function<void()> onTap,
                                     QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon))
{
    setFixedSize(kSize, kSize);
    setToolTip(tooltip);
    // The button draws only an icon, so the tooltip text also serves as its semantic label.
    setSemantics(this, tooltip, true);
}

PickerRoundButton *PickerRoundButton::close(std::function<void()> onTap, QWidget *parent)
{
    return new PickerRoundButton(QStringLiteral("close"), QStringLiteral("Close"), std::move(onTap), parent);
}

void PickerRoundButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    // The pressed tint is mixed into the fill colour beforehand, so the circle is painted once in
    // either state.
    painter.setBrush(isPressed() ? compositeOver(withAlpha(AppColors::text(), 0.08), AppColors::surfaceLight())
                                 : AppColors::surfaceLight());
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    // Centres the icon: (40 - 22) / 2 leaves 9 on each side.
    const double offset = (kSize - kPickerIcon) / 2.0;
    paintIcon(painter, QRectF(offset, offset, kPickerIcon, kPickerIcon), _icon, std::nullopt, AppColors::text(), kPickerIcon);
}

PickerSearchEntry::PickerSearchEntry(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSemantics(this, QStringLiteral("Search the Bible"), true);
}

QString PickerSearchEntry::placeholder() { return QStringLiteral("Search words or a reference"); }

void PickerSearchEntry::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the centre of the 1 px outline in the middle of the edge pixels,
    // which keeps the line sharp and inside the widget.
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(12));
    painter.fillPath(box, AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(box, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(box);
    const QRectF icon(14, (height() - 20) / 2.0, 20, 20);
    paintIcon(painter, icon, QStringLiteral("search"), std::nullopt, AppColors::textMuted(), 20);
    const QFont font = kitFont(15);
    painter.setFont(font);
    painter.setPen(AppColors::textMuted());
    // The icon ends at 34, so the text starts at 44. The 24 taken off the width is that gap of 10
    // plus a right margin of 14: in a 300 px entry the text runs from 44 to 286.
    const QRectF text(icon.right() + 10, 0, width() - icon.right() - 24, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(placeholder(), Qt::ElideRight, text.width()));
}

// The base gets a lambda that calls activate(), not onTap itself, because the position has to be
// worked out at the time of the tap. The base is constructed before the members, but the lambda
// only stores this and reads them when a tap comes.
PickerNumberCell::PickerNumberCell(int number, Look look, bool selected, bool hidden,
                                   std::function<void(int, QPoint)> onTap, QWidget *parent)
    : TapSurface([this] { activate(); }, parent), _number(number), _look(look), _selected(selected), _hidden(hidden),
      _onTap(std::move(onTap))
{
    setFixedHeight(heightOf(look));
    // Ignoring the width hint lets the grid's column stretch alone decide the width, so one-digit
    // and three-digit cells come out equal.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setSemantics(this, QString::number(number), true);
}

int PickerNumberCell::heightOf(Look look)
{
    switch (look) {
    case Look::chapter:
        return 38;
    case Look::verse:
        return 32;
    case Look::stage:
        return 48;
    }
    // Reached only by a value outside the enumerators; without it the function could end without
    // returning a value.
    return 38;
}

QPoint PickerNumberCell::centreInWindow() const
{
    // A cell that is not visible or has no size has no usable position, so callers get the null
    // point and should test for it before using the result as a place.
    if (!isVisible() || width() <= 0 || height() <= 0)
        return {};
    return mapTo(window(), rect().center());
}

void PickerNumberCell::setNumberHidden(bool hidden)
{
    // The stage view calls this on each cell when the hidden number changes. Leaving early on no
    // change limits the repaint to the cell that was hidden and the one that now is.
    if (_hidden == hidden)
        return;
    _hidden = hidden;
    update();
}

void PickerNumberCell::activate()
{
    if (_onTap)
        _onTap(_number, centreInWindow());
}

void PickerNumberCell::paintEvent(QPaintEvent *)
{
    // The box disappears along with the number, but the widget keeps its place in the grid, so its
    // neighbours do not move.
    if (_hidden)
        return;
    SmoothPainter painter(this);
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(8));
    QColor fill;
    QColor ink = AppColors::text();
    // Only the chapter look depends on _selected; verse and stage cells are painted the same
    // either way.
    switch (_look) {
    case Look::chapter:
        fill = _selected ? AppColors::primary() : AppColors::surfaceLight();
        ink = _selected ? AppColors::background() : AppColors::text();
        break;
    case Look::verse:
        fill = withAlpha(AppColors::primary(), 0.08);
        ink = AppColors::primary();
        break;
    case Look::stage:
        fill = AppColors::surfaceLight();
        ink = withAlpha(AppColors::text(), kPickerStageNumberAlpha);
        break;
    }
    painter.fillPath(box, fill);
    if (isPressed())
        painter.fillPath(box, withAlpha(AppColors::text(), 0.08));
    painter.setFont(kitFont(_look == Look::stage ? 16 : 14, _look == Look::stage ? 500 : 600));
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(_number));
}

PickerNumberGrid::PickerNumberGrid(const PickerNumberGridSpec &spec, std::function<void(int, QPoint)> onTap,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(spec.gap);
    grid->setVerticalSpacing(spec.gap);
    // All eight columns get equal stretch, used or not, so a grid of three numbers keeps narrow
    // cells instead of spreading them over the full width.
    for (int column = 0; column < kColumns; ++column)
        grid->setColumnStretch(column, 1);
    _cells.reserve(spec.count);
    // Numbers start at 1 while rows and columns start at 0: number 8 lands in row 0, column 7, and
    // number 9 in row 1, column 0. An unset selected or hidden optional equals no number, and a
    // count of 0 leaves the grid empty.
    for (int number = 1; number <= spec.count; ++number) {
        auto *cell = new PickerNumberCell(number, spec.look, spec.selected == number, spec.hidden == number, onTap);
        grid->addWidget(cell, (number - 1) / kColumns, (number - 1) % kColumns);
        _cells.append(cell);
    }
}

PickerNumberCell *PickerNumberGrid::cell(int number) const
{
    // Numbers below 1 or past the count give null, so callers must check the result.
    return number >= 1 && number <= _cells.size() ? _cells[number - 1] : nullptr;
}

QWidget *pickerProgress(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, kPickerProgressInset, 0, kPickerProgressInset);
    layout->addStretch();
    layout->addWidget(listLoadingRing(kPickerProgressDiameter));
    layout->addStretch();
    box->setObjectName(QStringLiteral("PickerProgress"));
    return box;
}

QWidget *pickerFailure(const QString &text, std::function<void()> retry, QWidget *parent)
{
    auto *box = new TapSurface(std::move(retry), parent);
    box->setObjectName(QStringLiteral("PickerFailure"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, kPickerProgressInset, 8, kPickerProgressInset);
    layout->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    // By now retry has been moved into the box and can no longer be tested here, so the box itself
    // is asked whether it can be tapped.
    setSemantics(box, text, box->isTappable());
    return box;
}

} // namespace lectorio
