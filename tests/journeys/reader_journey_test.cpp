#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/application/verse_sheet/verse_sheet_tab.h"
#include "features/bible/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "features/study/xref_seed.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseSheetBody *shownVerseSheet(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

// The verse sheet's button of that label, in its grid or its group's strip, once drawn.
SheetTabButton *sheetTab(QWidget &window, const QString &label)
{
    VerseSheetBody *body = shownVerseSheet(window);
    SheetTabButton *button = body && body->tabGrid() ? body->tabGrid()->button(label) : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

QStringList stripLabels(QWidget &window)
{
    QStringList labels;
    VerseSheetBody *body = shownVerseSheet(window);
    if (body && body->tabGrid() && body->tabGrid()->strip())
        for (SheetTabButton *button : body->tabGrid()->strip()->findChildren<SheetTabButton *>())
            labels << button->label();
    return labels;
}

// Selects the sheet's tab of that label, through the grid cell whose strip holds it; why not, or empty.
QString selectSheetTab(QWidget &window, const QString &label)
{
    for (const char *cell : {"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}) {
        if (const QString why = clickDrawnFound(window, [&] { return sheetTab(window, QString::fromLatin1(cell)); });
            !why.isEmpty())
            return why;
        if (!QTest::qWaitFor([&] { return sheetTab(window, label) != nullptr; }, 1000))
            continue;
        if (const QString why = clickDrawnFound(window, [&] { return sheetTab(window, label); }); !why.isEmpty())
            return why;
        if (QTest::qWaitFor(
                [&] { return verseSheetTabLabel(shownVerseSheet(window)->state().selectedTab()) == label; }, 5000))
            return {};
    }
    return QStringLiteral("no tab ") + label;
}

// The cross-reference list shown in the sheet, once it has loaded.
CrossReferenceList *loadedCrossReferences(QWidget &window)
{
    VerseSheetBody *body = shownVerseSheet(window);
    if (!body)
        return nullptr;
    for (CrossReferenceList *list : body->findChildren<CrossReferenceList *>())
        if (list->isVisible() && !list->isLoading())
            return list;
    return nullptr;
}

} // namespace

// A reader's walk: a passage picked, a word studied on its page and back, a
// verse's sheet through every tab, and the shell still answering after.
class ReaderJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void johnThreeSixteen()
    {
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
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));

        // Tap and hold "loved": its study beside the text, then its page, then back.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        const QString held = holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(held.isEmpty(), qPrintable(held));
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy, 20000);
        OpenLexiconPageButton *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            auto *row = reader->inspectorPanel()->findChild<LexiconDividerRow *>();
            return row && (page = row->pageButton()) && page->isVisible() && !reader->inspectorPanel()->isResizing();
        }(), 30000);
        QVERIFY(journey.saveScreen(QStringLiteral("reader-word-study")));
        const auto pageButton = [reader]() -> QWidget * {
            auto *row = reader->inspectorPanel()->findChild<LexiconDividerRow *>();
            return row ? row->pageButton() : nullptr;
        };
        QTRY_VERIFY(pageButton() && scrollIntoViewOnWindow(window, pageButton()));
        JOURNEY_CLICK_FOUND(window, pageButton);
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/lexicon")), 10000);
        QTRY_VERIFY(pagesSettledIn(window));
        QWidget *back = nullptr;
        QTRY_VERIFY((back = shownControlNamed(window, QStringLiteral("Back"))));
        JOURNEY_CLICK(window, back);
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);

        // The verse's sheet: close the study, tap a word of the verse, then every tab.
        const QString tapped = tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && reader->inspectorPanel()->isOpen()
                                     && !reader->inspectorPanel()->isResizing(),
                                 10000);
        QCOMPARE(shownVerseSheet(window)->inputs().reference(), QStringLiteral("John 3:16"));
        for (const char *cell : {"Commentaries", "References", "Interlinear", "Analyze", "Topics", "Notes"}) {
            const QString label = QString::fromLatin1(cell);
            JOURNEY_CLICK_FOUND(window, [&] { return sheetTab(window, label); });
            QTRY_VERIFY2(sheetTab(window, label) && sheetTab(window, label)->isSelected(), cell);
            for (const QString &stripLabel : stripLabels(window)) {
                JOURNEY_CLICK_FOUND(window, [&] { return sheetTab(window, stripLabel); });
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
        QTRY_VERIFY(shownWidgetOfClass(window, "ReadScreen"));
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("john"), 3, 16), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("reader")));
    }

    // John 3:16's sheet lists its cross-references under Passages, and a new
    // study from it offers them to connect before the study opens.
    void verseSheetCrossReferencesAndNewStudy()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // The backend's cross-references of John 3:16.
        journey.backend().server().seedRows(QStringLiteral("cross_references"),
                                            Json::array({xrefRow("john", 3, 16, "romans", 5, 8, 8, 90),
                                                         xrefRow("john", 3, 16, "1-john", 4, 9, 10, 70)}));
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved")));
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && reader->inspectorPanel()->isOpen()
                                     && !reader->inspectorPanel()->isResizing(),
                                 10000);

        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Passages")));
        CrossReferenceList *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = loadedCrossReferences(window)), 20000);
        QVERIFY(!list->loadedRows().isEmpty());
        QVERIFY(!list->shownRowWidgets().isEmpty());
        QVERIFY(scrollIntoViewOnWindow(window, list->shownRowWidgets().first()));
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet-cross-references")));

        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Studies")));
        QWidget *add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = shownControlNamed(*shownVerseSheet(window), QStringLiteral("New"))), 10000);
        JOURNEY_CLICK(window, add);
        NewStudyConnectSheet *connect = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((connect = shownWidgetOf<NewStudyConnectSheet>(window)) && !connect->cards().isEmpty()
                                     && pagesSettledIn(window),
                                 20000);
        QVERIFY2(!journey.location().startsWith(QStringLiteral("/diagram/")), "the study waits for the connect sheet");
        QVERIFY(journey.saveScreen(QStringLiteral("verse-sheet-new-study-connect")));
        JOURNEY_CLICK_FOUND(window, [connect] { return connect->closeButton(); });
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/diagram/")), 20000);
    }
};

LECTORIO_JOURNEY_STAGE("reader", ReaderJourney)
namespace {
const bool kReaderJourney = registerJourney("reader", {QStringLiteral("reader")});
}
#include "reader_journey_test.moc"
