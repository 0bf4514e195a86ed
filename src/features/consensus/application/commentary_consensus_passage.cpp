/*
 * Gathers the comments on a passage and shares each gathering for a while. cachedConsensusVoices
 * looks in a process-wide table and, when the entry is absent or too old, stores a new
 * loadConsensusVoices task there before waiting on it, so later callers join the same load.
 * prefetchCommentaryConsensus takes passages through that table, builds digests from the results
 * and hands them to the service. The table has no lock, so these calls belong on one thread.
 */
#include "features/consensus/application/commentary_consensus_passage.h"

#include "features/consensus/application/commentary_consensus_model.h"
#include "features/consensus/application/commentary_consensus_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "services/library/commentary_catalog_service.h"
#include "utils/async.h"

#include <QDateTime>
#include <QHash>

#include <memory>

namespace lectorio {
namespace {

constexpr qint64 kConsensusVoiceLifetimeUs = 600LL * 1000 * 1000;

struct ConsensusVoiceEntry {
    qint64 storedAtUs = 0;
    std::shared_ptr<SharedTask<QList<CommentaryVoice>>> voices;
};

// The key holds the book as given, so a book's id and its name make two entries for the same
// verses. An old entry is replaced when its passage is asked for again, not removed by time.
QHash<ConsensusPassage, ConsensusVoiceEntry> &consensusVoiceCache()
{
    static QHash<ConsensusPassage, ConsensusVoiceEntry> cache;
    return cache;
}

std::function<qint64()> &consensusClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 consensusNowUs()
{
    return consensusClock() ? consensusClock()() : QDateTime::currentMSecsSinceEpoch() * 1000;
}

// The book as a book id: one a loaded translation knows, else one its name gives.
QString consensusBookIdOf(const BibleJsonService &text, const QString &book)
{
    for (const auto &index : text.loadedIndexes())
        for (const BibleBookMeta &meta : index->books)
            if (meta.id == book)
                return book;
    return BibleReferenceParser::bookIdFromName(book).value_or(book);
}

QCoro::Task<QList<CommentaryEntry>> consensusOnlineEntries(QString bookName, QString bookId, int chapter, int verse)
{
    // A verse whose request fails counts as having no online entries, so those of the other verses
    // still arrive.
    try {
        co_return co_await CommentaryCatalogService::instance().catalogCommentariesForVerse(bookName, bookId, chapter,
                                                                                            verse);
    } catch (const std::exception &) {
        co_return QList<CommentaryEntry>();
    }
}

} // namespace

QList<int> ConsensusPassage::verses() const
{
    QList<int> numbers;
    // Verses 16 to 30 give min(30, 21), so 16 to 21; verses 16 to 3 give max(3, 16), so 16 alone.
    const int last = std::min(std::max(verseEnd, verseStart), verseStart + 5);
    for (int verse = verseStart; verse <= last; ++verse)
        numbers.append(verse);
    return numbers;
}

QString consensusBookName(const BibleJsonService &bible, const QString &bookId)
{
    QList<std::shared_ptr<const BibleIndex>> indexes;
    // With kjv loaded, its index is the single source even if it lacks the book, and the id then
    // comes back. Otherwise the first loaded index that knows the book wins.
    if (bible.isBibleLoaded(QStringLiteral("kjv")))
        indexes.append(std::make_shared<const BibleIndex>(bible.getBibleIndex(QStringLiteral("kjv"))));
    else
        indexes = bible.loadedIndexes();
    for (const auto &index : indexes)
        for (const BibleBookMeta &meta : index->books)
            if (meta.id == bookId)
                return meta.name;
    return bookId;
}

QCoro::Task<QList<CommentaryVoice>> loadConsensusVoices(const BibleJsonService &text, ConsensusPassage passage,
                                                        ConsensusLookup lookup)
{
    // text is used in these two lines only, before the first co_await, so the reference need not
    // outlive the first suspension.
    const QString bookId = consensusBookIdOf(text, passage.bookId);
    const QString bookName = consensusBookName(text, bookId);
    QList<CommentaryEntry> entries;
    const QList<int> verses = passage.verses();
    if (lookup)
        for (int verse : verses)
            entries << lookup(bookName, passage.chapter, verse);
    // Every verse's online ask starts before the first is awaited.
    QList<SharedTask<QList<CommentaryEntry>>> online;
    for (int verse : verses)
        online.append(SharedTask<QList<CommentaryEntry>>(consensusOnlineEntries(bookName, bookId, passage.chapter, verse)));
    for (const SharedTask<QList<CommentaryEntry>> &verseEntries : online) {
        QCoro::Task<QList<CommentaryEntry>> waiting = verseEntries.get();
        entries << co_await std::move(waiting);
    }
    co_return groupCommentaryVoices(entries);
}

QCoro::Task<QList<CommentaryVoice>> cachedConsensusVoices(const BibleJsonService &text, ConsensusPassage passage,
                                                          ConsensusLookup lookup)
{
    const qint64 now = consensusNowUs();
    auto it = consensusVoiceCache().find(passage);
    // Age counts from the start of the load, not its end: at 599 s the stored task is shared, at
    // exactly 600 s it is replaced.
    if (it == consensusVoiceCache().end() || now - it->storedAtUs >= kConsensusVoiceLifetimeUs) {
        auto load =
            std::make_shared<SharedTask<QList<CommentaryVoice>>>(loadConsensusVoices(text, passage, std::move(lookup)));
        it = consensusVoiceCache().insert(passage, {now, load});
    }
    // A copy is held across the wait because other calls may insert into the table or replace this
    // entry meanwhile, which would leave the iterator invalid.
    const std::shared_ptr<SharedTask<QList<CommentaryVoice>>> voices = it->voices;
    QCoro::Task<QList<CommentaryVoice>> waiting = voices->get();
    co_return co_await std::move(waiting);
}

QCoro::Task<> prefetchCommentaryConsensus(const BibleJsonService &text, QList<ConsensusPassage> passages,
                                          ConsensusLookup lookup)
{
    // text is used again after each wait, so the caller must keep it alive until the whole task
    // ends.
    for (const ConsensusPassage &passage : passages) {
        try {
            QCoro::Task<QList<CommentaryVoice>> gathering = cachedConsensusVoices(text, passage, lookup);
            const QList<CommentaryVoice> voices = co_await std::move(gathering);
            if (voices.size() < 2)
                continue;
            const ConsensusDigest digest = buildConsensusDigest(passage.reference, voices);
            // The run is started but its result is not awaited, so the next passage can be
            // gathered while this answer is still being made.
            if (!CommentaryConsensusService::cachedFor(digest))
                CommentaryConsensusService::start(digest, passage.reference);
        } catch (const std::exception &) {
            continue;
        }
    }
}

namespace consensus_passage {

void setClockForTesting(std::function<qint64()> clock) { consensusClock() = std::move(clock); }

void clearVoiceCacheForTesting() { consensusVoiceCache().clear(); }

} // namespace consensus_passage
} // namespace lectorio
