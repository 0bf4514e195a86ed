// A sermon's quiz tab: the results line by score, the colours of a right and a
// wrong pick, the seeded option order across retakes, and generating a quiz
// through the local backend's "journal-ingest" (its reply, its refusal, and an
// entry deleted meanwhile).

#include "features/journal/application/journal_quiz_round.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "journal_test_backend.h"
#include "journal_test_host.h"
#include "journal_ingest_function.h"
#include "local_backend.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "shared/widgets/text/kit_text.h"
#include "utils/async.h"
#include "utils/seeded_random.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Option 0 is the right answer to every question, so the tests can pick by option number whatever
// the order on screen. Only the first question has an explanation and a reference; the others show
// what the panel does without them.
JournalQuiz quizOf(int questions)
{
    JournalQuiz quiz;
    for (int i = 0; i < questions; ++i)
        quiz.questions.append({.question = QStringLiteral("Question %1?").arg(i + 1),
                               .options = {QStringLiteral("Right %1").arg(i), QStringLiteral("Wrong A"), QStringLiteral("Wrong B"),
                                           QStringLiteral("Wrong C")},
                               .answer = 0,
                               .explanation = i == 0 ? QStringLiteral("Because the sermon said so.") : QString(),
                               .ref = i == 0 ? QStringLiteral("John 3:16") : QString()});
    return quiz;
}

// Tiles stand in shuffled order, and order() lists the option shown at each place. With the order
// {2, 0, 3, 1}, option 0 is at place 1, so the second tile is returned. A place out of range gives
// null. The lookup is for the current question, so it has to be made again after moving on.
JournalQuizOptionTile *tileOfOption(JournalQuizPlayer &player, int option)
{
    const QList<int> &order = player.round().order();
    return player.tiles().value(int(order.indexOf(option)));
}

// Picks the right option for the first `right` questions, a wrong one after, to the results.
void playThrough(JournalQuizPlayer &player, int right)
{
    // With right = 3 and five questions, rounds 0 to 2 pick option 0 and rounds 3 and 4 pick
    // option 1. Each tap waits until its target is shown, as a new question's tiles and the next
    // button need not be visible at once. The next button of the last question brings the results,
    // which ends the loop.
    for (int i = 0; !player.results(); ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(isShown(tileOfOption(player, i < right ? 0 : 1)), 15000);
        tap(tileOfOption(player, i < right ? 0 : 1));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(player.nextButton()), 15000);
        tap(player.nextButton());
    }
}

// Both quiz generation tests use this transcript; its John 3:16 is the reference expected on the
// first question that the local backend writes.
JournalEntry quizEntry(const QString &id)
{
    JournalEntry entry = journalEntryAt(id, JournalEntryKind::uploadAudio, QStringLiteral("2025-03-01T09:00:00Z"));
    entry.title = QStringLiteral("Grace");
    entry.transcript = QStringLiteral("Turn with me to John 3:16, where we read that God so loved the world. "
                                      "Paul says the same in Romans 8:28.");
    return entry;
}

// A signed-in journal holding the entry, its quiz view shown.
struct QuizRig {
    // Signs in before the entry is added, and creates the view once the store holds the entry.
    explicit QuizRig(const QString &id) : entry(quizEntry(id))
    {
        backend.signIn(QStringLiteral("quiz@example.org"));
        runWithin(store.addEntry(entry), 10s);
        view = new JournalQuizView(&store, entry, window.get());
        view->setGeometry(window->rect());
        view->show();
    }
    // The order of these members matters when the rig goes: they are destroyed from last to first,
    // so the window takes its child view with it while the store and the backend still exist.
    // `view` is a plain pointer because the window owns it.
    TempPreferences prefs;
    JournalTestBackend backend;
    JournalStore store;
    JournalEntry entry;
    std::unique_ptr<QWidget> window = journalHostWindow();
    JournalQuizView *view = nullptr;
};

} // namespace

class JournalQuizTabTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix the wording around the limits: a full score has its own line, 3 of 5 (60%)
    // still counts as solid, while 2 of 5 (40%) and a score of zero share the lowest line.
    void theResultsLineFollowsTheScore_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("line");
        QTest::newRow("3 of 3") << 3 << 3 << "Perfect \u2014 well remembered.";
        QTest::newRow("3 of 5") << 3 << 5 << "Solid recall. Review the ones you missed.";
        QTest::newRow("2 of 5") << 2 << 5 << "Worth another listen \u2014 then try again.";
        QTest::newRow("0 of 1") << 0 << 1 << "Worth another listen \u2014 then try again.";
    }

    void theResultsLineFollowsTheScore()
    {
        QFETCH(int, right);
        QFETCH(int, questions);
        QFETCH(QString, line);
        std::unique_ptr<QWidget> window = journalHostWindow();
        // The window is the parent and deletes the player, so there is no delete here.
        auto *player = new JournalQuizPlayer(quizOf(questions), window.get());
        player->setGeometry(window->rect());
        player->show();
        // Runs once for each row, so every row gets a fresh player and plays it to the end.
        playThrough(*player, right);
        QCOMPARE(player->results()->scoreText(), QStringLiteral("%1 / %2").arg(right).arg(questions));
        QCOMPARE(player->results()->line(), line);
    }

    void picksColourTheirTilesOnce()
    {
        std::unique_ptr<QWidget> window = journalHostWindow();
        auto *player = new JournalQuizPlayer(quizOf(2), window.get());
        player->setGeometry(window->rect());
        player->show();
        QCOMPARE(player->headerText(), QStringLiteral("Question 1 of 2"));
        // Neither the next button nor the why panel exists until an option has been picked.
        QVERIFY(!player->nextButton() && !player->whyPanel());
        // The number follows the place on screen, not the option's index: place 0 reads "1.  "
        // whichever option was shuffled there.
        for (int place = 0; place < player->tiles().size(); ++place)
            QVERIFY(player->tiles()[place]->text().startsWith(QStringLiteral("%1.  ").arg(place + 1)));

        // A wrong pick reds itself and greens the answer; the others stay.
        tap(tileOfOption(*player, 2));
        QCOMPARE(tileOfOption(*player, 2)->mark(), JournalQuizOptionTile::Mark::wrong);
        QCOMPARE(tileOfOption(*player, 2)->tone(), kJournalQuizWrong);
        QCOMPARE(tileOfOption(*player, 0)->mark(), JournalQuizOptionTile::Mark::right);
        QCOMPARE(tileOfOption(*player, 0)->tone(), kJournalQuizRight);
        QCOMPARE(tileOfOption(*player, 1)->mark(), JournalQuizOptionTile::Mark::none);
        QCOMPARE(tileOfOption(*player, 3)->mark(), JournalQuizOptionTile::Mark::none);
        // The verdict comes first, then the explanation, then the reference.
        QCOMPARE(player->whyPanel()->shownTexts(),
                 (QStringList{"Not quite", "Because the sermon said so.", "John 3:16"}));
        // A second tap changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(tileOfOption(*player, 0)), 15000);
        tap(tileOfOption(*player, 0));
        // The second tap was on the right answer, yet the score stays 0: only the first pick of a
        // question counts.
        QCOMPARE(player->round().score(), 0);
        QCOMPARE(tileOfOption(*player, 2)->mark(), JournalQuizOptionTile::Mark::wrong);
        QCOMPARE(player->nextButton()->label(), QStringLiteral("Next"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(player->nextButton()), 15000);
        tap(player->nextButton());

        // A right pick greens only its tile; the why panel without explanation and ref says only the verdict.
        QCOMPARE(player->headerText(), QStringLiteral("Question 2 of 2"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(tileOfOption(*player, 0)), 15000);
        tap(tileOfOption(*player, 0));
        QCOMPARE(player->round().score(), 1);
        for (int option = 0; option < 4; ++option)
            QCOMPARE(tileOfOption(*player, option)->mark(),
                     option == 0 ? JournalQuizOptionTile::Mark::right : JournalQuizOptionTile::Mark::none);
        QCOMPARE(player->whyPanel()->shownTexts(), QStringList{"Correct"});
        // The second question of two is the last, so the button offers the results instead of
        // "Next".
        QCOMPARE(player->nextButton()->label(), QStringLiteral("See results"));
    }

    void aRetakeReordersAndAFreshPlayerStartsFromTheFirstOrder()
    {
        const JournalQuiz quiz = quizOf(5);
        const QList<QList<int>> first = journalQuizOptionOrders(quiz, 0);
        const QList<QList<int>> second = journalQuizOptionOrders(quiz, 1);
        // Asking again for the same attempt gives the same orders, so they depend only on the quiz
        // and the attempt number.
        QCOMPARE(journalQuizOptionOrders(quiz, 0), first);
        QVERIFY(first != second);
        for (const QList<int> &order : first) {
            // Sorted, each order must be exactly 0 to 3, so that no option is lost or shown twice.
            QList<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(sorted, (QList<int>{0, 1, 2, 3}));
        }
        // The seed of question i in attempt a is i + 7919 × a.
        SeededRandom random(2 + 7919 * 1);
        // Question 2 in attempt 1 has the seed 2 + 7919 = 7921. The list has to start in ascending
        // order, since the same seed applied to another starting order would end in a different
        // one.
        QList<int> expected{0, 1, 2, 3};
        seededShuffle(expected, random);
        QCOMPARE(second[2], expected);

        std::unique_ptr<QWidget> window = journalHostWindow();
        auto *player = new JournalQuizPlayer(quiz, window.get());
        player->setGeometry(window->rect());
        player->show();
        QCOMPARE(player->round().order(), first[0]);
        playThrough(*player, 5);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(player->results()->retakeButton()), 15000);
        tap(player->results()->retakeButton());
        // A retake raises the attempt, clears the score and goes back to the first question, now
        // in the order of attempt 1.
        QCOMPARE(player->round().attempt(), 1);
        QCOMPARE(player->round().score(), 0);
        QCOMPARE(player->headerText(), QStringLiteral("Question 1 of 5"));
        QCOMPARE(player->round().order(), second[0]);
        // Deleting a child takes it off its parent's list, so the window will not delete it a
        // second time.
        delete player;
        // Reopening the entry: a new player on attempt 0.
        auto *again = new JournalQuizPlayer(quiz, window.get());
        QCOMPARE(again->round().attempt(), 0);
        QCOMPARE(again->round().order(), first[0]);
    }

    void generatingStoresTheQuizOrShowsWhyNot()
    {
        QuizRig rig(QStringLiteral("journal-q1"));
        JournalTestBackend &backend = rig.backend;
        JournalStore &store = rig.store;
        const JournalEntry &entry = rig.entry;
        JournalQuizView *view = rig.view;
        // The test does the host's part here: the view learns of the stored quiz only when a
        // change in the store is passed on through setEntry. With the view as context object, the
        // connection ends when the view is deleted.
        connect(&store, &JournalStore::changed, view, [&] {
            if (std::optional<JournalEntry> stored = store.byId(entry.id))
                view->setEntry(*stored);
        });
        QCOMPARE(view->messageTitle(), QStringLiteral("Quiz yourself"));

        // The backend refuses: its reason in red under the message, the button ready again.
        backend.server().setFunctionFixture(QStringLiteral("journal-ingest"),
                                            Json{{"status", 422}, {"body", {{"reason", "This is a cooking show."}}}});
        tap(view->generateButton());
        // The request runs on the event loop, so the outcome is read only after the view has
        // stopped generating.
        QTRY_VERIFY(!view->isGenerating());
        QCOMPARE(view->errorText(), std::optional<QString>(QStringLiteral("This is a cooking show.")));
        // A widget added to a shown layout is shown on the next pass of the event loop.
        KitText *error = nullptr;
        QTRY_VERIFY((error = view->findChild<KitText *>(QStringLiteral("journal-quiz-error"))) && error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("This is a cooking show."));
        QVERIFY(!store.byId(entry.id)->quiz);

        // The local backend's own quiz: "Writing your quiz…", then the player, stored on the entry.
        backend.server().setFunctionFixture(QStringLiteral("journal-ingest"), Json());
        tap(view->generateButton());
        // Checked without waiting: the tap itself must switch the message and remove the button,
        // so no second request can be started meanwhile.
        QCOMPARE(view->messageTitle(), QStringLiteral("Writing your quiz\u2026"));
        QVERIFY(!view->generateButton());
        QTRY_VERIFY(view->player());
        // The stored entry shows its player before the save it came from has returned.
        QTRY_VERIFY(!view->isGenerating());
        // The reason shown after the refusal must be gone once a later try succeeds.
        QVERIFY(!view->errorText());
        // The entry keeps its quiz in encoded form. decode gives no value for one it cannot read,
        // so `stored` is tested before its questions are.
        const std::optional<JournalQuiz> stored = JournalQuiz::decode(store.byId(entry.id)->quiz);
        QVERIFY(stored && stored->questions.size() == 3);
        QCOMPARE(stored->questions[0].ref, QStringLiteral("John 3:16"));
        QCOMPARE(view->player()->objectName(), QStringLiteral("journal-quiz-journal-q1"));
    }

    void aQuizForAnEntryDeletedMeanwhileIsDropped()
    {
        QuizRig rig(QStringLiteral("journal-q2"));
        JournalTestBackend &backend = rig.backend;
        JournalStore &store = rig.store;
        const JournalEntry &entry = rig.entry;
        JournalQuizView *view = rig.view;
        // The reply arrives only after the entry is gone.
        bool answered = false;
        // The handler runs while the request is being answered, which places the removal between
        // the tap and the reply. The reply itself is a valid quiz, so the missing entry is the
        // only reason left to drop it. The rig's own copy of the entry stays usable after the
        // store has let go of its one.
        backend.server().setFunctionHandler(QStringLiteral("journal-ingest"), [&](const Json &) -> Json {
            // The entry leaves the store at once; its save and soft delete run on.
            startDetached(store.removeEntry(entry.id));
            answered = true;
            return Json{{"status", 200}, {"body", {{"output", local::journalQuizOutput(*entry.transcript)}}}};
        });
        tap(view->generateButton());
        // `answered` shows that the handler really ran, so the checks below cannot pass merely
        // because no request was made.
        QTRY_VERIFY(answered && !view->isGenerating());
        QVERIFY(!store.byId(entry.id));
        QVERIFY(!view->player());
        // Dropping the quiz is silent: the entry must not come back into the store, and no error
        // is shown.
        QVERIFY(!view->errorText());
    }

    void withoutATranscriptNoQuizCanBeMade()
    {
        std::unique_ptr<QWidget> window = journalHostWindow();
        JournalEntry entry = quizEntry(QStringLiteral("journal-q3"));
        // A blank transcript counts as none, and the references set below are not enough to make a
        // quiz from.
        entry.transcript = QStringLiteral("   ");
        entry.references = QStringLiteral("{\"mainText\":\"John 3:16\",\"items\":[{\"ref\":\"John 3:16\"}]}");
        // The view is given no store, which is enough here because nothing is generated or saved.
        auto *view = new JournalQuizView({}, entry, window.get());
        QCOMPARE(view->messageTitle(), QStringLiteral("Quiz unavailable here"));
        QVERIFY(!view->generateButton());
        // A stored quiz that cannot be read counts as none.
        entry.transcript = QStringLiteral("Grace.");
        entry.quiz = QStringLiteral("{\"questions\": 3}");
        view->setEntry(entry);
        // The entry now has a transcript, so the view offers to generate a quiz in place of the
        // unreadable one.
        QCOMPARE(view->messageTitle(), QStringLiteral("Quiz yourself"));
        // A readable quiz on the entry brings up the player directly, with no generating step.
        entry.quiz = quizOf(1).encode();
        view->setEntry(entry);
        QVERIFY(view->player());
    }
};

LECTORIO_TEST(JournalQuizTabTest)
#include "journal_quiz_tab_test.moc"
