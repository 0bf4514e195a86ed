/*
 * Looks up single verses in a source's USFM files and keeps the result of each step in memory. A
 * verse request goes from the source id to a map of book ids to file paths, then to the parsed
 * book, then to the verse. The book map, metadata and parse loaders check their cache first and
 * otherwise join or start a load through sharedLoad, so overlapping callers share the work. Book
 * names, testaments and order come by a separate path, from the Bible text service. A missing
 * verse or an empty book map is cached too, until the asset packs change.
 */
#include "services/word_study/word_study_service.h"

#include "services/asset_packs/asset_pack_changes.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/translation_ids.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/usfm_book_codes.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace lectorio {
namespace {

std::unique_ptr<WordStudyService> &serviceSlot()
{
    static std::unique_ptr<WordStudyService> service;
    return service;
}

// The book code of a file name "<digits>-<CODE>…": the run of upper-case
// letters and digits after the hyphen.
std::optional<QString> sourceFileCode(QStringView name)
{
    qsizetype at = 0;
    // isDigit() also accepts the digits of other scripts; the second test keeps the run to ASCII.
    while (at < name.size() && name.at(at).isDigit() && name.at(at).unicode() < 0x80)
        ++at;
    // At least one digit and then a hyphen are required: "41-MAT.usfm" gets here with at = 2 and
    // passes, "MAT.usfm" has at = 0 and is refused.
    if (at == 0 || at >= name.size() || name.at(at) != QLatin1Char('-'))
        return std::nullopt;
    const qsizetype start = ++at;
    while (at < name.size()) {
        const char16_t c = name.at(at).unicode();
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            break;
        ++at;
    }
    if (at == start)
        return std::nullopt;
    // For "41-MAT.usfm" start is 3 and the run ends at the dot, at = 6, which gives "MAT".
    return name.mid(start, at - start).toString();
}

// Shares one pending load per key; the entry goes when the load ends. The
// load is a member started with the key (no capturing callable crosses a
// suspension: g++ 12 mishandles such temporaries in coroutines).
template <typename T>
QCoro::Task<T> sharedLoad(std::map<QString, SharedTask<T>> &loads, QString key, WordStudyService *service,
                          QCoro::Task<T> (WordStudyService::*start)(QString))
{
    auto pending = loads.find(key);
    if (pending == loads.end())
        pending = loads.emplace(key, SharedTask<T>((service->*start)(key))).first;
    // Each waiter holds its own copy across the suspension and uses no iterator after it, since
    // another waiter may have erased the entry by then.
    const SharedTask<T> load = pending->second;
    try {
        T value = co_await load.get();
        loads.erase(key);
        co_return value;
    } catch (...) {
        // A failed load is forgotten as well, so a later call starts a new one instead of meeting
        // the old error again.
        loads.erase(key);
        throw;
    }
}

} // namespace

WordStudyService *WordStudyService::_create()
{
    return new WordStudyService(BibleJsonService::instance());
}

WordStudyService &WordStudyService::instance()
{
    if (!serviceSlot())
        serviceSlot().reset(_create());
    return *serviceSlot();
}

void WordStudyService::resetForTesting()
{
    // The new service is built before the old one is destroyed. References taken from instance()
    // earlier are no longer valid after this.
    serviceSlot().reset(_create());
}

WordStudyService::WordStudyService(BibleJsonService &text) : _text(text)
{
    // The context object is the sender, not this service, so the connection does not end with the
    // service by itself. The destructor has to cut it, or the lambda would run on a destroyed
    // object.
    _packChanges = QObject::connect(&AssetPackChanges::instance(), &AssetPackChanges::changed,
                                    &AssetPackChanges::instance(), [this] { dropRememberedMisses(); });
}

WordStudyService::~WordStudyService() { QObject::disconnect(_packChanges); }

// A pack installed after a miss is used at once; what was found stays.
void WordStudyService::dropRememberedMisses()
{
    // Empty book maps must go together with the missed verses: a verse looked up again through an
    // old empty map would only be missed again.
    _bookMaps.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
    _verses.removeIf([](const auto &entry) { return !entry.value().has_value(); });
    _alignments.removeIf([](const auto &entry) { return entry.value().isEmpty(); });
}

QCoro::Task<QHash<QString, QString>> WordStudyService::_loadSourceBookAssetMap(QString sourceId)
{
    if (const auto cached = _bookMaps.constFind(sourceId); cached != _bookMaps.constEnd())
        co_return QHash<QString, QString>(*cached);
    // The id becomes part of a directory path in listSource, so it is checked first. A refused id
    // gives an empty map that is not cached.
    if (!isSafePathId(sourceId))
        co_return {};
    QHash<QString, QString> map =
        co_await sharedLoad(_bookMapLoads, sourceId, this, &WordStudyService::listSource);
    _bookMaps.insert(sourceId, map);
    co_return map;
}

QCoro::Task<QHash<QString, QString>> WordStudyService::listSource(QString sourceId)
{
    const QStringList files =
        co_await AssetPacks::listFiles(QStringLiteral("assets/bible/sources/") + sourceId + QLatin1Char('/'));
    QHash<QString, QString> map;
    for (const QString &path : files) {
        if (!path.endsWith(QStringLiteral(".usfm")))
            continue;
        // Only the name after the last slash is examined. With no slash, lastIndexOf gives -1 and
        // the whole path is taken.
        const std::optional<QString> code = sourceFileCode(QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        if (!code)
            continue;
        if (const std::optional<QString> bookId = bookIdForUsfmCode(*code))
            map.insert(*bookId, path); // sorted: a later file of the same book wins
    }
    co_return map;
}

QCoro::Task<QHash<QString, BookMetaSnapshot>> WordStudyService::_loadBookMetaMap(QString sourceId)
{
    if (const auto cached = _bookMeta.constFind(sourceId); cached != _bookMeta.constEnd())
        co_return QHash<QString, BookMetaSnapshot>(*cached);
    QHash<QString, BookMetaSnapshot> meta =
        co_await sharedLoad(_bookMetaLoads, sourceId, this, &WordStudyService::readBookMeta);
    // Several waiters can resume from one shared load and each gets here; the test keeps the id in
    // the order list once.
    if (!_bookMeta.contains(sourceId))
        _bookMetaOrder.push_back(sourceId);
    _bookMeta.insert(sourceId, meta);
    co_return meta;
}

QCoro::Task<QHash<QString, BookMetaSnapshot>> WordStudyService::readBookMeta(QString sourceId)
{
    BibleJsonService &bible = _text;
    // The index is read only after this load has finished.
    co_await bible.loadBibleData(sourceId);
    QHash<QString, BookMetaSnapshot> meta;
    for (const BibleBookMeta &book : bible.getBibleIndex(sourceId).books)
        meta.insert(book.id, {.name = book.name, .testament = book.testament, .order = book.order});
    co_return meta;
}

QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> WordStudyService::_loadParsedUsfm(QString assetPath)
{
    if (const auto cached = _parsed.constFind(assetPath); cached != _parsed.constEnd())
        co_return *cached;
    std::shared_ptr<const ParsedUsfmBook> book =
        co_await sharedLoad(_parseLoads, assetPath, this, &WordStudyService::readAndParse);
    _parsed.insert(assetPath, book);
    co_return book;
}

// The text is not kept once parsed: the parsed book holds its verses.
QCoro::Task<std::shared_ptr<const ParsedUsfmBook>> WordStudyService::readAndParse(QString assetPath)
{
    const QString content = co_await AssetPacks::loadString(assetPath);
    // Parsing runs on a thread pool thread, so a long book does not block the calling thread.
    co_return co_await QtConcurrent::run(parseUsfmBook, content);
}

QCoro::Task<std::optional<ParsedUsfmVerse>> WordStudyService::_loadVerseFromSource(QString bookId, int chapter,
                                                                                  QString sourceId, int verse)
{
    // A book id from a route or a link names a file only when it is a book of the table.
    if (!isStudyBookId(bookId))
        co_return std::nullopt;
    // Chapter 3, verse 16 gives "<sourceId>:<bookId>:3:16", so the same verse of two sources has
    // two entries.
    const QString key = QStringList{sourceId, bookId, QString::number(chapter), QString::number(verse)}.join(QLatin1Char(':'));
    if (const auto cached = _verses.constFind(key); cached != _verses.constEnd())
        co_return std::optional<ParsedUsfmVerse>(*cached);
    const QHash<QString, QString> books = co_await _loadSourceBookAssetMap(sourceId);
    const auto path = books.constFind(bookId);
    std::optional<ParsedUsfmVerse> found;
    if (path != books.constEnd()) {
        const std::shared_ptr<const ParsedUsfmBook> book = co_await _loadParsedUsfm(*path);
        found = book->find(chapter, verse);
    }
    // An empty result is stored both when the source lacks the book and when the book lacks the
    // verse. A load that throws never gets here, so a failure is not remembered as a miss.
    _verses.insert(key, found);
    co_return found;
}

} // namespace lectorio
