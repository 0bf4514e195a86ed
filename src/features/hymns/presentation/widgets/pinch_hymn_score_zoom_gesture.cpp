#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"

#include "features/hymns/application/hymn_preferences_store.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

PinchHymnScoreZoomGesture::PinchHymnScoreZoomGesture(QWidget *content, HymnPreferencesStore &store, double minZoom,
                                                     double maxZoom, QWidget *parent)
    : QWidget(parent), _store(&store), _minZoom(minZoom), _maxZoom(maxZoom)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    PinchHooks hooks;
    hooks.current = [this] { return _store ? _store->scoreZoom() : 1.0; };
    hooks.apply = [this](double raw) {
        if (_store)
            startDetached(_store->setScoreZoom(std::clamp(raw, _minZoom, _maxZoom)));
    };
    hooks.badgeText = [this] { return scoreZoomBadgeText(_store ? _store->scoreZoom() : 1.0); };
    _tracker = new PinchTracker(this, std::move(hooks));
    installEventFilter(_tracker);
    connect(&store, &HymnPreferencesStore::changed, this, [this] {
        if (PinchValueBadge *badge = _tracker->badge())
            badge->update();
    });
}

} // namespace lectorio
