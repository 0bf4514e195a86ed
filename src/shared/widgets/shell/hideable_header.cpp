/*
 * Animates a factor between 0 and 1 and reports a height scaled by it, so the surrounding layout
 * folds the header away. A change in the visibility store runs follow, each animation step stores
 * the factor and calls apply, and apply asks the layout for a new size. The resize that results
 * calls apply again to place the child.
 */
#include "shared/widgets/shell/hideable_header.h"

#include "shared/state/bottom_nav_visibility_store.h"
#include "theme/motion.h"

#include <QEvent>
#include <QVariantAnimation>

#include <cmath>

namespace lectorio {

HideableHeader::HideableHeader(QWidget *child, BottomNavVisibilityStore &visibility, bool pinned, QWidget *parent)
    : QWidget(parent), _child(child), _visibility(visibility), _pinned(pinned), _animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("HideableHeader"));
    child->setParent(this);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _factor = v.toDouble();
        apply();
    });
    // A pinned header never listens to the store, so its factor stays 1.
    if (!pinned)
        connect(&visibility, &BottomNavVisibilityStore::changed, this, &HideableHeader::follow);
    apply();
}

QSize HideableHeader::sizeHint() const
{
    const QSize full = _child->sizeHint();
    return {full.width(), int(std::lround(full.height() * _factor))};
}

void HideableHeader::follow()
{
    const bool visible = _visibility.visible();
    _animation->stop();
    // Starting from the current factor lets a reversal midway carry on without a jump.
    _animation->setStartValue(_factor);
    _animation->setEndValue(visible ? 1.0 : 0.0);
    _animation->setDuration(visible ? 600 : 400);
    _animation->setEasingCurve(visible ? easeInOutCubicCurve() : easeOutCubicCurve());
    _animation->start();
}

// The child keeps its full height, aligned to the bottom, and is clipped.
void HideableHeader::apply()
{
    const int full = _child->sizeHint().height();
    // With a full height of 56 and a current height of 28 the child sits at y -28, so its lower
    // half shows.
    _child->setGeometry(0, height() - full, width(), full);
    setAttribute(Qt::WA_TransparentForMouseEvents, _factor < 0.5);
    _child->setAttribute(Qt::WA_TransparentForMouseEvents, _factor < 0.5);
    updateGeometry();
}

void HideableHeader::resizeEvent(QResizeEvent *) { apply(); }

bool HideableHeader::event(QEvent *event)
{
    // The child is in no layout, so a change of its size hint arrives here as a layout request.
    if (event->type() == QEvent::LayoutRequest)
        apply();
    return QWidget::event(event);
}

} // namespace lectorio
