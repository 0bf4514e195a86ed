/*
 * Builds the questions of a trivia round from a request. A chapter request returns that chapter
 * sorted by difficulty, a missed request resolves stored ids and shuffles them, and the wider
 * scopes pass through books, a seeded sample of chapters and a deal of at most one question per
 * chapter. Each random step starts its own generator from the given seed, so the steps repeat
 * independently of one another. applyTriviaRoundSettings is a separate step that no loading path
 * here calls, so the caller applies it to chapter rounds.
 */
#include "features/paths/application/trivia_round.h"

#include "features/paths/application/trivia_library.h"
#include "utils/async.h"
#include "utils/seeded_random.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace lectorio {

namespace {

const QString kTriviaFirstNewTestamentBook = QStringLiteral("matthew");

// A fixed level passes over chapters without a question of its difficulty, so the sample is larger
// than the round: 10 questions draw on up to 30 chapters.
constexpr int kTriviaSampleFactor = 3;

std::optional<TriviaDifficulty> fixedDifficultyOf(TriviaLevel level)
{
    switch (level) {
    case TriviaLevel::easy:
        return TriviaDifficulty::easy;
    case TriviaLevel::medium:
        return TriviaDifficulty::medium;
    case TriviaLevel::hard:
        return TriviaDifficulty::hard;
    case TriviaLevel::any:
    case TriviaLevel::ramp:
        break;
    }
    return std::nullopt;
}

// The ramp's target after `dealt` questions of `count`: thirds from easy to hard.
TriviaDifficulty rampTarget(int dealt, int count)
{
    // With a count of 10, questions 0 to 3 give step 0, 4 to 6 give 1 and 7 to 9 give 2. The cast
    // needs the enum to run from easy at 0 to hard at 2, and a count of 0 must not reach the
    // division.
    const int step = count > 0 ? dealt * 3 / count : 0;
    return TriviaDifficulty(std::clamp(step, 0, 2));
}

const TriviaQuestion &closestToTarget(const QList<TriviaQuestion> &chapter, TriviaDifficulty target)
{
    // The chapter must not be empty. On a tie the earlier question wins, because the comparison is
    // strict: for a medium target, an easy question listed before a hard one is kept.
    const TriviaQuestion *best = &chapter.first();
    for (const TriviaQuestion &question : chapter)
        if (std::abs(int(question.difficulty) - int(target)) < std::abs(int(best->difficulty) - int(target)))
            best = &question;
    return *best;
}

// The request and the ids are taken by value so that they live in the coroutine across its waits.
// The library is a reference and has to outlive the task.
QCoro::Task<QList<TriviaQuestion>> scopeTriviaRound(TriviaPlayRequest request, QStringList canonBookIds,
                                                    TriviaLibrary &library, quint64 seed)
{
    auto indexing = library.index();
    const TriviaIndex index = co_await std::move(indexing);
    const QStringList books = triviaScopeBooks(request.scope, canonBookIds);
    const QList<TriviaChapterRef> sampled =
            sampleTriviaChapters(index, books, request.count * kTriviaSampleFactor, seed);
    // Every distinct book is read at once; the order of the result follows the sample only.
    QHash<QString, std::shared_ptr<SharedTask<TriviaBook>>> reads;
    // This loop asks for all the books before the next one waits for the first. Two sampled
    // chapters of the same book share one entry, so the book is requested once.
    for (const auto &[book, chapter] : sampled)
        if (!reads.contains(book))
            reads.insert(book, std::make_shared<SharedTask<TriviaBook>>(library.book(book)));
    QList<QList<TriviaQuestion>> chapters;
    for (const auto &[book, chapter] : sampled) {
        auto reading = reads.value(book)->get();
        const TriviaBook questions = co_await std::move(reading);
        chapters.append(questions.value(chapter));
    }
    co_return dealTriviaRound(chapters, request.level, request.count, seed);
}

} // namespace

QCoro::Task<QList<TriviaQuestion>> loadTriviaRound(TriviaPlayRequest request, QStringList canonBookIds,
                                                   TriviaLibrary &library, QStringList missedIds, quint64 seed)
{
    switch (request.scope) {
    case TriviaScopeKind::chapter: {
        // A book the canon does not name never reaches a file.
        if (!request.book || !request.chapter || !canonBookIds.contains(*request.book))
            co_return QList<TriviaQuestion>();
        auto reading = library.chapter(*request.book, *request.chapter);
        const QList<TriviaQuestion> questions = co_await std::move(reading);
        // Level, count and seed play no part here; the whole chapter comes back.
        co_return chapterTriviaRound(questions);
    }
    case TriviaScopeKind::missed: {
        // The first ids up to the count are taken before the shuffle, so with 30 missed and a
        // count of 10 it is the first ten that play, in random order. The max is needed because
        // mid() reads a length of -1 as the whole list.
        auto finding = library.byIds(missedIds.mid(0, std::max(0, request.count)));
        QList<TriviaQuestion> questions = co_await std::move(finding);
        SeededRandom random(seed);
        seededShuffle(questions, random);
        co_return questions;
    }
    default: {
        auto dealing = scopeTriviaRound(std::move(request), std::move(canonBookIds), library, seed);
        co_return co_await std::move(dealing);
    }
    }
}

QStringList triviaScopeBooks(TriviaScopeKind scope, const QStringList &canonBookIds)
{
    // The canon list must be in Bible order, as this index is the border between the testaments.
    // Without Matthew the border falls at the end: the Old Testament gets the whole list and the
    // New Testament none.
    const qsizetype found = canonBookIds.indexOf(kTriviaFirstNewTestamentBook);
    const qsizetype m = found < 0 ? canonBookIds.size() : found;
    switch (scope) {
    case TriviaScopeKind::bible:
        return canonBookIds;
    case TriviaScopeKind::oldTestament:
        return canonBookIds.mid(0, m);
    case TriviaScopeKind::newTestament:
        return canonBookIds.mid(m);
    case TriviaScopeKind::gospels: {
        static const QStringList gospels = {kTriviaFirstNewTestamentBook, QStringLiteral("mark"),
                                            QStringLiteral("luke"), QStringLiteral("john")};
        QStringList out;
        // Walking the canon keeps its order and leaves out a gospel it does not name.
        for (const QString &id : canonBookIds)
            if (gospels.contains(id))
                out.append(id);
        return out;
    }
    case TriviaScopeKind::chapter:
    case TriviaScopeKind::missed:
        break;
    }
    return {};
}

QList<TriviaChapterRef> sampleTriviaChapters(const TriviaIndex &index, const QStringList &bookIds, int n, quint64 seed)
{
    QList<TriviaChapterRef> pairs;
    for (const QString &book : bookIds) {
        // The map yields chapters in ascending order, so the pairs stand in a fixed order before
        // the shuffle. The same seed could not repeat a sample without that.
        const QMap<int, int> chapters = index.chaptersOf(book);
        for (auto it = chapters.cbegin(); it != chapters.cend(); ++it)
            pairs.append({book, it.key()});
    }
    SeededRandom random(seed);
    seededShuffle(pairs, random);
    return pairs.mid(0, std::max(0, n));
}

QList<TriviaQuestion> dealTriviaRound(const QList<QList<TriviaQuestion>> &chapters, TriviaLevel level, int count,
                                      quint64 seed)
{
    SeededRandom random(seed);
    QList<TriviaQuestion> dealt;
    for (const QList<TriviaQuestion> &chapter : chapters) {
        if (dealt.size() >= count)
            break;
        // An empty chapter uses no random number and does not move the ramp on.
        if (chapter.isEmpty())
            continue;
        // Level any leaves the target unset, which lets the whole chapter into the pool.
        std::optional<TriviaDifficulty> target = fixedDifficultyOf(level);
        if (level == TriviaLevel::ramp)
            target = rampTarget(int(dealt.size()), count);
        QList<TriviaQuestion> pool;
        for (const TriviaQuestion &question : chapter)
            if (!target || question.difficulty == *target)
                pool.append(question);
        // With an empty pool a fixed level skips the chapter, so the round can end below count,
        // while the ramp takes the nearest difficulty instead.
        if (!pool.isEmpty())
            dealt.append(pool.at(qsizetype(random.nextBelow(pool.size()))));
        else if (level == TriviaLevel::ramp)
            dealt.append(closestToTarget(chapter, *target));
    }
    return dealt;
}

QList<TriviaQuestion> chapterTriviaRound(const QList<TriviaQuestion> &questions)
{
    QList<TriviaQuestion> sorted = questions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TriviaQuestion &a, const TriviaQuestion &b) { return a.difficulty < b.difficulty; });
    return sorted;
}

QList<TriviaQuestion> applyTriviaRoundSettings(const QList<TriviaQuestion> &questions, int count, TriviaLevel level,
                                               quint64 seed)
{
    QList<TriviaQuestion> kept;
    if (const std::optional<TriviaDifficulty> only = fixedDifficultyOf(level)) {
        for (const TriviaQuestion &question : questions)
            if (question.difficulty == *only)
                kept.append(question);
    }
    // Kept is empty for any and ramp, and also when the chapter has no question of the fixed
    // difficulty; in each case the full list plays rather than an empty round.
    if (kept.isEmpty())
        kept = questions;
    if (level == TriviaLevel::any) {
        SeededRandom random(seed);
        seededShuffle(kept, random);
    }
    // The cut comes after the shuffle, so any draws from the whole chapter. The ramp keeps the
    // incoming order, so on a list sorted by chapterTriviaRound a count of 3 gives the three
    // easiest.
    return count < 1 ? kept : kept.mid(0, count);
}

} // namespace lectorio
