// Confession quiz rounds and teasers.

#include "confessions_env.h"
#include "features/confessions/application/confession_quiz.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/presentation/screens/confession_quiz_screen.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "shared/navigation/router.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Fifteen cards with ids a1 to a5, b1 to b5 and c1 to c5. The first letter names the deck, so a
// failing id shows at once where it came from.
QList<ReviewCard> threeDecksOfFive()
{
    QList<ReviewCard> cards;
    for (const char *deck : {"a", "b", "c"})
        for (int n = 1; n <= 5; ++n) {
            ReviewCard card;
            card.deck = QString::fromLatin1(deck);
            card.id = card.deck + QString::number(n);
            cards.append(card);
        }
    return cards;
}

// Reduces a round to its ids in order, which is enough to tell whether two rounds are the same.
QStringList roundIds(const QList<ReviewCard> &round)
{
    QStringList ids;
    for (const ReviewCard &card : round)
        ids.append(card.id);
    return ids;
}

// A document of sections with sentences long enough for an exercise.
ConfessionDocument quizDocument(int sections)
{
    // The sections get ids such as quizdoc-1, and the loop writes each id into its sentence, so no
    // two sentences are alike.
    ConfessionDocument document = markedTestDocument(QStringLiteral("quizdoc"), sections);
    for (ConfessionSection &section : document.chapters[0].sections)
        section.text = QStringLiteral("Marked sentence about grace and faith and the covenant number ") + section.id +
                       QStringLiteral(" for the quiz.");
    return document;
}

} // namespace

// Works from the inside out: choosing a round, making cards from a document, the teaser for a day,
// the card widget that shows it, and last the screen that plays a whole round.
class ConfessionQuizTest final : public QObject {
    Q_OBJECT
private slots:
    // Checks rules that hold for every seed and not one fixed order, so the shuffling may change
    // without breaking the test.
    void roundsDealDecksInTurnsDueFirstAndRepeatForASeed()
    {
        const QList<ReviewCard> cards = threeDecksOfFive();
        // The due cards are placed late or in the middle of their decks, and deck c has two.
        // Taking cards in their given order would therefore break the rule that due cards come
        // first.
        const QSet<QString> due{QStringLiteral("a4"), QStringLiteral("b5"), QStringLiteral("c2"), QStringLiteral("c3")};
        auto isDue = [&due](const ReviewCard &card) { return due.contains(card.id); };
        for (quint32 seed : {0u, 1u, 77u, 1073741823u}) {
            const QList<ReviewCard> round = pickConfessionQuizRound(cards, isDue, seed);
            QCOMPARE(round.size(), 8);
            QHash<QString, QStringList> perDeck;
            for (const ReviewCard &card : round)
                perDeck[card.deck].append(card.id);
            QList<qsizetype> sizes;
            for (const QStringList &ids : perDeck)
                sizes.append(ids.size());
            // Eight cards dealt in turns from three decks make 3, 3 and 2. Which deck gets only
            // two depends on the seed, and a QHash has no fixed order, so the sizes are sorted
            // before comparing.
            std::sort(sizes.begin(), sizes.end());
            QCOMPARE(sizes, (QList<qsizetype>{2, 3, 3}));
            // Each deck's due cards come before its others.
            for (const QStringList &ids : perDeck) {
                // Turns true at the first card that is not due. A due card of the same deck after
                // that point breaks the order and is named in the failure.
                bool seenOther = false;
                for (const QString &id : ids) {
                    if (!due.contains(id))
                        seenOther = true;
                    else
                        QVERIFY2(!seenOther, qPrintable(id));
                }
            }
            // The same seed must give the same cards in the same order, not just the same set.
            QCOMPARE(roundIds(pickConfessionQuizRound(cards, isDue, seed)), roundIds(round));
        }
        QVERIFY(roundIds(pickConfessionQuizRound(cards, isDue, 1)) != roundIds(pickConfessionQuizRound(cards, isDue, 2)));
        // The limit can be given, and zero yields an empty round. So does an empty list of cards.
        QVERIFY(pickConfessionQuizRound(cards, isDue, 5, 0).isEmpty());
        QVERIFY(pickConfessionQuizRound({}, isDue, 5).isEmpty());
        // Three cards against the usual eight: the round is simply shorter, and no card is
        // repeated to fill it.
        QCOMPARE(pickConfessionQuizRound(cards.mid(0, 3), isDue, 5).size(), 3);
    }

    // Fixes the forms of id, deck and route, which are all built from the ids of the document and
    // its section.
    void cardsOfADocument()
    {
        ConfessionDocument document = quizDocument(3);
        // A section of nothing but spaces gives no card, so three sections leave two cards.
        document.chapters[0].sections[1].text = QStringLiteral("  ");
        const QList<ReviewCard> cards = confessionQuizCards(document);
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0].id, QStringLiteral("catechism:quizdoc:quizdoc-1"));
        QCOMPARE(cards[0].deck, QStringLiteral("catechism:quizdoc"));
        QCOMPARE(cards[0].route, QStringLiteral("/confessions/quizdoc?section=quizdoc-1"));
    }

    // In a document of more than four sections the sentence of the day is never one of the first
    // two.
    void readerTeaserSkipsTheFirstTwoOfMoreThanFour()
    {
        const ConfessionDocument five = quizDocument(5);
        const QList<ReviewCard> cards = confessionQuizCards(five);
        // The choice depends on the date, so thirty days in a row are tried instead of trusting a
        // single draw.
        for (int day = 0; day < 30; ++day) {
            const QDateTime now = QDateTime(QDate(2026, 1, 1).addDays(day), QTime(12, 0));
            const std::optional<ConfessionQuizTeaser> teaser = buildConfessionReaderQuizTeaser(five, now);
            QVERIFY(teaser);
            QVERIFY(teaser->card.id != cards[0].id && teaser->card.id != cards[1].id);
            // The first two are kept out of the teaser only; the round behind it still has all
            // five cards.
            QCOMPARE(teaser->cards.size(), 5);
            QCOMPARE(teaser->documentCount, 1);
        }
        // A document without sections has nothing to ask, and the result is no teaser rather than
        // an empty one.
        QVERIFY(!buildConfessionReaderQuizTeaser(ConfessionDocument{}, QDateTime::currentDateTime()));
    }

    // The tab's round counts the documents it asks from: one with no text on the device is left out.
    void theRoundCountsOnlyDocumentsWithText()
    {
        // Has two sections, but with their text cleared, and an id of its own so that it cannot be
        // taken for the other document.
        ConfessionDocument empty = quizDocument(2);
        empty.meta.id = QStringLiteral("thin");
        for (ConfessionSection &section : empty.chapters[0].sections)
            section.text.clear();
        const std::optional<ConfessionQuizTeaser> teaser =
            buildConfessionQuizTeaser(QDateTime(QDate(2026, 1, 1), QTime(12, 0)), {quizDocument(3), empty}, {});
        QVERIFY(teaser);
        QCOMPARE(teaser->documentCount, 1);
        QCOMPARE(teaser->cards.size(), 3);
    }

    void readerCardKeepsItsTeaserForTheDay()
    {
        // The clock handed to the card reads this variable by reference, so changing it moves the
        // card's time. One minute before midnight plus 120 seconds is 00:01 on the next day.
        QDateTime now(QDate(2026, 3, 4), QTime(23, 59));
        ConfessionReaderQuizCard card(quizDocument(5), {}, nullptr, [&now] { return now; });
        // The key is made without leading zeros, so 4 March reads 2026-3-4.
        QCOMPARE(card.cachedDayKey(), QStringLiteral("2026-3-4"));
        QVERIFY(card.quizCard()->card()->kicker().startsWith(QStringLiteral("TODAY'S SENTENCE · ")));
        now = now.addSecs(120);
        // The clock alone changes nothing in the card: it is asked again here, finds a new day and
        // takes a new key.
        card.rebuild();
        QCOMPARE(card.cachedDayKey(), QStringLiteral("2026-3-5"));

        // The heading uses the card's extra text when the flag is true and its source when it is
        // false, in capitals. " q. 1 " becomes "Q. 1", so the spaces are trimmed as well.
        ConfessionQuizTeaser teaser;
        teaser.card.extra = QStringLiteral(" q. 1 ");
        teaser.card.source = QStringLiteral("Westminster Shorter Catechism");
        QCOMPARE(ConfessionsQuizCard::kickerFor(teaser, true), QStringLiteral("TODAY'S SENTENCE · Q. 1"));
        QCOMPARE(ConfessionsQuizCard::kickerFor(teaser, false),
                 QStringLiteral("TODAY'S SENTENCE · WESTMINSTER SHORTER CATECHISM"));
        // With nothing to add, the dot that separates the two parts is left out too.
        teaser.card.extra.clear();
        QCOMPARE(ConfessionsQuizCard::kickerFor(teaser, true), QStringLiteral("TODAY'S SENTENCE"));
    }

    // The next day's teaser replaces the card the turn it is read: its options can be pressed at once, and the
    // keys stay on the option at the same place.
    void theNextDaysTeaserIsShownTheTurnItComes()
    {
        QDateTime now(QDate(2026, 3, 4), QTime(9, 0));
        ConfessionReaderQuizCard card(quizDocument(5), {}, nullptr, [&now] { return now; });
        card.resize(420, 360);
        card.show();
        // Keyboard focus can only be checked in an active window, hence the wait before a chip is
        // given the focus.
        card.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        // A guarded pointer turns null if the old card is deleted, so the comparisons below never
        // read a dead object.
        const QPointer<ConfessionsQuizCard> first(card.quizCard());
        QuizTeaserOptionChip *chip = first->card()->chips().value(1);
        QVERIFY(isShown(chip));
        chip->setFocus(Qt::TabFocusReason);
        // The day a different sentence is drawn; the days before keep the card.
        for (int day = 0; day < 60 && card.quizCard() == first; ++day) {
            // The date moves on one day at a time, and the loop stops at the first rebuild that
            // puts a new card in place, with 60 days as the limit.
            now = now.addDays(1);
            card.rebuild();
        }
        QVERIFY(card.quizCard() != first);
        const QList<QuizTeaserOptionChip *> chips = card.quizCard()->card()->chips();
        QVERIFY(chips.size() > 1);
        // No events are processed between the rebuild and these checks. A new child that waited
        // for a later turn of the event loop to be shown would fail here.
        QVERIFY2(isShown(card.quizCard()), "the new card arrived hidden");
        for (QuizTeaserOptionChip *option : chips)
            QVERIFY2(isShown(option), qPrintable(option->option() + QStringLiteral(" arrived hidden")));
        // The focus was on the second option of the old card and must be on the second of the new
        // one, though the options themselves have changed.
        QCOMPARE(QApplication::focusWidget(), chips.at(1));
    }

    // A graded card of the round shows in the reader's quiz card in place:
    // the card a press may be on is not built again.
    void theReaderCardCountsInPlace()
    {
        ConfessionsEnv env;
        ReviewStore review(&env.preferences());
        // Grading is dated by the system clock: the card reads its counts at the same time.
        const QDateTime now = QDateTime::currentDateTime();
        const ConfessionDocument document = quizDocument(5);
        ConfessionReaderQuizCard card(document, {}, &review, [now] { return now; });
        // Held to show later that grading kept the very same widget; it would be null if the card
        // had been replaced and deleted.
        const QPointer<QuizTeaserCard> shown(card.quizCard()->card());
        auto *disc = shown->findChild<QuizTeaserDueDisc *>();
        QVERIFY(disc);
        // With nothing graded yet the disc shows no number at all, not a zero.
        QCOMPARE(disc->shownCount(), QString());
        // Built from the same document and the same moment as the card's own teaser, so its first
        // card belongs to the round the widget is counting.
        const std::optional<ConfessionQuizTeaser> teaser = buildConfessionReaderQuizTeaser(document, now);
        QVERIFY(teaser);
        // A wrong answer makes the card due, and the count goes from blank to 1. The wait after it
        // leaves time for the store's change to reach the widget.
        runToEnd(review.grade(teaser->cards.first().id, false));
        QTRY_COMPARE(disc->shownCount(), QStringLiteral("1"));
        QVERIFY(shown && shown == card.quizCard()->card());
        QCOMPARE(shown->findChild<QuizTeaserDueDisc *>(), disc);
    }

    // Plays a round from loading to the summary, then shows what the screen does when loading
    // fails.
    void aRoundGradesEveryAnswerAndEndsWithTheScore()
    {
        ConfessionsEnv env;
        ReviewStore review(&env.preferences());
        Router::Config config;
        RouteEntry route;
        route.path = QStringLiteral("/confessions");
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
        config.initialLocation = route.path;
        Router router(std::move(config));
        const ConfessionDocument document = quizDocument(12);
        // Stands in for the library: one document of twelve sections, from which the round takes
        // eight.
        auto loader = [document]() -> QCoro::Task<QList<ConfessionDocument>> { co_return {document}; };
        ConfessionQuizScreen screen(QStringLiteral("quizdoc"), router, review, loader);
        screen.resize(1280, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_VERIFY(!screen.isLoading());
        QCOMPARE(screen.scopeTitle(), document.meta.title);
        QCOMPARE(screen.round().size(), 8);
        QVERIFY(screen.body()->findChild<CompleteTheSentenceQuiz *>());
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(screen, QStringLiteral("confession-quiz-1280x800.png")));
        // Copied before the first answer, so the ids can still be looked up in the store at the
        // end.
        const QList<ReviewCard> round = screen.round();
        for (int i = 0; i < 8; ++i) {
            // The first five answers are right and the last three wrong. The index is awaited
            // after each one, so the next answer is not given before the screen has moved on;
            // after the eighth it stands at 8, past the last card.
            screen._answer(i < 5);
            QTRY_COMPARE(screen.index(), i + 1);
        }
        QCOMPARE(screen.correct(), 5);
        QuizRoundSummary *summary = screen.body()->findChild<QuizRoundSummary *>();
        QVERIFY(summary);
        QCOMPARE(summary->scoreText(), QStringLiteral("5 of 8 correct"));
        // The first card was answered rightly and the last wrongly, and both must have a stored
        // state: grading does not depend on the result.
        QVERIFY(review.stateOf(round[0].id).has_value());
        QVERIFY(review.stateOf(round[7].id).has_value());

        ConfessionQuizScreen failed(QStringLiteral("missing"), router, review,
                                    []() -> QCoro::Task<QList<ConfessionDocument>> {
                                        // The co_return below is never reached, but it makes the
                                        // lambda a coroutine. The exception is therefore kept in
                                        // the task and comes out when the screen awaits it, not
                                        // when the loader is called.
                                        throw std::runtime_error("missing");
                                        co_return {};
                                    });
        // The failure shows as a message in the body, and the exception does not leave the screen.
        QTRY_VERIFY(failed.hasFailed());
        QVERIFY(failed.body()->findChild<QuizRoundMessage *>());
    }
};

LECTORIO_TEST(ConfessionQuizTest)

#include "confession_quiz_test.moc"
