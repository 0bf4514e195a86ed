/*
 * Builds the day's quiz rounds for words, topics and confessions, with the day's ordinal as the
 * seed, so that equal inputs give the same selection. Each builder loads its pool and makes sure
 * the review store is loaded before it asks which cards are due. The word and topic rounds take
 * cards from the day's verse or chapter first and fill the remaining places from the general pool.
 * They then prepare an exercise or question per chosen card, keyed by card id; the confession
 * round returns cards alone.
 */
#include "features/devotional/application/devotional_quiz_rounds.h"

#include "features/confessions/application/confession_quiz.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/devotional/application/devotional_common_strongs.h"
#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "features/review/application/review_due_test.h"
#include "features/review/application/review_store.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/daily/daily_content_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace lectorio {
namespace {

ReviewStore &storeOr(ReviewStore *review)
{
    return review ? *review : ReviewStore::instance();
}

// Must be awaited before reviewDueTest is used, because the due test reads this store.
QCoro::Task<> ensureReviewLoaded(ReviewStore &review)
{
    if (!review.isLoaded())
        co_await review.initialize();
}

// The list is a copy, so the caller's order is untouched. The result depends on the incoming order
// as well as the seed, so callers have to pass cards in a stable order. A list shorter than count
// comes back whole, shuffled.
QList<ReviewCard> seededFirst(QList<ReviewCard> cards, qint64 seed, int count)
{
    SeededRandom random{quint64(seed)};
    seededShuffle(cards, random);
    return cards.mid(0, count);
}

QSet<QString> idsOf(const QList<ReviewCard> &cards)
{
    QSet<QString> ids;
    for (const ReviewCard &card : cards)
        ids.insert(card.id);
    return ids;
}

} // namespace

qint64 devotionalQuizDaySeed(const QDate &day)
{
    return DailyContentService::dayOrdinal(day);
}

// Capitalises each part of the id except "of": "song-of-solomon", 2, 1 becomes "Song of Solomon
// 2:1", and a leading digit as in "1-john" is unchanged. If any of the three values is absent, the
// general phrase is used. The empty check guards part[0] against doubled hyphens.
QString verseCitation(const std::optional<QString> &bookId, std::optional<int> chapter, std::optional<int> verse)
{
    if (!bookId || !chapter || !verse)
        return QStringLiteral("today's verse");
    QStringList words;
    for (QString part : bookId->split(QLatin1Char('-'))) {
        if (!part.isEmpty() && part != QLatin1String("of"))
            part[0] = part[0].toUpper();
        words << part;
    }
    return words.join(QLatin1Char(' ')) + QStringLiteral(" %1:%2").arg(*chapter).arg(*verse);
}

// Verse cards are taken whether or not they are due; the due test counts only for the fill. With
// two verse cards, the pool is asked for kDevotionalQuizCards - 2, after cards already in the
// round are removed so none appears twice.
QList<ReviewCard> pickDevotionalLexiconCards(qint64 seed, const std::function<bool(const ReviewCard &)> &isDue,
                                             const QList<ReviewCard> &poolCards, const QList<ReviewCard> &verseCards)
{
    QList<ReviewCard> round = seededFirst(verseCards, seed, kDevotionalQuizCards);
    if (round.size() >= kDevotionalQuizCards)
        return round;
    const QSet<QString> taken = idsOf(round);
    QList<ReviewCard> rest;
    for (const ReviewCard &card : poolCards)
        if (!taken.contains(card.id))
            rest << card;
    round << pickLexiconQuizRound(rest, isDue, quint64(seed), kDevotionalQuizCards - int(round.size()));
    return round;
}

// Returns the numbers in reading order, repeats included. The service is held by reference across
// suspensions and must outlive the task.
QCoro::Task<QStringList> devotionalVerseStrongs(BibleJsonService &bible, QString bookId, int chapter,
                                                QString translationId, int verse)
{
    const QString text =
        WordStudyService::cleanDisplayText(co_await bible.getVerse(bookId, chapter, verse, translationId));
    const VerseAlignmentMap aligned =
        co_await WordStudyService::instance().alignVerseTokens(bookId, chapter, translationId, verse);
    // The map has no order of its own: the verse's words give it.
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QStringList strongs;
    QHash<QString, int> counts;
    for (const QString &piece : text.split(whitespace, Qt::SkipEmptyParts)) {
        const QString word = WordStudyService::normalizeWord(piece);
        if (word.isEmpty())
            continue;
        // The key is the word plus its occurrence so far, counted from 0: a second "the" looks up
        // ("the", 1). The count rises even when the word has no alignment, which keeps later
        // repeats in step. Pieces that normalise to nothing are skipped above without being
        // counted.
        strongs << aligned.value(alignmentKey(word, counts[word]++));
    }
    co_return strongs;
}

// The returned function keeps a reference to the service, so the service must live as long as the
// function and the tasks it starts.
DevotionalVerseStrongs devotionalVerseStrongsIn(BibleJsonService &text)
{
    return [&text](QString bookId, int chapter, QString translationId, int verse) {
        return devotionalVerseStrongs(text, std::move(bookId), chapter, std::move(translationId), verse);
    };
}

// Gives an empty list when there is no aligner or the alignment fails, so the round can still be
// filled from the pool. A failure to load the lexeme copy is not caught and reaches the caller.
QCoro::Task<QList<LexemeChip>> verseQuizChips(LexiconQuizPool pool, QString bookId, int chapter, QString translationId,
                                              int verse, DevotionalVerseStrongs strongs)
{
    if (!strongs)
        co_return {};
    QStringList numbers;
    try {
        // The call itself is inside the try as well as the await, since a supplied function may
        // throw before it returns a task.
        QCoro::Task<QStringList> aligning = strongs(bookId, chapter, translationId, verse);
        numbers = co_await std::move(aligning);
    } catch (...) {
        co_return {};
    }
    QCoro::Task<LexemeCopyPtr> copying = LexemeCopy::load();
    const LexemeCopyPtr copy = co_await std::move(copying);
    // The verse's words are not the pool's, whose finder holds its own words alone.
    LexiconFinderIndexPtr finder;
    // The finder is optional: if it cannot be loaded, the chips are polished with a null one.
    try {
        QCoro::Task<LexiconFinderIndexPtr> finding = LexiconFinderIndex::load();
        finder = co_await std::move(finding);
    } catch (...) {
        finder = nullptr;
    }
    QList<LexemeChip> chips;
    QSet<QString> taken;
    for (const QString &number : std::as_const(numbers)) {
        if (number.isEmpty() || isCommonStrongs(number))
            continue;
        // Duplicates are compared in normalised form, so two spellings of one number give one
        // chip. The number is marked as taken before it is resolved, so one that fails to resolve
        // is not tried again.
        const QString strong = LexiconExplorerService::normalizeStrong(number);
        if (taken.contains(strong))
            continue;
        taken.insert(strong);
        QCoro::Task<std::optional<LexemeChip>> resolving = resolveChip(strong, pool.lexemeIndex, copy);
        const std::optional<LexemeChip> chip = co_await std::move(resolving);
        if (!chip)
            continue;
        const LexemeChip polished = polishQuizChip(*chip, finder);
        // A chip without a meaning is dropped, as it would leave the quiz card with no answer to
        // show.
        if (!lexemeQuizMeaning(polished).isEmpty())
            chips << polished;
    }
    co_return chips;
}

QCoro::Task<DevotionalLexiconQuizRound> buildDevotionalLexiconQuizRound(std::optional<QString> bookId,
                                                                        std::optional<int> chapter, qint64 seed,
                                                                        QString translationId, std::optional<int> verse,
                                                                        DevotionalLexiconQuizSources sources)
{
    QCoro::Task<LexiconQuizPool> loading = sources.pool ? sources.pool() : loadLexiconQuizPool();
    const LexiconQuizPool pool = co_await std::move(loading);
    ReviewStore &review = storeOr(sources.review);
    co_await ensureReviewLoaded(review);

    QList<LexemeChip> verseChips;
    // All three parts of the reference are needed; otherwise the verse list stays empty and the
    // round comes from the pool alone.
    if (bookId && chapter && verse) {
        QCoro::Task<QList<LexemeChip>> chipping =
            verseQuizChips(pool, *bookId, *chapter, translationId, *verse, sources.strongs);
        verseChips = co_await std::move(chipping);
    }
    const QString verseTitle = QStringLiteral("In ") + verseCitation(bookId, chapter, verse);
    // Maps each card id to its chip, for two uses: it filters duplicates here and in the pool
    // loop, and it finds the chip again when the exercises are built. Verse chips go in first, so
    // a word in both lists keeps its verse title.
    QHash<QString, LexemeChip> chips;
    QList<ReviewCard> verseCards;
    for (const LexemeChip &chip : std::as_const(verseChips)) {
        const ReviewCard card = lexiconQuizCard(chip, verseTitle);
        if (chips.contains(card.id))
            continue;
        chips.insert(card.id, chip);
        verseCards << card;
    }
    QList<ReviewCard> poolCards;
    for (const LexemeChip &chip : pool.chips) {
        // A chip that belongs to no set gets a card without a set title.
        const auto set = pool.setByStrong.constFind(chip.strong);
        const ReviewCard card = lexiconQuizCard(
            chip, set == pool.setByStrong.constEnd() ? std::nullopt : std::optional<QString>(set->set.title));
        if (chips.contains(card.id))
            continue;
        chips.insert(card.id, chip);
        poolCards << card;
    }

    DevotionalLexiconQuizRound round;
    round.cards = pickDevotionalLexiconCards(seed, reviewDueTest(&review, poolCards), poolCards, verseCards);
    // Every exercise is prepared at once; the round is whole when all have ended.
    std::vector<QCoro::Task<std::optional<SentenceExercise>>> building;
    // The tasks are pushed in the order of round.cards, and the loop below relies on that to match
    // index i to its card. The seed mixes in the card id, so cards of one day do not share a seed.
    for (const ReviewCard &card : std::as_const(round.cards)) {
        const LexemeChip chip = chips.value(card.id);
        const quint64 cardSeed = topicQuizSeed(card.id, seed);
        if (sources.exercise)
            building.push_back(sources.exercise(chip, pool, cardSeed, translationId));
        else
            building.push_back(buildLexiconQuizExercise(chip, pool.finderIndex, pool, cardSeed, translationId));
    }
    for (size_t i = 0; i < building.size(); ++i) {
        std::optional<SentenceExercise> exercise;
        try {
            exercise = co_await std::move(building[i]);
        } catch (...) {
            exercise.reset();
        }
        // A failed exercise is stored as an empty value, so each card of the round still has an
        // entry and one failure does not end the round.
        round.exercises.insert(round.cards.at(qsizetype(i)).id, std::move(exercise));
    }
    co_return round;
}

QCoro::Task<DevotionalTopicQuizRound> buildDevotionalTopicQuizRound(qint64 seed, std::optional<QString> bookId,
                                                                    std::optional<int> chapter, QList<Topic> topics,
                                                                    DevotionalVerseLoader verseText,
                                                                    DevotionalTopicQuizSources sources)
{
    // Only one branch of the conditional runs, so topics is moved from once.
    QCoro::Task<TopicQuizPool> loading = sources.pool ? sources.pool(quint64(seed), std::move(topics))
                                                      : loadTopicQuizPool(quint64(seed), std::move(topics));
    const TopicQuizPool pool = co_await std::move(loading);
    ReviewStore &review = storeOr(sources.review);
    co_await ensureReviewLoaded(review);

    QHash<QString, TopicQuizItem> items;
    QList<QString> order;
    // The separate list is needed because a hash has no stable order and the seeded shuffle
    // depends on one. A repeated id keeps its first place in the order but its last item.
    for (TopicQuizItem &item : topicQuizItems(pool)) {
        if (!items.contains(item.card.id))
            order << item.card.id;
        items.insert(item.card.id, std::move(item));
    }
    QList<ReviewCard> passage;
    QList<ReviewCard> others;
    for (const QString &id : std::as_const(order)) {
        const TopicQuizItem &item = items[id];
        // Both book and chapter must be given and match; without them each item goes to the
        // others.
        const bool inPassage = bookId && item.ref.bookId == *bookId && chapter && item.ref.chapter == *chapter;
        (inPassage ? passage : others) << item.card;
    }
    DevotionalTopicQuizRound round;
    round.cards = seededFirst(passage, seed, kDevotionalQuizCards);
    if (round.cards.size() < kDevotionalQuizCards)
        round.cards << pickTopicQuizRound(others, reviewDueTest(&review, others), quint64(seed),
                                          kDevotionalQuizCards - int(round.cards.size()));
    const TopicVerseTextLookup lookup = [verseText](TopicVerseRef ref) {
        return verseText(ref.bookId, ref.chapter, ref.verse);
    };
    // The questions are built one after another, and an exception from any of them ends the whole
    // round, unlike in the word round.
    for (const ReviewCard &card : std::as_const(round.cards)) {
        QCoro::Task<TopicQuizQuestion> building =
            buildTopicQuizQuestion(items.value(card.id), pool, topicQuizSeed(card.id, seed), lookup);
        round.questions.insert(card.id, co_await std::move(building));
    }
    co_return round;
}

QCoro::Task<QList<ReviewCard>> buildDevotionalConfessionQuizRound(std::optional<QString> documentId, qint64 seed,
                                                                  DevotionalConfessionLoader load, ReviewStore *review)
{
    if (!load)
        load = [](QString id) { return ConfessionLibraryService::instance().loadDocument(std::move(id)); };
    const QString id = documentId.value_or(kDevotionalDefaultConfession);
    QList<ReviewCard> cards;
    // The default document is tried second, and left out when it is already the one asked for, so
    // that a failing load is not repeated.
    QStringList tries{id};
    if (id != kDevotionalDefaultConfession)
        tries << kDevotionalDefaultConfession;
    for (const QString &tried : std::as_const(tries)) {
        try {
            QCoro::Task<ConfessionDocument> loading = load(tried);
            cards = confessionQuizCards(co_await std::move(loading));
            // The first document that loads ends the search, even if it yields no cards. Making
            // the cards is inside the try too, so a failure there also moves on to the next
            // document; if none works, the pick below gets an empty list.
            break;
        } catch (...) {
            cards.clear();
        }
    }
    ReviewStore &store = storeOr(review);
    co_await ensureReviewLoaded(store);
    // The cast keeps the low 32 bits of the seed, which is the whole value for ordinary day
    // ordinals.
    co_return pickConfessionQuizRound(cards, reviewDueTest(&store, cards), quint32(seed), kDevotionalQuizCards);
}

} // namespace lectorio
