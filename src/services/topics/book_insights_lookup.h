#pragma once

// What the topic queries read of a book's insights index: the topics linked
// to each verse. By default the index of the insights dashboard; tests put
// their own loader in.

#include "services/insights/book_insights_index.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// Loads a book's index; none when the book has none. May throw.
using BookInsightsIndexLoader = std::function<QCoro::Task<std::optional<BookInsightsIndex>>(QString bookId)>;

// Null puts back the book's insights index.
void setBookInsightsIndexLoader(BookInsightsIndexLoader loader);
QCoro::Task<std::optional<BookInsightsIndex>> loadBookInsightsIndex(QString bookId);

} // namespace lectorio
