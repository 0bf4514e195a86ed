/*
 * Types a note in a verse's pane and then closes the pane with a single click at a point measured
 * before the typing. If writing the note shifts the button, the position check fails before the
 * click is made. The verse is then opened again to see that the note was kept.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// A first click lands where it is aimed, whatever the screen was doing a moment before: the verse
// pane's close button right after a note was typed in it.
class FirstClicksJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePanesCloseRightAfterTypingANote()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        // A reader can be on screen before its chapter has loaded, so the wait also asks for
        // verses.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0,
                                 30000);
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning")));
        // The panel must have stopped resizing, since its close button is about to be measured and
        // would still be moving.
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing(), 10000);
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        NoteTextEdit *edit = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((edit = shownWidgetOf<NoteTextEdit>(*reader->inspectorPanel())), 10000);
        // The pane's close button, where it stands before the note is written in.
        QWidget *close = nullptr;
        QTRY_VERIFY((close = shownControlNamed(*reader->inspectorPanel(), QStringLiteral("Close"))) &&
                    drawnAtRest(close));
        const QPoint closeAt = drawnCentreOf(close);
        JOURNEY_CHECK(clickDrawn(window, edit));
        // In a scroll area the focus can rest on the widget or on its viewport, so either one
        // counts as ready for typing.
        QTRY_VERIFY(edit->hasFocus() || (edit->viewport() && edit->viewport()->hasFocus()));
        typeOnWindow(window, QStringLiteral("In the beginning"));
        QTRY_VERIFY(edit->toPlainText().contains(QStringLiteral("beginning")));
        QVERIFY(saveSettledShot(window, QStringLiteral("pane-note-typed-1280x800.png")));
        // One click there, as the user aims it, closes the pane.
        QWidget *closeNow = shownControlNamed(*reader->inspectorPanel(), QStringLiteral("Close"));
        // The button is looked up afresh, and its centre must equal the stored point exactly; a
        // shift of one pixel fails.
        QVERIFY2(closeNow && drawnCentreOf(closeNow) == closeAt,
                 "the close button left its place as the note was written");
        // Aims at the stored point rather than at a newly computed centre, as a hand already
        // resting there would.
        JOURNEY_CHECK(clickWindowAt(window.windowHandle(), closeAt, closeNow));
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen());
        // The note was kept.
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning")));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        // Assigns edit anew, because the editor from the first opening may have gone with the
        // pane. The whole phrase is required here, where the earlier wait looked for one word.
        QTRY_VERIFY_WITH_TIMEOUT((edit = shownWidgetOf<NoteTextEdit>(*reader->inspectorPanel())) &&
                                     edit->toPlainText().contains(QStringLiteral("In the beginning")),
                                 10000);
        QVERIFY(journey->saveScreen(QStringLiteral("first-clicks")));
    }
};

LECTORIO_JOURNEY_STAGE("first-clicks", FirstClicksJourney)
namespace {
const bool kFirstClicksJourney = registerJourney("first-clicks", {QStringLiteral("first-clicks")});
}
#include "first_clicks_journey_test.moc"
