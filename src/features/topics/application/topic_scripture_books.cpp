/*
 * Tallies a topic's verses per book in one pass over four source lists, then takes display names
 * and the sort order from the canon list. Bar fractions are relative to the fullest book. The
 * summary line adds up the same counts.
 */
#include "features/topics/application/topic_scripture_books.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace {

constexpr qsizetype kUnknownBookPosition = 999;
constexpr double kMinimumBookSliver = 0.03;

} // namespace

QList<TopicBookCount> topicVerseCountsByBook(const TopicScriptureSources &sources, const QList<CanonBook> &canon)
{
    QList<TopicBookCount> books;
    QHash<QString, qsizetype> bookAt;
    QSet<QString> seen;
    for (const QList<TopicVerseRef> *list : {&sources.confessional, &sources.cited, &sources.scanCited, &sources.aiTagged})
        for (const TopicVerseRef &ref : *list) {
            // The first list to hold a verse counts it; the same verse in a later list is skipped.
            const QString key = QStringLiteral("%1|%2|%3").arg(ref.bookId).arg(ref.chapter).arg(ref.verse);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            const auto found = bookAt.constFind(ref.bookId);
            if (found != bookAt.cend()) {
                ++books[*found].count;
                continue;
            }
            bookAt.insert(ref.bookId, books.size());
            books.append({.bookId = ref.bookId, .name = ref.bookId, .count = 1});
        }
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < canon.size(); ++i)
        position.insert(canon[i].id, i);
    int largest = 0;
    for (TopicBookCount &book : books) {
        if (const auto at = position.constFind(book.bookId); at != position.cend())
            book.name = canon[*at].name;
        largest = std::max(largest, book.count);
    }
    // A book is listed only once a verse was counted, so largest is at least 1 here: counts 4 and
    // 1 give 1.0 and 0.25.
    for (TopicBookCount &book : books)
        book.fraction = double(book.count) / largest;
    // Unknown books share position 999, and the stable sort leaves them in the order first met.
    std::stable_sort(books.begin(), books.end(), [&position](const TopicBookCount &a, const TopicBookCount &b) {
        return position.value(a.bookId, kUnknownBookPosition) < position.value(b.bookId, kUnknownBookPosition);
    });
    return books;
}

QString topicBooksSummary(const QList<TopicBookCount> &books)
{
    int verses = 0;
    for (const TopicBookCount &book : books)
        verses += book.count;
    return QStringLiteral("%1 books \u00b7 %2 verses. Tap a book to open its Insights with this topic plotted.")
        .arg(books.size())
        .arg(verses);
}

// A fraction of 0.01 comes out as 0.03.
double topicBookBarFraction(double fraction) { return std::clamp(fraction, kMinimumBookSliver, 1.0); }

} // namespace lectorio
