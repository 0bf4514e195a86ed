/*
 * Puts a content widget inside a wrapper and lets pinches over it change the stored font size. A
 * PinchTracker filters the wrapper's events and works through hooks: it reads the current size,
 * hands back a raw one, and reports the start and end of multi-touch to the drawer store and the
 * pinch signal.
 */
#include "shared/widgets/gestures/pinch_font_size_gesture.h"

#include "constants/reading_fonts.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/gestures/pinch_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/font_size_badge.h"
#include "utils/async.h"

#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

PinchFontSizeGesture::PinchFontSizeGesture(QWidget *content, ReadingPreferencesStore &store, double minSize,
                                           double maxSize, QWidget *parent)
    : QWidget(parent), _store(&store), _minSize(minSize), _maxSize(maxSize)
{
    // Qt sends touch events only to widgets that ask for them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    auto *layout = flushColumn(this);
    layout->addWidget(content);
    PinchHooks hooks;
    // The store is held weakly and may be gone before the wrapper, so 17 stands in for its size.
    hooks.current = [this] { return _store ? _store->fontSize() : 17.0; };
    hooks.apply = [this](double raw) { applyFontSize(raw); };
    hooks.badgeText = [this] { return fontSizeBadgeText(_store ? _store->fontSize() : 17.0); };
    hooks.multiTouchBegan = [] {
        DrawerAnimationStore::instance().startPinchGesture();
        ReaderPinchSignal::instance().beginMultiTouch();
    };
    hooks.pinchReleased = [] { DrawerAnimationStore::instance().endPinchGesture(); };
    hooks.allLifted = [] { ReaderPinchSignal::instance().endMultiTouchAfterGestureResolution(); };
    _tracker = new PinchTracker(this, std::move(hooks));
    installEventFilter(_tracker);
    if (_store)
        connect(_store, &ReadingPreferencesStore::changed, this, [this] {
            if (PinchValueBadge *badge = _tracker->badge())
                badge->update();
        });
}

PinchFontSizeGesture::~PinchFontSizeGesture()
{
    // A wrapper destroyed in mid-pinch gets no release events, so both states are ended here.
    DrawerAnimationStore::instance().endPinchGesture();
    ReaderPinchSignal::instance().endMultiTouch();
}

void PinchFontSizeGesture::applyFontSize(double raw)
{
    if (!_store)
        return;
    const double current = _store->fontSize();
    // Clamping comes before stepping: with the default bounds a raw 40 goes in as 36. An unchanged
    // result starts no write.
    const double next = steppedFontSize(current, std::clamp(raw, _minSize, _maxSize));
    if (next != current)
        startDetached(_store->setFontSize(next));
}

} // namespace lectorio
