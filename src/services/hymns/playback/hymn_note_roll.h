#pragma once

// The note roll of a hymn's score map: the timed pitches of all voices of one
// pass, and each verse's syllables tied to those notes.

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lectorio {

struct RollNote {
    int startMs = 0;
    int endMs = 0;
    int pitch = 0;
    // 0 is the melody.
    int voice = 0;

    friend bool operator==(const RollNote &, const RollNote &) = default;
};

struct RollSyllable {
    // Index into the roll's accepted notes.
    int noteIndex = 0;
    QString text;

    friend bool operator==(const RollSyllable &, const RollSyllable &) = default;
};

struct HymnNoteRoll {
    QList<RollNote> notes;
    // One list per verse, verse 1 first.
    QList<QList<RollSyllable>> syllables;
    // The distinct pitches, ascending.
    QList<int> pitches;
    bool prefersFlats = true;

    // Note index → syllable of a verse from 1, a later pair for a note
    // replacing an earlier one; empty for a verse outside the lists.
    [[nodiscard]] QMap<int, QString> syllablesFor(int verse) const;

    // A roll object with at least one accepted note, else none; never throws.
    [[nodiscard]] static std::optional<HymnNoteRoll> tryParse(const Json &value);

    [[nodiscard]] static QList<int> _distinctPitches(const QList<RollNote> &notes);
    // Flats unless more of the usual sharps than flats, in key-signature order, are present.
    [[nodiscard]] static bool _prefersFlats(const QList<RollNote> &notes);

    friend bool operator==(const HymnNoteRoll &, const HymnNoteRoll &) = default;
};

} // namespace lectorio
