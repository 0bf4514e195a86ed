#include "app/window_placement.h"

#include "config/app_paths.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

namespace lectorio {

QRect firstWindowRect(const QRect &available)
{
    const QSize room(int(available.width() * 0.9), int(available.height() * 0.9));
    QSize size = kDesignWindowSize.boundedTo(room);
    // On a screen smaller than the narrowest layout the window still fits it.
    size = size.expandedTo(kMinimumWindowSize).boundedTo(available.size());
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(available.center());
    return placed;
}

QString windowPlacementPath() { return QDir(appDataDir()).filePath(QStringLiteral("window-placement")); }

void placeMainWindow(QWidget &window, const QString &path)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    window.setMinimumSize(kMinimumWindowSize.boundedTo(screen ? screen->availableGeometry().size() : kMinimumWindowSize));
    QFile kept(path);
    // The kept place is restored onto a screen that is still there, or brought onto one.
    if (kept.open(QIODevice::ReadOnly) && kept.size() < 4096 && window.restoreGeometry(kept.readAll()))
        return;
    if (screen)
        window.setGeometry(firstWindowRect(screen->availableGeometry()));
}

void keepMainWindowPlacement(const QWidget &window, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(window.saveGeometry()) < 0)
        return;
    (void)file.commit();
}

} // namespace lectorio
