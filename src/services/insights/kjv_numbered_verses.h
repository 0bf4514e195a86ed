#pragma once

#include "services/lexicon/index/lexeme_token.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The verses of a book as the KJV's study source ties its words to Strong's
// numbers: a token for each original word it marks (words next to each other
// under one number are one word), carrying only the KJV's number. Empty when
// the source has no such book.
[[nodiscard]] QCoro::Task<QList<LexemeVerse>> kjvNumberedVerses(QString bookId);

} // namespace lectorio
