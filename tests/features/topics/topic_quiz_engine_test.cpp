// The topic quiz's engine: the pool's quizzable topics, the cards, the round
// pick, seeds, the doctrine kind's near-names, the gist and the note.

#include "features/topics/application/topic_quiz_pool.h"
#include "features/topics/application/topic_quiz_questions.h"
#include "features/topics/application/topic_quiz_teaser.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The description is empty unless a test needs a gloss; the doctrine exercise takes its gloss from
// it.
Topic quizTopic(const QString &id, const QString &name, const QString &description = {})
{
    return {.id = id, .name = name, .color = QStringLiteral("#336699"), .description = description};
}

// One confession is the default because a count of 0 leaves a proof-text without its note.
TopicVerseRef quizRef(const QString &book, int chapter, int verse, int confessions = 1)
{
    return {.bookId = book, .chapter = chapter, .verse = verse, .confessionCount = confessions};
}

// Goes through fromSources, so the entry's proof-texts are derived from the confessional bucket
// and not set by hand. The cited and AI-tagged buckets stay empty.
TopicQuizEntry quizEntry(const Topic &topic, QList<TopicVerseRef> proofs)
{
    return TopicQuizEntry::fromSources(topic, TopicScriptureSources{.confessional = std::move(proofs)});
}

// Yields distinct verses from Romans 3:21 on, so a count of 3 gives 3:21, 3:22 and 3:23. A count
// of 0 gives an empty list.
QList<TopicVerseRef> proofTexts(int count)
{
    QList<TopicVerseRef> refs;
    for (int i = 1; i <= count; ++i)
        refs.append(quizRef(QStringLiteral("romans"), 3, 20 + i));
    return refs;
}

} // namespace

// Coroutine results are awaited through runWithin, each with its own time limit. Apart from the
// teaser test, the topics and proof-texts are made up here, so the expected cards can be read off
// the test.
class TopicQuizEngineTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The two rows sit on either side of the limit: 2 is one too few and 3 is just enough.
    void aTopicNeedsThreeProofTextsToBeQuizzed_data()
    {
        QTest::addColumn<int>("proofs");
        QTest::addColumn<bool>("quizzable");
        QTest::newRow("2 proof texts") << 2 << false;
        QTest::newRow("3 proof texts") << 3 << true;
    }
    void aTopicNeedsThreeProofTextsToBeQuizzed()
    {
        QFETCH(int, proofs);
        QFETCH(bool, quizzable);
        const QList<Topic> topics{quizTopic(QStringLiteral("grace"), QStringLiteral("Grace"))};
        // The loader passed in ignores the id it is asked for and answers with the row's number of
        // proof-texts, so the pool rests on that number alone.
        const TopicQuizPool pool = runWithin(
            loadTopicQuizPool(1, topics, 10, QStringLiteral("grace"),
                              [proofs](QString) -> QCoro::Task<TopicScriptureSources> {
                                  co_return TopicScriptureSources{.confessional = proofTexts(proofs)};
                              }),
            10s);
        QCOMPARE(pool.entries.size(), 1); // no other backbone topic is given
        // A topic below the limit still has its entry with its proof-texts; what it loses is its
        // place among the quizzable ones.
        QCOMPARE(pool.entries.first().proofTexts.size(), proofs);
        QCOMPARE(pool.quizzable.size(), quizzable ? 1 : 0);
        QCOMPARE(pool.topicName, std::optional<QString>(QStringLiteral("Grace")));
        // Items come from the quizzable topics, one for each proof-text: 3 proof-texts give 3
        // items, while 2 give none and not 2.
        QCOMPARE(topicQuizItems(pool).size(), quizzable ? proofs : 0);
    }

    // Grace is among the topics, but the id asked for is not. The result is a pool without entries
    // or a name, not an error, so a caller has to test for it.
    void anUnknownTopicGivesTheEmptyPool()
    {
        const TopicQuizPool pool =
            runWithin(loadTopicQuizPool(1, {quizTopic(QStringLiteral("grace"), QStringLiteral("Grace"))}, 10,
                                        QStringLiteral("unknown")),
                      10s);
        QVERIFY(pool.entries.isEmpty());
        QVERIFY(pool.quizzable.isEmpty());
        QVERIFY(!pool.topicName);
    }

    void aProofTextBecomesItsCard()
    {
        const TopicQuizEntry entry = quizEntry(quizTopic(QStringLiteral("grace"), QStringLiteral("Grace")),
                                               {quizRef(QStringLiteral("romans"), 3, 24)});
        const ReviewCard card = topicQuizCard(entry, entry.proofTexts.first());
        // The card id is the deck id plus book, chapter and verse. The same verse under another
        // topic is thus another card with its own review state.
        QCOMPARE(card.id, QStringLiteral("topic:grace:romans.3.24"));
        QCOMPARE(card.deck, QStringLiteral("topic:grace"));
        QCOMPARE(card.prompt, QStringLiteral("Grace"));
        QCOMPARE(card.answer, QStringLiteral("Romans 3:24 is cited by the Reformed confessions for Grace."));
        QCOMPARE(card.extra, QStringLiteral("Romans 3:24"));
        // The route spells out book, chapter and verse as query values, so the card can open its
        // verse without looking anything up.
        QCOMPARE(card.route, QStringLiteral("/bible?book=romans&chapter=3&verse=24"));
        QCOMPARE(card.source, QStringLiteral("Confessional proof-text"));
    }

    // Twelve cards of one deck, of which c0 to c4 are due. A round holds 8, so it must be the 5
    // due cards followed by 3 others, whatever the seed.
    void aRoundOverOneTopicDealsTheDueCardsFirst()
    {
        QList<ReviewCard> cards;
        for (int i = 0; i < 12; ++i)
            cards.append({.id = QStringLiteral("topic:grace:c%1").arg(i), .deck = QStringLiteral("topic:grace")});
        // Taking the part after the last "c" matters, since "topic" and "grace" hold that letter
        // too: "topic:grace:c7" gives 7, which is not due.
        const auto isDue = [](const ReviewCard &card) { return card.id.section(QLatin1Char('c'), -1).toInt() < 5; };
        for (quint64 seed : {1ull, 7ull, 12345ull}) {
            const QList<ReviewCard> round = pickTopicQuizRound(cards, isDue, seed);
            QCOMPARE(round.size(), 8);
            QSet<QString> ids;
            for (int i = 0; i < round.size(); ++i) {
                // Due cards fill the places 0 to 4, and no card that can wait comes before them.
                QCOMPARE(isDue(round[i]), i < 5);
                ids.insert(round[i].id);
            }
            QCOMPARE(ids.size(), 8);
            // The same seed must deal the same cards in the same order.
            QCOMPARE(pickTopicQuizRound(cards, isDue, seed), round);
        }
        // The last argument is the size of the round, and zero gives an empty one.
        QVERIFY(pickTopicQuizRound(cards, isDue, 1, 0).isEmpty());
        // With fewer cards than places the round is short; no card is repeated to fill it.
        QCOMPARE(pickTopicQuizRound(cards.mid(0, 3), isDue, 1).size(), 3);
    }

    // Ten decks of three cards each offer more decks than the 8 places, so no deck may appear
    // twice. Taking cards without regard to the deck could deal several of one topic.
    void aRoundOverManyTopicsTakesOneCardOfEach()
    {
        QList<ReviewCard> cards;
        for (int deck = 0; deck < 10; ++deck)
            for (int i = 0; i < 3; ++i)
                cards.append({.id = QStringLiteral("topic:d%1:%2").arg(deck).arg(i), .deck = QStringLiteral("topic:d%1").arg(deck)});
        // An empty predicate is allowed and stands for having no due cards to favour.
        const QList<ReviewCard> round = pickTopicQuizRound(cards, {}, 99);
        QSet<QString> decks;
        for (const ReviewCard &card : round)
            decks.insert(card.deck);
        QCOMPARE(round.size(), 8);
        QCOMPARE(decks.size(), 8);
    }

    // The seed depends on the key and the day number: the same pair repeats it, and the next day
    // changes it for the same card.
    void theSeedFollowsTheKeyAndTheDay()
    {
        const QString key = QStringLiteral("topic:grace:romans.3.24");
        QCOMPARE(topicQuizSeed(key, 739000), topicQuizSeed(key, 739000));
        QVERIFY(topicQuizSeed(key, 739000) != topicQuizSeed(key, 739001));
        // Staying below 2^31 means the seed also fits a signed 32-bit integer.
        QVERIFY(topicQuizSeed(key, 739000) < (1u << 31));
        QCOMPARE(topicQuizSeed(key), topicQuizSeed(key));
    }

    // "Church" folds to a part of "churchdiscipline", so either name beside the other would make a
    // wrong answer that is nearly right. The rule is checked in both directions.
    void nearNamesNeverServeAsEachOthersWrongAnswers()
    {
        const TopicQuizEntry church = quizEntry(quizTopic(QStringLiteral("church"), QStringLiteral("Church")),
                                                {quizRef(QStringLiteral("matthew"), 16, 18)});
        const TopicQuizEntry discipline =
            quizEntry(quizTopic(QStringLiteral("church-discipline"), QStringLiteral("Church Discipline")),
                      {quizRef(QStringLiteral("matthew"), 18, 17)});
        QList<TopicQuizEntry> fillers;
        // The length of the name serves as the verse, giving John 1:5, 1:6 and 1:7, so the three
        // fillers do not share a proof-text.
        for (const QString &name : {QStringLiteral("Faith"), QStringLiteral("Prayer"), QStringLiteral("Baptism")})
            fillers.append(quizEntry(quizTopic(name.toLower(), name, name + QStringLiteral(" is a gift.")),
                                     {quizRef(QStringLiteral("john"), 1, int(name.size()))}));
        // Wrong answers are drawn by seed, so one lucky draw proves little; twenty seeds make a
        // slip likely to show.
        for (quint64 seed = 0; seed < 20; ++seed) {
            const auto forChurch = buildTopicDoctrineExercise(church, church.proofTexts.first(),
                                                              QList<TopicQuizEntry>{discipline} + fillers, seed);
            QVERIFY(forChurch);
            QVERIFY(!forChurch->options.contains(QStringLiteral("Church Discipline")));
            // The answer and the three fillers make exactly 4 options. Once the near-name is left
            // out there is no candidate to spare.
            QCOMPARE(forChurch->options.size(), 4);
            // The gloss is the gist of the description, so "Faith is a gift." loses its full stop.
            QCOMPARE(forChurch->glosses.value(QStringLiteral("Faith")), QStringLiteral("Faith is a gift"));
            const auto forDiscipline = buildTopicDoctrineExercise(discipline, discipline.proofTexts.first(),
                                                                  QList<TopicQuizEntry>{church} + fillers, seed);
            QVERIFY(forDiscipline);
            QVERIFY(!forDiscipline->options.contains(QStringLiteral("Church")));
        }
        // Folding drops case, spaces and punctuation, which is what makes the two names
        // comparable.
        QCOMPARE(foldTopicName(QStringLiteral("Church Discipline!")), QStringLiteral("churchdiscipline"));
    }

    void proofTextWrongAnswersSkipTheTopicsOwnVersesAndItsBook()
    {
        // John 1:14 is merely AI-tagged for Grace, yet it belongs to the topic and so must not be
        // offered as a wrong answer.
        TopicScriptureSources graceSources{.confessional = {quizRef(QStringLiteral("romans"), 3, 24, 3)},
                                           .aiTagged = {quizRef(QStringLiteral("john"), 1, 14)}};
        const TopicQuizEntry grace =
            TopicQuizEntry::fromSources(quizTopic(QStringLiteral("grace"), QStringLiteral("Grace")), graceSources);
        // Of these five, John 1:14 is one of Grace's own verses and Romans 5:1 shares the book of
        // the answer. Hebrews, James and Genesis remain, just enough for three wrong answers from
        // new books.
        const TopicQuizEntry other = quizEntry(quizTopic(QStringLiteral("faith"), QStringLiteral("Faith")),
                                               {quizRef(QStringLiteral("john"), 1, 14), quizRef(QStringLiteral("romans"), 5, 1),
                                                quizRef(QStringLiteral("hebrews"), 11, 1), quizRef(QStringLiteral("james"), 2, 17),
                                                quizRef(QStringLiteral("genesis"), 15, 6)});
        for (quint64 seed = 0; seed < 20; ++seed) {
            const auto exercise = buildTopicProofTextExercise(grace, grace.proofTexts.first(), {other}, seed);
            QVERIFY(exercise);
            QVERIFY(!exercise->options.contains(QStringLiteral("John 1:14")));
            QVERIFY(!exercise->options.contains(QStringLiteral("Romans 5:1"))); // a new book was available
            QCOMPARE(exercise->answer, QStringLiteral("Romans 3:24"));
            QCOMPARE(exercise->glosses.value(QStringLiteral("Romans 3:24")), QStringLiteral("cited by 3 confessions for Grace"));
        }
        // Without another topic there is nothing to draw wrong answers from, so no exercise is
        // built and the caller gets an empty result.
        QVERIFY(!buildTopicProofTextExercise(grace, grace.proofTexts.first(), {}, 1));
    }

    void theGistCutsTheFirstClause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gist");
        // 35 + 1 + 84 makes 120 characters. The one space, at 35, comes too early to cut at, so
        // the text is cut hard at 90 and closed with an ellipsis.
        const QString longClause = QString(35, QLatin1Char('a')) + QLatin1Char(' ') + QString(84, QLatin1Char('b'));
        QTest::newRow("a long clause with an early space") << longClause << longClause.left(90) + QChar(0x2026);
        // Also 120 characters, but the space at 50 is late enough: the cut falls there, and the
        // space itself goes.
        const QString spaced = QString(50, QLatin1Char('a')) + QLatin1Char(' ') + QString(69, QLatin1Char('b'));
        QTest::newRow("a late space") << spaced << QString(50, QLatin1Char('a')) + QChar(0x2026);
        // A clause that ends by itself gets no ellipsis. The blanks around it are trimmed, and the
        // full stop is dropped.
        QTest::newRow("the first sentence") << QStringLiteral(" God's favour. Given freely. ") << QStringLiteral("God's favour");
        QTest::newRow("a semicolon") << QStringLiteral("Free favour; unearned") << QStringLiteral("Free favour");
        QTest::newRow("empty") << QStringLiteral("   ") << QString();
    }
    void theGistCutsTheFirstClause()
    {
        QFETCH(QString, text);
        QFETCH(QString, gist);
        QCOMPARE(topicQuizGist(text), gist);
    }

    // Zero confessions give an empty note and not a count of 0, and exactly one takes the
    // singular.
    void theProofTextNoteCountsTheConfessions_data()
    {
        QTest::addColumn<int>("confessions");
        QTest::addColumn<QString>("note");
        QTest::newRow("one") << 1 << QStringLiteral("cited by 1 confession for Grace");
        QTest::newRow("three") << 3 << QStringLiteral("cited by 3 confessions for Grace");
        QTest::newRow("none") << 0 << QString();
    }
    void theProofTextNoteCountsTheConfessions()
    {
        QFETCH(int, confessions);
        QFETCH(QString, note);
        // The entry needs no proof-texts of its own: the note takes the topic's name from it and
        // the number from the verse passed in.
        const TopicQuizEntry entry = quizEntry(quizTopic(QStringLiteral("grace"), QStringLiteral("Grace")), {});
        QCOMPARE(topicProofTextNote(entry, quizRef(QStringLiteral("romans"), 3, 24, confessions)), note);
    }

    // A pool of one topic has no other doctrines or foreign proof-texts for wrong answers, so a
    // question about the verse's own words is the one kind left. An empty verse text rules that
    // out too, and the card from topicQuizItems is returned unchanged.
    void aQuestionWithoutAnyKindIsThePlainCard()
    {
        const TopicQuizEntry entry = quizEntry(quizTopic(QStringLiteral("grace"), QStringLiteral("Grace")), proofTexts(3));
        TopicQuizPool pool{.entries = {entry}, .quizzable = {entry}, .topicName = {}};
        const TopicQuizItem item = topicQuizItems(pool).first();
        const TopicQuizQuestion question = runWithin(
            buildTopicQuizQuestion(item, pool, 5, [](TopicVerseRef) -> QCoro::Task<QString> { co_return QString(); }), 10s);
        QCOMPARE(question.card, item.card);
        QVERIFY(!question.exercise);
        // Item, pool and seed are the same as before; the verse text alone makes the exercise
        // possible.
        const TopicQuizQuestion verse = runWithin(
            buildTopicQuizQuestion(item, pool, 5,
                                   [](TopicVerseRef) -> QCoro::Task<QString> { co_return QStringLiteral("Being justified freely by his grace."); }),
            10s);
        QVERIFY(verse.exercise);
        // With an exercise the card is rewritten: its source is no longer the plain card's
        // "Confessional proof-text", and its extra is the citation.
        QCOMPARE(verse.card.source, QStringLiteral("Proof-text"));
        QCOMPARE(verse.card.extra, item.ref.citation());
        QCOMPARE(verse.exercise->refs, QList<QuizVerseRef>{topicQuizVerse(item.ref)});
    }

    void theTeaserAsksADoctrineOfTheBuiltInProofTexts()
    {
        QList<Topic> topics;
        // The topics are made from the backbone ids themselves, with the capitalised id as the
        // name, so the pool can find each of them.
        for (const QString &id : topicQuizBackboneIds())
            topics.append(quizTopic(id, id.left(1).toUpper() + id.mid(1)));
        // No loader is passed, so the pool falls back on its default source and gets a longer time
        // limit.
        const TopicQuizPool pool = runWithin(loadTopicQuizPool(3, topics, 10), 20s);
        QVERIFY(!pool.quizzable.isEmpty());
        const auto teaser = buildTopicQuizTeaser(pool, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        QVERIFY(teaser);
        QVERIFY(teaser->id.startsWith(QStringLiteral("topic:")));
        QCOMPARE(teaser->kicker, QStringLiteral("TODAY'S PROOF-TEXT"));
        QCOMPARE(teaser->exercise.options.size(), 4);
        // Twelve hours later on the same day the teaser must be equal, so it may depend on the
        // date but not on the hour.
        QCOMPARE(buildTopicQuizTeaser(pool, QDateTime(QDate(2026, 12, 17), QTime(21, 0))), teaser);
    }
};

LECTORIO_TEST(TopicQuizEngineTest)

#include "topic_quiz_engine_test.moc"
