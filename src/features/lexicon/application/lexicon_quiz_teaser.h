#pragma once

// The day's sample question of the lexicon home's quiz card: what one of
// today's commonest words means, the same all day.

#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/review/application/quiz_teaser.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// Built once a day for the process from the day's pool; none when no word
// of it has a meaning question.
QCoro::Task<std::optional<QuizTeaser>> loadLexiconQuizTeaser(std::optional<QDateTime> now = std::nullopt);

// A meaning question on one of the day's ladder words in the pool, else on
// any word of the pool.
[[nodiscard]] std::optional<QuizTeaser> buildLexiconQuizTeaser(const LexiconQuizPool &pool, const QDateTime &now);

} // namespace lectorio
