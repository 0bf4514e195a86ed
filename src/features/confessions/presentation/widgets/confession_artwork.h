#pragma once

// The picture of a confession's narration track: its emblem's coloured mark
// or picture as it is, or its gold mark painted once into a 512 × 512 seal
// kept in the temporary folder.

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

inline constexpr int kConfessionSealSide = 512;

// A file path or an asset path; none without emblem art, for an id that is
// not one safe file-name segment, or when painting fails.
QCoro::Task<std::optional<QString>> resolveConfessionArtwork(QString documentId);

// The navy seal with the gold mark and ring as PNG bytes; empty when the mark cannot be read.
[[nodiscard]] QByteArray paintConfessionSeal(const QString &svgAsset);

} // namespace lectorio
