#pragma once

// Reading a small file of the data folder whatever stands at its name: a
// FIFO, a device or a folder is never opened for reading or waited on, and a
// file larger than the reader expects is not read.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

// The whole file when it is a regular file of at most maxBytes; none otherwise.
[[nodiscard]] std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

} // namespace lectorio
