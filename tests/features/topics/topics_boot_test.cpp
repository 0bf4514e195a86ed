// The topics tab and the topic quiz from the real boot, over the built-in
// topics and the shipped confessional proof texts.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_message.h"
#include "features/review/presentation/widgets/quiz_round_progress.h"
#include "features/review/presentation/widgets/quiz_round_summary.h"
#include "features/review/presentation/widgets/quiz_summary_buttons.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "features/topics/presentation/screens/topic_quiz_screen.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topics_quiz_card.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "topics_boot_rig.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Looks for a label with exactly this text. Visibility is judged up to `root` only, so a label
// inside a hidden section does not count, whatever the state of the window around it.
bool showsText(QWidget &root, const QString &text)
{
    for (const KitText *label : root.findChildren<KitText *>())
        if (label->isVisibleTo(&root) && label->text() == text)
            return true;
    return false;
}

// The rows have faded in and the quiz card has grown to its teaser.
bool topicRowsSettled(TopicsScreen &screen)
{
    // An empty list of rows counts as settled, since all_of holds for no elements. The quiz card
    // must already have its height box, because the result of findChild is used directly.
    const QList<TopicListRow *> rows = screen.rows();
    return std::all_of(rows.cbegin(), rows.cend(), [](TopicListRow *row) { return row->fadeProgress() >= 1; })
           && !screen.quizCard()->findChild<AnimatedHeightBox *>()->isAnimating();
}

// The page's labels hold their line breaks as Unicode line separators, so an expected text written
// with \n has to be converted before it can match. The argument is a copy, so the caller's text
// stays as it was.
QString withLineBreaks(QString text) { return text.replace(QLatin1Char('\n'), QChar::LineSeparator); }

// Picks the right word, or for `wrong` another, and continues; `right` tells
// how it was graded (a question without an exercise only continues, as right).
void answerTopicQuestion(TopicQuizScreen &screen, bool wrong, bool &right)
{
    // Set first, so the path without an exercise reports a right answer. The grade goes out
    // through a reference because QVERIFY needs a function that returns void.
    right = true;
    auto *quiz = qobject_cast<CompleteTheSentenceQuiz *>(screen.body());
    QVERIFY(quiz);
    // Moving past this position is the sign that the question was left; both paths below wait for
    // it.
    const int before = screen.position();
    if (quiz->fallback()) {
        // The button goes away with its question while events are being handled, and QPointer then
        // turns null instead of dangling.
        QPointer<QuizPushButton> button = quiz->fallback()->findChild<QuizPushButton *>();
        // The condition is tried again and again, so each try clicks once more until the quiz has
        // moved on. A click that comes too early is simply repeated.
        QVERIFY(QTest::qWaitFor([&] {
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            return screen.position() > before;
        }, 5000));
        return;
    }
    const SentenceExercise exercise = *quiz->exercise();
    QString word = exercise.answer;
    // Ends on the last option that is not the answer. Were there none, the word would stay the
    // right one, so the grade below is taken from the word chosen and not from `wrong`.
    if (wrong)
        for (const QString &option : exercise.options)
            if (option != exercise.answer)
                word = option;
    right = word == exercise.answer;
    quiz->chooseWord(word);
    // A chosen word is not in place at once; check() is called only when the sentence is filled.
    QVERIFY(QTest::qWaitFor([&] { return quiz->state() == CompleteTheSentenceQuiz::State::filled; }, 5000));
    quiz->check();
    // The result bar holds the button that continues, so it has to exist before the button is
    // looked up.
    QVERIFY(quiz->resultBar());
    // The question goes once graded: click until then.
    QPointer<QuizPushButton> next = quiz->resultBar()->continueButton();
    QVERIFY(QTest::qWaitFor([&] {
        if (next)
            QTest::mouseClick(next, Qt::LeftButton);
        return screen.position() > before;
    }, 5000));
}

// A local backend and a data folder past onboarding and the reader's coachmark.
struct TopicsBootData {
    // Both members exist by the time this body runs, so the folder is prepared with the backend
    // already in place. Each test declares this before its window, which makes the window go first
    // and the folder and backend after it.
    TopicsBootData()
    {
        prepareTopicsBoot(data);
    }

    BootedBackend backend;
    QTemporaryDir data;
};

} // namespace

class TopicsBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test. Both objects are shared by the whole process, so a
    // session or a remembered location from one test would otherwise reach the next boot.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        NavLocationMemory::instance().clear();
    }

    // Follows a reader from the rail to the topics page and on to its quiz, taking a screenshot at
    // each stop. Every step waits for the one before it, as pages and data arrive while events are
    // handled.
    void theRailOpensTheTopicsPageAndItsQuiz()
    {
        TopicsBootData boot;
        {
            // The inner block destroys the window before releaseBootedWindow() is called.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *entry = topicsRailEntry(window);
            // The lookup gives null when no rail item carries the label.
            QVERIFY(entry);
            tap(entry);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/topics"));
            QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window));
            TopicsScreen *screen = shownWidgetOf<TopicsScreen>(window);
            QVERIFY(showsText(*screen, withLineBreaks(QStringLiteral("Explore.\nUnderstand.\nGrow in Faith."))));
            QVERIFY(showsText(*screen, QStringLiteral("Search topics in Christianity and discover timeless truth.")));
            // The sections show together once the quiz card's teaser answered.
            QTRY_VERIFY_WITH_TIMEOUT(screen->quizCard()->teaserAnswered(), 20000);
            QTRY_VERIFY(screen->sections()->isVisible());
            QVERIFY(showsText(*screen, QStringLiteral("Browse Topics")));
            QVERIFY(showsText(*screen, QStringLiteral("Your Topics")));
            QVERIFY(showsText(*screen, QStringLiteral("Make it yours")));
            const QList<FeaturedTopicTile *> tiles = screen->featuredGrid()->tiles();
            // This width gets 25 tiles, where the 420 wide window below gets 8. Tiles 0 and 19 are
            // checked by name to pin the order as well as the number.
            QCOMPARE(tiles.size(), 25);
            QVERIFY(tiles[0]->isVisibleTo(screen) && tiles[19]->isVisibleTo(screen));
            QCOMPARE(tiles[0]->label(), QStringLiteral("Prayer"));
            QCOMPARE(tiles[19]->label(), QStringLiteral("Scripture"));
            // Checked before the wait for settled rows, which an empty list would pass at once.
            QCOMPARE(screen->rows().size(), 20);
            QCOMPARE(screen->rows().first()->iconName(), QStringLiteral("sell"));
            QVERIFY(screen->quizCard()->card() && screen->quizCard()->teaser());
            // The page change and the fades both have to be over before the shot, or it would
            // catch them halfway.
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QVERIFY(QTest::qWaitFor([screen] { return topicRowsSettled(*screen); }, 10000));
            QVERIFY(saveSettledShot(window, QStringLiteral("topics-1280x800.png")));
            // Further down: the quiz card, "Your Topics" and the first rows of the list.
            screen->scrollArea()->verticalScrollBar()->setValue(screen->quizCard()->y() + screen->sections()->y() - 20);
            // Lets the scrolling take effect before the second shot.
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topics-lower-1280x800.png")));

            QTest::mouseClick(screen->quizCard()->card()->goButton(), Qt::LeftButton);
            QTRY_COMPARE(app->router().location(), QStringLiteral("/topics/quiz"));
            QTRY_VERIFY(shownWidgetOf<TopicQuizScreen>(window));
            TopicQuizScreen *quiz = shownWidgetOf<TopicQuizScreen>(window);
            // The screen is shown before its cards are there, so its title and round are read only
            // once loading has ended.
            QTRY_VERIFY_WITH_TIMEOUT(!quiz->isLoading(), 20000);
            QCOMPARE(quiz->title(), TopicQuizScreen::kDefaultTitle);
            // A round has at least one and at most eight questions.
            QVERIFY(!quiz->round().isEmpty() && quiz->round().size() <= 8);
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("topic-quiz-1280x800.png")));
        }
        releaseBootedWindow();
    }

    // First opens a topic that does not exist, then plays a whole round on Grace with the first
    // question answered wrongly, and last checks how a second round is put together from those
    // answers.
    void theQuizDealsATopicsProofTextsAndAnotherRound()
    {
        TopicsBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            app->router().push(QStringLiteral("/topics/quiz?topic=unknown"));
            QTRY_VERIFY(shownWidgetOf<TopicQuizScreen>(window));
            TopicQuizScreen *unknown = shownWidgetOf<TopicQuizScreen>(window);
            // An unknown topic gets no questions: the body becomes a message, the one for too few
            // cards.
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QuizRoundMessage *>(unknown->body()), 20000);
            QCOMPARE(qobject_cast<QuizRoundMessage *>(unknown->body())->message(), TopicQuizScreen::kTooFew);
            app->router().pop();

            app->router().push(QStringLiteral("/topics/quiz?topic=grace"));
            // The page just popped can still be the one shown for a moment, so the wait asks for a
            // different screen and not just any quiz.
            QTRY_VERIFY(shownWidgetOf<TopicQuizScreen>(window) && shownWidgetOf<TopicQuizScreen>(window) != unknown);
            TopicQuizScreen *quiz = shownWidgetOf<TopicQuizScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(!quiz->isLoading() && !quiz->round().isEmpty(), 20000);
            QCOMPARE(quiz->title(), QStringLiteral("Grace"));
            // Kept as a copy, because "Another round" replaces the screen's own round while these
            // cards are still needed.
            const QList<ReviewCard> first = quiz->round();
            QVERIFY(first.size() <= 8);
            // cards() is the topic's whole deck and the round a part of it, at most eight.
            QVERIFY(quiz->cards().size() >= first.size());
            QVERIFY(quiz->progress());
            QCOMPARE(quiz->progress()->count(), first.size());
            QSet<QString> answeredRight;
            for (int i = 0; i < first.size(); ++i) {
                bool right = false;
                // Only question 0 is answered wrongly. Should it have no exercise, it counts as
                // right, so the score is built from the reported grades and not assumed to be one
                // short.
                answerTopicQuestion(*quiz, i == 0, right);
                // A failed check inside the helper leaves only the helper, so the test has to stop
                // itself here.
                if (QTest::currentTestFailed())
                    return;
                if (right)
                    answeredRight.insert(first[i].id);
            }
            auto *summary = qobject_cast<QuizRoundSummary *>(quiz->body());
            QVERIFY(summary);
            // For example, eight questions with the first one wrong read "7 of 8 correct".
            QCOMPARE(summary->scoreText(), QStringLiteral("%1 of %2 correct").arg(answeredRight.size()).arg(first.size()));
            // Found by its label among the summary's buttons; it stays null when none matches,
            // which the check below catches.
            QuizSummaryButton *again = nullptr;
            for (QuizSummaryButton *button : summary->findChildren<QuizSummaryButton *>())
                if (button->label() == QStringLiteral("Another round"))
                    again = button;
            QVERIFY(again);
            // The button may not be visible as soon as the summary is there, and the click waits
            // for it.
            QTRY_VERIFY(again->isVisible());
            QTest::mouseClick(again, Qt::LeftButton);
            // A new deal can repeat the last round's order when the topic has few cards, so wait for its
            // first question rather than for a different list.
            QTRY_VERIFY_WITH_TIMEOUT(!quiz->isLoading() && quiz->position() == 0 &&
                                         qobject_cast<CompleteTheSentenceQuiz *>(quiz->body()),
                                     60000);
            // Cards due again today (answered wrong, never asked) come before those just answered right.
            const QList<ReviewCard> second = quiz->round();
            // Whatever was not answered right is still due. With 10 cards and 7 right, 3 are due:
            // places 0 to 2 of the new round hold those and places 3 to 7 hold cards answered
            // right. With 20 cards 13 are due, so all eight places go to due cards.
            const int dueCount = int(quiz->cards().size() - answeredRight.size());
            for (int i = 0; i < second.size(); ++i)
                QCOMPARE(answeredRight.contains(second[i].id), i >= dueCount);
        }
        releaseBootedWindow();
    }

    void theNarrowWindowShowsTheShortFeaturedList()
    {
        TopicsBootData boot;
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window, {420, 900});
            QVERIFY(app);
            // Goes to the page by its route instead of through the rail.
            app->router().go(QStringLiteral("/topics"));
            QTRY_VERIFY(shownWidgetOf<TopicsScreen>(window));
            TopicsScreen *screen = shownWidgetOf<TopicsScreen>(window);
            // The narrow layout holds 8 tiles in all; the others are not made, rather than hidden.
            QCOMPARE(screen->featuredGrid()->tiles().size(), 8);
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            // Waits for the teaser first, since the settled check asks only whether the card has
            // stopped growing, which can also hold before it begins.
            QTRY_VERIFY_WITH_TIMEOUT(screen->quizCard()->teaser(), 20000);
            QVERIFY(QTest::qWaitFor([screen] { return topicRowsSettled(*screen); }, 10000));
            QVERIFY(saveSettledShot(window, QStringLiteral("topics-420x900.png")));
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(TopicsBootTest)

#include "topics_boot_test.moc"
