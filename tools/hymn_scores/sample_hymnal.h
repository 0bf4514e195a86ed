#pragma once

// The tunes as one hymnal document, as an installed hymnal holds it: one row
// per hymn with its words, each stanza broken into its sung lines.

#include "hymn_tune.h"

#include <QByteArray>

namespace hymn_scores {

inline constexpr const char *kSampleHymnalCode = "SAMPLE";

// A stanza's syllables as lines: once a line holds six syllables, it ends
// at punctuation or before a capitalised word; "-" joins a word, "_" adds nothing.
[[nodiscard]] QStringList stanzaLines(const QStringList &syllables);

[[nodiscard]] QByteArray sampleHymnal(const QList<HymnTune> &tunes);

} // namespace hymn_scores
