/*
 * Boots the program once and runs both tests against that one instance, so its services, router
 * and review store are shared between them. Each test wraps a step made by hand in a window of its
 * own, waits for the card's content to load, then drives it with clicks. The catechism test
 * follows a proof to its sheet and back. The confession test answers a round and checks that the
 * results reach the store. The first test also opens the devotional tab in the main window before
 * it builds its own.
 */
#include "journey_boot.h"

#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"
#include "features/devotional/presentation/widgets/devotional_quiz_view.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "features/devotional/presentation/widgets/devotional_scripture_support.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_sentence_parts.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The step's id is its kind's name, so two steps of one kind would share an id. Label, minutes and
// icon are the same for both kinds; the caller varies just the title and the route.
DevotionalStep handBuiltStep(DevotionalStepKind kind, const QString &title, const QString &route)
{
    return DevotionalStep{.id = devotionalStepKindName(kind),
                          .kind = kind,
                          .title = title,
                          .toolLabel = QStringLiteral("Westminster Shorter Catechism"),
                          .minutes = 3,
                          .icon = QStringLiteral("menu_book"),
                          .route = route};
}

// The session's read card for a hand-built step, in a window of its own over
// the booted program's stores: the day plan makes no step of these kinds yet.
class ReadCardWindow final : public QWidget {
public:
    ReadCardWindow(const DevotionalScriptureServices &services, const DevotionalStep &step,
                   DevotionalStepActions actions)
    {
        // With this flag Qt fills the window with the palette's Window colour before the card
        // paints, so the scaffold colour set below shows around it. The palette is copied, changed
        // and set back because palette() returns a const reference.
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, AppColors::scaffold());
        setPalette(palette);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        // Made without a parent; adding it to this window's layout reparents it, so the window
        // deletes it and the pointer kept below owns nothing.
        card = new DevotionalReadCard(services, step, std::move(actions));
        column->addWidget(card);
        resize(1280, 800);
        show();
    }
    DevotionalReadCard *card;
};

} // namespace

// From the rail's "Devotional" entry to the devotional tab; then the session's
// read card for a catechism step, whose first proof opens its preview sheet,
// and for a confession step, whose three cards are answered with clicks
// where the controls are drawn, ending on the summary.
class DevotionalStepsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The inner parentheses make the assignment itself the value tested. When it is null, QtTest
    // runs none of the test functions, so they can dereference _journey unchecked.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void theCatechismStepsProofOpensItsPreview()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Devotional")));
        QTRY_COMPARE(journey.location(), QStringLiteral("/devotional"));
        QTRY_VERIFY(shownWidgetOf<DevotionalScreen>(window));

        // Lives on the stack, so it is destroyed when the test returns, while the journey whose
        // services and router it borrows still exists.
        ReadCardWindow host(
            devotionalScriptureServices(*window.services(), &window.findChild<LectorioApp *>()->router()),
            handBuiltStep(DevotionalStepKind::catechism, QStringLiteral("Catechism"),
                          QStringLiteral("/confessions/westminster-shorter-catechism?section=wsc-1")),
            {});
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *view = qobject_cast<DevotionalCatechismView *>(host.card->kindView());
        QVERIFY(view);
        // Both halves are needed: the lines below dereference support(), which can still be null
        // while loading.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isLoading() && view->support(), 20000);
        QCOMPARE(view->support()->cards().size(), 3);
        DevotionalProofCard *first = view->support()->cards().first();
        // A card exists before its preview text does, so the text is awaited separately, ahead of
        // the picture and the click.
        QTRY_VERIFY_WITH_TIMEOUT(first->preview() && first->preview()->text, 20000);
        QTRY_VERIFY(drawnAtRest(first));
        QVERIFY(saveSettledShot(host, QStringLiteral("journey-devotional-catechism-1280x800.png")));
        JOURNEY_CLICK(host, first);
        QTRY_VERIFY_WITH_TIMEOUT(host.findChild<ModalSheet *>(), 10000);
        host.findChild<ModalSheet *>()->close();
        // Closing may take some turns of the event loop, so the sheet's disappearance is polled
        // before the host window goes.
        QTRY_VERIFY(!host.findChild<ModalSheet *>());
    }

    void theConfessionStepsCardsAreAnsweredByClicks()
    {
        MainWindow &window = _journey->window();
        // Captured by reference in the callback, hence declared before host: locals are destroyed
        // in reverse order, so the counter outlives the card that may call it.
        int done = 0;
        ReadCardWindow host(
            devotionalScriptureServices(*window.services(), &window.findChild<LectorioApp *>()->router()),
            handBuiltStep(DevotionalStepKind::confession, QStringLiteral("Confession"),
                          QStringLiteral("/confessions?doc=westminster-shorter-catechism")),
            {.confessionQuizDone = [&done] { ++done; }});
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *quiz = qobject_cast<DevotionalQuizView *>(host.card->kindView());
        QVERIFY(quiz);
        QTRY_VERIFY_WITH_TIMEOUT(!quiz->isLoading(), 20000);
        QCOMPARE(quiz->round()->size(), 3);
        ReviewStore &review = window.services()->featureStore<ReviewStore>();
        for (int i = 0; i < 3; ++i) {
            CompleteTheSentenceQuiz *question = nullptr;
            // The question is fetched again on each retry, so a widget replaced after the previous
            // card is not held on to.
            QTRY_VERIFY((question = quiz->question()) && question->exercise() && drawnAtRest(question));
            // Id and answer are copied now, since the continue click moves the quiz on and the
            // question may be gone by the time the store is checked.
            const QString cardId = quiz->round()->at(i).card.id;
            const QString answer = question->exercise()->answer;
            JOURNEY_CLICK_FOUND(host, [&]() -> QWidget * { return question->tileFor(answer); });
            QTRY_VERIFY(question->state() == CompleteTheSentenceQuiz::State::filled);
            JOURNEY_CLICK(host, question->checkButton());
            // The continue button sits in the bar, so the click waits until the bar has risen
            // fully, at exactly 1.0.
            QTRY_VERIFY(question->resultBar() && question->resultBar()->rise() == 1.0);
            QVERIFY(question->isRight());
            JOURNEY_CLICK(host, question->resultBar()->continueButton());
            // The index runs one ahead after each card: 0 to 1 after the first, and 3 after the
            // last, which is the round's size and so past its final card.
            QTRY_COMPARE(quiz->index(), i + 1);
            // Graded into the program's review store.
            QTRY_VERIFY(review.stateOf(cardId));
        }
        QTRY_VERIFY(qobject_cast<DevotionalQuizSummary *>(quiz->body()));
        // Exactly one call for the round of three, so a callback fired per card would fail here.
        QCOMPARE(done, 1);
        QCOMPARE(quiz->correct(), 3);
        QVERIFY(saveSettledShot(host, QStringLiteral("journey-devotional-steps-1280x800.png")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("devotional-steps", DevotionalStepsJourney)
namespace {
const bool kDevotionalStepsJourney = registerJourney("devotional-steps", {QStringLiteral("devotional-steps")});
} // namespace

#include "devotional_steps_journey_test.moc"
