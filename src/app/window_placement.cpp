#include "app/window_placement.h"

#include "config/app_paths.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

QRect fitWindowRect(const QRect &kept, const QRect &available)
{
    const QSize size = kept.size().boundedTo(available.size());
    const int x = std::clamp(kept.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(kept.y(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(x, y), size};
}

namespace {

// The screen most of the window stands on, else the primary one.
const QScreen *screenUnder(const QRect &rect)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(rect);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

bool restoreKeptPlace(QWidget &window, const QString &path)
{
    const std::optional<QByteArray> kept = readRegularFile(path, kMaxPlacementBytes);
    if (!kept || !window.restoreGeometry(*kept))
        return false;
    if (window.isMaximized() || window.isFullScreen())
        return true;
    if (const QScreen *screen = screenUnder(window.geometry()))
        window.setGeometry(fitWindowRect(window.geometry(), screen->availableGeometry()));
    return true;
}

} // namespace

QString windowPlacementPath() { return QDir(appDataDir()).filePath(QStringLiteral("window-placement")); }

void placeMainWindow(QWidget &window, const QString &path)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    window.setMinimumSize(kMinimumWindowSize.boundedTo(screen ? screen->availableGeometry().size() : kMinimumWindowSize));
    if (restoreKeptPlace(window, path))
        return;
    if (screen)
        window.setGeometry(firstWindowRect(screen->availableGeometry()));
}

void keepMainWindowPlacement(const QWidget &window, const QString &path)
{
    (void)replaceFileContents(path, window.saveGeometry());
}

} // namespace lectorio
