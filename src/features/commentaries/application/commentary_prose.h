#pragma once

// Old commentary text made readable without changing its words: Roman
// chapter references become "Book 3:15, 16", and long bracketed editorial
// notes are cut out as their own segments.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct ProseSegment final {
    QString text;
    bool editorialNote = false;

    friend bool operator==(const ProseSegment &, const ProseSegment &) = default;
};

// Inner length from which a bracketed run is a note rather than prose.
inline constexpr int kEditorialNoteMinLength = 120;

// The value of a canonical Roman numeral from 1 to 199, any case; else none.
[[nodiscard]] std::optional<int> romanValue(const QString &numeral);
[[nodiscard]] QString modernizeReferences(const QString &text);
// Never empty: an empty text gives one empty prose segment.
[[nodiscard]] QList<ProseSegment> splitEditorialNotes(const QString &text);

} // namespace lectorio
