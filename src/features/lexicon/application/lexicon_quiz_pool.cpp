/*
 * Gathers the words a vocabulary quiz may ask about, then turns chips into review cards and picks
 * the cards of a round. The loader takes either one named theme set or the day's mix; set words
 * enter first, and the mix adds frequent words from each corpus and the recently studied ones.
 * Each chip is polished from the finder, and enters once per number if it has a meaning to ask.
 * Ladders of frequent words are cached for the process and tied to the index they came from.
 */
#include "features/lexicon/application/lexicon_quiz_pool.h"

#include "features/lexicon/application/lexeme_copy.h"
#include "services/lexicon/function_word_numbers.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_theme_set.h"
#include "features/review/application/sentence_exercise.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"
#include "services/recents/recent_lexemes_store.h"
#include "utils/seeded_random.h"

#include <algorithm>
#include <memory>

namespace lectorio {
namespace {

// The weak pointer ties the ladders, kept by corpus name, to one index without keeping that index
// alive.
struct QuizLadderCache {
    std::weak_ptr<const LexemeIndex> index;
    QHash<QString, QStringList> ladders;
};

// One cache serves the whole process and has no lock, so its users must stay on one thread.
QuizLadderCache &quizLadderCache()
{
    static QuizLadderCache cache;
    return cache;
}

// Keeps a chip with a usable meaning under its number, the first time only.
bool enterQuizChip(QList<LexemeChip> &chips, QSet<QString> &entered, const LexemeChip &chip)
{
    // A chip refused for want of a meaning is not recorded, so the same number can still enter
    // later through a better chip.
    if (entered.contains(chip.strong) || lexemeQuizMeaning(chip).isEmpty())
        return false;
    entered.insert(chip.strong);
    chips.append(chip);
    return true;
}

} // namespace

const QSet<QString> &lexiconQuizFunctionWords() { return functionWordNumbers(); }

// A word that came from a ladder or the recent list has no set and gets an empty list, which
// leaves its distractors to the pool.
QList<LexemeChip> LexiconQuizPool::siblingsOf(const LexemeChip &chip) const
{
    const auto set = setByStrong.constFind(chip.strong);
    if (set == setByStrong.constEnd())
        return {};
    QList<LexemeChip> siblings;
    for (const LexemeChip &other : set->chips)
        if (other.strong != chip.strong)
            siblings.append(other);
    return siblings;
}

// The finder's gloss replaces the chip's whenever it is not blank, but its transliteration only
// fills a gap. The chip comes back unchanged when there is no finder or the number is unknown to
// it. The curated label is left alone and still takes precedence as the meaning.
LexemeChip polishQuizChip(const LexemeChip &chip, const LexiconFinderIndexPtr &finder)
{
    const FinderLemma *entry = finder ? finder->lemma(chip.strong) : nullptr;
    if (!entry)
        return chip;
    const QString gloss = entry->gloss.trimmed();
    const bool ownTranslit = !chip.translit.trimmed().isEmpty();
    if (gloss.isEmpty() && ownTranslit)
        return chip;
    LexemeChip polished = chip;
    if (!ownTranslit)
        polished.translit = entry->translit.trimmed();
    if (!gloss.isEmpty())
        polished.gloss = gloss;
    return polished;
}

QStringList lexiconQuizLadder(const LexemeCorpus &corpus)
{
    // Pointers spare copying the records; they hold only while the corpus stays alive and
    // unchanged.
    QList<const LexemeRecord *> records;
    records.reserve(corpus.lemmas.size());
    for (const LexemeRecord &record : corpus.lemmas)
        if (!lexiconQuizFunctionWords().contains(LexiconExplorerService::normalizeStrong(record.strong)))
            records.append(&record);
    // Ties go by number, so the ladder is the same whatever the hash order.
    const auto commoner = [](const LexemeRecord *a, const LexemeRecord *b) {
        // Numbers compare as text, so on equal counts "G10" comes before "G9".
        return a->count != b->count ? a->count > b->count : a->strong < b->strong;
    };
    // The cap keeps the sort's middle iterator inside the list when the corpus is short. Only the
    // kept head is put in order, and nothing past it is read.
    const qsizetype kept = std::min<qsizetype>(records.size(), kLexiconQuizLadderLength);
    std::partial_sort(records.begin(), records.begin() + kept, records.end(), commoner);
    QStringList ladder;
    ladder.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        ladder.append(records.at(i)->strong);
    return ladder;
}

// This overload builds the ladder afresh on each call; the one taking an index reuses the cached
// one.
QStringList ladderWindow(const LexemeCorpus *corpus, const QDateTime &now)
{
    if (!corpus)
        return {};
    return dailyRailPick(lexiconQuizLadder(*corpus), kLexiconQuizLadderWords, now);
}

QStringList ladderWindow(const LexemeIndexPtr &index, const QString &corpusName, const QDateTime &now)
{
    const auto corpus = index ? index->corpora.constFind(corpusName) : QHash<QString, LexemeCorpus>::const_iterator();
    // The null test has to come first: without an index the iterator is only a default value, and
    // there is no end to compare it with.
    if (!index || corpus == index->corpora.constEnd())
        return {};
    QuizLadderCache &cache = quizLadderCache();
    // An expired pointer locks to null and so differs from the index, which is not null here. A
    // new index drops the ladders of every corpus at once.
    if (cache.index.lock() != index)
        cache = {index, {}};
    auto ladder = cache.ladders.find(corpusName);
    if (ladder == cache.ladders.end())
        ladder = cache.ladders.insert(corpusName, lexiconQuizLadder(*corpus));
    return dailyRailPick(*ladder, kLexiconQuizLadderWords, now);
}

QCoro::Task<LexiconQuizPool> loadLexiconQuizPool(LexiconQuizPoolOptions options)
{
    // The time is read once, so the day's sets and both ladders agree on the date even if midnight
    // passes during a load.
    const QDateTime now = options.now.value_or(QDateTime::currentDateTime());
    QCoro::Task<LexiconThemeCatalog> loadingCatalog = LexiconThemeCatalog::load();
    const LexiconThemeCatalog catalog = co_await std::move(loadingCatalog);
    QList<LexiconThemeSet> sets;
    if (options.setId) {
        for (const LexiconThemeSet &set : catalog.sets)
            if (set.id == *options.setId)
                sets.append(set);
        // An unknown set id ends in an empty pool, not in the daily mix.
        if (sets.isEmpty())
            co_return LexiconQuizPool{};
    } else {
        sets = dailyRailPick(catalog.sets, kLexiconQuizDailySets, now);
    }
    QCoro::Task<LexemeIndexPtr> loadingIndex = LexemeIndex::load();
    const LexemeIndexPtr index = co_await std::move(loadingIndex);
    // The daily mix's ladder and recent words after the sets' words.
    QStringList extra;
    if (!options.setId) {
        RecentLexemesStore &recents = options.recents ? *options.recents : RecentLexemesStore::instance();
        recents.initialize();
        extra = ladderWindow(index, LexemeIndex::kGreek, now);
        extra += ladderWindow(index, LexemeIndex::kHebrew, now);
        for (const QString &id : recents.ids()) {
            const QString number = LexiconExplorerService::normalizeStrong(id);
            if (!number.isEmpty())
                extra.append(number);
        }
    }
    // Set words and extras are joined first so that the finder loads just the lemmas this pool can
    // use.
    QSet<QString> numbers(extra.cbegin(), extra.cend());
    for (const LexiconThemeSet &set : std::as_const(sets))
        numbers.unite(QSet<QString>(set.strongs.cbegin(), set.strongs.cend()));
    LexiconFinderIndexPtr finder;
    try {
        QCoro::Task<LexiconFinderIndexPtr> loadingFinder = LexiconFinderIndex::loadLemmas(std::move(numbers));
        finder = co_await std::move(loadingFinder);
    } catch (...) {
        // The finder only improves chips, so a failed load is tolerated: with null, polishing
        // hands each chip back as it was.
        finder = nullptr;
    }

    LexiconQuizPool pool;
    pool.lexemeIndex = index;
    pool.finderIndex = finder;
    QSet<QString> entered;
    QCoro::Task<QList<ResolvedThemeSet>> resolving = resolveThemeSets(sets);
    const QList<ResolvedThemeSet> resolved = co_await std::move(resolving);
    for (const ResolvedThemeSet &set : resolved) {
        ResolvedThemeSet quizSet{set.set, {}};
        for (const LexemeChip &chip : set.chips) {
            LexemeChip polished = polishQuizChip(chip, finder);
            if (!lexemeQuizMeaning(polished).isEmpty())
                quizSet.chips.append(std::move(polished));
        }
        // A second pass is needed because the set is stored with each word: storing it while it
        // was still filling would give the early words too few siblings. A word found in two sets
        // keeps the first.
        for (const LexemeChip &chip : std::as_const(quizSet.chips))
            if (enterQuizChip(pool.chips, entered, chip))
                pool.setByStrong.insert(chip.strong, quizSet);
    }
    if (options.setId) {
        if (!resolved.isEmpty())
            pool.title = resolved.constFirst().set.title;
        co_return pool;
    }

    QCoro::Task<LexemeCopyPtr> loadingCopy = LexemeCopy::load();
    const LexemeCopyPtr copy = co_await std::move(loadingCopy);
    for (const QString &number : std::as_const(extra)) {
        // Checking here spares resolving a word that a set has already supplied.
        if (entered.contains(number))
            continue;
        QCoro::Task<std::optional<LexemeChip>> resolvingChip = resolveChip(number, index, copy);
        const std::optional<LexemeChip> chip = co_await std::move(resolvingChip);
        if (chip)
            enterQuizChip(pool.chips, entered, polishQuizChip(*chip, finder));
    }
    co_return pool;
}

// For a Greek chip numbered "G26" the id is "lexicon:G26" and the route "/lexicon/G26"; without a
// set title the prompt reads "Greek vocabulary".
ReviewCard lexiconQuizCard(const LexemeChip &chip, const std::optional<QString> &setTitle)
{
    const QString language = chip.isHebrew() ? QStringLiteral("Hebrew") : QStringLiteral("Greek");
    const QString translit = chip.translit.trimmed();
    return ReviewCard{.id = QStringLiteral("lexicon:") + chip.strong,
                      .deck = QStringLiteral("lexicon"),
                      .prompt = setTitle.value_or(language + QStringLiteral(" vocabulary")),
                      .answer = lexemeQuizMeaning(chip),
                      .extra = LexiconExplorerService::displayStrong(chip.strong),
                      .hint = translit,
                      .route = QStringLiteral("/lexicon/") + chip.strong,
                      .source = QStringLiteral("Lexicon")};
}

// The local day is part of the seeded text, so a key keeps its seed until local midnight and then
// gets another.
quint64 lexiconQuizSeed(const QString &key, const std::optional<QDateTime> &now)
{
    const QDate day = now.value_or(QDateTime::currentDateTime()).toLocalTime().date();
    return sentenceExerciseSeed(key + QLatin1Char('#') + QString::number(DailyContentService::dayOrdinal(day)));
}

QList<ReviewCard> pickLexiconQuizRound(const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue,
                                       quint64 seed, int count)
{
    if (cards.isEmpty() || count < 1)
        return {};
    SeededRandom random(seed);
    QList<ReviewCard> due;
    QList<ReviewCard> others;
    // Without a predicate no card counts as due, and the round is drawn from all of them alike.
    for (const ReviewCard &card : cards)
        (isDue && isDue(card) ? due : others).append(card);
    seededShuffle(due, random);
    seededShuffle(others, random);
    QSet<QString> taken;
    QList<ReviewCard> round;
    // Due cards go first and the rest only fill up: with 3 due, 10 others and a count of 5, the
    // round holds the 3 due and 2 others. Repeated ids are skipped without using a place.
    for (const ReviewCard &card : due + others) {
        if (round.size() >= count)
            break;
        if (taken.contains(card.id))
            continue;
        taken.insert(card.id);
        round.append(card);
    }
    return round;
}

} // namespace lectorio
