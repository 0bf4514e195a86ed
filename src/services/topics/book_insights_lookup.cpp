/*
 * Hands out a book's insights index through a replaceable loader, falling back to
 * BookInsightsIndex::load when none is set. Nothing is cached here, so each call runs the loader
 * again.
 */
#include "services/topics/book_insights_lookup.h"

namespace lectorio {
namespace {

BookInsightsIndexLoader &bookInsightsIndexLoader()
{
    static BookInsightsIndexLoader loader;
    return loader;
}

QCoro::Task<std::optional<BookInsightsIndex>> bookInsightsIndexOrNone(QString bookId)
{
    QCoro::Task<BookInsightsIndex> load = BookInsightsIndex::load(std::move(bookId));
    BookInsightsIndex index = co_await std::move(load);
    // An empty index becomes none, so callers have one case to test for a book without insights.
    if (index.isEmpty())
        co_return std::nullopt;
    co_return index;
}

} // namespace

void setBookInsightsIndexLoader(BookInsightsIndexLoader loader) { bookInsightsIndexLoader() = std::move(loader); }

QCoro::Task<std::optional<BookInsightsIndex>> loadBookInsightsIndex(QString bookId)
{
    const BookInsightsIndexLoader &loader = bookInsightsIndexLoader();
    return loader ? loader(std::move(bookId)) : bookInsightsIndexOrNone(std::move(bookId));
}

} // namespace lectorio
