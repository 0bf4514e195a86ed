#pragma once

// The tunes as one hymnal document, as an installed hymnal holds it: one row
// per hymn with its words, each stanza in the lines of its metre.

#include "hymn_tune.h"

#include <QByteArray>

namespace hymn_scores {

inline constexpr const char *kSampleHymnalCode = "SAMPLE";

// The melody notes of each line: where the first stanza, holds and all, sings
// the tune's metre. Throws when it does not fit.
[[nodiscard]] QList<int> lineNotes(const HymnTune &tune);

// A stanza's syllables as those lines, one syllable or hold per note; "-" joins
// a word, "_" adds nothing. Throws when a line would end inside a word.
[[nodiscard]] QStringList stanzaLines(const QStringList &syllables, const QList<int> &notes);

[[nodiscard]] QByteArray sampleHymnal(const QList<HymnTune> &tunes);

} // namespace hymn_scores
