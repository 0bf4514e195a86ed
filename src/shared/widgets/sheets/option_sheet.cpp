/*
 * Builds a bottom sheet of options and hands the tapped value back to the awaiting caller.
 * showOptionSheet gives the sheet a builder that nests an OptionSheetList in an
 * OptionSheetContent; a tapped row runs the pick callback, which closes the sheet with that row's
 * value and so resumes the coroutine. Inside the list the scroll bar is the shared state:
 * dragging, range changes and paging go through it, and syncMoreBelow derives the "More" strip
 * from it.
 */
#include "shared/widgets/sheets/option_sheet.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/padding_box.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kMoreFade{180};
constexpr std::chrono::milliseconds kPageScroll{260};
constexpr double kSelectedRowPlace = 0.35;
constexpr double kPageShare = 0.8;

QFont moreLabelFont() { return kitFont(12, 600); }

int heightAt(const QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

} // namespace

// One tappable option. The check is added only when selected, and the label's stretch pushes it to
// the right edge. Selection is fixed at construction: nothing here updates a row afterwards.
class OptionSheetRow final : public TapSurface {
public:
    OptionSheetRow(const SheetOption &option, bool selected, std::function<void()> onTap, QWidget *parent = nullptr)
        : TapSurface(std::move(onTap), parent)
    {
        setObjectName(selected ? QStringLiteral("OptionSheetSelectedRow") : QStringLiteral("OptionSheetRow"));
        auto *layout = paddedRow(this, QMargins(20, 13, 20, 13), 12);
        layout->addWidget(new KitText(option.label, {.font = kitFont(15), .colour = &AppColors::text}), 1);
        if (selected)
            layout->addWidget(new KitIcon(QStringLiteral("check"), 20, &AppColors::primary), 0, Qt::AlignVCenter);
        setSemantics(this, option.label, true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (isPressed())
            QPainter(this).fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    }
};

// The first heading has 4 of space above it, later ones 18 to set them off from the row before.
// The name is shown in capitals but kept as given for name().
OptionSheetGroupHeader::OptionSheetGroupHeader(const QString &name, bool first, QWidget *parent)
    : QWidget(parent), _name(name)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, first ? 4 : 18, 20, 4);
    layout->addWidget(new KitText(name.toUpper(), {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textMuted, .wrap = false}));
}

int OptionSheetGroupHeader::spaceAbove() const { return layout()->contentsMargins().top(); }

OptionSheetMoreBelow::OptionSheetMoreBelow(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _fade(new AnimationController(kMoreFade, this))
{
    setFixedHeight(kHeight);
    setSemantics(this, QStringLiteral("More"), true);
    connect(_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setShown(false);
}

void OptionSheetMoreBelow::setShown(bool shown)
{
    _shown = shown;
    setTappable(shown);
    // The strip covers the bottom 72 px of the list even when faded out, so without this the rows
    // under it would not get their taps.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    _fade->animateTo(shown ? 1.0 : 0.0, motionDuration(kMoreFade));
}

double OptionSheetMoreBelow::opacity() const { return _fade->value(); }

// Across: 14 of padding, the label, a gap of 2, the 18 px icon and 10 of padding. With a label 30
// wide the button is 74 wide, so in a strip of 400 it starts at 163. Down: it runs from 36 to 66
// in the 72 px strip. paintEvent repeats the 14, 2 and 18, so they must change together.
QRectF OptionSheetMoreBelow::buttonRect() const
{
    const QFontMetricsF metrics(moreLabelFont());
    const double width = 14 + metrics.horizontalAdvance(QStringLiteral("More")) + 2 + 18 + 10;
    const double height = 30;
    return {(this->width() - width) / 2, this->height() - 6 - height, width, height};
}

void OptionSheetMoreBelow::paintEvent(QPaintEvent *)
{
    const double opacity = _fade->value();
    if (opacity <= 0)
        return;
    SmoothPainter painter(this);
    painter.setOpacity(opacity);
    QLinearGradient dissolve(0, 0, 0, height());
    dissolve.setColorAt(0, withAlpha(AppColors::surface(), 0));
    dissolve.setColorAt(1, AppColors::surface());
    painter.fillRect(rect(), dissolve);
    const QRectF button = buttonRect();
    paintPill(painter, button.adjusted(0.5, 0.5, -0.5, -0.5), AppColors::background(), AppColors::border());
    if (isPressed())
        paintPill(painter, button, withAlpha(AppColors::text(), 0.06));
    painter.setFont(moreLabelFont());
    painter.setPen(AppColors::textSecondary());
    const double labelWidth = QFontMetricsF(moreLabelFont()).horizontalAdvance(QStringLiteral("More"));
    painter.drawText(QRectF(button.left() + 14, button.top(), labelWidth + 2, button.height()), Qt::AlignCenter,
                     QStringLiteral("More"));
    paintIcon(painter, QRectF(button.left() + 14 + labelWidth + 2, button.center().y() - 9, 18, 18),
              QStringLiteral("expand_more"), std::nullopt, AppColors::textSecondary(), 18);
}

OptionSheetList::OptionSheetList(QList<SheetOption> options, QVariant selected, OptionGroupOf groupOf,
                                 std::function<void(const QVariant &)> onPick, QWidget *parent)
    : QWidget(parent), _scroll(new QScrollArea(this)), _column(new QWidget),
      _more(new OptionSheetMoreBelow([this] { pageDown(); }, this)), _page(new AnimationController(kPageScroll, this, AnimationController::Bounds::unbounded))
{
    auto *column = flushColumn(_column, 0);
    std::optional<QString> lastGroup;
    bool anyHeading = false;
    for (const SheetOption &option : options) {
        if (groupOf) {
            const std::optional<QString> group = groupOf(option.value);
            // A heading is added when the group differs from the last one named, so options should
            // arrive ordered by group: A, B, A gives three headings. An option without a group
            // gets none and leaves lastGroup alone, so A, none, A gives one.
            if (group && group != lastGroup) {
                column->addWidget(new OptionSheetGroupHeader(*group, !anyHeading));
                anyHeading = true;
                lastGroup = group;
            }
        }
        const bool isSelected = option.value == selected;
        auto *row = new OptionSheetRow(option, isSelected, [onPick, value = option.value] { if (onPick) onPick(value); });
        // With equal values in the list each such row is checked, but the last one is scrolled to.
        if (isSelected)
            _selectedRow = row;
        column->addWidget(row);
    }
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _scroll->setWidgetResizable(true);
    _scroll->setWidget(_column);
    // After setWidget, which turns the fill on.
    _column->setAutoFillBackground(false);
    _scroll->viewport()->setAutoFillBackground(false);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncMoreBelow(); });
    // The range also changes without a scroll, as when the list is resized, and that alone can
    // bring the strip in or out.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { syncMoreBelow(); });
    connect(_page, &AnimationController::valueChanged, this,
            [this](double offset) { _scroll->verticalScrollBar()->setValue(int(std::lround(offset))); });
    _more->raise();
}

QWidget *OptionSheetList::selectedRow() const { return _selectedRow; }

QList<OptionSheetGroupHeader *> OptionSheetList::headers() const { return _column->findChildren<OptionSheetGroupHeader *>(); }

QList<QWidget *> OptionSheetList::rows() const
{
    QList<QWidget *> rows;
    for (OptionSheetRow *row : _column->findChildren<OptionSheetRow *>())
        rows.append(row);
    return rows;
}

int OptionSheetList::contentHeightFor(int width) const { return heightAt(_column, width); }

void OptionSheetList::resizeEvent(QResizeEvent *)
{
    _scroll->setGeometry(rect());
    _more->setGeometry(0, height() - OptionSheetMoreBelow::kHeight, width(), OptionSheetMoreBelow::kHeight);
}

void OptionSheetList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show positions the list; a later one keeps where the user scrolled to.
    if (std::exchange(_started, true))
        return;
    // After the first frame, once the rows have their sizes.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        scrollToSelected();
        // Needed even after the scroll above: a bar that stays where it is emits no valueChanged.
        syncMoreBelow();
    });
}

void OptionSheetList::scrollToSelected()
{
    if (!_selectedRow)
        return;
    const int visible = _scroll->viewport()->height();
    // With a viewport of 400 and a row 46 high at y 600: 600 - 0.35 * 354 = 476.1, so the bar goes
    // to 476 and the row shows 124 below the top. Rows near either end are clamped to the bar's
    // range.
    const double target = _selectedRow->y() - kSelectedRowPlace * (visible - _selectedRow->height());
    QScrollBar *bar = _scroll->verticalScrollBar();
    bar->setValue(std::clamp(int(std::lround(target)), 0, bar->maximum()));
}

void OptionSheetList::syncMoreBelow()
{
    const QScrollBar *bar = _scroll->verticalScrollBar();
    // At a maximum of 500 the strip shows up to an offset of 491 and goes at 492, where exactly 8
    // remain. The early return below keeps small scroll steps from restarting the fade.
    const bool moreBelow = bar->maximum() - bar->value() > kMoreBelowSlack;
    if (moreBelow == _moreBelow)
        return;
    _moreBelow = moreBelow;
    _more->setShown(moreBelow);
}

void OptionSheetList::pageDown()
{
    QScrollBar *bar = _scroll->verticalScrollBar();
    // From 100 with a viewport of 400 this aims at 420, leaving a fifth of the old view on screen
    // as context; near the end it stops at the maximum.
    const double target = std::min<double>(bar->value() + kPageShare * _scroll->viewport()->height(), bar->maximum());
    // Start from where the bar is now: _page still holds the offset of the last paging, and after
    // a drag the list would jump back to it.
    _page->setValue(bar->value());
    _page->animateTo(target, motionDuration(kPageScroll), easeOutCubicCurve());
}

OptionSheetContent::OptionSheetContent(const QString &title, const std::optional<QString> &note, OptionSheetList *list,
                                       QWidget *parent)
    : QWidget(parent), _list(list)
{
    auto *layout = paddedColumn(this, QMargins(0, 0, 0, 8), 8);
    _title = padded(new KitText(title, {.font = kitFont(15, 700), .colour = &AppColors::text}), {20, 0, 20, 0});
    layout->addWidget(_title);
    if (note) {
        _note = padded(new KitText(*note, {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = 1.4}),
                       {20, 0, 20, 0});
        layout->addWidget(_note);
    }
    // The list takes the height left over; its minimum size of 0 lets it shrink and scroll when
    // the sheet is shorter than the content.
    layout->addWidget(_list, 1);
}

// Must mirror the constructor's spacing of 8 and bottom margin of 8: a title of 20, a list of 300
// and a note of 18 give 20 + 8 + 300 + 8 + 18 + 8 = 362.
int OptionSheetContent::heightForWidth(int width) const
{
    int height = heightAt(_title, width) + 8 + _list->contentHeightFor(width) + 8;
    if (_note)
        height += heightAt(_note, width) + 8;
    return height;
}

QCoro::Task<std::optional<QVariant>> showOptionSheet(QPointer<QWidget> context, QString title, QList<SheetOption> options,
                                                     QVariant selected, std::optional<QString> note, OptionGroupOf groupOf)
{
    // Named, not a temporary: g++ 12 destroys temporaries of a co_await expression twice.
    std::function<QWidget *(ModalSheet &)> builder = [title, options, selected, note, groupOf](ModalSheet &sheet) -> QWidget * {
        // The rows' callback holds the sheet weakly, so a pick arriving once the sheet is
        // destroyed does nothing.
        const QPointer<ModalSheet> owner(&sheet);
        auto *list = new OptionSheetList(options, selected, groupOf, [owner](const QVariant &value) {
            if (owner)
                owner->close(value);
        });
        return new OptionSheetContent(title, note, list);
    };
    const std::optional<QVariant> result = co_await showModalBottomSheet(context, std::move(builder));
    co_return result;
}

} // namespace lectorio
