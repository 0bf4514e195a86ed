#pragma once

// A picture named by an address (a portrait in a catalogue): read with a bound
// fit for a picture, so that a server answering without end fills no memory.

#include <QImage>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The largest picture read; portraits are tens of kilobytes.
inline constexpr qint64 kMaxNetworkImageBytes = 8LL * 1024 * 1024;

// The picture, or a null image when the read failed, passed the bound or
// brought no picture.
[[nodiscard]] QCoro::Task<QImage> readNetworkImage(QUrl url);

// Calls `show` with the picture once it has come, if `owner` still lives; a
// failed read or a file that is no picture shows nothing.
void loadNetworkImage(QObject *owner, const QUrl &url, std::function<void(const QImage &)> show);

} // namespace lectorio
