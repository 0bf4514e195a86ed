/*
 * Builds the list of trail stops from a study's occurrences, finds the tapped verse among them and
 * starts the store on it with a pager for the rest. The pager keeps its own copy of the study and
 * asks for the full one on its first call; later calls wait on the same future. The first list and
 * the later pages go through the same book filter, so the pager's offset counts filtered verses.
 */
#include "features/word_study/application/word_study_trail.h"

#include "services/bible/reader/bible_reader_location.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "services/bible/bible_canon.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include <memory>

namespace lectorio {
namespace {

QList<ConcordanceTrailVerse> scopedTrailVerses(const WordStudyResult &study, const std::optional<QString> &bookFilter)
{
    QList<ConcordanceTrailVerse> verses;
    for (const WordStudyOccurrence &occurrence : study.occurrences)
        if (!bookFilter || occurrence.bookId == *bookFilter)
            verses.append({occurrence.bookId, occurrence.bookName, occurrence.chapter, occurrence.verse, occurrence.text});
    return verses;
}

// The full study, asked for once by the first page and shared by the later ones.
struct FullStudyOnce {
    // A copy of this is passed to the one request, while full stays empty until the first page is
    // asked for.
    WordStudyResult study;
    std::optional<QFuture<WordStudyResult>> full;
};

QCoro::Task<WordStudyResult> askFullStudy(WordStudyResult study)
{
    QCoro::Task<WordStudyResult> loading = WordStudyService::instance().ensureFullOccurrences(std::move(study));
    co_return co_await std::move(loading);
}

// Both arguments are taken by value, so the coroutine keeps them alive after the pager call that
// started it. An exception is stored in the promise and thrown again where a page reads the
// result. finish() runs on either path, since a page waiting on an unfinished future would never
// resume.
QCoro::Task<> fillFullStudy(std::shared_ptr<QPromise<WordStudyResult>> promise, WordStudyResult study)
{
    try {
        QCoro::Task<WordStudyResult> asking = askFullStudy(std::move(study));
        promise->addResult(co_await std::move(asking));
    } catch (...) {
        promise->setException(std::current_exception());
    }
    promise->finish();
}

} // namespace

WordStudyTrailReturn wordStudyTrailReturn(const WordStudyResult &study, const QString &bookId, int chapter, int verse,
                                          const QString &translationId)
{
    QString bookName;
    for (const WordStudyOccurrence &occurrence : study.occurrences)
        if (occurrence.bookId == bookId) {
            bookName = occurrence.bookName;
            break;
        }
    // Covers a book without occurrences in the study as well as an occurrence whose stored name is
    // empty.
    if (bookName.isEmpty())
        bookName = BibleCanon::instance().nameOf(bookId);
    return {bibleVerseLocation(bookId, chapter, verse, {.translationId = translationId, .flash = false}),
            bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse)};
}

WordStudyTrailStart wordStudyTrailStart(const WordStudyResult &study, const std::optional<QString> &bookFilter,
                                        const WordStudyOccurrence &tapped, std::optional<WordStudyTrailReturn> back)
{
    WordStudyTrailStart start;
    start.verses = scopedTrailVerses(study, bookFilter);
    // The index counts filtered stops, not study occurrences. With Genesis 1:1, John 1:1 and John
    // 3:16, a John filter and a tap on John 3:16, it is 1 and not 2. The first equal stop wins,
    // and without one the index stays 0.
    for (int i = 0; i < start.verses.size(); ++i) {
        const ConcordanceTrailVerse &stop = start.verses[i];
        if (stop.bookId == tapped.bookId && stop.chapter == tapped.chapter && stop.verse == tapped.verse) {
            start.startIndex = i;
            break;
        }
    }
    // A missing or blank lemma ends up empty here, and the headword is then the studied word.
    const QString lemma =
        study.lexiconEntry && study.lexiconEntry->lemma ? study.lexiconEntry->lemma->trimmed() : QString();
    start.trail.headword = lemma.isEmpty() ? study.word : lemma;
    if (study.strong)
        start.trail.strong = LexiconExplorerService::displayStrong(*study.strong);
    if (back) {
        start.trail.returnRoute = back->route;
        start.trail.returnLabel = back->label;
    }
    // The study's total is not narrowed to a book, so it goes only to an unfiltered trail. A
    // filtered one gets a label instead, taken from the tapped verse, which must therefore belong
    // to the filter's book.
    if (bookFilter)
        start.trail.scopeLabel = tapped.bookName;
    else
        start.trail.total = study.totalOccurrences;
    return start;
}

ConcordanceTrailStore::Pager wordStudyTrailPager(WordStudyResult study, std::optional<QString> bookFilter)
{
    if (study.bookCounts)
        return {};
    // Held by shared pointer so that copies of the pager share one request.
    auto once = std::make_shared<FullStudyOnce>(FullStudyOnce{std::move(study), std::nullopt});
    // bookFilter is read after the await through the closure, so the pager must stay alive until
    // its page is delivered.
    return [once, bookFilter](int offset, int) -> QCoro::Task<QList<ConcordanceTrailVerse>> {
        if (!once->full) {
            auto promise = std::make_shared<QPromise<WordStudyResult>>();
            promise->start();
            // Set before the task starts, so a page asked for while the study loads finds this
            // future and makes no second request.
            once->full = promise->future();
            startDetached(fillFullStudy(promise, once->study));
        }
        QFuture<WordStudyResult> full = *once->full;
        co_await full;
        const QList<ConcordanceTrailVerse> verses = scopedTrailVerses(full.result(), bookFilter);
        // The page size is ignored: the whole remainder comes at once. With 12 filtered verses,
        // offset 5 gives the last 7 and offset 12 gives an empty list.
        co_return offset >= verses.size() ? QList<ConcordanceTrailVerse>() : verses.mid(offset);
    };
}

void openWordStudyTrail(ConcordanceTrailStore &store, const WordStudyResult &study,
                        const std::optional<QString> &bookFilter, const WordStudyOccurrence &tapped,
                        std::optional<WordStudyTrailReturn> back)
{
    WordStudyTrailStart start = wordStudyTrailStart(study, bookFilter, tapped, std::move(back));
    store.start(start.startIndex, wordStudyTrailPager(study, bookFilter), std::move(start.trail),
                std::move(start.verses));
}

} // namespace lectorio
