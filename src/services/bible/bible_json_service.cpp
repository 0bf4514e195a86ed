/*
 * Loads Bible indexes and books from built-in assets, downloads, licensed sources or an online
 * service, and serves verses from them. Text requests run from getVerse() or getVerseRange()
 * through getChapterScripture() and getChapterVerses() to _loadBook(), which caches parsed books;
 * online translations branch off to _online instead. Indexes are separate: loadBibleData() must
 * have finished for a translation before getBibleIndex(), getBookMeta() or translationHasBook() is
 * called, while text requests load what they need. Both caches are keyed by the lower-case
 * translation id.
 */
#include "services/bible/bible_json_service.h"

#include "config/app_paths.h"
#include "services/bible/sidecars/bible_heading_service.h"
#include "services/bible/licensed/licensed_bible_source.h"
#include "services/bible/licensed/licensed_book_marks.h"
#include "services/bible/online/remote_bible_service.h"
#include "services/bible/translation_catalogue_flags.h"
#include "services/bible/translation_ids.h"

#include <QFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <stdexcept>

namespace lectorio {
namespace {

const QString kFallback = QStringLiteral("kjv");

QByteArray readAsset(const QString &relative)
{
    QFile file(assetPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read asset " + relative.toStdString() + ": " + file.errorString().toStdString());
    return file.readAll();
}

// The folder comes from resolveTextTranslationId(), so it may differ from the id asked for; the
// caches still use the id asked for.
QString builtInPath(const QString &translationId, const QString &suffix)
{
    return QStringLiteral("bible/translations/") + resolveTextTranslationId(translationId) + suffix;
}

// The whole text must be a number: "16" gives 16, while "16a" and "" throw.
int requireDecimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Invalid number: " + text.toStdString());
    return value;
}

// What the worker hands back: the finished book, or why it could not be
// read as text (exceptions do not cross the future).
struct ParsedBook {
    // On failure book stays null, marks stays empty and error holds the message; on success error
    // is empty.
    std::shared_ptr<const BibleBookData> book;
    QList<LicensedChapterMarks> marks;
    std::string error;
};

// Runs on a worker thread through QtConcurrent::run(), so it works on its own copy of the text and
// touches no service state.
ParsedBook _parseBibleBook(QByteArray text)
{
    ParsedBook out;
    try {
        out.book = std::make_shared<const BibleBookData>(BibleBookData::fromJson(json::parseObject(text)));
    } catch (const std::exception &error) {
        out.error = error.what();
    }
    return out;
}

ParsedBook _parseLicensedBook(QByteArray text)
{
    ParsedBook out;
    try {
        auto [book, marks] = parseLicensedBook(json::parseObject(text));
        out.book = std::make_shared<const BibleBookData>(std::move(book));
        out.marks = std::move(marks);
    } catch (const std::exception &error) {
        out.error = error.what();
    }
    return out;
}

// Turns a worker's error back into an exception on the awaiting side. Call it before using
// parsed.book, which is null after a failure.
void requireParsed(const ParsedBook &parsed)
{
    if (!parsed.error.empty())
        throw JsonError(parsed.error);
}

} // namespace

BibleJsonService &BibleJsonService::instance()
{
    static BibleJsonService service;
    return service;
}

void BibleJsonService::_storeIndex(const QString &id, std::shared_ptr<const BibleIndex> index)
{
    // Two overlapping loads of one id can both arrive here; the check keeps the id from being
    // listed twice in _indexOrder, while the later index replaces the earlier.
    if (!_indexes.contains(id))
        _indexOrder.push_back(id);
    _indexes.insert(id, std::move(index));
}

QCoro::Task<> BibleJsonService::loadBibleData(QString translationId)
{
    const QString id = translationId.toLower();
    if (_indexes.contains(id))
        co_return;
    // Unknown, online and licensed translations borrow the "kjv" index. The test against kFallback
    // keeps "kjv" itself from recursing here if the catalogue doesn't know it.
    const bool usesFallbackIndex = (!translationIsKnown(id) && id != kFallback)
                                   || translationOnlineBibleId(id) || translationIsLicensed(id);
    if (usesFallbackIndex) {
        co_await loadBibleData(kFallback);
        // Both ids share one index object; nothing is copied.
        if (const auto kjv = _indexes.value(kFallback))
            _storeIndex(id, kjv);
        co_return;
    }
    QByteArray text;
    if (translationIsDownloadable(id))
        text = (co_await RemoteBibleService::instance().fetchIndexJson(id)).toUtf8();
    else
        text = readAsset(builtInPath(id, QStringLiteral("/index.json")));
    _storeIndex(id, std::make_shared<const BibleIndex>(BibleIndex::fromJson(json::parseObject(text))));
}

bool BibleJsonService::isBibleLoaded(const QString &translationId) const
{
    return _indexes.contains(translationId.toLower());
}

// Throws std::logic_error when the index isn't loaded, rather than loading it.
const BibleIndex &BibleJsonService::getBibleIndex(const QString &translationId) const
{
    const auto it = _indexes.constFind(translationId.toLower());
    if (it == _indexes.constEnd())
        throw std::logic_error("Bible index not loaded for " + translationId.toStdString());
    return **it;
}

std::optional<BibleBookMeta> BibleJsonService::getBookMeta(const QString &bookId, const QString &translationId) const
{
    for (const BibleBookMeta &book : getBibleIndex(translationId).books)
        if (book.id == bookId)
            return book;
    return std::nullopt;
}

// Lists indexes in the order their ids were first stored. A translation that borrows the "kjv"
// index adds the same pointer again, so entries are not necessarily distinct.
QList<std::shared_ptr<const BibleIndex>> BibleJsonService::loadedIndexes() const
{
    QList<std::shared_ptr<const BibleIndex>> out;
    out.reserve(_indexOrder.size());
    for (const QString &id : _indexOrder)
        out.push_back(_indexes.value(id));
    return out;
}

// Returns a book from the cache, from a load already running, or from a new load, in that order.
// Keys look like "kjv:john"; getChapterVersesSync() builds the same key, so the two must change
// together.
QCoro::Task<BibleJsonService::BookPtr> BibleJsonService::_loadBook(QString bookId, QString translationId)
{
    const QString id = translationId.toLower();
    const QString key = id + QLatin1Char(':') + bookId;
    if (const auto loaded = _books.constFind(key); loaded != _books.constEnd()) {
        BookPtr cached = *loaded;
        co_return cached;
    }
    // Joining the running load means that simultaneous requests for one book read and parse it
    // once. The local pointer keeps the task alive after the first caller has removed it from
    // _pending.
    if (const auto pending = _pending.value(key))
        co_return co_await pending->get();
    auto load = std::make_shared<SharedTask<BookPtr>>(_readAndParseBook(bookId, id));
    // Must be registered before the await below, or a request arriving in the meantime would start
    // a second load.
    _pending.insert(key, load);
    BookPtr book;
    try {
        book = co_await load->get();
    } catch (...) {
        // A failed load is not remembered: waiters get the exception, and the next request tries
        // again.
        _pending.remove(key);
        throw;
    }
    _pending.remove(key);
    _books.insert(key, book);
    co_return book;
}

// Expects a lower-case translationId, as _loadBook() passes it. Parsing goes to a worker thread,
// while fetching, error handling and recording marks stay in this coroutine.
QCoro::Task<BibleJsonService::BookPtr> BibleJsonService::_readAndParseBook(QString bookId, QString translationId)
{
    // Comes first because the book id becomes part of a file path below.
    requireSafePathId(bookId, "book id");
    if (translationIsLicensed(translationId)) {
        const QByteArray text = LicensedBibleSource::bookJson(translationId, bookId).toUtf8();
        const ParsedBook parsed = co_await QtConcurrent::run(_parseLicensedBook, text);
        requireParsed(parsed);
        // Recorded only after a successful parse, and not again when the book later comes from the
        // cache.
        recordLicensedBookMarks(bookId, parsed.marks, translationId);
        co_return parsed.book;
    }
    QByteArray text;
    if (translationIsDownloadable(translationId))
        text = (co_await RemoteBibleService::instance().fetchBookJson(translationId, bookId)).toUtf8();
    else
        text = readAsset(builtInPath(translationId, QStringLiteral("/books/") + bookId + QStringLiteral(".json")));
    const ParsedBook parsed = co_await QtConcurrent::run(_parseBibleBook, text);
    requireParsed(parsed);
    co_return parsed.book;
}

// Matches the chapter's own number, not its place in the list. The pointer is into the book, so
// the caller must keep the book alive while using it.
const BibleChapterData *BibleJsonService::_chapterIn(const BibleBookData &book, int chapter)
{
    for (const BibleChapterData &candidate : book.chapters)
        if (candidate.number == chapter)
            return &candidate;
    return nullptr;
}

// A chapter the book doesn't have gives an empty list, while a book that can't be read throws.
QCoro::Task<QList<BibleVerseData>> BibleJsonService::getChapterVerses(QString bookId, int chapter,
                                                                      QString translationId)
{
    if (const auto onlineId = translationOnlineBibleId(translationId))
        co_return co_await _online.verses(translationId.toLower(), *onlineId, bookId, chapter);
    const BookPtr book = co_await _loadBook(bookId, translationId);
    const BibleChapterData *found = _chapterIn(*book, chapter);
    co_return found ? found->verses : QList<BibleVerseData>{};
}

// Returns verse number to text after BibleHeadingService has taken the headings out; getVerse()
// and getVerseRange() build on this, whereas getChapterVerses() gives the verses as stored.
QCoro::Task<QMap<int, QString>> BibleJsonService::getChapterScripture(QString bookId, int chapter,
                                                                      QString translationId)
{
    const QList<BibleVerseData> verses = co_await getChapterVerses(bookId, chapter, translationId);
    co_return BibleHeadingService::instance().withoutHeadings(bookId, chapter, translationId, verses);
}

QCoro::Task<QString> BibleJsonService::getVerse(QString bookId, int chapter, int verse, QString translationId)
{
    const QMap<int, QString> scripture = co_await getChapterScripture(bookId, chapter, translationId);
    // A verse number not in the chapter gives an empty string, not an error.
    co_return scripture.value(verse);
}

QCoro::Task<QString> BibleJsonService::getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse,
                                                     QString translationId)
{
    const QMap<int, QString> scripture = co_await getChapterScripture(bookId, chapter, translationId);
    QStringList parts;
    // QMap iterates by rising key, so verses come out in order: 16 to 17 gives "16 ... 17 ...".
    // Blank verses are left out with their numbers, and a range with first above last gives "".
    for (auto it = scripture.cbegin(); it != scripture.cend(); ++it)
        if (it.key() >= firstVerse && it.key() <= lastVerse && !it.value().trimmed().isEmpty())
            parts.push_back(QString::number(it.key()) + QLatin1Char(' ') + it.value());
    co_return parts.join(QLatin1Char(' '));
}

// Splits ids of the form book_chapter_verse or book_chapter_first-last: "john_3_16" reads one
// verse, "john_3_16-18" reads verses 16 to 18. Hyphens in the book id do no harm, since the split
// is on underscores: "1-john_4_8" gives "1-john", 4 and 8.
QCoro::Task<QString> BibleJsonService::getPassageById(QString passageId, QString translationId)
{
    const QStringList parts = passageId.split(QLatin1Char('_'));
    if (parts.size() < 3)
        throw std::invalid_argument("Invalid passage ID: " + passageId.toStdString());
    const QString &bookId = parts[0];
    const int chapter = requireDecimal(parts[1]);
    if (parts[2].contains(QLatin1Char('-'))) {
        const QStringList verses = parts[2].split(QLatin1Char('-'));
        co_return co_await getVerseRange(bookId, chapter, requireDecimal(verses[0]), requireDecimal(verses[1]),
                                         translationId);
    }
    co_return co_await getVerse(bookId, chapter, requireDecimal(parts[2]), translationId);
}

QCoro::Task<QList<int>> BibleJsonService::getChapterVerseCounts(QString bookId, QString translationId)
{
    // Online translations have no whole book to count from, so the "kjv" counts stand in for them.
    if (translationOnlineBibleId(translationId))
        co_return co_await getChapterVerseCounts(bookId, kFallback);
    const BookPtr book = co_await _loadBook(bookId, translationId);
    QList<int> counts;
    counts.reserve(book->chapters.size());
    // Counts follow the order of the chapters in the book, so the first entry is for the first
    // chapter listed.
    for (const BibleChapterData &chapter : book->chapters)
        counts.push_back(int(chapter.verses.size()));
    co_return counts;
}

// For a translation that borrows the "kjv" index this answers from that list, not from the
// translation's own books.
bool BibleJsonService::translationHasBook(const QString &bookId, const QString &translationId) const
{
    for (const BibleBookMeta &book : getBibleIndex(translationId).books)
        if (book.id == bookId)
            return true;
    return false;
}

// Never starts a load. None means the book isn't cached yet or has no such chapter; a caller that
// needs the difference must await getChapterVerses().
std::optional<QList<BibleVerseData>> BibleJsonService::getChapterVersesSync(const QString &bookId, int chapter,
                                                                            const QString &translationId) const
{
    if (translationOnlineBibleId(translationId))
        return _online.cached(translationId, bookId, chapter);
    const auto book = _books.constFind(translationId.toLower() + QLatin1Char(':') + bookId);
    if (book == _books.constEnd())
        return std::nullopt;
    const BibleChapterData *found = _chapterIn(**book, chapter);
    if (!found)
        return std::nullopt;
    return found->verses;
}

} // namespace lectorio
