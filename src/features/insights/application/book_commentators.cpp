/*
 * Merges the authors of the hosted insights index with those of the installed commentaries into
 * one counted list for a book. bookCommentatorsFor awaits the index, the directory and the canon
 * in turn, gathers the installed entries verse by verse and passes them to bookCommentatorsOf,
 * which merges by author id. Matching therefore rests on installedAuthorId giving the id the index
 * uses.
 */
#include "features/insights/application/book_commentators.h"

#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"

#include <QHash>
#include <QSet>

namespace lectorio {

namespace {

QCoro::Task<QList<int>> commentatorsVerseCounts(BibleJsonService *text, QString bookId)
{
    if (!text)
        co_return QList<int>();
    try {
        QCoro::Task<QList<int>> counts = text->getChapterVerseCounts(bookId, QStringLiteral("kjv"));
        // Awaited inside the try so that a failed read ends as an empty list, which
        // bookCommentatorsFor takes as the sign to walk the index's verses instead.
        co_return co_await std::move(counts);
    } catch (...) {
        co_return QList<int>();
    }
}

QCoro::Task<QList<CanonBook>> commentatorsCanonBooks()
{
    QCoro::Task<QList<CanonBook>> books = BibleCanon::instance().books();
    co_return co_await std::move(books);
}

QCoro::Task<CommentatorDirectory> commentatorsDirectory()
{
    QCoro::Task<CommentatorDirectory> directory = CommentatorDirectory::load();
    co_return co_await std::move(directory);
}

// The cell is held weakly: if it is already gone, the index is empty and the list comes from
// installed entries alone.
QCoro::Task<BookInsightsIndex> commentatorsIndex(QPointer<MemoCell<BookInsightsIndex>> index)
{
    if (!index)
        co_return BookInsightsIndex{};
    QCoro::Task<BookInsightsIndex> load = index->get();
    co_return co_await std::move(load);
}

} // namespace

QString installedAuthorId(const QString &author, const CommentatorDirectory &directory)
{
    for (const Commentator &commentator : directory.all())
        if (commentator.name == author)
            return commentator.id;
    // With no directory match, "Some Author" becomes "some-author".
    return author.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
}

QList<CommentatorNotes> bookCommentatorsOf(const BookCommentary &hosted, const QList<CommentaryEntry> &installed,
                                           const CommentatorDirectory &directory)
{
    // The index may hold authors with no entry on the book, keeping their bits.
    QList<CommentatorNotes> commentators;
    QSet<QString> listed;
    for (const CommentatorNotes &commentator : hosted.byAuthor) {
        // Recorded even at zero notes, so installed entries by an author the index knows are
        // skipped and add no count.
        listed.insert(commentator.id);
        if (commentator.notes > 0)
            commentators.push_back(commentator);
    }
    QHash<QString, qsizetype> added;
    for (const CommentaryEntry &entry : installed) {
        const QString id = installedAuthorId(entry.author, directory);
        if (listed.contains(id))
            continue;
        // The hash holds positions in the list, which stay valid because the list grows only at
        // its end. Three entries by one new author give a single item: added with 1, then raised
        // to 3.
        if (const auto found = added.constFind(id); found != added.cend()) {
            ++commentators[*found].notes;
            continue;
        }
        added.insert(id, commentators.size());
        commentators.push_back({.id = id, .notes = 1});
    }
    return commentators;
}

QCoro::Task<QList<CommentatorNotes>> bookCommentatorsFor(BibleJsonService *text, QString bookId,
                                                         QPointer<MemoCell<BookInsightsIndex>> index,
                                                         InstalledVerseCommentaries installed)
{
    QCoro::Task<BookInsightsIndex> loading = commentatorsIndex(std::move(index));
    const BookInsightsIndex loaded = co_await std::move(loading);
    QCoro::Task<CommentatorDirectory> reading = commentatorsDirectory();
    const CommentatorDirectory directory = co_await std::move(reading);
    QCoro::Task<QList<CanonBook>> canon = commentatorsCanonBooks();
    const QList<CanonBook> books = co_await std::move(canon);
    QString bookName;
    for (const CanonBook &book : books)
        if (book.id == bookId)
            bookName = book.name;
    QList<CommentaryEntry> entries;
    if (installed && !bookName.isEmpty()) {
        QCoro::Task<QList<int>> counting = commentatorsVerseCounts(text, bookId);
        const QList<int> counts = co_await std::move(counting);
        // Empty counts also make the chapter loop below run zero times, so verses come from one
        // source or the other.
        if (counts.isEmpty())
            for (const ChapterVerse &place : loaded.verses())
                entries += installed(bookName, place.chapter, place.verse);
        for (int chapter = 1; chapter <= counts.size(); ++chapter)
            for (int verse = 1; verse <= counts[chapter - 1]; ++verse)
                entries += installed(bookName, chapter, verse);
    }
    co_return bookCommentatorsOf(loaded.commentary, entries, directory);
}

} // namespace lectorio
