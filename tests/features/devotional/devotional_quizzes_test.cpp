// The devotional quizzes: the summary's lines, the verse citation, the
// lexicon card choice (verse words first, the pool's due words to fill),
// the lexicon round over the real KJV and lexicon (John 3:16), the topic
// round's passage cards, and the confession quiz over the built-in
// catechisms, graded into a review store of its own.

#include "devotional_step_host.h"
#include "features/devotional/application/devotional_common_strongs.h"
#include "features/devotional/application/devotional_quiz_rounds.h"
#include "features/devotional/presentation/widgets/devotional_quiz_members.h"
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"
#include "features/devotional/presentation/widgets/devotional_quiz_view.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "services/bible/bible_json_service.h"
#include "services/confessions/confession_library_service.h"
#include "support/booted_window.h"
#include "support/kit_texts.h"
#include "support/run_task.h"
#include "support/sentence_quiz_answers.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Works out to 753873. Multiplying the year by 372 (12 times 31) and the month by 31 gives
// different dates different numbers. The tests pass this one fixed value as the day, so a pick
// depends on its inputs and not on the date the suite runs; kDay + 1 and kDay + 2 stand for the
// days after.
constexpr qint64 kDay = 2026 * 372 + 6 * 31 + 15;

// The prompt equals the id and the answer is derived from it, so two cards with different ids
// never compare equal by accident. Members not named here keep their defaults.
ReviewCard card(const QString &id, const QString &deck = QStringLiteral("lexicon"))
{
    return ReviewCard{.id = id, .deck = deck, .prompt = id, .answer = QStringLiteral("the meaning of ") + id};
}

QStringList idsOf(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &c : cards)
        ids << c.id;
    return ids;
}

// Overload for dealt questions: it reads the id from the card inside each question, in the order
// of the round. With its twin above, idSet works for both kinds of list.
QStringList idsOf(const QList<DevotionalQuizQuestion> &questions)
{
    QStringList ids;
    for (const DevotionalQuizQuestion &q : questions)
        ids << q.card.id;
    return ids;
}

// Order and repeats are lost on purpose. Comparing the set's size with the number of cards shows
// that no card was dealt twice, and comparing sets leaves the order within a round open.
template <typename List> QSet<QString> idSet(const List &items)
{
    QSet<QString> ids;
    for (const QString &id : idsOf(items))
        ids.insert(id);
    return ids;
}

// Answers the current card; false when the view did not move on.
bool answerDevotionalQuiz(DevotionalQuizView &view, bool right)
{
    // The index has to be read before answering, because the answer itself moves the view on and
    // the wait below compares against the old position.
    const int index = view.index();
    if (!answerSentenceQuiz(view.question(), right))
        return false;
    // Spins the event loop for up to five seconds until the index is exactly one higher. After the
    // last of three questions the index becomes 3, one past the end, so the helper also works for
    // the final answer.
    return QTest::qWaitFor([&view, index] { return view.index() == index + 1; }, 5000);
}

TopicVerseRef ref(const QString &book, int chapter, int verse)
{
    return {.bookId = book, .chapter = chapter, .verse = verse, .confessionCount = 1};
}

// Only the confessional proofs are filled in, so an entry's verses are exactly those handed over.
// The upper-cased name keeps it distinguishable from the id and the description, which are the
// same text.
TopicQuizEntry topicEntry(const QString &id, QList<TopicVerseRef> proofs)
{
    const Topic topic{.id = id, .name = id.toUpper(), .color = QStringLiteral("#336699"), .description = id};
    return TopicQuizEntry::fromSources(topic, TopicScriptureSources{.confessional = std::move(proofs)});
}

// Grace cites Romans 3, faith John 3, hope Psalm 42.
TopicQuizPool threeTopics()
{
    const QList<TopicQuizEntry> entries{
        topicEntry(QStringLiteral("grace"), {ref("romans", 3, 23), ref("romans", 3, 24), ref("romans", 3, 25)}),
        topicEntry(QStringLiteral("faith"), {ref("john", 3, 16), ref("john", 3, 18), ref("john", 3, 36)}),
        topicEntry(QStringLiteral("hope"), {ref("psalms", 42, 5), ref("psalms", 42, 11), ref("psalms", 43, 5)})};
    return {.entries = entries, .quizzable = entries, .topicName = {}};
}

// Satisfies the round builder's verse lookup without loading a Bible. The topic tests look at
// which cards are dealt, not at the wording of the verses.
QCoro::Task<QString> noVerse(QString, int, int)
{
    co_return QString();
}

// The pool is taken by value so that the coroutine frame owns its copy. A reference could dangle
// once the lambda or temporary that supplied it is gone while the task is still waiting to be
// awaited. The two helpers below follow the same rule.
QCoro::Task<LexiconQuizPool> readyPool(LexiconQuizPool pool)
{
    co_return pool;
}
QCoro::Task<QStringList> readyStrongs(QStringList strongs)
{
    co_return strongs;
}
QCoro::Task<TopicQuizPool> readyTopicPool(TopicQuizPool pool)
{
    co_return pool;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Slots that grade or read review state make their own TempPreferences and
// ReviewStore, so no grade carries over from one test to the next.
class DevotionalQuizzesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSummaryTellsTheScoreAndWhatComesNext_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("praise");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("message");
        // The praise only opens the message when right equals total. With 3 of 3 the lexicon
        // praise is shown, while 2 of 3 replaces it with the line about Review.
        QTest::newRow("all right") << 3 << 3 << DevotionalQuizView::kLexiconPraise << "3 of 3 right"
                                   << "Every word placed. Continue when ready.";
        QTest::newRow("one missed") << 2 << 3 << DevotionalQuizView::kLexiconPraise << "2 of 3 right"
                                    << "The ones you missed come back in Review. Continue when ready.";
        QTest::newRow("missed, any praise") << 0 << 3 << DevotionalQuizView::kConfessionPraise << "0 of 3 right"
                                            << "The ones you missed come back in Review. Continue when ready.";
        // An empty round has 0 right of 0, which counts as nothing missed, so it gets the praise
        // and not the Review line.
        QTest::newRow("nothing asked") << 0 << 0 << DevotionalQuizView::kTopicPraise << "0 of 0 right"
                                       << "Every proof-text placed. Continue when ready.";
    }
    void theSummaryTellsTheScoreAndWhatComesNext()
    {
        QFETCH(int, right);
        QFETCH(int, total);
        QFETCH(QString, praise);
        QFETCH(QString, score);
        QFETCH(QString, message);
        DevotionalQuizSummary summary(right, total, praise);
        // Compares the whole list, so an extra visible text, a missing one or a swapped order
        // fails as well as a wrong wording.
        QCOMPARE(visibleKitTexts(summary), (QStringList{score, message}));
    }

    void theVerseCitationNamesTheBook_data()
    {
        QTest::addColumn<std::optional<QString>>("book");
        QTest::addColumn<std::optional<int>>("chapter");
        QTest::addColumn<std::optional<int>>("verse");
        QTest::addColumn<QString>("citation");
        QTest::newRow("of stays lower") << std::optional<QString>("song-of-solomon") << std::optional<int>(2)
                                        << std::optional<int>(1) << "Song of Solomon 2:1";
        QTest::newRow("numbered book") << std::optional<QString>("1-corinthians") << std::optional<int>(10)
                                       << std::optional<int>(31) << "1 Corinthians 10:31";
        // Book and chapter alone are not enough for a citation: with the verse unset the result is
        // the general phrase, not "John 3".
        QTest::newRow("no verse") << std::optional<QString>("john") << std::optional<int>(3) << std::optional<int>()
                                  << "today's verse";
        QTest::newRow("nothing") << std::optional<QString>() << std::optional<int>() << std::optional<int>()
                                 << "today's verse";
    }
    void theVerseCitationNamesTheBook()
    {
        QFETCH(std::optional<QString>, book);
        QFETCH(std::optional<int>, chapter);
        QFETCH(std::optional<int>, verse);
        QFETCH(QString, citation);
        QCOMPARE(verseCitation(book, chapter, verse), citation);
    }

    void verseWordsComeFirstAndThePoolsDueWordsFill()
    {
        QList<ReviewCard> pool;
        for (int i = 1; i <= 6; ++i)
            pool << card(QStringLiteral("lexicon:G%1").arg(i));
        // Stands in for the review store's due check. G4 and G5 sit in the middle of the pool, so
        // finding them at the front of a round cannot come from the pool's own order.
        const auto dueFourAndFive = [](const ReviewCard &c) {
            return c.id == QLatin1String("lexicon:G4") || c.id == QLatin1String("lexicon:G5");
        };
        // Five verse words: three of them, none from the pool, the same all day.
        QList<ReviewCard> verse;
        for (int i = 11; i <= 15; ++i)
            verse << card(QStringLiteral("lexicon:G%1").arg(i));
        const QList<ReviewCard> fromVerse = pickDevotionalLexiconCards(kDay, dueFourAndFive, pool, verse);
        // The verse words G11 to G15 share no id with the pool's G1 to G6, so each card can be
        // traced to its source. Five candidates for three places also force a real choice, which
        // the day then decides.
        QCOMPARE(fromVerse.size(), 3);
        for (const ReviewCard &c : fromVerse)
            QVERIFY2(verse.contains(c), qPrintable(c.id));
        QCOMPARE(pickDevotionalLexiconCards(kDay, dueFourAndFive, pool, verse), fromVerse);
        // Three cards out of five can come out the same on two different days, so one following
        // day proves little. The check fails only if both of the next two days repeat today's
        // list.
        QVERIFY(pickDevotionalLexiconCards(kDay + 1, dueFourAndFive, pool, verse) != fromVerse ||
                pickDevotionalLexiconCards(kDay + 2, dueFourAndFive, pool, verse) != fromVerse);

        // No verse words: the pool's due words first.
        const QList<ReviewCard> fromPool = pickDevotionalLexiconCards(kDay, dueFourAndFive, pool, {});
        QCOMPARE(fromPool.size(), 3);
        // The first two places must be the due words, in either order, hence the set. The third
        // place is filled by one of the words that are not due, which the size of 3 already
        // covers.
        QCOMPARE(idSet(fromPool.mid(0, 2)), (QSet<QString>{"lexicon:G4", "lexicon:G5"}));

        // One verse word that is also a pool word: asked once, the verse's card first.
        const QList<ReviewCard> mixed = pickDevotionalLexiconCards(kDay, dueFourAndFive, pool, {pool.at(3)});
        // pool.at(3) is G4, as the ids start at 1. It takes the first place as the verse's word
        // and must not return as a due pool word, so G5, the one due word left, comes second and a
        // word that is not due fills the third place.
        QCOMPARE(mixed.size(), 3);
        QCOMPARE(mixed.first().id, QStringLiteral("lexicon:G4"));
        QCOMPARE(idsOf(mixed).count(QStringLiteral("lexicon:G4")), 1);
        QCOMPARE(mixed.at(1).id, QStringLiteral("lexicon:G5"));
    }

    void theLexiconRoundAsksTheVersesOwnWords()
    {
        // Declared before the review store, which is built on its preferences. Locals are
        // destroyed in reverse order, so the store goes first and its preferences outlive it.
        TempPreferences prefs;
        ReviewStore review(&prefs.store());
        // John 3:16 in the KJV: its words of the tagged text, the common ones left out.
        const QStringList strongs =
            runWithin(devotionalVerseStrongs(BibleJsonService::instance(), "john", 3, "kjv", 16), 30s);
        QVERIFY(strongs.size() >= 20);
        const LexiconQuizPool pool = runWithin(loadLexiconQuizPool(), 60s);
        QVERIFY(!pool.chips.isEmpty());
        // Joins the verse's Strong's numbers to the lexicon pool. The loop below then requires
        // that no common word got through and that a number used several times in the verse yields
        // one chip.
        const QList<LexemeChip> chips = runWithin(
            verseQuizChips(pool, "john", 3, "kjv", 16, devotionalVerseStrongsIn(BibleJsonService::instance())), 60s);
        QVERIFY2(chips.size() >= 5, qPrintable(QString::number(chips.size())));
        QSet<QString> numbers;
        for (const LexemeChip &chip : chips) {
            QVERIFY2(!isCommonStrongs(chip.strong), qPrintable(chip.strong));
            QVERIFY2(!numbers.contains(chip.strong), qPrintable(chip.strong));
            numbers.insert(chip.strong);
        }
        // The pool lambda is an ordinary function that hands its captured copy to readyPool. Were
        // the lambda itself a coroutine, its captures would live in the lambda object and not in
        // the coroutine frame, and could be gone by the time the task resumes.
        const DevotionalLexiconQuizSources sources{.pool = [pool] { return readyPool(pool); },
                                                   .strongs = devotionalVerseStrongsIn(BibleJsonService::instance()),
                                                   .review = &review};
        const DevotionalLexiconQuizRound round =
            runWithin(buildDevotionalLexiconQuizRound("john", 3, kDay, "kjv", 16, sources), 60s);
        QCOMPARE(round.cards.size(), 3);
        for (const ReviewCard &c : round.cards) {
            QCOMPARE(c.prompt, QStringLiteral("In John 3:16"));
            // A card id is "lexicon:" followed by the Strong's number. Cutting off the prefix
            // gives the number, which must be among the chips found for this verse, so no pool
            // word has slipped into a round the verse can fill alone.
            QVERIFY2(numbers.contains(c.id.mid(QStringLiteral("lexicon:").size())), qPrintable(c.id));
            QVERIFY(round.exercises.contains(c.id));
        }
        // Rebuilding on the same day deals the same round.
        QCOMPARE(idsOf(runWithin(buildDevotionalLexiconQuizRound("john", 3, kDay, "kjv", 16, sources), 60s).cards),
                 idsOf(round.cards));

        // Only function words: three pool cards. A pool word in the verse: asked once, as the verse's.
        const QString poolWord = pool.chips.first().strong;
        // In the first list both words are common ones and drop out, leaving no verse word and
        // three places for the pool. In the second G3588 drops out and poolWord stays, which
        // leaves two places to fill.
        for (const QStringList &verseWords : {QStringList{"G3588", "G2532"}, QStringList{"G3588", poolWord}}) {
            DevotionalLexiconQuizSources scripted = sources;
            scripted.strongs = [verseWords](QString, int, QString, int) { return readyStrongs(verseWords); };
            const DevotionalLexiconQuizRound dealt =
                runWithin(buildDevotionalLexiconQuizRound("john", 3, kDay, "kjv", 16, scripted), 60s);
            QCOMPARE(dealt.cards.size(), 3);
            QCOMPARE(idSet(dealt.cards).size(), 3);
            // Tells the two cases apart: false for the list of common words, true for the list
            // with the pool word. It decides whether the first card must carry the verse prompt.
            const bool asksThePoolWord = verseWords.contains(poolWord);
            QCOMPARE(dealt.cards.first().prompt.startsWith(QStringLiteral("In John 3:16")), asksThePoolWord);
            if (asksThePoolWord)
                QCOMPARE(dealt.cards.first().id, QStringLiteral("lexicon:") + poolWord);
            // Skips the verse's own card when there is one. The remaining cards come from the pool
            // and must not claim to be from a verse.
            for (const ReviewCard &c : dealt.cards.mid(asksThePoolWord ? 1 : 0))
                QVERIFY2(!c.prompt.startsWith(QStringLiteral("In ")), qPrintable(c.prompt));
        }
        // The step as the session shows it: the progress over the first card.
        auto *shown =
            new DevotionalQuizView(devotionalLexiconQuiz("/lexicon?book=john&chapter=3&verse=16", "kjv", kDay, sources),
                                   {}, {.review = &review, .recorded = [](bool) {}});
        DevotionalStepHost host(shown, {1280, 800});
        // The view builds its round through the event loop, reading the tagged text again, so the
        // wait is a long one. Only after loading do progress(), question() and round() have
        // something to return for the lines below.
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isLoading(), 60000);
        QVERIFY(shown->progress() && shown->question());
        QCOMPARE(shown->round()->first().shown.prompt, QStringLiteral("In John 3:16"));
        QVERIFY(saveSettledShot(host, QStringLiteral("devotional-quiz-lexicon-john-3-16-1280x800.png")));

        // No verse: the pool alone.
        const DevotionalLexiconQuizRound poolOnly = runWithin(
            buildDevotionalLexiconQuizRound(std::nullopt, std::nullopt, kDay, "kjv", std::nullopt, sources), 60s);
        // With book, chapter and verse all unset the round must still be full: three cards, none
        // with a verse prompt, even though the same sources could serve John 3:16.
        QCOMPARE(poolOnly.cards.size(), 3);
        for (const ReviewCard &c : poolOnly.cards)
            QVERIFY2(!c.prompt.startsWith(QStringLiteral("In ")), qPrintable(c.prompt));
    }

    void missingLexiconPacksLeaveTheEmptyText()
    {
        TempPreferences prefs;
        ReviewStore review(&prefs.store());
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception therefore travels inside the task and surfaces where the quiz awaits it, as a
        // failed load would, and not at the call. Nothing is captured, so no state can outlive its
        // lambda.
        DevotionalLexiconQuizSources sources{.pool = []() -> QCoro::Task<LexiconQuizPool> {
                                                 throw std::runtime_error("no packs");
                                                 co_return LexiconQuizPool{};
                                             },
                                             .review = &review};
        int completed = 0;
        DevotionalQuizView view(devotionalLexiconQuiz("/lexicon?book=john&chapter=3&verse=16", "kjv", kDay, sources),
                                [&completed] { ++completed; }, {.review = &review, .recorded = [](bool) {}});
        QTRY_VERIFY(!view.isLoading());
        // The cast gives null for any other widget, so the check below proves that the failed load
        // ended in the message and not in a question or a summary.
        auto *message = qobject_cast<QuizRoundMessage *>(view.body());
        QVERIFY(message);
        QCOMPARE(
            message->message(),
            QStringLiteral("Nothing to quiz today — the Lexicon packs are not installed. Continue to the next step."));
        QVERIFY(!view.progress());
        // Showing the empty text does not complete the step by itself; the callback has not run by
        // the time the message is on screen.
        QCOMPARE(completed, 0);
    }

    void theTopicRoundTakesThePassagesProofTextsFirst()
    {
        TempPreferences prefs;
        ReviewStore review(&prefs.store());
        const TopicQuizPool pool = threeTopics();
        // Seed and topic list are ignored and the same three topics come back on each call, so
        // differences between the rounds below come from book and chapter alone.
        const DevotionalTopicQuizSources sources{.pool = [pool](quint64, QList<Topic>) { return readyTopicPool(pool); },
                                                 .review = &review};
        const DevotionalTopicQuizRound passage =
            runWithin(buildDevotionalTopicQuizRound(kDay, "john", 3, {}, noVerse, sources), 20s);
        QCOMPARE(passage.cards.size(), 3);
        // Only the faith topic cites John 3, with verses 16, 18 and 36. These are just enough for
        // three cards, so a single card from Romans or the Psalms would mean the passage was not
        // preferred.
        for (const ReviewCard &c : passage.cards)
            QVERIFY2(c.id.contains(QStringLiteral("john")), qPrintable(c.id));
        QCOMPARE(passage.questions.size(), 3);

        // Without a book: the topic quiz's own round of the day.
        QList<ReviewCard> all;
        // Rebuilds the full list of candidate cards so the expected round can be computed
        // independently with pickTopicQuizRound.
        for (const TopicQuizItem &item : topicQuizItems(pool))
            all << item.card;
        const DevotionalTopicQuizRound anywhere =
            runWithin(buildDevotionalTopicQuizRound(kDay, std::nullopt, std::nullopt, {}, noVerse, sources), 20s);
        // The review store is empty, and the expected pick treats every card as due to match that.
        // The same day as seed and the same size of 3 must then give the same ids in the same
        // order.
        QCOMPARE(idsOf(anywhere.cards), idsOf(pickTopicQuizRound(
                                            all, [](const ReviewCard &) { return true; }, quint64(kDay), 3)));
        // A chapter the topics do not cite: filled from the others.
        QCOMPARE(runWithin(buildDevotionalTopicQuizRound(kDay, "john", 4, {}, noVerse, sources), 20s).cards,
                 anywhere.cards);
    }

    void anUnknownCreedFallsBackAndAHeaderOnlyOneHasNothingToAsk()
    {
        TempPreferences prefs;
        ReviewStore review(&prefs.store());
        // Records each id the loader is asked for, so the test can check the order of the attempts
        // as well as the final message.
        QStringList asked;
        const DevotionalConfessionLoader load = [&asked](QString id) {
            asked << id;
            return ConfessionLibraryService::instance().loadDocument(id);
        };
        DevotionalQuizView view(devotionalConfessionQuiz("/confessions?doc=xyz", kDay, load, &review), {},
                                {.review = &review, .recorded = [](bool) {}});
        QTRY_VERIFY_WITH_TIMEOUT(!view.isLoading(), 20000);
        // The id from the route is tried first and the fallback once after it. The fallback
        // document then offers no question, so the round ends in the message below and no third
        // document is asked for.
        QCOMPARE(asked, (QStringList{"xyz", "westminster-confession"}));
        auto *message = qobject_cast<QuizRoundMessage *>(view.body());
        QVERIFY(message);
        QCOMPARE(message->message(), QStringLiteral("Nothing to quiz today — the creed or confession is not "
                                                    "installed. Continue to the next step."));
    }

    void theCatechismQuizGradesEachAnswerAndCompletesOnce()
    {
        TempPreferences prefs;
        ReviewStore review(&prefs.store());
        int completed = 0;
        QList<bool> recorded;
        // Each call makes a fresh view, but all views share the review store, the counter and the
        // list of results. The second view thus runs against the grades the first one left behind.
        const auto build = [&] {
            return new DevotionalQuizView(
                devotionalConfessionQuiz("/confessions?doc=westminster-shorter-catechism", kDay, {}, &review),
                [&completed] { ++completed; },
                {.review = &review, .recorded = [&recorded](bool right) { recorded << right; }});
        };
        std::unique_ptr<DevotionalQuizView> view(build());
        // The view needs a size and has to be shown, because visibleKitTexts further down reads
        // only what is visible.
        view->resize(720, 640);
        view->show();
        QTRY_VERIFY_WITH_TIMEOUT(!view->isLoading(), 20000);
        QVERIFY(view->round());
        QCOMPARE(view->round()->size(), 3);
        // The ids are copied before the first answer. The loop uses them to look up each card's
        // review state after the view has moved on to the next question.
        const QStringList dealt = idsOf(*view->round());
        for (const QString &id : dealt)
            QVERIFY2(id.startsWith(QStringLiteral("catechism:westminster-shorter-catechism:")), qPrintable(id));
        QVERIFY(view->progress());
        QCOMPARE(view->progress()->count(), 3);
        // The question's object name is the card id with a suffix, which ties the widget on screen
        // to the first card dealt.
        QCOMPARE(view->question()->objectName(), dealt.first() + QStringLiteral("#devotional"));

        for (int i = 0; i < 3; ++i) {
            // No state may exist before the answer. Together with the wait after it, this shows
            // that the answer to this very card wrote the grade, and that cards are not graded
            // ahead.
            QVERIFY(!review.stateOf(dealt.at(i)));
            QVERIFY(answerDevotionalQuiz(*view, i != 1));
            QTRY_VERIFY(review.stateOf(dealt.at(i)));
            // The step completes with the third answer and not earlier: the count is 0 after the
            // first two and 1 after the last, although the second was wrong.
            QCOMPARE(completed, i == 2 ? 1 : 0);
        }
        QCOMPARE(recorded, (QList<bool>{true, false, true}));
        QCOMPARE(view->correct(), 2);
        // The summary may replace the last question a little after the index has moved on, so the
        // body is polled until it has the right type.
        QTRY_VERIFY(qobject_cast<DevotionalQuizSummary *>(view->body()));
        QCOMPARE(visibleKitTexts(*view->body()),
                 (QStringList{"2 of 3 right", "The ones you missed come back in Review. Continue when ready."}));
        QVERIFY(!view->progress());
        QCOMPARE(completed, 1);

        // Rebuilt on the same day: the same cards, and a completion of its own once.
        view.reset(build());
        QTRY_VERIFY_WITH_TIMEOUT(!view->isLoading(), 20000);
        // All three cards now have a review state from the first run, and the round must still
        // hold three different ones.
        QCOMPARE(idSet(*view->round()).size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(answerDevotionalQuiz(*view, true));
        // The counter is shared by both views, so 2 means one completion for each of them.
        QCOMPARE(completed, 2);
        QCOMPARE(visibleKitTexts(*view->body()).first(), QStringLiteral("3 of 3 right"));
    }
};

// Registers the class with the test runner. The .moc include below has to follow the class,
// because a Q_OBJECT class defined in a .cpp file gets its meta-object code compiled into that
// same file.
LECTORIO_TEST(DevotionalQuizzesTest)

#include "devotional_quizzes_test.moc"
