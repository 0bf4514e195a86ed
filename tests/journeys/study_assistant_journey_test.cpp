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
        const std::unique_ptr<Journey> opened = bootIntoLinkedRomansStudy();
        if (!opened)
            return;
        Journey &journey = *opened;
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

        // "Interpretive Analysis" beside the assistant is read at the size of
        // the other modes' labels, at both widths.
        showMode(window, DiagramMode::interpretive);
        if (QTest::currentTestFailed())
            return;
        const auto checkModeLabels = [&](const QString &shot) {
            QTRY_VERIFY(pagesSettledIn(window) && shownModeTabs(window));
            SegmentedTabs *row = shownModeTabs(window);
            for (SegmentedTabButton *button : row->buttons())
                QVERIFY2(13 * button->labelScale() >= 11, qPrintable(button->option().label));
            SegmentedTabButton *interpretive = modeTab(window, diagramModeLabel(DiagramMode::interpretive));
            QVERIFY(interpretive && interpretive->isSelected() && drawnWholeInRow(*row, interpretive));
            QVERIFY(saveSettledShot(window, shot));
        };
        QVERIFY(shownWidgetOf<DesktopAssistantPanel>(window));
        checkModeLabels(QStringLiteral("interpretive-tab-docked-assistant-1280x800.png"));
        if (QTest::currentTestFailed())
            return;
        // At 1024 wide the assistant gives the study its room and the modes
        // stand in rows of pills.
        window.resize(1024, 800);
        const auto narrowToolbar = [&]() -> ModesToolbar * {
            auto *screen = shownWidgetOf<DiagramScreen>(window);
            return screen && screen->toolbar() && !screen->toolbar()->isDesktop() && pagesSettledIn(window)
                       ? screen->toolbar()
                       : nullptr;
        };
        QTRY_VERIFY(window.width() == 1024 && narrowToolbar());
        QCOMPARE(narrowToolbar()->selectedLabels(), QStringList{diagramModeLabel(DiagramMode::interpretive)});
        QVERIFY(saveSettledShot(window, QStringLiteral("interpretive-tab-1024x800.png")));

        // The Connected / Statistics switch there is drawn whole, each label at full size.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            ModesToolbar *toolbar = narrowToolbar();
            for (DiagramPill *pill : toolbar ? toolbar->buttons() : QList<DiagramPill *>())
                if (pill->label() == diagramModeLabel(DiagramMode::reference))
                    return pill;
            return nullptr;
        });
        ConnectedReferencesBody *body = nullptr;
        QTRY_VERIFY((body = shownWidgetOf<ConnectedReferencesBody>(window)) && body->tabs() && pagesSettledIn(window));
        const QRect shownSwitch(body->tabs()->mapTo(&window, QPoint(0, 0)), body->tabs()->size());
        QVERIFY2(window.rect().contains(shownSwitch), qPrintable(QStringLiteral("switch at %1,%2 %3x%4")
                                                                     .arg(shownSwitch.x())
                                                                     .arg(shownSwitch.y())
                                                                     .arg(shownSwitch.width())
                                                                     .arg(shownSwitch.height())));
        for (SegmentedTabButton *button : body->tabs()->buttons()) {
            QVERIFY2(drawnWholeInRow(*body->tabs(), button), qPrintable(button->option().label));
            QCOMPARE(button->labelScale(), 1.0);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("connected-statistics-switch-1024x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("study-assistant")));
    }
};

LECTORIO_JOURNEY_STAGE("study-assistant", StudyAssistantJourney)
namespace {
const bool kStudyAssistantJourney = registerJourney("study-assistant", {QStringLiteral("study-assistant")});
}
#include "study_assistant_journey_test.moc"
