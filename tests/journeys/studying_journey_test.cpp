/*
 * Follows one study from its creation to a written note, checking the page and the store behind it
 * in turn. The backend is seeded before boot, the study is begun through the shared helper, and
 * each mode tab is then clicked and confirmed. The note is typed through the window and read back
 * from the store, so the check covers saving as well as typing. The journey ends on the first mode
 * again.
 */
#include "journey_study.h"

#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/note_inline_source.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "features/study/xref_seed.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/kit_switch.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// A study begun from the Studies tab: Romans 10:9–10 with a topic and a
// cross-reference linked, each way its page shows it, and a note written there.
class StudyingJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void romansTenNineToTen()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The backend's cross-references for the first verse, which the add-reference screen suggests.
        journey.backend().server().seedRows(QStringLiteral("cross_references"),
                                            Json::array({xrefRow("romans", 10, 9, "matthew", 10, 32, 32, 60),
                                                         xrefRow("romans", 10, 9, "acts", 16, 31, 31, 50),
                                                         xrefRow("romans", 10, 9, "1-john", 4, 15, 15, 40)}));
        // Boot comes after the seeding, so the rows are in place before the application can ask
        // for them.
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        beginStudy(journey, romansTenNineToTenWithFaith());
        if (QTest::currentTestFailed())
            return;

        // The study's page, in each of its modes.
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/romans_10_9-10")),
                                  qPrintable(journey.location()), 10000);
        BibleStudyStore &store = window.services()->bibleStudyStore();
        QVERIFY(store.getPassageById(QStringLiteral("romans_10_9-10")));
        QCOMPARE(store.passageTopics().value(QStringLiteral("romans_10_9-10")).size(), 1);
        // The passage and its topic must be stored by now, while the reference is given time to
        // arrive.
        QTRY_COMPARE(store.getReferencesForPassage(QStringLiteral("romans_10_9-10")).size(), 1);
        DiagramScreen *detail = nullptr;
        QTRY_VERIFY((detail = shownWidgetOf<DiagramScreen>(window)) && detail->toolbar() && detail->toolbar()->tabs());
        // Labels are copied out as strings because a change of mode may rebuild the row; modeTab
        // then finds the current button by its label.
        QStringList labels;
        for (SegmentedTabButton *button : detail->toolbar()->tabs()->buttons())
            labels << button->option().label;
        QVERIFY2(labels.size() >= 5, qPrintable(labels.join(", ")));
        for (const QString &label : labels) {
            JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, label); });
            // The page's mode is confirmed first and the tab's selected state after it, so a tab
            // that lights up without changing the page fails here.
            QTRY_VERIFY2(shownWidgetOf<DiagramScreen>(window)
                             && diagramModeLabel(shownWidgetOf<DiagramScreen>(window)->mode()) == label,
                         qPrintable(label));
            QTRY_VERIFY(modeTab(window, label) && modeTab(window, label)->isSelected());
        }
        // A note, written in the Notes mode and kept with the study.
        JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, diagramModeLabel(DiagramMode::notes)); });
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY((editor = shownWidgetOf<NoteInlineEditor>(window)));
        // The editor may open either for reading or for writing, so the switch is clicked only in
        // the first case; clicking it regardless could turn editing off.
        if (editor->isReading())
            JOURNEY_CLICK(window, editor->editSwitch());
        QTRY_VERIFY(!editor->isReading());
        // In a Qt scroll area the viewport receives the mouse, while focus is held by the edit
        // itself, which is why the next wait asks the edit.
        JOURNEY_CLICK(window, editor->textEdit()->viewport());
        QTRY_VERIFY(editor->textEdit()->hasFocus());
        typeOnWindow(window, QStringLiteral("Belief and confession go together."));
        const PassageNoteSource note(QStringLiteral("romans_10_9-10"));
        // Polled because the text may reach the store some time after the last key.
        QTRY_VERIFY_WITH_TIMEOUT(note.readContent(store).contains(QStringLiteral("Belief and confession go together.")), 10000);
        QVERIFY(journey.saveScreen(QStringLiteral("studying-note")));

        JOURNEY_CLICK_FOUND(window, [&] { return modeTab(window, labels.constFirst()); });
        QTRY_VERIFY(diagramModeLabel(shownWidgetOf<DiagramScreen>(window)->mode()) == labels.constFirst());
        // Waiting for the fill to reach 1.0 keeps the saved screen from catching the tab partly
        // filled.
        QTRY_VERIFY(modeTab(window, labels.constFirst()) && modeTab(window, labels.constFirst())->selectionFill() == 1.0);
        QVERIFY(journey.saveScreen(QStringLiteral("studying")));
    }
};

LECTORIO_JOURNEY_STAGE("studying", StudyingJourney)
namespace {
// Registration runs as this constant is initialised, with no call needed from the test class.
const bool kStudyingJourney = registerJourney("studying", {QStringLiteral("studying")});
}
#include "studying_journey_test.moc"
