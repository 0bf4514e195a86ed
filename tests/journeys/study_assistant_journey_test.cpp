#include "journey_study.h"

#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/connected_references.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

SegmentedTabs *shownModeTabs(QWidget &window)
{
    auto *screen = shownWidgetOf<DiagramScreen>(window);
    return screen ? screen->findChild<SegmentedTabs *>() : nullptr;
}

// The tab drawn whole inside its row, the row's frame set aside.
bool drawnWholeInRow(SegmentedTabs &tabs, const QWidget *tab)
{
    const QRect inRow(tab->mapTo(&tabs, QPoint(0, 0)), tab->size());
    return tabs.rect().adjusted(SegmentedTabs::kFrameInset, 0, -SegmentedTabs::kFrameInset, 0).contains(inRow);
}

// One notch of the wheel down over the middle of the row, as the platform delivers it.
void wheelDownOver(QWindow *handle, SegmentedTabs &tabs)
{
    const QPoint centre = tabs.rect().center();
    QWheelEvent wheel(tabs.mapTo(tabs.window(), centre), tabs.mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(handle, &wheel);
}

} // namespace

// The study of Romans 10:9–10 with the assistant docked beside it: the
// narrower page keeps every mode reachable, the wheel bringing the last one
// into sight, and a click on it opens that mode.
class StudyAssistantJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyModeStaysReachable()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        openLinkedRomansStudy(journey);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
        DesktopAssistantPanel *docked = nullptr;
        QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window))
                    && docked->mapTo(&window, QPoint(docked->width(), 0)).x() == window.width());
        QTRY_VERIFY(pagesSettledIn(window) && shownModeTabs(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("study-with-assistant-docked-1280x800.png")));

        // The connected card in the narrower column names its passage and its type whole.
        ConnectedReferenceCard *card = shownWidgetOf<ConnectedReferenceCard>(window);
        QVERIFY(card);
        QCOMPARE(card->targetLabel(), QStringLiteral("Eph 2:8-9"));
        QVERIFY(card->typeUnderLabel());
        QCOMPARE(card->typePill()->width(), card->typePill()->sizeHint().width());

        SegmentedTabs *tabs = shownModeTabs(window);
        QVERIFY(tabs->isScrolling());
        SegmentedTabButton *selected = nullptr;
        for (SegmentedTabButton *button : tabs->buttons())
            if (button->isSelected())
                selected = button;
        QVERIFY(selected && drawnWholeInRow(*tabs, selected));
        SegmentedTabButton *last = tabs->buttons().last();
        QCOMPARE(last->option().label, QStringLiteral("Synthesis"));
        for (int notch = 0; notch < 8 && !drawnWholeInRow(*tabs, last); ++notch)
            wheelDownOver(window.windowHandle(), *tabs);
        QVERIFY2(drawnWholeInRow(*tabs, last), "the wheel did not bring the last mode into sight");
        QVERIFY(saveSettledShot(window, QStringLiteral("study-with-assistant-modes-scrolled-1280x800.png")));
        showMode(window, DiagramMode::synthesis);
        if (QTest::currentTestFailed())
            return;
        // The mode chosen stays in sight on the rebuilt row.
        QTRY_VERIFY(shownModeTabs(window) && drawnWholeInRow(*shownModeTabs(window), shownModeTabs(window)->buttons().last()));
        QVERIFY(journey.saveScreen(QStringLiteral("study-assistant")));
    }
};

LECTORIO_JOURNEY_STAGE("study-assistant", StudyAssistantJourney)
namespace {
const bool kStudyAssistantJourney = registerJourney("study-assistant", {QStringLiteral("study-assistant")});
}
#include "study_assistant_journey_test.moc"
