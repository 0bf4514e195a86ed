#include "app/window_placement.h"

#include "config/app_paths.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

#include <QDataStream>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace lectorio {

namespace {
// What QWidget::saveGeometry writes first.
constexpr quint32 kSavedGeometryMagic = 0x1D9D0CB;
} // namespace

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

QRect fitWindowRect(const QRect &kept, const QRect &available, const QMargins &frame)
{
    const QRect framed = kept.marginsAdded(frame);
    const QSize size = framed.size().boundedTo(available.size());
    const int x = std::clamp(framed.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(framed.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size).marginsRemoved(frame);
}

std::optional<QRect> keptFramePlace(const QByteArray &kept)
{
    QDataStream stream(kept);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    qint32 screen = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    qint32 screenWidth = 0;
    QRect geometry;
    stream >> magic >> major >> minor >> frame >> normal >> screen >> maximized >> fullScreen;
    if (major > 1)
        stream >> screenWidth;
    if (major > 2)
        stream >> geometry;
    if (magic != kSavedGeometryMagic || stream.status() != QDataStream::Ok || !frame.isValid())
        return std::nullopt;
    const QRect client = major > 2 ? geometry : normal;
    if (!client.isValid())
        return std::nullopt;
    return QRect(frame.topLeft(), client.size());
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

// The window's place given by its frame's corner, which is what a window manager places: one given
// by the window's own corner is read as the frame's by a manager that honours no other gravity.
void placeByFrame(QWidget &window, const QRect &place, const QMargins &frame = {})
{
    window.resize(place.size());
    window.move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

bool restoreKeptPlace(QWidget &window, const QString &path)
{
    const std::optional<QByteArray> kept = readRegularFile(path, kMaxPlacementBytes);
    if (!kept || !window.restoreGeometry(*kept))
        return false;
    if (window.isMaximized() || window.isFullScreen())
        return true;
    // The window as it was closed, its frame's corner where the frame stood: restoreGeometry gives
    // back the window's own corner, which a move would take for the frame's, one frame lower each start.
    const QRect place = keptFramePlace(*kept).value_or(window.geometry());
    if (const QScreen *screen = screenUnder(place))
        placeByFrame(window, fitWindowRect(place, screen->availableGeometry()));
    return true;
}

// The window manager's frame is known only once the window is on the screen: then the window is
// fitted again, once, with its title bar and borders, wherever its place came from.
class FrameFitOnceShown final : public QObject {
public:
    explicit FrameFitOnceShown(QWidget &window) : QObject(&window), _window(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWindow *handle = _window.windowHandle();
        if (watched == &_window && event->type() == QEvent::Show && handle)
            handle->installEventFilter(this);
        else if (!_done && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
            _done = true;
            fitFrame(*handle);
            deleteLater();
        }
        return false;
    }

private:
    void fitFrame(const QWindow &handle)
    {
        if (_window.isMaximized() || _window.isFullScreen())
            return;
        const QScreen *screen = screenUnder(_window.frameGeometry());
        if (!screen)
            return;
        const QMargins frame = handle.frameMargins();
        const QRect fitted = fitWindowRect(_window.geometry(), screen->availableGeometry(), frame);
        if (fitted != _window.geometry())
            placeByFrame(_window, fitted, frame);
    }

    QWidget &_window;
    bool _done = false;
};

} // namespace

QString windowPlacementPath() { return QDir(appDataDir()).filePath(QStringLiteral("window-placement")); }

void placeMainWindow(QWidget &window, const QString &path)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    window.setMinimumSize(kMinimumWindowSize.boundedTo(screen ? screen->availableGeometry().size() : kMinimumWindowSize));
    new FrameFitOnceShown(window);
    if (restoreKeptPlace(window, path))
        return;
    if (screen)
        placeByFrame(window, firstWindowRect(screen->availableGeometry()));
}

void keepMainWindowPlacement(const QWidget &window, const QString &path)
{
    (void)replaceFileContents(path, window.saveGeometry());
}

} // namespace lectorio
