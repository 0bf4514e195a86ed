/*
 * Keeps the screen on while enabled, through the thread execution state on Windows and the session
 * bus screen saver service elsewhere. On the bus, turning on is an asynchronous request whose
 * reply carries a cookie, and turning off hands that cookie back. A generation counter, raised at
 * each change, lets a late reply notice that the setting has since moved on.
 */
#include "platform/desktop/screen_wake_lock.h"

#include <QDebug>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace lectorio {

namespace {
#ifndef Q_OS_WIN
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
#endif
} // namespace

ScreenWakeLock &ScreenWakeLock::instance()
{
    static ScreenWakeLock lock;
    return lock;
}

void ScreenWakeLock::setEnabled(bool enabled)
{
    // Repeated calls with the same value stop here, so one enable makes one request.
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Raised before inhibit(), which copies the number to recognise its own reply.
    ++_generation;
    if (enabled)
        inhibit();
    else
        release();
}

#ifdef Q_OS_WIN

// ES_CONTINUOUS makes the request last until the next such call. The state belongs to the calling
// thread, so release() must run on the same one.
void ScreenWakeLock::inhibit() { SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED); }

// ES_CONTINUOUS alone drops the display requirement.
void ScreenWakeLock::release() { SetThreadExecutionState(ES_CONTINUOUS); }

#else

void ScreenWakeLock::inhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Logged once at most, however often the lock is switched on.
        if (!_reportedUnavailable)
            qInfo().noquote() << "[wake] screen wake lock unavailable";
        _reportedUnavailable = true;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("Lectorio") << QStringLiteral("Reading");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    const quint64 generation = _generation;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [this, generation](QDBusPendingCallWatcher *w) {
        // Deleted later because the watcher is still emitting this signal.
        w->deleteLater();
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError()) {
            if (!_reportedUnavailable)
                qInfo().noquote() << "[wake] screen wake lock unavailable: " + reply.error().message();
            _reportedUnavailable = true;
            return;
        }
        // On then off before the reply: the generation goes from 1 to 2, and release() finds no
        // cookie yet. The reply stores it, sees 1 against 2 and releases at once; otherwise the
        // screen would stay on.
        _cookie = reply.value();
        // Turned off while the request was under way.
        if (generation != _generation)
            release();
    });
}

void ScreenWakeLock::release()
{
    // Zero stands for no cookie held, as when the request failed or is still unanswered.
    if (_cookie == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                       QStringLiteral("UnInhibit"));
    call << _cookie;
    // Cleared after being copied into the message, so a second release sends nothing.
    _cookie = 0;
    QDBusConnection::sessionBus().asyncCall(call);
}

#endif

} // namespace lectorio
