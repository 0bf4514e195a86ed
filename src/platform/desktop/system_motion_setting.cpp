/*
 * Turns the desktop's animation setting into MotionPreference's single flag. One startWatching is
 * compiled per platform: the Windows one asks the system directly, the other sends two portal
 * reads and listens for changes. Portal answers arrive in no fixed order, so each is stored in a
 * shared record and the flag is worked out again from whatever is known by then.
 */
#include "platform/desktop/system_motion_setting.h"

#include "platform/motion_preference.h"

#include <QGuiApplication>

#include <optional>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QSettings>
#include <QStandardPaths>
#endif

namespace lectorio {

namespace {

#ifdef Q_OS_WIN

void readClientAreaAnimation()
{
    BOOL enabled = TRUE;
    // A failed query leaves the flag as it was. The system reports whether animations are on and
    // the flag says they are off, hence the negation.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &enabled, 0))
        MotionPreference::instance().setAnimationsDisabled(!enabled);
}

void startWatching()
{
    readClientAreaAnimation();
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, qGuiApp, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            readClientAreaAnimation();
    });
}

#else

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGnomeNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

// The last values heard; an empty one has not been reported and does not count against animations.
struct DesktopMotion {
    std::optional<bool> gnomeEnable;
    std::optional<double> kdeFactor;
};

DesktopMotion &desktopMotion()
{
    static DesktopMotion motion;
    return motion;
}

void publish()
{
    const DesktopMotion &motion = desktopMotion();
    MotionPreference::instance().setAnimationsDisabled(animationsDisabledFromDesktop(motion.gnomeEnable, motion.kdeFactor));
}

// The portal wraps a value in one or two variants, by version.
QVariant unwrapped(QVariant value)
{
    // The exact type test ends the loop at the first value that is not itself a D-Bus variant,
    // however deep it was wrapped.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

void takeSetting(const QString &ns, const QString &key, const QVariant &raw)
{
    // The change signal covers other settings too, so namespace and key are both checked. A value
    // of the wrong type is passed over, and the last good one stays in force.
    const QVariant value = unwrapped(raw);
    if (ns == kGnomeNamespace && key == kGnomeKey && value.canConvert<bool>())
        desktopMotion().gnomeEnable = value.toBool();
    else if (ns == kKdeNamespace && key == kKdeKey && value.canConvert<double>())
        desktopMotion().kdeFactor = value.toDouble();
    else
        return;
    publish();
}

void readKdeGlobals()
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant factor = settings.value(QStringLiteral("KDE/AnimationDurationFactor"));
    // A missing key gives an invalid variant, which leaves ok false, so the factor stays unknown
    // and is not taken for 0.
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (ok) {
        desktopMotion().kdeFactor = value;
        publish();
    }
}

class PortalSettingsListener final : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void settingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
    {
        takeSetting(ns, key, value.variant());
    }
};

void readPortal(QDBusConnection &bus, const QString &ns, const QString &key, bool kdeFallback)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                       QStringLiteral("Read"));
    call << ns << key;
    // The call does not block start-up; the answer comes through the event loop, and the
    // application owns the watcher until then.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qGuiApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [ns, key, kdeFallback](auto *self) {
        QDBusPendingReply<QVariant> reply = *self;
        // An error reply covers both a missing portal and a portal without this setting. The file
        // is then read for the KDE key, while GNOME's value stays empty.
        if (reply.isValid())
            takeSetting(ns, key, reply.value());
        else if (kdeFallback)
            readKdeGlobals();
        // Deferred, because the watcher is still emitting the signal that runs this lambda.
        self->deleteLater();
    });
}

void startWatching()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        readKdeGlobals();
        return;
    }
    auto *listener = new PortalSettingsListener;
    listener->setParent(qGuiApp);
    // Subscribed before the reads are sent, so a change made in between is still heard. The slot
    // is looked up by its signature text, so its parameter types must match the ones spelled here.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), listener,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    readPortal(bus, kGnomeNamespace, kGnomeKey, false);
    readPortal(bus, kKdeNamespace, kKdeKey, true);
}

#endif

} // namespace

void watchSystemMotionSetting()
{
    static bool started = false;
    if (std::exchange(started, true) || !qGuiApp)
        return;
    startWatching();
}

} // namespace lectorio

#ifndef Q_OS_WIN
#include "system_motion_setting.moc"
#endif
