#pragma once

#include "services/word_study/tagged_text_records.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The tagged rows of a chapter from the book's file ("assets/tagged_text/
// <SOURCE>_<book>.json", or for "LXXSW" the downloaded "swete" copy first);
// none when no file is available for the book, so the caller asks the
// backend. A book that exists but lacks the chapter gives an empty list.
QCoro::Task<std::optional<QList<TaggedRow>>> offlineTaggedRows(QString bookId, int chapter, QString sourceCode);

// Forgets the books remembered as missing (an asset pack came or went).
void invalidateMissingTaggedBooks();

void resetTaggedBooksForTesting();

} // namespace lectorio
