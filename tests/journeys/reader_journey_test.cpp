/*
 * Walks one long reading session through the real window, each step starting from the state the
 * previous one left. It picks John 3:16, holds a word to open its study, visits the lexicon page
 * and returns, then taps the word for the verse sheet and clicks through its tabs. At the end it
 * closes the inspector and switches between shell sections. Widgets are looked up again after
 * navigation instead of being kept, and waits on visible state separate the steps, so reordering
 * them breaks what follows.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/verse_sheet/application/verse_sheet_tab.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"

#include <QApplication>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Reads the labels of the chips in the sheet's strip at the moment of the call. A missing sheet,
// grid or strip gives an empty list, which makes the caller's inner loop run zero times.
QStringList stripLabels(QWidget &window)
{
    QStringList labels;
    VerseSheetBody *body = shownVerseSheet(window);
    if (body && body->tabGrid() && body->tabGrid()->strip())
        for (SelectableChip *button : body->tabGrid()->strip()->findChildren<SelectableChip *>())
            labels << button->label();
    return labels;
}

} // namespace

// A reader's walk: a passage picked, a word studied on its page and back, a
// verse's sheet through every tab, and the shell still answering after.
class ReaderJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void johnThreeSixteen()
    {
        // Has to come before the Journey is built and booted on the same data path, so that the
        // app starts with the mark already in place.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);

        // The passage picker, from the chapter title.
        BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
        QVERIFY(picker);
        JOURNEY_CHECK(pickPassageOnWindow(window, *picker, QStringLiteral("john"), 3, 16));
        // The pointer is fetched anew, since the check is that a shown reader stands at the picked
        // verse, whichever instance that is.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));

        // Tap and hold "loved": its study beside the text, then its page, then back.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        // The window helpers used this way return an empty string on success and otherwise a text
        // that becomes the failure message.
        const QString held = holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(held.isEmpty(), qPrintable(held));
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy, 20000);
        OpenLexiconPageButton *page = nullptr;
        // The button must exist, be visible and sit in a panel that has stopped resizing; a null
        // row or button simply means another poll.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            auto *row = reader->inspectorPanel()->findChild<LexiconDividerRow *>();
            return row && (page = row->pageButton()) && page->isVisible() && !reader->inspectorPanel()->isResizing();
        }(), 30000);
        QVERIFY(journey.saveScreen(QStringLiteral("reader-word-study")));
        // A finder rather than a stored button: each call searches again, so scrolling and
        // clicking both act on the button present at that moment. The reader pointer itself is
        // captured by value, so the finder serves only until reader is reassigned.
        const auto pageButton = [reader] { return lexiconPageButton(*reader); };
        QTRY_VERIFY(pageButton() && scrollIntoViewOnWindow(window, pageButton()));
        JOURNEY_CLICK_FOUND(window, pageButton);
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/lexicon")), 10000);
        QTRY_VERIFY(pagesSettledIn(window));
        QWidget *back = nullptr;
        QTRY_VERIFY((back = shownControlNamed(window, QStringLiteral("Back"))));
        JOURNEY_CLICK(window, back);
        // The way back must restore the passage as well as the screen, so the same book, chapter
        // and verse are asked for again.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        // Back on the text, the reader has the keys again.
        QTRY_VERIFY(QApplication::focusWidget() == reader || reader->isAncestorOf(QApplication::focusWidget()));

        // The verse's sheet: close the study, tap a word of the verse, then every tab.
        const QString tapped = tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        // The tap is asynchronous: the sheet has to be shown and the panel open and at its final
        // width before tabs are clicked, or a click could aim at a moving target.
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && reader->inspectorPanel()->isOpen()
                                     && !reader->inspectorPanel()->isResizing(),
                                 10000);
        QCOMPARE(shownVerseSheet(window)->inputs().reference(), QStringLiteral("John 3:16"));
        for (const char *cell : {"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}) {
            const QString label = QString::fromLatin1(cell);
            JOURNEY_CLICK_FOUND(window, [&] { return sheetTab(window, label); });
            QTRY_VERIFY2(sheetTab(window, label) && sheetTab(window, label)->isSelected(), cell);
            // The labels are collected once, before the first strip click, so the loop walks a
            // fixed list even if clicking changes the strip. For each grid cell the list is read
            // again.
            for (const QString &stripLabel : stripLabels(window)) {
                JOURNEY_CLICK_FOUND(window, [&] { return sheetTab(window, stripLabel); });
                // Compares the tab held in the sheet's state, not the chip's look, so a chip that
                // highlights without switching the sheet fails here.
                QTRY_VERIFY2(verseSheetTabLabel(shownVerseSheet(window)->state().selectedTab()) == stripLabel,
                             qPrintable(stripLabel));
            }
        }
        QVERIFY(journey.saveScreen(QStringLiteral("reader-verse-sheet")));

        // Closed, the inspector leaves the shell answering.
        const QString closed = closeInspectorOnWindow(window, *reader);
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
        const QString toStudies = journey.clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        // The screen is found by its class name as a string, so renaming that class breaks this
        // line at run time, not at compile time.
        QTRY_VERIFY(shownWidgetOfClass(window, "ReadScreen"));
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        // Leaving for another section and returning must keep the reader at John 3:16, not merely
        // show some Bible page.
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("john"), 3, 16), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("reader")));
    }
};

LECTORIO_JOURNEY_STAGE("reader", ReaderJourney)
namespace {
// Runs the registration while the program's static objects are being initialised, which is why no
// call to it appears in the class.
const bool kReaderJourney = registerJourney("reader", {QStringLiteral("reader")});
}
#include "reader_journey_test.moc"
