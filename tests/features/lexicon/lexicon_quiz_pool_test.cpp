// The vocabulary quiz's pool, ladder, cards, seeds, rounds, teaser and the
// choice of a card's question.

#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_quiz_teaser.h"
#include "features/lexicon/application/lexicon_quiz_verse.h"
#include "lexicon_fixtures.h"
#include "lexicon_quiz_answers.h"
#include "services/daily/daily_rail_pick.h"
#include "services/recents/recent_lexemes_store.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Two theme sets of the file share G0503; the built-in sets' numbers are unknown here.
const QByteArray kQuizThemes = R"({"sets": [
  {"id": "file:first", "title": "First set", "sub": "One", "strongs": ["G0501", "G0502", "G0503", "G0504", "G0505"]},
  {"id": "file:second", "title": "Second set", "sub": "Two", "strongs": ["G0503", "G0506", "H0601"]}]})";
// Where a word is listed decides how it can reach the pool. G0507 and G0508 are in neither set but
// are in the index, so only the ladder brings them in. G0509 is missing from the index as well, so
// it can come only from the recent words.
const QByteArray kQuizGreek = R"({
  "G0501": {"strong_number": "G0501", "lemma": "χάρις", "gloss": "grace", "metadata": {"translit": "charis"}},
  "G0502": {"strong_number": "G0502", "lemma": "εἰρήνη", "gloss": "peace", "metadata": {"translit": "eirēnē"}},
  "G0503": {"strong_number": "G0503", "lemma": "πίστις", "gloss": "faith", "metadata": {"translit": "pistis"}},
  "G0504": {"strong_number": "G0504", "lemma": "ἀμήν", "gloss": "amen; truly", "metadata": {"translit": "amen"}},
  "G0505": {"strong_number": "G0505", "lemma": "ἐλπίς", "gloss": "hope", "metadata": {"translit": "elpis"}},
  "G0506": {"strong_number": "G0506", "lemma": "χαρά", "gloss": "joy", "metadata": {"translit": "chara"}},
  "G0507": {"strong_number": "G0507", "lemma": "ἀλήθεια", "gloss": "truth", "metadata": {"translit": "alētheia"}},
  "G0508": {"strong_number": "G0508", "lemma": "δόξα", "gloss": "glory", "metadata": {"translit": "doxa"}},
  "G0509": {"strong_number": "G0509", "lemma": "λόγος", "gloss": "word", "metadata": {"translit": "logos"}},
  "G3588": {"strong_number": "G3588", "lemma": "ὁ", "gloss": "the", "metadata": {"translit": "ho"}},
  "G0846": {"strong_number": "G0846", "lemma": "αὐτός", "gloss": "he", "metadata": {"translit": "autos"}}})";
// H0601 is both in the second set and in the index, which checks that the ladder does not add it
// again. H0602 is in the index only.
const QByteArray kQuizHebrew = R"({
  "H0601": {"strong_number": "H0601", "lemma": "חֶסֶד", "gloss": "kindness", "metadata": {"translit": "chesed"}},
  "H0602": {"strong_number": "H0602", "lemma": "שָׁלוֹם", "gloss": "peace", "metadata": {"translit": "shalom"}},
  "H0853": {"strong_number": "H0853", "lemma": "את", "gloss": "sign of the object", "metadata": {"translit": "eth"}}})";
// The function words are the commonest, and stay out of the ladder.
const QByteArray kQuizIndex = R"({"corpora": {
  "TAGNT": {"order": ["john", "acts"], "books": {"john": 5000, "acts": 5000},
            "lemmas": {"G3588": {"n": 900, "b": {"john": 900}}, "G0846": {"n": 800, "b": {"john": 800}},
                       "G0501": {"n": 50, "b": {"john": 50}}, "G0502": {"n": 40, "b": {"john": 40}},
                       "G0503": {"n": 30, "b": {"acts": 30}}, "G0504": {"n": 20, "b": {"acts": 20}},
                       "G0505": {"n": 15, "b": {"acts": 15}}, "G0506": {"n": 12, "b": {"acts": 12}},
                       "G0507": {"n": 11, "b": {"acts": 11}}, "G0508": {"n": 10, "b": {"acts": 10}}}},
  "TAHOT": {"order": ["genesis"], "books": {"genesis": 5000},
            "lemmas": {"H0853": {"n": 900, "b": {"genesis": 900}}, "H0601": {"n": 70, "b": {"genesis": 70}},
                       "H0602": {"n": 60, "b": {"genesis": 60}}}}}})";
// G0504's own gloss only repeats its transliteration; the finder's says what it means.
const QByteArray kQuizFinder = R"({"lemmas": {"G0504": {"l": "ἀμήν", "t": "amen", "g": "truly"},
  "G0506": {"l": "χαρά", "t": "chara", "g": "  gladness "}}, "keys": {}, "fold": {}, "english": {}})";

// Gives the recent words a store of their own, so that a test neither reads nor changes real
// preferences.
struct QuizUser {
    TempPreferences prefs;
    UserKeys keys()
    {
        // The first function captures this object and hands out its store on each call, so the
        // QuizUser has to outlive whatever keeps the keys. The last one adds the user's suffix to
        // a base key.
        return UserKeys{[this]() -> PreferenceStore & { return prefs.store(); }, [] { return QStringLiteral("user_q"); },
                        [](const QString &base) { return base + QStringLiteral("_user_q"); }};
    }
};

void writeQuizFixtures(LexiconFixtures &fixtures, bool withFinder = true)
{
    fixtures.write(QStringLiteral("lexicons/theme_sets.json"), kQuizThemes);
    fixtures.write(QStringLiteral("lexicons/greek-backup.json"), kQuizGreek);
    fixtures.write(QStringLiteral("lexicons/hebrew-backup.json"), kQuizHebrew);
    fixtures.write(QStringLiteral("lexicons/lexeme_index.json"), kQuizIndex);
    // Leaving the file out is a case of its own: the pool must still load, with the glosses of the
    // lexicons alone.
    if (withFinder)
        fixtures.write(QStringLiteral("lexicons/finder_index.json"), kQuizFinder);
}

// A day on which the day's five sets begin with the file's two.
QDateTime dayOfTheFileSets()
{
    // The daily pick depends on the list and the day, so this list has to hold the same sets in
    // the same order as the loader's: the built-in ones, then the file's. Only the ids are filled
    // in for the file's sets, as the loop looks at nothing else.
    QList<LexiconThemeSet> sets = builtInLexiconThemeSets();
    sets += {LexiconThemeSet{.id = "file:first"}, LexiconThemeSet{.id = "file:second"}};
    QDateTime day(QDate(2026, 3, 1), QTime(10, 0));
    // Steps forward a day at a time until the file's first set leads the pick. The day is searched
    // for and not written down, because a change in the number of built-in sets would move it. The
    // loop ends only if such a day exists.
    while (dailyRailPick(sets, kLexiconQuizDailySets, day).constFirst().id != QLatin1String("file:first"))
        day = day.addDays(1);
    return day;
}

// Lemma and transliteration are both built from the gloss, so chips with different glosses also
// get different labels and none is refused as a double.
LexemeChip poolChip(const QString &strong, const QString &gloss)
{
    // Labels that fold apart: keys keep letters only.
    return LexemeChip{.strong = strong, .lemma = QStringLiteral("lemma of ") + gloss,
                      .translit = QStringLiteral("word for ") + gloss, .gloss = gloss};
}

// Builds a corpus whose right order is known in advance, so that a test can name the word expected
// at a given place on the ladder.
LexemeCorpus ladderCorpus(int words)
{
    LexemeCorpus corpus{.name = LexemeIndex::kGreek};
    for (int i = 1; i <= words; ++i) {
        const QString strong = QStringLiteral("G%1").arg(5000 + i);
        // The count falls as the number rises: G5001 has 999 and G5002 has 998. Ordering by count
        // therefore gives the order of the numbers, and the word at place n is G5000 plus n.
        corpus.lemmas.insert(strong, LexemeRecord{.strong = strong, .count = 1000 - i});
    }
    // The function words, padded and not, commoner than all.
    for (const char *function : {"G3588", "G846", "G0846", "H853", "H0853", "G2532"})
        corpus.lemmas.insert(QString::fromLatin1(function),
                             LexemeRecord{.strong = QString::fromLatin1(function), .count = 5000});
    return corpus;
}

// Picking a round looks at ids and at what the due test says, so the other fields can stay empty.
ReviewCard roundCard(int n) { return ReviewCard{.id = QStringLiteral("lexicon:G%1").arg(n)}; }

// A pool of Greek and Hebrew words, two of them in a set of their own.
LexiconQuizPool teaserPool(const LexemeIndexPtr &index)
{
    // Only the index and the chips are filled. No chip is entered in setByStrong, so none has
    // siblings and the distractors are drawn from the pool as a whole.
    LexiconQuizPool pool;
    pool.lexemeIndex = index;
    // The meanings end in letters, "greek meaning a" to "greek meaning f", and not in digits. Keys
    // keep letters only, so numbered meanings would all fold to the same key and no exercise could
    // be built.
    for (int i = 1; i <= 6; ++i)
        pool.chips.append(poolChip(QStringLiteral("G%1").arg(1000 + i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("greek meaning %1").arg(QChar(u'a' + i))));
    // The Hebrew chips follow the Greek ones and so take positions 6 to 11. The teaser test cuts
    // the list at position 6 to get them alone.
    for (int i = 1; i <= 6; ++i)
        pool.chips.append(poolChip(QStringLiteral("H%1").arg(2000 + i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("hebrew meaning %1").arg(QChar(u'a' + i))));
    return pool;
}

} // namespace

// The tests of the loader write small lexicon files and run its coroutine to the end with
// runToEnd. The others build their index, pool or cards in memory and call the rules directly, so
// a failure there cannot come from reading a file.
class LexiconQuizPoolTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dailyPoolFromSetsLadderAndRecents()
    {
        LexiconFixtures fixtures;
        writeQuizFixtures(fixtures);
        QuizUser user;
        RecentLexemesStore recents(user.keys());
        // The number is recorded without its zero, yet the pool must show it as G0509. Were the
        // two forms not brought together, the word would not be found in the lexicon, and G508
        // would be taken for a word other than the ladder's G0508.
        recents.record(QStringLiteral("G509"));
        recents.record(QStringLiteral("G508"));
        recents.record(QStringLiteral("H0602"));
        const QDateTime day = dayOfTheFileSets();
        // Trace of the order: the first set gives five words and the second adds G0506 and H0601,
        // as G0503 is already there. The ladder then adds G0507, G0508 and H0602. Of the three
        // recent words only G0509 is still new.
        const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool({.now = day, .recents = &recents}));
        // The sets' words first (G0504 kept by the finder's gloss, the shared G0503 once), then the
        // ladder's Greek and Hebrew words without the function words, then the recent words.
        QCOMPARE(strongsOf(pool.chips), QStringList({"G0501", "G0502", "G0503", "G0504", "G0505", "G0506", "H0601",
                                                     "G0507", "G0508", "H0602", "G0509"}));
        // A title belongs to a quiz on one set; the daily pool mixes several and has none.
        QVERIFY(!pool.title);
        QVERIFY(pool.finderIndex);
        QCOMPARE(lexemeQuizMeaning(pool.chips.at(3)), QStringLiteral("truly"));
        // The finder's gloss replaces the lexicon's "joy" and is trimmed on the way.
        QCOMPARE(pool.chips.at(5).gloss, QStringLiteral("gladness"));
        // A chip in two sets belongs to the first.
        QCOMPARE(pool.setByStrong.value(QStringLiteral("G0503")).set.id, QStringLiteral("file:first"));
        // The siblings are the other words of the chip's own set, in the set's order and without
        // the chip itself. G0503 belongs to the first set, so nothing from the second appears.
        QCOMPARE(strongsOf(pool.siblingsOf(pool.chips.at(2))), QStringList({"G0501", "G0502", "G0504", "G0505"}));
        // G0503 is still a sibling here, because siblings come from the set's list and not from
        // the set each word was assigned to. H0601 is listed too: siblings may be of the other
        // language, and it is the distractor picker that keeps the languages apart.
        QCOMPARE(strongsOf(pool.siblingsOf(pool.chips.at(5))), QStringList({"G0503", "H0601"}));
        // With a set title the card's prompt is that title; without one it names the language.
        QCOMPARE(lexiconQuizCard(pool.chips.at(2), pool.setByStrong.value("G0503").set.title).prompt,
                 QStringLiteral("First set"));
        // Ladder and recent words have no set.
        QVERIFY(pool.siblingsOf(pool.chips.at(7)).isEmpty());
        QVERIFY(pool.siblingsOf(pool.chips.at(10)).isEmpty());
    }

    void oneSetsPool()
    {
        LexiconFixtures fixtures;
        writeQuizFixtures(fixtures, false);
        // With a set id the pool holds that set's words alone, in the set's order. Neither the
        // ladder nor the recent words are added, so no day has to be given.
        const LexiconQuizPool second = runToEnd(loadLexiconQuizPool({.setId = QStringLiteral("file:second")}));
        QCOMPARE(second.title, std::optional<QString>(QStringLiteral("Second set")));
        QCOMPARE(strongsOf(second.chips), QStringList({"G0503", "G0506", "H0601"}));
        // Without a finder index G0504 keeps its gloss and has no meaning.
        QVERIFY(!second.finderIndex);
        // G0504 drops out: its gloss "amen; truly" opens with its own transliteration, and a word
        // with no meaning to ask for is not put in the pool.
        const LexiconQuizPool first = runToEnd(loadLexiconQuizPool({.setId = QStringLiteral("file:first")}));
        QCOMPARE(strongsOf(first.chips), QStringList({"G0501", "G0502", "G0503", "G0505"}));

        // An unknown id is not an error; it gives an empty pool. The lexeme index is then an empty
        // object and not a null pointer, which the check below depends on when it reads the
        // corpora.
        const LexiconQuizPool none = runToEnd(loadLexiconQuizPool({.setId = QStringLiteral("nope")}));
        QVERIFY(none.chips.isEmpty() && none.setByStrong.isEmpty() && !none.title && !none.finderIndex);
        QVERIFY(none.lexemeIndex && none.lexemeIndex->corpora.isEmpty());
        // No cards and no due test: the round is empty, and the missing function must not be
        // called.
        QVERIFY(pickLexiconQuizRound({}, {}, 3).isEmpty());
    }

    void polishing()
    {
        auto finder = std::make_shared<LexiconFinderIndex>();
        // The padding shows that both fields are trimmed. The second entry has a gloss of white
        // space only, which has to count as no gloss.
        finder->lemmas.insert(QStringLiteral("G0001"), FinderLemma{.strong = "G0001", .translit = " charis ", .gloss = " grace "});
        finder->lemmas.insert(QStringLiteral("G0002"), FinderLemma{.strong = "G0002", .translit = "eirene", .gloss = "  "});
        const LexiconFinderIndexPtr index = finder;
        const LexemeChip bare{.strong = "G0001", .lemma = "χάρις", .gloss = "favour"};
        // The two fields follow different rules. A transliteration from the finder only fills a
        // gap, while its gloss takes the place of the chip's own.
        QCOMPARE(polishQuizChip(bare, index).translit, QStringLiteral("charis"));
        QCOMPARE(polishQuizChip(bare, index).gloss, QStringLiteral("grace"));
        const LexemeChip own{.strong = "G0001", .lemma = "χάρις", .translit = "kharis", .gloss = "favour"};
        // The chip already has "kharis", so the finder's "charis" is ignored, yet "favour" still
        // gives way to "grace".
        QCOMPARE(polishQuizChip(own, index).translit, QStringLiteral("kharis"));
        QCOMPARE(polishQuizChip(own, index).gloss, QStringLiteral("grace"));
        // No gloss to give and a transliteration of its own: unchanged.
        const LexemeChip peace{.strong = "G0002", .lemma = "εἰρήνη", .translit = "eirēnē", .gloss = "peace"};
        QCOMPARE(polishQuizChip(peace, index), peace);
        const LexemeChip peaceBare{.strong = "G0002", .lemma = "εἰρήνη", .gloss = "peace"};
        // The entry's transliteration is used although its gloss is blank, so each field is judged
        // by itself. The blank gloss must not wipe out "peace".
        QCOMPARE(polishQuizChip(peaceBare, index).translit, QStringLiteral("eirene"));
        QCOMPARE(polishQuizChip(peaceBare, index).gloss, QStringLiteral("peace"));
        // Having no finder index is a normal state, and the chip comes back as it was, just as it
        // does for a number the index does not know.
        QCOMPARE(polishQuizChip(bare, nullptr), bare);
        const LexemeChip unknown{.strong = "G0009", .gloss = "x"};
        QCOMPARE(polishQuizChip(unknown, index), unknown);
    }

    void ladder()
    {
        const QDateTime day(QDate(2026, 5, 4), QTime(9, 0));
        // Fewer than twelve usable words: all of them, every day, commonest first.
        const LexemeCorpus small = ladderCorpus(7);
        // Seven words are fewer than one window. Moving the window by the day would only repeat
        // words, so the whole list is given in its own order.
        const QStringList all = ladderWindow(&small, day);
        QCOMPARE(all.size(), 7);
        QCOMPARE(all.constFirst(), QStringLiteral("G5001"));
        QCOMPARE(ladderWindow(&small, day.addDays(1)), all);
        // A missing corpus gives no words, so a caller may pass on the result of a failed look-up.
        QVERIFY(ladderWindow(nullptr, day).isEmpty());

        const LexemeCorpus large = ladderCorpus(200);
        const QStringList ladder = lexiconQuizLadder(large);
        QCOMPARE(ladder.size(), kLexiconQuizLadderLength);
        // The last word is the 150th by count. The function words are taken out before the list is
        // cut to length; were they removed afterwards, they would fill the first six places and
        // the ladder would end at G5144.
        QCOMPARE(ladder.constLast(), QStringLiteral("G5150"));
        // Both the padded and the plain spelling must be caught, as G846 and G0846 are the same
        // word.
        for (const QString &strong : ladder)
            QVERIFY2(!QSet<QString>({"G3588", "G846", "G0846", "H853", "H0853", "G2532"}).contains(strong), qPrintable(strong));
        const QStringList today = ladderWindow(&large, day);
        QCOMPARE(today.size(), kLexiconQuizLadderWords);
        // Five hours later is still the same day, so the window depends on the date and not on the
        // time.
        QCOMPARE(ladderWindow(&large, day.addSecs(3600 * 5)), today);
        QVERIFY(ladderWindow(&large, day.addDays(1)) != today);
        // Twelve consecutive words of the ladder.
        const qsizetype start = ladder.indexOf(today.constFirst());
        // The remainder lets a window run over the end of the ladder: one that starts at position
        // 145 of 150 takes the last five words and then the first seven.
        for (int i = 0; i < today.size(); ++i)
            QCOMPARE(today.at(i), ladder.at((start + i) % ladder.size()));

        // The index's ladder, sorted once, gives the same.
        auto index = std::make_shared<LexemeIndex>();
        index->corpora.insert(LexemeIndex::kGreek, large);
        const LexemeIndexPtr shared = index;
        // This form takes the whole index and the corpus name, and has to agree with the plain
        // form on every day, so that both keep to one rule for the window.
        QCOMPARE(ladderWindow(shared, LexemeIndex::kGreek, day), today);
        QCOMPARE(ladderWindow(shared, LexemeIndex::kGreek, day.addDays(3)), ladderWindow(&large, day.addDays(3)));
        // The index has no Hebrew corpus, which gives an empty list as a null corpus does.
        QVERIFY(ladderWindow(shared, LexemeIndex::kHebrew, day).isEmpty());
        // Another load of the index is sorted anew.
        auto other = std::make_shared<LexemeIndex>();
        other->corpora.insert(LexemeIndex::kGreek, small);
        // If the sorted ladder of the first index were used again, this would give twelve words
        // instead of the seven of the small corpus.
        QCOMPARE(ladderWindow(LexemeIndexPtr(other), LexemeIndex::kGreek, day), all);
    }

    void cardOfAChip()
    {
        const LexemeChip chip{.strong = "G0026", .lemma = "ἀγάπη", .translit = "agapē", .gloss = "love, goodwill"};
        // The padded number goes into the id and the route, while the text shown to the reader
        // drops the zero: "G26". The id must keep one form, since the seed is made from it and
        // rounds find doubles by it.
        const ReviewCard card = lexiconQuizCard(chip);
        QCOMPARE(card.id, QStringLiteral("lexicon:G0026"));
        QCOMPARE(card.deck, QStringLiteral("lexicon"));
        QCOMPARE(card.prompt, QStringLiteral("Greek vocabulary"));
        // The answer is the quiz meaning, the first clause of the gloss, so the card and the
        // question agree on what is right.
        QCOMPARE(card.answer, QStringLiteral("love"));
        QCOMPARE(card.extra, QStringLiteral("G26"));
        QCOMPARE(card.hint, QStringLiteral("agapē"));
        QCOMPARE(card.route, QStringLiteral("/lexicon/G0026"));
        QCOMPARE(card.source, QStringLiteral("Lexicon"));
        const LexemeChip hebrew{.strong = "H0430", .lemma = "אלהים", .gloss = "God"};
        QCOMPARE(lexiconQuizCard(hebrew).prompt, QStringLiteral("Hebrew vocabulary"));
        // Without a transliteration the hint is empty; the lemma is not put in its place.
        QCOMPARE(lexiconQuizCard(hebrew).hint, QString());
        QCOMPARE(lexiconQuizCard(hebrew, QStringLiteral("The words behind \"God\"")).prompt,
                 QStringLiteral("The words behind \"God\""));
    }

    // The seed is made from the card's id and a day number, which is the year times 372, plus the
    // month times 31, plus the day: here 753672 + 217 + 1 = 753890. As 372 is 12 times 31, no two
    // days share a number. The question therefore stays the same all day and may change overnight.
    void seedsFollowTheDay()
    {
        const QDateTime morning(QDate(2026, 7, 1), QTime(6, 0));
        const quint64 seed = lexiconQuizSeed(QStringLiteral("lexicon:G0026"), morning);
        // Fifteen hours after six in the morning is nine in the evening, still the same day.
        QCOMPARE(lexiconQuizSeed(QStringLiteral("lexicon:G0026"), morning.addSecs(3600 * 15)), seed);
        QVERIFY(lexiconQuizSeed(QStringLiteral("lexicon:G0026"), morning.addDays(1)) != seed);
        QVERIFY(lexiconQuizSeed(QStringLiteral("lexicon:G0025"), morning) != seed);
        // The seed fits in 31 bits, so it also fits a signed 32-bit integer without turning
        // negative.
        QVERIFY(seed <= 0x7FFFFFFFu);
        // The stable text hash of "lexicon:G0026#<day ordinal>", the same on every machine.
        QCOMPARE(seed, sentenceExerciseSeed(QStringLiteral("lexicon:G0026#") + QString::number(2026 * 372 + 7 * 31 + 1)));
    }

    void roundsPutTheDueFirst()
    {
        QList<ReviewCard> cards;
        for (int n = 1; n <= 10; ++n)
            cards.append(roundCard(n));
        const QSet<QString> due{"lexicon:G2", "lexicon:G5", "lexicon:G9"};
        // The test for what is due comes from the caller, so picking a round needs no access to
        // the review data.
        const auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
        QSet<QString> firstOrders;
        for (quint64 seed = 0; seed < 12; ++seed) {
            const QList<ReviewCard> round = pickLexiconQuizRound(cards, isDue, seed);
            QCOMPARE(round.size(), 8);
            const QStringList ids = lexiconQuizCardIds(round);
            // Three cards are due and must fill the first three places. They are compared as a
            // set, because their order among themselves is left to the seed.
            QCOMPARE(QSet<QString>(ids.cbegin(), ids.cbegin() + 3), due);
            // The other five places go to cards that are not due, and none may be repeated.
            QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 8);
            QCOMPARE(lexiconQuizCardIds(pickLexiconQuizRound(cards, isDue, seed)), ids);
            // Keeps the order of the due cards for each seed. If a single order were left after
            // twelve seeds, the due cards would not be shuffled at all.
            firstOrders.insert(ids.mid(0, 3).join(u','));
        }
        QVERIFY(firstOrders.size() > 1);
        // A duplicate id is asked once; a short list gives all it has; no count, no round.
        QList<ReviewCard> doubled{roundCard(1), roundCard(2), roundCard(1)};
        // Three cards with two different ids give a round of two; the double is dropped and not
        // replaced.
        QCOMPARE(pickLexiconQuizRound(doubled, isDue, 4).size(), 2);
        QCOMPARE(pickLexiconQuizRound(cards.mid(0, 5), isDue, 4).size(), 5);
        QVERIFY(pickLexiconQuizRound(cards, isDue, 4, 0).isEmpty());
        // Without a due test the cards are still drawn, up to the count that was asked for.
        QCOMPARE(pickLexiconQuizRound(cards, {}, 4, 3).size(), 3);
    }

    void teaserOfTheDay()
    {
        auto index = std::make_shared<LexemeIndex>();
        LexemeCorpus greek{.name = LexemeIndex::kGreek};
        // The three numbers are also in the pool, so the day's ladder and the pool overlap in
        // exactly these words. With three words the ladder is shorter than a window, so all of
        // them are offered every day.
        for (int i = 1; i <= 3; ++i) {
            const QString strong = QStringLiteral("G%1").arg(1000 + i, 4, 10, QLatin1Char('0'));
            greek.lemmas.insert(strong, LexemeRecord{.strong = strong, .count = 100 - i});
        }
        index->corpora.insert(LexemeIndex::kGreek, greek);
        // Twelve chips share the pool, so the asked Greek word has five others of its language to
        // draw three distractors from.
        const LexiconQuizPool pool = teaserPool(index);
        const QDateTime morning(QDate(2026, 9, 14), QTime(7, 0));
        const std::optional<QuizTeaser> teaser = buildLexiconQuizTeaser(pool, morning);
        QVERIFY(teaser);
        // Today's ladder words are the three Greek ones of the index.
        QVERIFY2(QSet<QString>({"lexicon:G1001", "lexicon:G1002", "lexicon:G1003"}).contains(teaser->id),
                 qPrintable(teaser->id));
        QCOMPARE(teaser->kicker, QStringLiteral("TODAY'S WORD · GREEK"));
        QVERIFY(teaser->exercise.before.endsWith(QStringLiteral(" means ")));
        // Built again twelve hours later, the teaser must be equal in every part, as a reader who
        // comes back the same day should find the same question.
        QCOMPARE(buildLexiconQuizTeaser(pool, morning.addSecs(3600 * 12)), teaser);
        QSet<QString> days;
        // One day could repeat another by chance, so six days are gathered and two different
        // questions among them are enough. The options are joined in because the same word may
        // return with other choices.
        for (int d = 0; d < 6; ++d)
            days.insert(buildLexiconQuizTeaser(pool, morning.addDays(d))->exercise.before +
                        buildLexiconQuizTeaser(pool, morning.addDays(d))->exercise.options.join(u','));
        QVERIFY(days.size() > 1);

        // No ladder word in the pool: any word of it, its kicker naming its language.
        LexiconQuizPool hebrewOnly = pool;
        // The index still lists Greek ladder words, but none of them is in the pool any more, so
        // the choice falls back to all chips.
        hebrewOnly.chips = pool.chips.mid(6);
        const std::optional<QuizTeaser> fromAll = buildLexiconQuizTeaser(hebrewOnly, morning);
        QVERIFY(fromAll);
        QVERIFY(fromAll->id.startsWith(QStringLiteral("lexicon:H")));
        QCOMPARE(fromAll->kicker, QStringLiteral("TODAY'S WORD · HEBREW"));
        // Too few words for distractors: no teaser.
        LexiconQuizPool tiny = pool;
        // Three chips leave two beside the one that is asked, and an exercise needs three
        // distractors.
        tiny.chips = pool.chips.mid(0, 3);
        QVERIFY(!buildLexiconQuizTeaser(tiny, morning));
    }

    void aCardsQuestionKindAndVerse()
    {
        auto index = std::make_shared<LexemeIndex>();
        LexemeCorpus greek{.name = LexemeIndex::kGreek};
        // The counts per book decide two things: which books may be drawn, here the three highest,
        // and how large the offset within a book can be.
        greek.lemmas.insert("G2962", LexemeRecord{.strong = "G2962", .count = 30,
                                                  .books = {{"acts", 9}, {"john", 5}, {"romans", 7}, {"mark", 1}}});
        index->corpora.insert(LexemeIndex::kGreek, greek);
        const LexemeChip lord{.strong = "G2962", .lemma = "κύριος", .translit = "kyrios", .gloss = "amen"};
        // The queries are recorded through a reference, so the list has to be cleared before each
        // seed for the counts below to be right.
        QList<LexiconConcordanceQuery> asked;
        LexiconQuizVerseSources sources;
        sources.concordance = [&asked](LexiconConcordanceQuery query) -> QCoro::Task<QList<LexemeOccurrence>> {
            asked.append(query);
            // Nothing at an offset: the book's first verse is asked next.
            if (query.offset > 0)
                co_return {};
            co_return {LexemeOccurrence{.bookId = query.bookIds.value(0), .chapter = 3, .verse = 4,
                                        .english = QStringLiteral(" The Lord said, O Lord, hear. ")}};
        };
        sources.align = [](QString, int, QString, int) -> QCoro::Task<VerseAlignmentMap> {
            // A key holds the word, a bar and which showing of that word it is, counted from zero;
            // the value is the number it translates. "Lord|1" is thus the second "Lord". The entry
            // with no word before its bar has the right number too, but must be passed over, as
            // there is nothing to blank or to quote.
            co_return VerseAlignmentMap{{"said|0", "G3004"}, {"Lord|1", "G2962"}, {"|0", "G2962"}};
        };
        // Capitals mark the names that came through this function, so the reference shows whether
        // the source was asked for the book's name.
        sources.bookName = [](const QString &bookId, const QString &) { return bookId.toUpper(); };
        QSet<QString> books;
        for (quint64 seed = 1; seed < 40; ++seed) {
            asked.clear();
            const std::optional<LexemeQuizVerse> verse =
                runToEnd(findLexemeQuizVerse(lord, index, seed, QStringLiteral("kjv"), sources));
            QVERIFY(verse);
            books.insert(verse->book);
            QCOMPARE(asked.constFirst().source, LexemeIndex::kGreek);
            QCOMPARE(asked.constFirst().limit, std::optional<int>(1));
            // The offset is the seed modulo the word's count in the chosen book, so it stays below
            // that count. For a book with 9, seed 10 gives offset 1 and seed 9 gives 0.
            QCOMPARE(asked.constFirst().offset, int(seed % quint64(index->record("G2962")->books.value(verse->book))));
            // An offset above 0 finds nothing in this source and costs a second query, at the
            // start of the book. At offset 0 the first answer is already the verse, so one query
            // is enough.
            QCOMPARE(asked.size(), asked.constFirst().offset > 0 ? 2 : 1);
            QCOMPARE(verse->word, QStringLiteral("Lord"));
            // The index comes from the alignment key. It has to be kept, because the text holds
            // "Lord" twice and only the second is aligned here.
            QCOMPARE(verse->occurrence, 1);
            QCOMPARE(verse->text, QStringLiteral("The Lord said, O Lord, hear."));
            QCOMPARE(verse->reference, verse->book.toUpper() + QStringLiteral(" 3:4"));
            QCOMPARE(verse->ref(), std::optional<QuizVerseRef>(QuizVerseRef{verse->book, 3, 4, 4}));
        }
        // Only the three commonest books.
        QCOMPARE(books, (QSet<QString>{"acts", "romans", "john"}));

        // The meaning kind is out (the gloss repeats nothing usable), and so is the verse blank: the
        // verse shows "Lord" twice, so a blank would give it away. The original is asked, with the
        // verse's ref.
        LexiconQuizPool pool;
        pool.lexemeIndex = index;
        // Besides the chip itself there are exactly three Greek words, the least that lets a
        // question be built.
        pool.chips = {lord, poolChip("G0001", "grace"), poolChip("G0002", "peace"), poolChip("G0003", "faith")};
        // The gloss now equals the transliteration, so the word has no meaning to ask for and that
        // kind of question is ruled out.
        pool.chips[0].gloss = QStringLiteral("kyrios");
        QSet<QString> kinds;
        for (quint64 seed = 1; seed < 30; ++seed) {
            const std::optional<SentenceExercise> exercise =
                runToEnd(buildLexiconQuizExercise(pool.chips.at(0), nullptr, pool, seed, QStringLiteral("kjv"), sources));
            QVERIFY(exercise);
            QCOMPARE(exercise->refs.size(), 1);
            // The two kinds that use a verse are told apart by how they begin: the original kind
            // opens with "In" and the reference, while a verse blank would open with the verse's
            // own "The".
            if (exercise->before.startsWith(QStringLiteral("In "))) {
                kinds.insert(QStringLiteral("original"));
                QVERIFY(exercise->before.endsWith(QStringLiteral(", \"Lord\" translates ")));
                QCOMPARE(exercise->answer, QStringLiteral("κύριος · kyrios"));
            } else {
                kinds.insert(QStringLiteral("verse"));
            }
            // The same seed must give the same exercise even though the verse is looked up again
            // each time.
            QCOMPARE(runToEnd(buildLexiconQuizExercise(pool.chips.at(0), nullptr, pool, seed, "kjv", sources)), exercise);
        }
        QCOMPARE(kinds, (QSet<QString>{"original"}));

        // No aligned word and no meaning: no question at all.
        sources.align = [](QString, int, QString, int) -> QCoro::Task<VerseAlignmentMap> {
            // The verse is found, but no word in it is aligned with G2962, so it cannot be used.
            // The gloss still repeats the transliteration, which leaves no kind of question at
            // all.
            co_return VerseAlignmentMap{{"said|0", "G3004"}};
        };
        QVERIFY(!runToEnd(findLexemeQuizVerse(lord, index, 2, QStringLiteral("kjv"), sources)));
        QVERIFY(!runToEnd(buildLexiconQuizExercise(pool.chips.at(0), nullptr, pool, 2, "kjv", sources)));
        // A failing look-up counts as no verse; a usable meaning is still asked.
        sources.concordance = [](LexiconConcordanceQuery) -> QCoro::Task<QList<LexemeOccurrence>> {
            throw std::runtime_error("tagged book unreadable");
            // This line is never reached, but it makes the lambda a coroutine. The exception is
            // therefore kept in the task and comes out when the task is awaited, and not at the
            // call itself.
            co_return {};
        };
        pool.chips[0].gloss = QStringLiteral("lord, master");
        // The meaning question must come out for each seed, also where the seed would first try a
        // kind that needs a verse. An error in the look-up may cost the verse but not the
        // question.
        for (quint64 seed = 1; seed < 10; ++seed) {
            const std::optional<SentenceExercise> exercise =
                runToEnd(buildLexiconQuizExercise(pool.chips.at(0), nullptr, pool, seed, "kjv", sources));
            QVERIFY(exercise);
            // "lord, master" is cut at the comma. With no verse found there is also no reference
            // to show.
            QCOMPARE(exercise->answer, QStringLiteral("lord"));
            QVERIFY(exercise->refs.isEmpty());
        }
    }

    void renderingsOfTheSiblings()
    {
        auto finder = std::make_shared<LexiconFinderIndex>();
        // There is no web rendering for this word, so the kjv one it does have is used, trimmed to
        // "loved".
        finder->lemmas.insert("G0025", FinderLemma{.strong = "G0025", .renderings = {{"kjv", " loved "}}});
        // Both translations have a rendering, and the one that was asked for wins: "kiss" is taken
        // and "kissed" is not.
        finder->lemmas.insert("G5368", FinderLemma{.strong = "G5368", .renderings = {{"web", "kiss"}, {"kjv", "kissed"}}});
        // This rendering is the same text as the first sibling's. The map has one place per text,
        // and the earlier sibling keeps it.
        finder->lemmas.insert("G0027", FinderLemma{.strong = "G0027", .renderings = {{"kjv", "loved"}}});
        finder->lemmas.insert("H0157", FinderLemma{.strong = "H0157", .renderings = {{"kjv", "love"}}});
        const LexemeChip agape = poolChip("G0026", "love");
        // The Hebrew word is left out because the asked word is Greek, and the asked word itself
        // is among the siblings and must not supply a rendering either.
        const QList<LexemeChip> siblings{poolChip("G0025", "x"), poolChip("G5368", "y"), poolChip("G0027", "z"),
                                         poolChip("H0157", "w"), agape};
        const QMap<QString, LexemeChip> web = lexiconQuizRenderings(agape, siblings, finder, QStringLiteral("web"));
        // QMap keeps its keys sorted, so the expected list is alphabetical and does not follow the
        // order of the siblings.
        QCOMPARE(web.keys(), QStringList({"kiss", "loved"}));
        QCOMPARE(web.value("loved").strong, QStringLiteral("G0025"));
        // Without a finder index there are no renderings, and the verse question then has to rely
        // on its filler words.
        QVERIFY(lexiconQuizRenderings(agape, siblings, nullptr, QStringLiteral("kjv")).isEmpty());
    }
};

LECTORIO_TEST(LexiconQuizPoolTest)
#include "lexicon_quiz_pool_test.moc"
