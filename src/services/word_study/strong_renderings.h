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
// Each rendering whose normalised form is not empty counts once per list,
// lower-cased; most frequent first (ties in the order first seen).
[[nodiscard]] QList<WordRenderingStat> countRenderings(const QList<QStringList> &renderingsPerVerse);

} // namespace lectorio
