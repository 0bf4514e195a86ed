#pragma once

// Where the main window opens: where it was closed (its size, place and
// maximised state, its frame fitted into the free area of the screen it lands
// on), else at the design's size within 90 % of the screen's free area,
// centred; never smaller than the narrowest size its layouts are made for.

#include <QByteArray>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace lectorio {

inline constexpr QSize kMinimumWindowSize(420, 600);
inline constexpr QSize kDesignWindowSize(1280, 800);

// A first start's window on a screen whose free area is `available`.
[[nodiscard]] QRect firstWindowRect(const QRect &available);
// A kept window's place moved, and made smaller where it must, so that the window with its `frame`
// (the title bar and borders the window manager draws around it) lies whole within `available`.
[[nodiscard]] QRect fitWindowRect(const QRect &kept, const QRect &available, const QMargins &frame = {});
// From a kept place (what QWidget::saveGeometry wrote), where the window stood when it was closed:
// its frame's corner, with the window's own size. Kept and given back in these terms, a window
// opens where it was closed whatever its frame's margins.
[[nodiscard]] std::optional<QRect> keptFramePlace(const QByteArray &kept);
// The most the kept place's file may hold: a larger one, or no regular file, is not read.
inline constexpr qint64 kMaxPlacementBytes = 4096;
// The file in the data folder that keeps the window's place between runs.
[[nodiscard]] QString windowPlacementPath();
// Before the window shows: the kept place, else the first start's.
void placeMainWindow(QWidget &window, const QString &path);
// After the window closed; a folder that cannot be written keeps nothing.
void keepMainWindowPlacement(const QWidget &window, const QString &path);

} // namespace lectorio
