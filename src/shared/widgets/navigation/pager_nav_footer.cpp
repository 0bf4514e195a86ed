/*
 * Builds a centred row with a counter or a caller's widget, flanked by two round buttons when
 * there is more than one page. A tap only asks the PageViewController to animate; this code does
 * not listen to the controller, so the owner has to call setIndex for the counter and buttons to
 * follow. The buttons are created once and afterwards switched on or off, not rebuilt.
 */
#include "shared/widgets/navigation/pager_nav_footer.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace lectorio {

PagerChevron::PagerChevron(QString icon, QString tooltip, std::function<void()> onTap, bool turns, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _tooltip(std::move(tooltip))
{
    setFixedSize(kSize, kSize);
    setTurns(turns);
    setSemantics(this, _tooltip, true);
}

void PagerChevron::setTurns(bool turns)
{
    setTappable(turns);
    setEnabled(turns);
    // Only the visible tooltip is emptied; _tooltip keeps the text for when the button can turn
    // again.
    setToolTip(turns ? _tooltip : QString());
    update();
}

void PagerChevron::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool enabled = isTappable();
    // Half a pixel in on each side keeps the 1 px outline inside the 28 px widget.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.12) : QColor(Qt::transparent));
    painter.setPen(QPen(enabled ? withAlpha(AppColors::primary(), 0.5) : AppColors::border(), 1));
    painter.drawEllipse(circle);
    paintIcon(painter, QRectF(5, 5, 18, 18), _icon, std::nullopt,
              enabled ? AppColors::primary() : withAlpha(AppColors::textMuted(), 0.45), 18);
}

PagerNavFooter::PagerNavFooter(PagerNavFooterOptions options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    auto *layout = flushRow(this, 0);
    layout->addStretch(1);
    QWidget *center = _options.center;
    // With a caller's widget _counter stays null, and setIndex then leaves the centre alone.
    if (!center) {
        _counter = new KitText(counterText(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
        _counter->setObjectName(QStringLiteral("PagerCounter"));
        center = _counter;
    }
    const bool paging = _options.count > 1;
    if (paging) {
        const int shown = shownIndex();
        // The tap callbacks ask shownIndex() when they run, so they follow later setIndex calls;
        // shown only decides the initial state.
        _previous = new PagerChevron(QStringLiteral("chevron_left"), _options.previousTooltip,
                                     [this] { go(shownIndex() - 1); }, shown >= 1);
        _next = new PagerChevron(QStringLiteral("chevron_right"), _options.nextTooltip,
                                 [this] { go(shownIndex() + 1); }, shown < _options.count - 1);
        layout->addWidget(_previous, 0, Qt::AlignVCenter);
        layout->addSpacing(10);
        layout->addWidget(center, 0, Qt::AlignVCenter);
        layout->addSpacing(10);
        layout->addWidget(_next, 0, Qt::AlignVCenter);
    } else {
        layout->addWidget(center, 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
}

void PagerNavFooter::setIndex(int index)
{
    _options.index = index;
    if (_counter)
        _counter->setText(counterText());
    // Both chevrons are created together, so this one check covers _next too.
    if (!_previous)
        return;
    _previous->setTurns(shownIndex() >= 1);
    _next->setTurns(shownIndex() < _options.count - 1);
}

int PagerNavFooter::shownIndex() const
{
    // An index out of range is held to the ends: index 7 of 5 pages shows as 4, counted as "5 /
    // 5". Counts below 2 skip the clamp, whose upper limit would be negative for a count of 0.
    return _options.count > 1 ? std::clamp(_options.index, 0, _options.count - 1) : 0;
}

QString PagerNavFooter::counterText() const
{
    // A given label replaces the counter whatever the index, so setIndex does not change its text.
    if (_options.label)
        return *_options.label;
    return QString::number(shownIndex() + 1) + QStringLiteral(" / ") + QString::number(_options.count);
}

void PagerNavFooter::go(int page) const
{
    // The controller is held weakly and reads as null once destroyed; a tap then does nothing.
    if (!_options.controller || !_options.controller->isAttached())
        return;
    _options.controller->animateToPage(page, std::chrono::milliseconds(260), easeOutCubicCurve());
}

} // namespace lectorio
