/*
 * Shows a streak count through an animation file, with the caller's fallback widget on screen
 * until that works. The constructor launches a detached coroutine that loads the file, binds a
 * controller, finds its number property and hands the handles to the widget, which then hides the
 * fallback and draws. The handles belong to the coroutine until becomeReady takes them over; after
 * that the destructor releases them. A streak set during loading is stored and picked up once the
 * file is in.
 */
#include "features/devotional/presentation/widgets/streak_fire_rive.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtDebug>

#include <cmath>
#include <exception>

namespace lectorio {

StreakFireRive::StreakFireRive(int streak, QWidget *fallback, double size, QWidget *parent)
    : QWidget(parent), _runtime(&AnimationFileRuntime::instance()), _streak(streak), _size(size), _fallback(fallback)
{
    auto *layout = flushColumn(this);
    if (_fallback)
        layout->addWidget(_fallback, 0, Qt::AlignCenter);
    // Comes last because a QCoro task runs at once up to its first real suspension, so becomeReady
    // could already run inside this call and needs the layout and members in place.
    startDetached(load(QPointer<StreakFireRive>(this), _runtime, _streak));
}

StreakFireRive::~StreakFireRive()
{
    release(*_runtime, _handles);
}

const QStringList &StreakFireRive::numberPropertyNames()
{
    static const QStringList names = {"Streak", "streak", "Number", "number", "Value",        "value",
                                      "Count",  "count",  "Days",   "days",   "Streak_Count", "streakCount"};
    return names;
}

AnimationHandle StreakFireRive::resolveNumber(AnimationFileRuntime &runtime, AnimationHandle controller)
{
    // List order beats the file's own order: a controller with both "count" and "Value" resolves
    // to "Value".
    for (const QString &name : numberPropertyNames()) {
        if (const AnimationHandle number = runtime.numberProperty(controller, name))
            return number;
    }
    for (const QString &name : runtime.propertyNames(controller)) {
        if (const AnimationHandle number = runtime.numberProperty(controller, name))
            return number;
    }
    return 0;
}

void StreakFireRive::release(AnimationFileRuntime &runtime, const Handles &handles)
{
    // Goes in reverse order of acquisition, so the file outlasts what was made from it. Zero
    // handles are skipped, which lets a partly filled set be passed in after a failed load.
    for (const AnimationHandle handle : {handles.number, handles.controller, handles.file}) {
        if (handle)
            runtime.dispose(handle);
    }
}

// Static, with a QPointer, because the widget may be deleted while the coroutine is suspended;
// view is tested again after each co_await.
QCoro::Task<> StreakFireRive::load(QPointer<StreakFireRive> view, AnimationFileRuntime *runtime, int streak)
{
    Handles handles;
    try {
        co_await runtime->ensureStarted();
        if (!view)
            co_return;
        const AnimationFileLoad loaded = co_await runtime->loadAsset(QString::fromLatin1(kAssetPath));
        if (loaded.assetMissing) {
            if (runtime->noteMissingAsset(QString::fromLatin1(kAssetPath)))
                qInfo().noquote() << QStringLiteral("StreakFireRive: asset not found at %1 — keeping the static fallback. "
                                                "(A new asset needs a full app rebuild, not a hot reload/restart.)")
                                     .arg(QString::fromLatin1(kAssetPath));
            co_return;
        }
        handles.file = loaded.file;
        if (!view) {
            release(*runtime, handles);
            co_return;
        }
        // A newer streak may have come while the file loaded.
        streak = view->_streak;
        handles.controller = runtime->createBoundController(handles.file);
        handles.number = resolveNumber(*runtime, handles.controller);
        if (!handles.number) {
            release(*runtime, handles);
            co_return;
        }
        runtime->setNumber(handles.number, double(streak));
        // Nothing suspends between the last view check and here, so the widget is still alive.
        // From here its destructor owns the handles.
        view->becomeReady(handles);
    } catch (...) {
        release(*runtime, handles);
        qWarning().noquote() << QStringLiteral("StreakFireRive: load failed — ") +
                                    describeException(std::current_exception());
    }
}

void StreakFireRive::becomeReady(const Handles &handles)
{
    _handles = handles;
    _ready = true;
    if (_fallback)
        _fallback->hide();
    // Rounded up so the drawing is not cut off: a size of 47.2 gives a 48 px square, while
    // paintEvent still draws into 47.2.
    const int side = int(std::ceil(_size));
    setFixedSize(side, side);
    updateGeometry();
    update();
}

void StreakFireRive::setStreak(int streak)
{
    if (streak == _streak)
        return;
    _streak = streak;
    // Zero until the load has finished; load then reads the value stored above.
    if (_handles.number)
        _runtime->setNumber(_handles.number, double(streak));
    update();
}

QSize StreakFireRive::sizeHint() const
{
    if (_ready || !_fallback)
        return {int(std::ceil(_size)), int(std::ceil(_size))};
    return _fallback->sizeHint();
}

void StreakFireRive::paintEvent(QPaintEvent *)
{
    if (!_ready)
        return;
    SmoothPainter painter(this);
    _runtime->draw(_handles.controller, painter, QRectF(0, 0, _size, _size));
}

} // namespace lectorio
