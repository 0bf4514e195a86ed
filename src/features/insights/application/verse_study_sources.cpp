/*
 * Gathers the inputs for the verse landscape and for the commentary voices of one verse.
 * verseLandscapeFor wraps the installed commentaries and the translation's verse counts into two
 * callbacks and leaves the ranking to VerseLandscapeService. verseCommentaryFor parses a key,
 * joins installed and hosted entries and groups them into voices. The small coroutines at the top
 * each wrap one service read.
 */
#include "features/insights/application/verse_study_sources.h"

#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/library/commentary_catalog_service.h"

#include <QSet>
#include <QStringList>

#include <stdexcept>

namespace lectorio {

namespace {

QCoro::Task<QList<CanonBook>> sourcesCanonBooks()
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    co_return co_await std::move(books);
}

// A missing service and a failed read both end in an empty list, which the caller takes as no
// knowledge of the verses, not as a book without any.
QCoro::Task<QList<int>> sourcesVerseCounts(BibleJsonService *text, QString bookId, QString translationId)
{
    if (!text)
        co_return QList<int>();
    try {
        QCoro::Task<QList<int>> counts = text->getChapterVerseCounts(bookId, translationId);
        co_return co_await std::move(counts);
    } catch (...) {
        co_return QList<int>();
    }
}

QCoro::Task<QList<CommentaryEntry>> sourcesHosted(QString name, QString bookId, int chapter, int verse)
{
    QCoro::Task<QList<CommentaryEntry>> hosted =
        CommentaryCatalogService::instance().catalogCommentariesForVerse(name, bookId, chapter, verse);
    co_return co_await std::move(hosted);
}

} // namespace

int distinctAuthors(const QList<CommentaryEntry> &entries)
{
    QSet<QString> authors;
    for (const CommentaryEntry &entry : entries)
        authors.insert(entry.author);
    return int(authors.size());
}

QCoro::Task<VerseLandscape> verseLandscapeFor(BibleJsonService *text, InsightsScope scope, QString translationId,
                                              InstalledVerseCommentaries installed)
{
    QCoro::Task<QList<CanonBook>> canon = sourcesCanonBooks();
    const QList<CanonBook> books = co_await std::move(canon);
    // Stays empty when the canon does not list the book; the callback below then counts no
    // installed authors.
    QString bookName;
    for (const CanonBook &book : books)
        if (book.id == scope.bookId()) {
            bookName = book.name;
            break;
        }
    QCoro::Task<QList<int>> reading = sourcesVerseCounts(text, scope.bookId(), translationId);
    const QList<int> counts = co_await std::move(reading);
    // The name and the lookup are captured by value, so the callback carries its own copies
    // through the awaits of the build.
    VerseCommentatorCount count = [bookName, installed](int chapter, int verse) {
        if (bookName.isEmpty() || !installed)
            return 0;
        return distinctAuthors(installed(bookName, chapter, verse));
    };
    // Left unset without counts, so no verse is dropped. Otherwise chapter n is at index n - 1,
    // and the range checks come before the lookup: with counts {31, 25}, 2:25 exists, while 2:26,
    // 3:1 and 1:0 do not.
    std::optional<VerseExists> exists;
    if (!counts.isEmpty())
        exists = [counts](int chapter, int verse) {
            return chapter >= 1 && chapter <= counts.size() && verse >= 1 && verse <= counts[chapter - 1];
        };
    QCoro::Task<VerseLandscape> build =
        VerseLandscapeService::instance().build(std::move(count), std::move(scope), std::move(exists));
    co_return co_await std::move(build);
}

QCoro::Task<QList<CommentaryVoice>> verseCommentaryFor(QString key, InstalledVerseCommentaries installed)
{
    // Empty parts are kept, so "GEN||3" still has three parts and fails on its chapter number.
    // With another number of parts both flags stay false, and the same check throws.
    const QStringList parts = key.split(QLatin1Char('|'));
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = parts.size() == 3 ? parts[1].toInt(&chapterOk) : 0;
    const int verse = parts.size() == 3 ? parts[2].toInt(&verseOk) : 0;
    if (!chapterOk || !verseOk || parts[0].isEmpty())
        throw std::invalid_argument("a verse commentary key reads <book>|<chapter>|<verse>");
    const QString bookId = parts[0];
    // The list itself is dropped; the await puts the canon load ahead of the plain nameOf call
    // below.
    QCoro::Task<QList<CanonBook>> canon = sourcesCanonBooks();
    (void)co_await std::move(canon);
    // The canon gives the id back for a book it does not know.
    const QString name = BibleCanon::instance().nameOf(bookId);
    // Installed entries go in first and the hosted ones are appended, so the grouping meets them
    // in that order. Without a lookup the hosted entries stand alone.
    QList<CommentaryEntry> entries = installed ? installed(name, chapter, verse) : QList<CommentaryEntry>();
    QCoro::Task<QList<CommentaryEntry>> hosted = sourcesHosted(name, bookId, chapter, verse);
    entries += co_await std::move(hosted);
    co_return groupCommentaryVoices(entries);
}

} // namespace lectorio
