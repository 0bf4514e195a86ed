/*
 * Wraps a content widget so that a pinch, or Ctrl with the wheel, changes one score zoom kept in
 * the store. The pinch comes through hooks handed to a tracker, the wheel through this widget's
 * own event filter. Both clamp to the current bounds before they write, and the store's change
 * signal repaints the badge.
 */
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"

#include "services/hymns/playback/hymn_preferences_store.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "utils/async.h"

#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace lectorio {

PinchHymnScoreZoomGesture::PinchHymnScoreZoomGesture(QWidget *content, HymnPreferencesStore &store, double minZoom,
                                                     double maxZoom, QWidget *parent)
    : QWidget(parent), _store(&store), _minZoom(minZoom), _maxZoom(maxZoom)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    auto *layout = flushColumn(this);
    layout->addWidget(content);
    PinchHooks hooks;
    hooks.current = [this] { return _store ? _store->scoreZoom() : 1.0; };
    // The bounds are read at each call, so a later setZoomBounds holds from the next step of a
    // pinch.
    hooks.apply = [this](double raw) {
        if (_store)
            startDetached(_store->setScoreZoom(std::clamp(raw, _minZoom, _maxZoom)));
    };
    hooks.badgeText = [this] { return scoreZoomBadgeText(_store ? _store->scoreZoom() : 1.0); };
    _tracker = new PinchTracker(this, std::move(hooks));
    installEventFilter(_tracker);
    // The sheet's scroll area takes wheel events before they reach this wrapper.
    content->installEventFilter(this);
    // Covers the descendants that exist at construction.
    for (QWidget *inner : content->findChildren<QWidget *>())
        inner->installEventFilter(this);
    connect(&store, &HymnPreferencesStore::changed, this, [this] {
        if (PinchValueBadge *badge = _tracker->badge())
            badge->update();
    });
}

bool PinchHymnScoreZoomGesture::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !_store)
        return QWidget::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
        return QWidget::eventFilter(watched, event);
    // A tenth more or less per notch of the wheel.
    const double factor = std::pow(1.1, wheel->angleDelta().y() / 120.0);
    // One notch is 120 units, a factor of 1.1: with the default bounds 0.8 becomes 0.88, while
    // 0.95 would become 1.045 and is held at 1.0.
    startDetached(_store->setScoreZoom(std::clamp(_store->scoreZoom() * factor, _minZoom, _maxZoom)));
    return true;
}

} // namespace lectorio
