/*
 * Finds the verses where a Strong's number or a plain word occurs and turns them into the lists,
 * counts and rendering figures of a word study. A number is looked up through the tags of a
 * counting source, which may differ from the source being read; ReadingVerses then puts the
 * reading source's own verse in its place. Full lists are sorted into canon order and cached by
 * source and value, and the first-hits path tries those caches before it scans books. Counts by
 * book run as a detached coroutine that reports through a stream the caller owns. The Vulgate scan
 * stands apart, matching normalised word forms in chapter text.
 */
#include "services/word_study/word_study_service.h"

#include "constants/canon_divisions.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "services/bible/translation_choice.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

const QString kVulgate = QStringLiteral("vulgate");
// An upper bound for the chapter loop of scanVulgateBook, which normally stops sooner, at the
// first chapter that is empty or fails to load.
constexpr int kLastVulgateChapter = 200;
constexpr qsizetype kTopRenderings = 8;

// Numbers and literal words share this key form but live in separate caches, so a word spelt like
// a number cannot pick up the number's list.
QString occurrenceListKey(const QString &sourceId, const QString &value) { return sourceId + QLatin1Char(':') + value; }

QString verseKey(const WordStudyOccurrence &occurrence)
{
    return occurrence.bookId + QLatin1Char(':') + QString::number(occurrence.chapter) + QLatin1Char(':')
           + QString::number(occurrence.verse);
}

QList<WordStudyOccurrence> firstOf(const QList<WordStudyOccurrence> &list, int limit)
{
    return list.mid(0, std::min<qsizetype>(limit, list.size()));
}

// Chapter in the high 32 bits, verse in the low 32: 3:16 gives 3 * 2^32 + 16 = 12884901904. Going
// through quint32 first keeps a negative verse from spilling its sign bits into the chapter half.
quint64 chapterVerseKey(int chapter, int verse)
{
    return (quint64(quint32(chapter)) << 32) | quint32(verse);
}

} // namespace

// The verses another source's tags find, read in the source asked for: its own
// text and renderings, or the finding source's where it lacks the verse (a
// verse it leaves out), so that the list holds every verse counted.
class ReadingVerses final {
public:
    // Holds the service by reference, so it must not outlive it. The order of calls matters:
    // load() once, then prepare() for a book, then occurrence() for verses of that book.
    ReadingVerses(WordStudyService &service, QString readingId, QString countingId)
        : _service(service), _readingId(std::move(readingId)), _countingId(std::move(countingId))
    {
    }

    QCoro::Task<> load()
    {
        _meta = co_await _service._loadBookMetaMap(_readingId);
        // With one source for both roles the finding book is also the book read, so its metadata
        // is enough; _countingMeta, _paths and _books then stay empty.
        if (_countingId != _readingId) {
            _countingMeta = co_await _service._loadBookMetaMap(_countingId);
            _paths = co_await _service._loadSourceBookAssetMap(_readingId);
        }
    }

    // Reads the book when it is first asked for.
    QCoro::Task<> prepare(QString bookId)
    {
        // An entry in _books means the book was already looked for, even if the reading source has
        // no file for it, so calling this for verse after verse of one book costs a single lookup.
        if (_countingId == _readingId || _books.contains(bookId))
            co_return;
        // The entry is made before the path is checked, so that a book without a file is
        // remembered too, with a null `parsed`. The reference is used again after the await below,
        // so calls to prepare() must not overlap: another insertion into _books could move the
        // entry.
        Book &book = _books[bookId];
        const QString path = _paths.value(bookId);
        if (path.isEmpty())
            co_return;
        std::shared_ptr<const ParsedUsfmBook> parsed = co_await _service._loadParsedUsfm(path);
        // Runs backwards because insert() replaces an earlier value: if 3:16 stands at positions
        // 40 and 41, 41 goes in first and 40 then overwrites it, leaving the first one in the
        // file.
        for (qsizetype v = parsed->verseCount() - 1; v >= 0; --v)
            book.verses.insert(chapterVerseKey(parsed->verseAt(v).chapter, parsed->verseAt(v).verse), v);
        book.parsed = std::move(parsed);
    }

    // The verse at `verse` of the finding source's book, as read; none without its book's metadata.
    [[nodiscard]] std::optional<WordStudyOccurrence> occurrence(const QString &bookId, const ParsedUsfmBook &found,
                                                                qsizetype verse, StudyMatch match,
                                                                const QString &value) const
    {
        const ParsedUsfmBook::Verse &record = found.verseAt(verse);
        const auto book = _books.constFind(bookId);
        // The reading source's verse is used when its book is parsed, holds the same chapter and
        // verse number, and has metadata. If one of these fails, control falls through to the
        // finding source's own verse.
        if (book != _books.constEnd() && book->parsed)
            if (const auto read = book->verses.constFind(chapterVerseKey(record.chapter, record.verse));
                read != book->verses.constEnd() && _meta.contains(bookId))
                return WordStudyService::occurrenceIn(bookId, *_meta.constFind(bookId), *book->parsed, *read, match,
                                                      value);
        // _countingMeta was not loaded when the two sources are the same, so the metadata of
        // `found` must then come from _meta.
        const QHash<QString, BookMetaSnapshot> &meta = _countingId == _readingId ? _meta : _countingMeta;
        const auto bookMeta = meta.constFind(bookId);
        if (bookMeta == meta.constEnd())
            return std::nullopt;
        return WordStudyService::occurrenceIn(bookId, *bookMeta, found, verse, match, value);
    }

private:
    struct Book {
        // Null when the reading source has no file for the book; occurrence() takes that as the
        // sign to fall back.
        std::shared_ptr<const ParsedUsfmBook> parsed;
        QHash<quint64, qsizetype> verses; // the first of a chapter and number, as the file gives them
    };

    WordStudyService &_service;
    QString _readingId;
    QString _countingId;
    QHash<QString, BookMetaSnapshot> _meta;
    QHash<QString, BookMetaSnapshot> _countingMeta;
    QHash<QString, QString> _paths;
    QHash<QString, Book> _books;
};

// Compares without regard to case, so "ot" ranks 0 like "OT". An unknown or empty testament gets 3
// and sorts after the named ones.
int WordStudyService::_testamentRank(const QString &testament)
{
    const QString upper = testament.toUpper();
    if (upper == QStringLiteral("OT"))
        return 0;
    if (upper == QStringLiteral("AP"))
        return 1;
    if (upper == QStringLiteral("NT"))
        return 2;
    return 3;
}

// The array compares element by element, so a later part counts only when the earlier ones are
// equal: {2, 43, 3, 16} comes before {2, 43, 4, 1} because 3 < 4. The book's place depends on
// which sources have loaded their metadata by now, and in what order.
std::array<int, 4> WordStudyService::_canonPlace(const WordStudyOccurrence &occurrence) const
{
    int order = 1000;
    for (const QString &source : _bookMetaOrder) {
        // Relies on each source named in _bookMetaOrder having its entry in _bookMeta; the two
        // must be changed together.
        const QHash<QString, BookMetaSnapshot> &meta = *_bookMeta.constFind(source);
        if (const auto book = meta.constFind(occurrence.bookId); book != meta.constEnd()) {
            order = book->order;
            break;
        }
    }
    return {_testamentRank(occurrence.testament), order, occurrence.chapter, occurrence.verse};
}

bool WordStudyService::_compareOccurrences(const WordStudyOccurrence &a, const WordStudyOccurrence &b) const
{
    return _canonPlace(a) < _canonPlace(b);
}

void WordStudyService::sortInCanonOrder(QList<WordStudyOccurrence> &occurrences) const
{
    // Each place worked out once rather than at every comparison.
    std::vector<std::pair<std::array<int, 4>, qsizetype>> places;
    places.reserve(std::size_t(occurrences.size()));
    for (qsizetype i = 0; i < occurrences.size(); ++i)
        places.emplace_back(_canonPlace(occurrences.at(i)), i);
    // Compares the places alone and is stable, so occurrences with the same place keep the order
    // in which they came in.
    std::stable_sort(places.begin(), places.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<WordStudyOccurrence> sorted;
    sorted.reserve(occurrences.size());
    // Each index stands in `places` exactly once, so no occurrence is moved from twice.
    for (const auto &[place, index] : places)
        sorted.push_back(std::move(occurrences[index]));
    occurrences = std::move(sorted);
}

// `verse` is a position in the parsed book, not a verse number; the number shown is taken from the
// record found there. The text and both forms of renderings come from that same record, so they
// agree with each other.
WordStudyOccurrence WordStudyService::occurrenceIn(const QString &bookId, const BookMetaSnapshot &meta,
                                                   const ParsedUsfmBook &book, qsizetype verse, StudyMatch match,
                                                   const QString &value)
{
    const ParsedUsfmBook::Verse &record = book.verseAt(verse);
    return {.bookId = bookId,
            .bookName = meta.name,
            .chapter = record.chapter,
            .verse = record.verse,
            .text = cleanDisplayText(book.verseText(record)),
            .testament = meta.testament,
            .renderings = verseRenderings(book, record, match, value),
            .renderingGroups = verseRenderingGroups(book, record, match, value)};
}

QCoro::Task<QList<WordStudyOccurrence>> WordStudyService::_loadOccurrencesByStrong(QString sourceId, QString strong)
{
    if (strong.isEmpty())
        co_return {};
    // Keyed by the source asked for, not by the counting source, because the cached text and
    // renderings are those of the reading source.
    const QString key = occurrenceListKey(sourceId, strong);
    if (const auto cached = _occurrencesByStrong.constFind(key); cached != _occurrencesByStrong.constEnd())
        co_return *cached;
    const QString counting = co_await _countingSourceFor(sourceId, strong);
    // Must finish before the index is taken from _strongIndexes below. The shared pointer taken
    // there keeps the index alive through the awaits in the loop, even if the map lets go of it
    // meanwhile.
    co_await _ensureStrongIndexBuilt(counting);
    ReadingVerses reading(*this, sourceId, counting);
    co_await reading.load();
    const std::shared_ptr<const StrongIndex> index = _strongIndexes.value(counting);
    QList<WordStudyOccurrence> list;
    // A number the index does not hold leaves the list empty, and that empty list is cached like a
    // full one.
    if (const auto entries = index->entries.find(strong); entries != index->entries.end()) {
        list.reserve(qsizetype(entries->second.size()));
        for (const StrongIndex::Entry &entry : entries->second) {
            const StrongIndex::Book &book = index->books[entry.book];
            // Has to come before occurrence(), which cannot load anything itself and would
            // otherwise give the finding source's text.
            co_await reading.prepare(book.id);
            if (std::optional<WordStudyOccurrence> found =
                    reading.occurrence(book.id, *book.parsed, entry.verse, StudyMatch::strong, strong))
                list.push_back(std::move(*found));
        }
    }
    sortInCanonOrder(list);
    _occurrencesByStrong.insert(key, list);
    co_return list;
}

QCoro::Task<QList<WordStudyOccurrence>> WordStudyService::_loadOccurrencesByLiteral(QString word, QString sourceId)
{
    if (word.isEmpty())
        co_return {};
    const QString key = occurrenceListKey(sourceId, word);
    if (const auto cached = _occurrencesByLiteral.constFind(key); cached != _occurrencesByLiteral.constEnd())
        co_return *cached;
    const std::vector<std::pair<QString, QString>> books = co_await canonBookPaths(sourceId);
    const QHash<QString, BookMetaSnapshot> meta = co_await _loadBookMetaMap(sourceId);
    // The parses are all requested before the first is awaited, so that the reads can overlap.
    // Awaiting them in the order of `books` keeps the hits in that order, whichever parse ends
    // first.
    std::vector<SharedTask<std::shared_ptr<const ParsedUsfmBook>>> parses;
    parses.reserve(books.size());
    for (const auto &[bookId, path] : books)
        parses.emplace_back(_loadParsedUsfm(path));
    QList<WordStudyOccurrence> list;
    for (std::size_t b = 0; b < books.size(); ++b) {
        const std::shared_ptr<const ParsedUsfmBook> book = co_await parses[b].get();
        // Needs every book that canonBookPaths gives to have an entry in `meta`.
        const BookMetaSnapshot &bookMeta = *meta.constFind(books[b].first);
        for (qsizetype v = 0; v < book->verseCount(); ++v)
            if (verseMatches(*book, book->verseAt(v), StudyMatch::literal, word))
                list.push_back(occurrenceIn(books[b].first, bookMeta, *book, v, StudyMatch::literal, word));
    }
    sortInCanonOrder(list);
    _occurrencesByLiteral.insert(key, list);
    co_return list;
}

QCoro::Task<QList<WordStudyOccurrence>> WordStudyService::loadFirstOccurrences(WordStudyResult result, int limit)
{
    if (result.query.isEmpty() || limit < 1)
        co_return {};
    // A search marked as a Strong's search but carrying no number falls back to the literal query,
    // and so to the literal cache and scan.
    const bool byStrong = result.isStrongSearch && result.strong && !result.strong->isEmpty();
    const QString value = byStrong ? *result.strong : result.query;
    const QHash<QString, QList<WordStudyOccurrence>> &lists = byStrong ? _occurrencesByStrong : _occurrencesByLiteral;
    // The cache holds complete lists, so a limit of 3 on a cached list of 2 returns both. A scan's
    // result is cut short by the limit and is therefore not put into the cache.
    if (const auto cached = lists.constFind(occurrenceListKey(result.source, value)); cached != lists.constEnd())
        co_return firstOf(*cached, limit);
    co_return co_await scanFirstOccurrences(result.source, byStrong ? StudyMatch::strong : StudyMatch::literal, value,
                                            limit);
}

// One book at a time in canon order, so that the first hits come early.
QCoro::Task<QList<WordStudyOccurrence>> WordStudyService::scanFirstOccurrences(QString sourceId, StudyMatch match,
                                                                               QString value, int limit)
{
    // A literal word is searched in the source itself; a number may be found through another
    // source's tags. When the two ids are equal, prepare() returns at once and the scanned book
    // supplies the verse.
    QString counting = sourceId;
    if (match == StudyMatch::strong) {
        QCoro::Task<QString> choosing = _countingSourceFor(sourceId, value);
        counting = co_await std::move(choosing);
    }
    const std::vector<std::pair<QString, QString>> books = co_await canonBookPaths(counting);
    ReadingVerses reading(*this, sourceId, counting);
    co_await reading.load();
    QList<WordStudyOccurrence> found;
    for (const auto &[bookId, path] : books) {
        const std::shared_ptr<const ParsedUsfmBook> book = co_await _loadParsedUsfm(path);
        for (qsizetype v = 0; v < book->verseCount(); ++v) {
            if (!verseMatches(*book, book->verseAt(v), match, value))
                continue;
            // Called after a match, so the reading source's file is not parsed for books without a
            // hit.
            co_await reading.prepare(bookId);
            if (std::optional<WordStudyOccurrence> occurrence = reading.occurrence(bookId, *book, v, match, value))
                found.push_back(std::move(*occurrence));
            // Returning here leaves the later books unparsed. The limit is at least 1, as
            // loadFirstOccurrences turns smaller ones away. No sort follows: hits stand in book
            // order, then in file order.
            if (found.size() >= limit)
                co_return found;
        }
    }
    co_return found;
}

std::unique_ptr<OccurrenceCountStream> WordStudyService::streamOccurrenceCountsByBook(WordStudyResult result)
{
    auto stream = std::make_unique<OccurrenceCountStream>();
    // A search that is not by number passes an empty string, which makes the run finish without
    // counts.
    const QString strong = result.isStrongSearch ? result.strong.value_or(QString()) : QString();
    // The coroutine gets a QPointer because the caller owns the stream and may destroy it at any
    // await. Nothing awaits the detached task, so runCountStream has to catch its own exceptions
    // and report them through the stream.
    startDetached(runCountStream(QPointer<OccurrenceCountStream>(stream.get()), result.source, strong));
    return stream;
}

QCoro::Task<> WordStudyService::runCountStream(QPointer<OccurrenceCountStream> stream, QString sourceId, QString strong)
{
    co_await nextTurn();
    // Asked again after awaits, since the stream may have been cancelled or destroyed while the
    // coroutine was suspended.
    const auto live = [&stream] { return stream && !stream->isCancelled(); };
    // Sets _done before the signal, so a slot that asks isDone() gets true. Nothing touches the
    // stream after the signal, as a slot may destroy it.
    const auto finish = [&stream] {
        if (!stream)
            return;
        stream->_done = true;
        Q_EMIT stream->finished();
    };
    // An empty number, or a cancel before the first turn, still ends with finished(). A cancel
    // seen at the checks further down returns without a signal.
    if (strong.isEmpty() || !live()) {
        finish();
        co_return;
    }
    try {
        // Counts use the same tags as _loadOccurrencesByStrong, so that the figures and the listed
        // verses speak of the same occurrences.
        sourceId = co_await _countingSourceFor(sourceId, strong);
        if (!live())
            co_return;
        // A plain pointer is enough here because no await comes between this line and the last use
        // of the index. Without a built index, or with a number it lacks, the books are scanned
        // below instead; the index is not built for this.
        const StrongIndex *index = builtStrongIndex(sourceId);
        if (index && index->entries.count(strong)) {
            BookCounts counts;
            for (const StrongIndex::Entry &entry : index->entries.at(strong)) {
                const QString &bookId = index->books[entry.book].id;
                // Entries of one book stand next to each other, so comparing with the last pair is
                // enough: entries in books A, A, B give (A, 2), (B, 1).
                if (counts.isEmpty() || counts.last().first != bookId)
                    counts.push_back({bookId, 0});
                ++counts.last().second;
            }
            Q_EMIT stream->counts(counts);
            finish();
            co_return;
        }
        const std::vector<std::pair<QString, QString>> books = co_await canonBookPaths(sourceId);
        BookCounts counts;
        for (const auto &[bookId, path] : books) {
            if (!live())
                co_return;
            const std::shared_ptr<const ParsedUsfmBook> book = co_await _loadParsedUsfm(path);
            // The check before the await saves a needless parse; this one guards the emission
            // below, as the stream may have gone during the parse.
            if (!live())
                co_return;
            int verses = 0;
            for (qsizetype v = 0; v < book->verseCount(); ++v)
                verses += verseMatches(*book, book->verseAt(v), StudyMatch::strong, strong) ? 1 : 0;
            // Books without a hit are neither listed nor signalled. With 3 verses in a first book
            // and 2 in a second, the slots get a list of one pair, then a list of both.
            if (verses > 0) {
                counts.push_back({bookId, verses});
                Q_EMIT stream->counts(BookCounts(counts));
            }
        }
    } catch (...) {
        // Ends with failed() in place of finished(), so a listener gets one closing signal, not
        // both.
        if (stream) {
            stream->_done = true;
            Q_EMIT stream->failed(describeException(std::current_exception()));
        }
        co_return;
    }
    finish();
}

QCoro::Task<QStringList> WordStudyService::versesForRendering(QString rendering, QString strong, QString translationId)
{
    const QList<WordStudyOccurrence> list =
        co_await _loadOccurrencesByStrong(resolveWordStudySource(translationId), strong);
    // Both sides are lower-cased and compared whole: "Love" matches "love" but not "loved".
    const QString wanted = rendering.toLower();
    QStringList keys;
    for (const WordStudyOccurrence &occurrence : list) {
        const bool rendered = std::any_of(occurrence.renderings.begin(), occurrence.renderings.end(),
                                          [&](const QString &r) { return r.toLower() == wanted; });
        // A verse may stand in the list more than once, so its key is added on first sight; the
        // keys keep the canon order of the list.
        if (rendered && !keys.contains(verseKey(occurrence)))
            keys.push_back(verseKey(occurrence));
    }
    co_return keys;
}

QList<WordRenderingStat> WordStudyService::_buildRenderingStats(const QList<WordStudyOccurrence> &occurrences)
{
    QList<QStringList> groups;
    for (const WordStudyOccurrence &occurrence : occurrences) {
        // Groups, where present, already carry what the verse's renderings say, so the plain
        // renderings are skipped; counting both would count the verse twice.
        if (!occurrence.renderingGroups.isEmpty()) {
            groups.append(occurrence.renderingGroups);
            continue;
        }
        // A source that gives only the verse's distinct words: each counts as one.
        for (const QString &rendering : occurrence.renderings)
            groups.push_back({rendering});
    }
    return countRenderings(groups).mid(0, kTopRenderings);
}

TestamentCounts WordStudyService::_buildTestamentCounts(const QList<WordStudyOccurrence> &occurrences)
{
    // Starts from the fixed set of testaments at zero, so one without verses still shows up. An
    // occurrence whose testament is not among the keys is left out, and the sum can be smaller
    // than the list.
    TestamentCounts counts = zeroTestamentCounts();
    for (const WordStudyOccurrence &occurrence : occurrences) {
        const QString testament = occurrence.testament.toUpper();
        for (auto &[key, count] : counts)
            if (key == testament)
                ++count;
    }
    return counts;
}

QCoro::Task<QList<WordStudyOccurrence>> WordStudyService::scanVulgateBook(QString bookId, QSet<QString> forms,
                                                                         QStringList renderings)
{
    if (forms.isEmpty())
        co_return {};
    QHash<QString, BookMetaSnapshot> meta;
    // Metadata supplies just the book's display name here, so a failure to load it does not stop
    // the scan; the book id stands in for the name.
    try {
        meta = co_await _loadBookMetaMap(kVulgate);
    } catch (const std::exception &) {
        meta.clear();
    }
    const QString name = meta.contains(bookId) ? meta.value(bookId).name : bookId;
    // Taken from the canon division, not from the metadata, so it is there even when that failed
    // to load. Whatever is not in group 1 is listed as "OT".
    const QString testament =
        canonDivisionGroup(divisionForBookId(bookId)) == 1 ? QStringLiteral("NT") : QStringLiteral("OT");
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z\u00C0-\u00FF]+"));
    QList<WordStudyOccurrence> found;
    for (int chapter = 1; chapter <= kLastVulgateChapter; ++chapter) {
        QList<BibleVerseData> verses;
        try {
            verses = co_await _text.getChapterVerses(bookId, chapter, kVulgate);
        } catch (const std::exception &) {
            // A failed read is treated like the end of the book: the verses found in earlier
            // chapters are still returned.
            break;
        }
        if (verses.isEmpty())
            break;
        // The captured word is normalised before the lookup, so `forms` must hold words already
        // put through the same normalisation.
        for (const BibleVerseData &verse : verses)
            for (const QRegularExpressionMatch &match : latinWord.globalMatch(verse.text))
                if (forms.contains(LatinLexiconService::normalizeLatin(match.captured()))) {
                    // Each verse gets the caller's renderings as they are. No rendering groups are
                    // set, so _buildRenderingStats counts each of these renderings as one.
                    found.push_back({bookId, name, chapter, verse.number, verse.text, testament, renderings});
                    // Leaves the loop over words only, so a verse with several matching words is
                    // listed once and the next verse is still examined.
                    break;
                }
    }
    co_return found;
}

} // namespace lectorio
