#pragma once

// Which built-in picture a confession document's emblem draws, and how.

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct ConfessionMeta;

enum class ConfessionEmblemMode {
    markSvg = 0,   // a one-colour vector mark, tinted gold
    markColor = 1, // a coloured raster mark in its own colours
    photo = 2,     // a picture that fills the disc
};

struct ConfessionEmblemArt {
    QString asset; // "assets/confessions/emblems/…"
    ConfessionEmblemMode mode = ConfessionEmblemMode::markSvg;

    friend bool operator==(const ConfessionEmblemArt &, const ConfessionEmblemArt &) = default;
};

inline constexpr unsigned kConfessionEmblemNavy = 0xFF0E1B33;
inline constexpr unsigned kConfessionEmblemGold = 0xFFE7B84B;

[[nodiscard]] std::optional<ConfessionEmblemArt> confessionEmblemArtFor(const QString &documentId);
// The document ids that have emblem art, in table order.
[[nodiscard]] QStringList confessionEmblemDocumentIds();

// The abbreviation when it is 1 to 4 characters without a space (upper
// case), else the initials of the first three title words that are not
// small words, else the abbreviation's first letter, else "✦".
[[nodiscard]] QString confessionMonogram(const ConfessionMeta &meta);

// "confession_art_<id>.png" when the id is one safe path segment; none otherwise.
[[nodiscard]] std::optional<QString> confessionArtworkFileName(const QString &documentId);

} // namespace lectorio
