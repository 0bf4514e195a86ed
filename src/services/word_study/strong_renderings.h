#pragma once

#include "models/word_study/word_rendering_stat.h"
#include "services/word_study/usfm_source_book.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

// What a verse's token is matched by: its Strong's number, or its
// normalised form for a literal word.
enum class StudyMatch { strong, literal };

[[nodiscard]] bool tokenMatches(const ParsedUsfmBook &book, const ParsedUsfmBook::Token &token, StudyMatch match,
                                const QString &value);
// Whether any token of the verse matches.
[[nodiscard]] bool verseMatches(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse, StudyMatch match,
                                const QString &value);
// The distinct surfaces of the matching tokens, trimmed to their letters,
// empty ones dropped, sorted by character code.
[[nodiscard]] QStringList verseRenderings(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse,
                                          StudyMatch match, const QString &value);
// The occurrences of the matching tokens in the verse: a run of tokens under
// one number is one, each given as its surfaces trimmed to their letters.
[[nodiscard]] QList<QStringList> verseRenderingGroups(const ParsedUsfmBook &book, const ParsedUsfmBook::Verse &verse,
                                                      StudyMatch match, const QString &value);
// Each occurrence counts once, under the word of its group that the
// occurrences use most ("love" of "thou shalt love", "father" of "the
// father"), so the counts add up to the occurrences. A word the text nearly
// always writes with a capital keeps it ("Ephraim", "God"), another is lower-cased;
// most frequent first (ties in the order first seen).
[[nodiscard]] QList<WordRenderingStat> countRenderings(const QList<QStringList> &occurrences);

} // namespace lectorio
