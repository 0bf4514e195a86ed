#pragma once

// Which questions a trivia round gets: the books of a scope, the seeded
// sample of chapters, the deal of one question per chapter along a level's
// plan, and the settings applied to chapter rounds. The same seed always
// gives the same round from the same bank.

#include "features/paths/application/trivia_bank.h"
#include "features/paths/application/trivia_levels.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_question.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace lectorio {

class TriviaLibrary;

using TriviaChapterRef = QPair<QString, int>;

// The round before the chapter settings; empty for an empty scope, an
// unknown book or missed ids that no longer resolve.
QCoro::Task<QList<TriviaQuestion>> loadTriviaRound(TriviaPlayRequest request, QStringList canonBookIds,
                                                   TriviaLibrary &library, QStringList missedIds, quint64 seed);

[[nodiscard]] QStringList triviaScopeBooks(TriviaScopeKind scope, const QStringList &canonBookIds);
// At most n (book, chapter) pairs, shuffled by the seed.
[[nodiscard]] QList<TriviaChapterRef> sampleTriviaChapters(const TriviaIndex &index, const QStringList &bookIds,
                                                           int n, quint64 seed);
// One question per chapter at most, in chapter order, up to count.
[[nodiscard]] QList<TriviaQuestion> dealTriviaRound(const QList<QList<TriviaQuestion>> &chapters, TriviaLevel level,
                                                    int count, quint64 seed);
// The chapter's questions, easy to hard, file order within a difficulty.
[[nodiscard]] QList<TriviaQuestion> chapterTriviaRound(const QList<TriviaQuestion> &questions);
// A chapter round under the settings' level and count (below 1: all).
[[nodiscard]] QList<TriviaQuestion> applyTriviaRoundSettings(const QList<TriviaQuestion> &questions, int count,
                                                             TriviaLevel level, quint64 seed);

} // namespace lectorio
