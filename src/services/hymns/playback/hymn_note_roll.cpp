/*
 * Turns the "notes" and "syl" arrays of a JSON value into a roll, dropping malformed entries
 * singly instead of refusing the whole. Notes are read first, because a syllable's index is
 * checked against the number of accepted notes. The pitch list and the choice between flats and
 * sharps are then derived from those same notes.
 */
#include "services/hymns/playback/hymn_note_roll.h"

#include "services/hymns/playback/score_map_numbers.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace lectorio {
namespace {

// Extra elements past the fourth are ignored, but they too must be numbers or the note is dropped.
// [0, 500, 60, 0] passes; [500, 500, 60, 0] has no length and does not.
std::optional<RollNote> rollNoteOf(const Json &value)
{
    if (!value.is_array() || value.size() < 4)
        return std::nullopt;
    for (const Json &element : value)
        if (!element.is_number())
            return std::nullopt;
    const auto at = [&value](std::size_t i) { return score_map::toInt32(score_map::rounded(value[i])); };
    RollNote note{.startMs = at(0), .endMs = at(1), .pitch = at(2), .voice = at(3)};
    if (note.startMs >= note.endMs)
        return std::nullopt;
    return note;
}

QList<RollSyllable> verseSyllablesOf(const Json &verse, qsizetype noteCount)
{
    QList<RollSyllable> syllables;
    if (!verse.is_array())
        return syllables;
    for (const Json &entry : verse) {
        if (!entry.is_array() || entry.size() < 2 || !entry[0].is_number() || !entry[1].is_string())
            continue;
        const qint64 index = score_map::rounded(entry[0]);
        // Checked while still 64 bits wide, so the narrowing to int below cannot wrap a huge index
        // into range.
        if (index < 0 || index >= noteCount)
            continue;
        syllables.push_back({.noteIndex = int(index), .text = json::toQString(entry[1])});
    }
    return syllables;
}

// The remainder of a negative number is negative in C++: -1 gives -1, then 11 after the shift.
int pitchClassOf(int pitch) { return ((pitch % 12) + 12) % 12; }

// Counts up to the first gap: with classes 10, 3 and 1 the order 10, 3, 8, 1, 6 gives 2, since 8
// is missing.
int leadingPresent(const QSet<int> &classes, const std::array<int, 5> &order)
{
    int count = 0;
    for (const int pitchClass : order) {
        if (!classes.contains(pitchClass))
            break;
        ++count;
    }
    return count;
}

} // namespace

std::optional<HymnNoteRoll> HymnNoteRoll::tryParse(const Json &value)
{
    try {
        if (!value.is_object())
            return std::nullopt;
        const auto notes = value.find("notes");
        if (notes == value.end() || !notes->is_array())
            return std::nullopt;
        HymnNoteRoll roll;
        for (const Json &element : *notes)
            if (const auto note = rollNoteOf(element))
                roll.notes.push_back(*note);
        if (roll.notes.isEmpty())
            return std::nullopt;
        const auto syl = value.find("syl");
        // Without "syl" the roll stands with no syllables. A verse that is not an array still adds
        // an empty list, so later verses keep their numbers.
        if (syl != value.end() && syl->is_array())
            for (const Json &verse : *syl)
                roll.syllables.push_back(verseSyllablesOf(verse, roll.notes.size()));
        roll.pitches = _distinctPitches(roll.notes);
        roll.prefersFlats = _prefersFlats(roll.notes);
        return roll;
    } catch (...) {
        return std::nullopt;
    }
}

QList<int> HymnNoteRoll::_distinctPitches(const QList<RollNote> &notes)
{
    QList<int> pitches;
    for (const RollNote &note : notes)
        pitches.push_back(note.pitch);
    std::sort(pitches.begin(), pitches.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it.
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    return pitches;
}

bool HymnNoteRoll::_prefersFlats(const QList<RollNote> &notes)
{
    QSet<int> classes;
    for (const RollNote &note : notes)
        classes.insert(pitchClassOf(note.pitch));
    const int flats = leadingPresent(classes, {10, 3, 8, 1, 6});
    const int sharps = leadingPresent(classes, {6, 1, 8, 3, 10});
    // A tie, such as no black keys at all, goes to flats. Classes 6 and 1 alone give 2 sharps
    // against 0 flats, so sharps win.
    return sharps <= flats;
}

QMap<int, QString> HymnNoteRoll::syllablesFor(int verse) const
{
    QMap<int, QString> byNote;
    if (verse < 1 || verse > syllables.size())
        return byNote;
    for (const RollSyllable &syllable : syllables[verse - 1])
        byNote.insert(syllable.noteIndex, syllable.text);
    return byNote;
}

} // namespace lectorio
