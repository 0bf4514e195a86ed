#pragma once

namespace lectorio::local {

class LocalBackend;

// The seven Greek and Hebrew lexicon tables (one row per Strong's number)
// and the Latin tables latin_lemma_map, lexicon_latin and latin_lemma_stats;
// read-only for every caller.
void registerLexiconSchema(LocalBackend &backend);
// A few hand-made rows: Thayer's and LSJ entries of two Greek numbers, and
// the Latin forms, entries and statistics of three lemmas of John 3:16.
void seedSampleLexicons(LocalBackend &backend);

} // namespace lectorio::local
