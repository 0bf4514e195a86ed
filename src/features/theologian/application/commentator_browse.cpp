/*
 * Finds the chapters of a book that a commentary has remarks on, and the remarks on one chapter.
 * Both requests load the canon, then ask for the installed index, and query the backend's verse
 * index only when there is none. An installed commentary without the book therefore answers with
 * an empty list and does not go online. The source field of the answer tells which way was taken,
 * and CommentatorBrowseOffline is thrown when neither is open.
 */
#include "features/theologian/application/commentator_browse.h"

#include "services/insights/leading_snippet.h"
#include "services/backend/backend_client.h"
#include "services/backend/table_query.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"

#include <algorithm>
#include <set>

namespace lectorio {

namespace {

const QString kVerseIndex = QStringLiteral("commentary_verse_index");

// A book the canon doesn't know goes by its id, both in references and in the index lookup.
QString nameOf(const QString &bookId, const QList<CanonBook> &canon)
{
    for (const CanonBook &book : canon)
        if (book.id == bookId)
            return book.name;
    return bookId;
}

// The whole text has to be a number: "12" gives 12, while "12a" and an empty key give none.
std::optional<int> keyNumber(const QString &key)
{
    bool ok = false;
    const int number = key.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Answers rather than throws: an exception leaving a coroutine that never
// suspended leaks its frame with this compiler.
QCoro::Task<bool> backendReachable()
{
    // Without configuration or an initialized service there is nothing to query, so the network
    // type is not even asked for. Callers turn this into the same CommentatorBrowseOffline as a
    // missing network.
    if (!SupabaseConfig::isConfigured() || !SupabaseService::instance().isInitialized())
        co_return false;
    // Tells only that there is a network. A query can still fail afterwards, and that error
    // reaches the caller as it is.
    co_return co_await ConnectivityService::instance().currentType() != NetworkType::offline;
}

// The verse index repeats a chapter number on many rows, so the rows are read page by page and
// reduced to distinct chapters.
QCoro::Task<QList<int>> onlineChapters(QString commentaryId, QString bookId)
{
    QCoro::Task<bool> reachable = backendReachable();
    if (!co_await std::move(reachable))
        throw CommentatorBrowseOffline();
    // The set drops repeats and yields ascending numbers, whatever order the rows arrive in.
    std::set<int> chapters;
    // Pages cover rows 0 to 999, then 1000 to 1999, with both ends included. The ordering by
    // chapter holds the pages together: rows tied on a chapter may change places between requests
    // without changing the set.
    for (int from = 0;; from += CommentatorBrowse::kOnlinePage) {
        const Json rows = co_await SupabaseService::instance()
                              .client()
                              .from(kVerseIndex)
                              .select(QStringLiteral("chapter"))
                              .eq(QStringLiteral("commentary_id"), commentaryId)
                              .eq(QStringLiteral("book_id"), bookId)
                              .order(QStringLiteral("chapter"), false, NullsOrder::Last)
                              .range(from, from + CommentatorBrowse::kOnlinePage - 1)
                              .execute();
        // Rows whose chapter is missing or not a number are passed over. Reading through double
        // accepts 3 and 3.0 alike.
        if (rows.is_array())
            for (const Json &row : rows)
                if (row.is_object() && row.contains("chapter") && row["chapter"].is_number())
                    chapters.insert(int(row["chapter"].get<double>()));
        // A page that isn't full is the last: 2500 rows end after the third page with 500. With
        // exactly 2000, a third, empty page ends the loop. An answer that is no array ends it too,
        // instead of asking forever.
        if (!rows.is_array() || rows.size() < std::size_t(CommentatorBrowse::kOnlinePage))
            break;
    }
    co_return QList<int>(chapters.begin(), chapters.end());
}

QCoro::Task<QList<CommentatorEntry>> onlineEntries(QString commentaryId, QString bookId, QString bookName, int chapter)
{
    QCoro::Task<bool> reachable = backendReachable();
    if (!co_await std::move(reachable))
        throw CommentatorBrowseOffline();
    // One request only, so a chapter yields at most kOnlinePage rows. Ordering by verse and then
    // by segment_index puts the parts of a long remark in sequence.
    const Json rows = co_await SupabaseService::instance()
                          .client()
                          .from(kVerseIndex)
                          .select(QStringLiteral("verse,segment_index,work,text"))
                          .eq(QStringLiteral("commentary_id"), commentaryId)
                          .eq(QStringLiteral("book_id"), bookId)
                          .eq(QStringLiteral("chapter"), chapter)
                          // Where the hosted database puts them by default.
                          .order(QStringLiteral("verse"), true, NullsOrder::Last)
                          .order(QStringLiteral("segment_index"), true, NullsOrder::Last)
                          .limit(CommentatorBrowse::kOnlinePage)
                          .execute();
    QList<CommentatorEntry> entries;
    if (!rows.is_array())
        co_return entries;
    for (const Json &row : rows) {
        // A row without text has nothing to show and is dropped, while a missing work stays empty
        // and a missing verse becomes 1.
        if (!row.is_object() || !row.contains("text") || !row["text"].is_string())
            continue;
        const bool hasVerse = row.contains("verse") && row["verse"].is_number();
        const bool hasWork = row.contains("work") && row["work"].is_string();
        entries.push_back({.bookId = bookId,
                           .bookName = bookName,
                           .chapter = chapter,
                           .verse = hasVerse ? int(row["verse"].get<double>()) : 1,
                           .text = QString::fromStdString(row["text"].get<std::string>()),
                           .work = hasWork ? std::optional(QString::fromStdString(row["work"].get<std::string>()))
                                           : std::nullopt});
    }
    co_return entries;
}

QCoro::Task<CommentatorBrowse::Chapters> chaptersOf(CommentatorBrowse::InstalledLoader installed,
                                                    CommentatorBrowse::CanonLoader canon, QString commentaryId,
                                                    QString bookId)
{
    const QList<CanonBook> books = co_await canon();
    const std::optional<CommentaryCompactIndex> index = co_await installed(commentaryId);
    // Only a missing index leads online. An index that lacks the book is a valid answer and stays
    // on this path.
    if (!index) {
        QList<int> online = co_await onlineChapters(commentaryId, bookId);
        co_return CommentatorBrowse::Chapters{std::move(online), CommentatorBrowseSource::online};
    }
    // The source already defaults to installed, so only the online branch names one.
    CommentatorBrowse::Chapters answer;
    // A null result means that the index lacks the book, which leaves the list empty. Keys that
    // are no numbers are skipped.
    if (const CommentaryCompactIndex::Chapters *chapters = CommentatorBrowse::installedBook(*index, bookId, books))
        for (const auto &[key, verses] : *chapters)
            if (const std::optional<int> number = keyNumber(key))
                answer.chapters.push_back(*number);
    // The keys are text, and as text "10" comes before "2", so the numbers are sorted here. The
    // next step relies on it, as unique removes only neighbouring repeats.
    std::sort(answer.chapters.begin(), answer.chapters.end());
    answer.chapters.erase(std::unique(answer.chapters.begin(), answer.chapters.end()), answer.chapters.end());
    co_return answer;
}

QCoro::Task<CommentatorBrowse::Entries> entriesOf(CommentatorBrowse::InstalledLoader installed,
                                                  CommentatorBrowse::CanonLoader canon, QString commentaryId,
                                                  QString bookId, int chapter)
{
    const QList<CanonBook> books = co_await canon();
    // Resolved before the branch, so installed and online entries carry the same book name.
    const QString bookName = nameOf(bookId, books);
    const std::optional<CommentaryCompactIndex> index = co_await installed(commentaryId);
    if (!index) {
        QList<CommentatorEntry> online = co_await onlineEntries(commentaryId, bookId, bookName, chapter);
        co_return CommentatorBrowse::Entries{std::move(online), CommentatorBrowseSource::online};
    }
    CommentatorBrowse::Entries answer;
    // The pointer leads into index, which has to stay alive until the loops below are done.
    const CommentaryCompactIndex::Chapters *chapters = CommentatorBrowse::installedBook(*index, bookId, books);
    if (!chapters)
        co_return answer;
    // Chapters are keyed by decimal text, so chapter 8 is looked up as "8". A chapter without
    // remarks gives an empty answer, not an error.
    const auto verses = chapters->find(QString::number(chapter));
    if (verses == chapters->end())
        co_return answer;
    for (const auto &[key, remarks] : verses->second) {
        const std::optional<int> verse = keyNumber(key);
        if (!verse)
            continue;
        for (const CommentaryCompactEntry &remark : remarks)
            answer.entries.push_back({.bookId = bookId,
                                      .bookName = bookName,
                                      .chapter = chapter,
                                      .verse = *verse,
                                      .text = remark.t,
                                      .work = remark.w});
    }
    // Sorts by verse number alone. The sort has to be stable, so that several remarks on one verse
    // keep the order they have in the index.
    std::stable_sort(answer.entries.begin(), answer.entries.end(),
                     [](const CommentatorEntry &a, const CommentatorEntry &b) { return a.verse < b.verse; });
    co_return answer;
}

QCoro::Task<std::optional<CommentaryCompactIndex>> standardInstalled(QString id)
{
    co_return co_await CommentaryStorageService::instance().loadInstalled(std::move(id));
}

QCoro::Task<QList<CanonBook>> standardCanon()
{
    co_return co_await BibleCanon::instance().books();
}

} // namespace

QString CommentatorEntry::reference() const
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString CommentatorEntry::snippet() const { return leadingSnippet(text); }

CommentatorBrowse::CommentatorBrowse(InstalledLoader installed, CanonLoader canon)
    : _installed(std::move(installed)), _canon(std::move(canon))
{
}

CommentatorBrowse CommentatorBrowse::standard() { return CommentatorBrowse(standardInstalled, standardCanon); }

// Not a coroutine itself: it hands copies of the loaders and the ids to a free coroutine, which
// keeps them in its own frame. The task therefore stays usable after this object is gone, so a
// temporary from standard() will do.
QCoro::Task<CommentatorBrowse::Chapters> CommentatorBrowse::chapters(QString commentaryId, QString bookId) const
{
    return chaptersOf(_installed, _canon, std::move(commentaryId), std::move(bookId));
}

QCoro::Task<CommentatorBrowse::Entries> CommentatorBrowse::entries(QString commentaryId, QString bookId,
                                                                   int chapter) const
{
    return entriesOf(_installed, _canon, std::move(commentaryId), std::move(bookId), chapter);
}

// Returns a pointer into index, or null when the book is not found, so the caller must keep index
// alive while using it. The lookup goes by the canon's name, not by bookId.
const CommentaryCompactIndex::Chapters *CommentatorBrowse::installedBook(const CommentaryCompactIndex &index,
                                                                        const QString &bookId,
                                                                        const QList<CanonBook> &canon)
{
    // The index folds the other names of a book ("Song of Solomon", "Psalm") to one.
    return index.chaptersOf(nameOf(bookId, canon));
}

} // namespace lectorio
