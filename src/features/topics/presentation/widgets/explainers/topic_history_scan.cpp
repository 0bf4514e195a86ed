/*
 * Runs the scan line's animation while the widget is shown and paints the strip at the current
 * value. A tick goes through _advance, which stores the value and requests a repaint; paintEvent
 * then builds a fresh painter from that value and the theme's colours.
 */
#include "features/topics/presentation/widgets/explainers/topic_history_scan.h"

#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "platform/motion_preference.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>

namespace lectorio {

TopicHistoryScan::TopicHistoryScan(QWidget *parent)
    : QWidget(parent), _animation(new AnimationController(kHistoryScanCycle, this))
{
    setObjectName(QStringLiteral("TopicHistoryScan"));
    setFixedHeight(int(kHistoryScanHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(_animation, &AnimationController::valueChanged, this, &TopicHistoryScan::_advance);
    _syncRepeat = repeatWhileAnimating(*_animation, [this] { return _shown; });
}

HistoryScanPainter TopicHistoryScan::currentPainter() const
{
    return {.t = _t,
            .definition = kTopicDefinitionColor,
            .word = kTopicWordColor,
            .border = AppColors::border(),
            .text = AppColors::text(),
            .muted = AppColors::textMuted(),
            .primary = AppColors::primary()};
}

void TopicHistoryScan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Set before _syncRepeat, whose condition reads it.
    _shown = true;
    _syncRepeat();
}

void TopicHistoryScan::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _shown = false;
    _syncRepeat();
}

QSize TopicHistoryScan::sizeHint() const { return {420, int(kHistoryScanHeight)}; }

void TopicHistoryScan::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.translate(kHistoryScanInset, 0);
    // The painter gets the width less both insets, 388 of 420, and the translation above supplies
    // the left one.
    currentPainter().paint(painter, QSizeF(width() - 2 * kHistoryScanInset, height()));
}

void TopicHistoryScan::_advance(double t)
{
    // Both painters take their colours from the theme at this moment, so t is what sets them
    // apart.
    HistoryScanPainter next = currentPainter();
    next.t = t;
    if (!next.shouldRepaint(currentPainter()))
        return;
    _t = t;
    update();
}

} // namespace lectorio
