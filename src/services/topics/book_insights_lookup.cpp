#include "services/topics/book_insights_lookup.h"

namespace lectorio {
namespace {

BookInsightsIndexLoader &bookInsightsIndexLoader()
{
    static BookInsightsIndexLoader loader;
    return loader;
}

QCoro::Task<std::optional<BookInsightsIndex>> noBookInsightsIndex() { co_return std::nullopt; }

} // namespace

TopicProvenance VerseTopicLink::provenance() const
{
    if (source == QLatin1String("c"))
        return TopicProvenance::confessional;
    if (source == QLatin1String("r"))
        return TopicProvenance::citation;
    return TopicProvenance::inferred;
}

void setBookInsightsIndexLoader(BookInsightsIndexLoader loader) { bookInsightsIndexLoader() = std::move(loader); }

QCoro::Task<std::optional<BookInsightsIndex>> loadBookInsightsIndex(QString bookId)
{
    const BookInsightsIndexLoader &loader = bookInsightsIndexLoader();
    return loader ? loader(std::move(bookId)) : noBookInsightsIndex();
}

} // namespace lectorio
