#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One passage picked for the Analyze hub. A plain value without an equality
// of its own: the hub tells two picks apart by where they stand.
struct PassageRef final {
    // Lower-case hyphenated English name ("genesis", "1-peter").
    QString bookId;
    // The display name, full or abbreviated ("Genesis", "Gen", "1 Pet").
    QString book;
    int chapter = 0;
    int verseStart = 0;
    // None for a single verse.
    std::optional<int> verseEnd;

    // "Romans 8:28", "Isa 53:4–6" (an en dash, only when the end differs from the start).
    [[nodiscard]] QString label() const;
    // The end verse, else the first.
    [[nodiscard]] int lastVerse() const { return verseEnd.value_or(verseStart); }
};

// Each label shortened by abbreviateReferenceLabel, joined with " + ".
[[nodiscard]] QString joinedShortLabels(const QList<PassageRef> &passages);

} // namespace lectorio
