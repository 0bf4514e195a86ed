#pragma once

// Gathers what the lexeme orbit graph is made of: the dossier, the renderings
// in the reader's translation, the peer group, the occurrences and their
// neighbours, and a verse or two per rendering.

#include "features/lexeme_analysis/application/lexeme_occurrence.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// A chapter's verses by number, without headings.
using LexemeChapterReader = std::function<QCoro::Task<QMap<int, QString>>(QString bookId, int chapter,
                                                                           QString translationId)>;

// For each word in turn, its first verse and then, from the end of the canon,
// one verse per further book, up to four; in the occurrences' order, with
// their English. Each chapter is read once; an unreadable chapter is empty.
QCoro::Task<QList<LexemeOccurrence>> pickRenderedVerses(QList<LexemeOccurrence> occurrences, QString translationId,
                                                        QStringList words, LexemeChapterReader read = {});

// None when the lexeme has neither a lexicon entry nor statistics.
QCoro::Task<std::optional<OrbitGraphPtr>> loadLexemeOrbitGraph(QStringList preferredSourceIds, QString strong,
                                                               QString translationId);

} // namespace lectorio
