#pragma once

// How pack files and manifests land: never written in place.

#include <QByteArray>
#include <QString>

namespace lectorio {

// Writes bytes to path + ".tmp", flushes it and moves it onto path, so a
// reader sees the old file or the whole new one. A failure removes the
// ".tmp" and throws std::runtime_error naming the path.
void writeThroughTmp(const QString &path, const QByteArray &bytes);

// Throws unless bytes may be stored at assetPath: a ".json" path must hold
// strict UTF-8 that parses as JSON; any other path must not be empty
// ("empty payload").
void validatePackFile(const QString &assetPath, const QByteArray &bytes);

} // namespace lectorio
