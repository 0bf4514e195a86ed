/*
 * Drives the application's own window through two Qt Test journeys and checks that the controls it
 * reaches are drawn whole. The helpers in the unnamed namespace report by value, an empty string
 * or list meaning that nothing is wrong, so a failed check can print the reason. Each journey
 * boots over the journey data path, clicks its way to its screen, waits in QTRY macros for work
 * that finishes later, then checks and saves pictures. The wait before each step sets up what the
 * next one reads, so the order of steps matters.
 */
#include "journey_study.h"

#include "analysis_kinds.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/add_reference_parts.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "features/study/xref_seed.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "local_backend.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/box_decoration.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QPlainTextEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Why the control is not drawn whole where it stands, at the height it needs
// (empty when it is).
QString whyNotWhole(QWidget *control, const QString &name)
{
    // Null is tested first, so a lookup that found nothing is reported by name instead of being
    // dereferenced below.
    if (!control || !control->isVisible())
        return name + QStringLiteral(" is not shown");
    // Height is tested apart from clipping because a squeezed control can still show its entire
    // rect: one laid out 20 high that needs 32 would pass the comparison further down.
    if (control->height() < control->minimumSizeHint().height())
        return QStringLiteral("%1 is squeezed to %2 of the %3 it needs")
            .arg(name)
            .arg(control->height())
            .arg(control->minimumSizeHint().height());
    // Both rects are in the control's own coordinates, so they are equal only when nothing is cut
    // off at an edge. A 200x40 control with its lowest 10 rows scrolled out of its parent gives
    // 200x30 and is reported as such.
    const QRect shown = control->visibleRegion().boundingRect();
    if (shown != control->rect())
        return QStringLiteral("%1 shows %2x%3 of its %4x%5")
            .arg(name)
            .arg(shown.width())
            .arg(shown.height())
            .arg(control->width())
            .arg(control->height());
    return {};
}

// The widgets inside a card that paint a ground of their own over its face and border.
QStringList groundsOver(QWidget *card)
{
    // The search is recursive, so a filled widget nested deep in the card counts too. With
    // autoFillBackground Qt fills the child's rect before its paintEvent, which would hide the
    // card's face behind it.
    QStringList grounds;
    for (QWidget *child : card->findChildren<QWidget *>())
        if (child->isVisible() && child->autoFillBackground())
            grounds.append(QString::fromLatin1(child->metaObject()->className()));
    return grounds;
}

// Goes through all matches because a hidden screen may come before the visible one. Null means
// none is shown, which the polling callers read as not ready.
AddReferenceScreen *shownAddReference(QWidget &window)
{
    for (AddReferenceScreen *screen : window.findChildren<AddReferenceScreen *>())
        if (screen->isVisible())
            return screen;
    return nullptr;
}

// Accepts a null root, so callers can pass the result of another lookup straight in. When several
// children share the name, the first visible one is returned.
QWidget *shownChildNamed(QWidget *root, const QString &name)
{
    if (root)
        for (QWidget *child : root->findChildren<QWidget *>(name))
            if (child->isVisible())
                return child;
    return nullptr;
}

} // namespace

// The new study's passage sheet, as a user fills it: the verse preview card is
// drawn whole, its face and rounded border under the verses' text, and a topic
// chosen from its row stands whole beside the "Add topics" chip.
class StudyPickersJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passageSheetWithATopic()
    {
        // The first-run mark goes to the same path the journey is built on, and must be there
        // before boot.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        pickStudyPassage(journey, romansTenNineToTenWithFaith());
        // A failed check inside a helper returns from that helper alone, so the test has to ask
        // and stop here itself.
        if (QTest::currentTestFailed())
            return;

        // Nothing is polled here: the sheet has to be up already when pickStudyPassage returns.
        PassagePickerSheet *sheet = shownWidgetOf<PassagePickerSheet>(window);
        QVERIFY(sheet);
        auto *step = qobject_cast<NewNotePickerVerseStep *>(sheet->body());
        QVERIFY(step && step->preview());
        // These words belong to Romans 10:10, so finding them shows that the preview runs to the
        // passage's second verse.
        QVERIFY2(step->preview()->shownText().contains(QStringLiteral("believeth unto righteousness")),
                 qPrintable(step->preview()->shownText()));
        auto *card = step->preview()->findChild<DecoratedBox *>();
        QVERIFY(card);
        const QStringList grounds = groundsOver(card);
        QVERIFY2(grounds.isEmpty(), qPrintable(QStringLiteral("painted over the card: ") + grounds.join(QStringLiteral(", "))));
        QString why = whyNotWhole(card, QStringLiteral("the verse preview card"));
        QVERIFY2(why.isEmpty(), qPrintable(why));

        auto *topics = qobject_cast<PassagePickerTopicsRow *>(step->topicsRow());
        QVERIFY(topics);
        QCOMPARE(topics->pills().size(), 1);
        QCOMPARE(topics->pills().constFirst()->topic().name, QStringLiteral("Faith"));
        // The assignment sits inside the polled condition, so on a timeout the message gives the
        // reason from the latest attempt.
        QTRY_VERIFY2((why = whyNotWhole(topics->pills().constFirst(), QStringLiteral("the Faith pill"))).isEmpty(),
                     qPrintable(why));
        QTRY_VERIFY2((why = whyNotWhole(topics->addChip(), QStringLiteral("the Add topics chip"))).isEmpty(), qPrintable(why));
        QVERIFY(saveSettledShot(window, QStringLiteral("new-study-topic-chosen-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("study-pickers")));
    }
};

// A reference added from the study's map on the desktop: a suggested target
// taken, its AI topic suggestions asked for and one chosen; the target's
// topics, with the chosen one beside Add topics, and the note box stay whole.
class ReferenceDetailsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSuggestedTopicChosen()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        bootSignedInForRomans(journey);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = journey.window();
        beginStudy(journey, romansTenNineToTenWithFaith());
        if (QTest::currentTestFailed())
            return;
        // The location carries the passage id, here book, chapter and verse range; a prefix match
        // leaves room for whatever follows it.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/romans_10_9-10")),
                                  qPrintable(journey.location()), 10000);

        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *detail = shownWidgetOf<DiagramScreen>(window);
            return detail && detail->mapView() ? detail->mapView()->addReference() : nullptr;
        });
        AddReferenceScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownAddReference(window)) && screen->isDesktop(), 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *list = shownAddReference(window)
                             ? qobject_cast<SuggestedCrossReferences *>(shownAddReference(window)->part(QStringLiteral("xrefs")))
                             : nullptr;
            // The list must have finished loading and hold a row before constLast is called, since
            // that call is undefined on an empty list.
            return list && !list->isLoading() && !list->rows().isEmpty() ? list->rows().constLast() : nullptr;
        });
        // The target id is dereferenced further down, so the journey does not go on until it holds
        // a value.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownAddReference(window)) && screen->targetPassageId(), 20000);

        // Looks the part up afresh at each use, so no pointer is kept across waits in which the
        // screen may be rebuilt.
        const auto suggestions = [&]() -> ReferenceTopicSuggestions * {
            auto *shown = shownAddReference(window);
            return shown ? qobject_cast<ReferenceTopicSuggestions *>(shown->part(QStringLiteral("topicSuggestions"))) : nullptr;
        };
        JOURNEY_CLICK_FOUND(window, [&] { return shownChildNamed(suggestions(), QStringLiteral("ReferenceTopicAction")); });
        // Not loading is not enough on its own, as that can also hold with no results; the
        // non-empty test is what makes constFirst valid below.
        QTRY_VERIFY_WITH_TIMEOUT(suggestions() && !suggestions()->loading() && !suggestions()->visibleSuggestions().isEmpty(),
                                 30000);
        // The name is kept as a string before the click, because the visible suggestions may
        // change after it. The check below relies on the first visible suggestion and the first
        // shown chip being the same topic.
        const QString chosen = suggestions()->visibleSuggestions().constFirst().name;
        JOURNEY_CLICK_FOUND(window, [&] { return shownChildNamed(suggestions(), QStringLiteral("ReferenceTopicChip")); });

        const auto topicsBox = [&]() -> TargetTopicsBox * {
            auto *shown = shownAddReference(window);
            return shown ? qobject_cast<TargetTopicsBox *>(shown->part(QStringLiteral("topics"))) : nullptr;
        };
        // The message sets the box's chips beside the store's topic count, which tells a topic
        // that never reached the store from a box that did not show it.
        QTRY_VERIFY2_WITH_TIMEOUT(topicsBox() && topicsBox()->chipNames().contains(chosen),
                                  qPrintable(chosen + QStringLiteral(" not among ")
                                             + (topicsBox() ? topicsBox()->chipNames().join(QStringLiteral(", ")) : QString())
                                             + QStringLiteral("; the store has ")
                                             + QString::number(window.services()->bibleStudyStore().getTopicsForPassage(
                                                   *shownAddReference(window)->targetPassageId()).size())
                                             + QStringLiteral(" for ") + *shownAddReference(window)->targetPassageId()),
                                  20000);
        QString why;
        QTRY_VERIFY2((why = whyNotWhole(topicsBox(), QStringLiteral("the target's topics"))).isEmpty(), qPrintable(why));
        QTRY_VERIFY2((why = whyNotWhole(topicsBox()->addTopicsButton(), QStringLiteral("Add topics"))).isEmpty(), qPrintable(why));
        QTRY_VERIFY2((why = whyNotWhole(shownAddReference(window)->part(QStringLiteral("note")), QStringLiteral("the note box"))).isEmpty(),
                     qPrintable(why));
        // The note box is the field: its editor draws no frame of its own inside it.
        auto *note = qobject_cast<ReferenceNoteField *>(shownAddReference(window)->part(QStringLiteral("note")));
        QVERIFY(note);
        // The two rects match only with no frame and no margins: a frame one pixel wide would turn
        // a 200x80 editor's contents into 198x78.
        QCOMPARE(note->editor()->contentsRect(), note->editor()->rect());
        QVERIFY(saveSettledShot(window, QStringLiteral("add-reference-topic-chosen-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("reference-details")));
    }
};

LECTORIO_JOURNEY_STAGE("study-pickers", StudyPickersJourney)
LECTORIO_JOURNEY_STAGE("reference-details", ReferenceDetailsJourney)
namespace {
// The initialiser does the work: it registers the journey during static initialisation, under the
// same name that the stage macro above is given.
const bool kStudyPickersJourney = registerJourney("study-pickers", {QStringLiteral("study-pickers")});
const bool kReferenceDetailsJourney = registerJourney("reference-details", {QStringLiteral("reference-details")});
}
#include "study_pickers_journey_test.moc"
