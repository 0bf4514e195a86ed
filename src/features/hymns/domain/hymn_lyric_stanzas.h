#pragma once

// Hymn words as they arrive from many hands, split into numbered verses and
// unnumbered refrains: blank lines part stanzas; number lines, headings,
// labels, refrain cues, translations and rules are recognised.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct HymnStanza {
    // From 1; none for a refrain.
    std::optional<int> number;
    // Trimmed, none empty.
    QStringList lines;

    friend bool operator==(const HymnStanza &, const HymnStanza &) = default;
};

[[nodiscard]] QList<HymnStanza> hymnLyricStanzas(const QString &text);

// Decodes the named entities amp, quot, apos, lt, gt and nbsp and numeric
// ones; a numeric entity naming no character stays as written.
[[nodiscard]] QString _unescape(const QString &text);

} // namespace lectorio
