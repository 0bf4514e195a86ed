#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "shared/app/app_services.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/pills/verse_chip.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"
#include "features/bible/presentation/widgets/selection_handles/reader_selection_handles.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/reader_core/application/bible_location_store.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/test_registry.h"
#include "features/reader_core/presentation/translation/translation_dropdown.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/reader_core/presentation/translation/translation_picker_list.h"
#include "features/settings/presentation/widgets/theme_picker_sheet.h"
#include "features/settings/presentation/widgets/theme_swatch.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verse pane shown for that verse, settled beside the text; none before.
VerseSheetBody *paneFor(QWidget &window, BibleScreen &reader, const QString &book, int chapter, int verse)
{
    auto *sheet = shownWidgetOf<VerseSheetBody>(window);
    return sheet && sheet->inputs().bookId == book && sheet->inputs().chapter == chapter
                   && sheet->inputs().verse == verse && reader.inspectorPanel()->isOpen()
                   && !reader.inspectorPanel()->isResizing()
               ? sheet
               : nullptr;
}


// Where the reader draws the space after the first word of the verse, in its flow's coordinates: a
// tap there lands between two words. None while the verse is not shown.
std::optional<std::pair<VerseFlowView *, QPoint>> spaceAfterFirstWord(BibleScreen &reader, const QString &verseId)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        const QList<VerseFlowItem> &items = flow->items();
        for (int i = 0; i + 1 < items.size(); ++i)
            if (items.at(i).verseId == verseId && items.at(i).isWord && items.at(i + 1).text == QStringLiteral(" ")) {
                const std::optional<QRectF> space = flow->itemRect(i + 1);
                if (!space || space->width() < 2)
                    continue;
                // Drawn there, not under the strip above or the bar below.
                if (reader.window()->childAt(flow->mapTo(reader.window(), space->center().toPoint())) != flow)
                    return std::nullopt;
                return std::pair{flow, space->center().toPoint()};
            }
    }
    return std::nullopt;
}

// The verse's first word as the reader shows it; empty while it is not shown.
QString firstWordOf(BibleScreen &reader, const QString &verseId)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>())
        if (flow->isVisible())
            for (const VerseFlowItem &item : flow->items())
                if (item.verseId == verseId && item.isWord)
                    return item.text;
    return {};
}

// Taps the space after the verse's first word once the reader rests; why that failed, or empty.
QString tapBesideFirstWord(QWidget &window, BibleScreen &reader, const QString &verseId)
{
    std::optional<std::pair<VerseFlowView *, QPoint>> at;
    if (!QTest::qWaitFor([&] { return !reader.scrollView()->isScrolling() && (at = spaceAfterFirstWord(reader, verseId)); },
                         20000))
        return QStringLiteral("no space after the first word of %1 is shown").arg(verseId);
    return clickDrawnAt(window, at->first, at->second);
}

// Taps the reader's chronology strip at that fraction of its width, then waits for the reader that
// shows the chapter it jumped to, landed and at rest; none when none came.
BibleScreen *jumpByStrip(QWidget &window, BibleScreen &from, double fraction)
{
    ChronologyRail *rail = from.chronologyRail();
    const QString before = QStringLiteral("%1 %2").arg(from.bookId().value_or(QString())).arg(from.chapter().value_or(0));
    if (!rail || !clickDrawnAt(window, rail, QPoint(int(rail->width() * fraction), ChronologyRail::kStripHeight / 2)).isEmpty())
        return nullptr;
    BibleScreen *reader = nullptr;
    const bool landed = QTest::qWaitFor(
        [&] {
            reader = shownWidgetOf<BibleScreen>(window);
            if (!reader || !reader->bookId() || !reader->chapter())
                return false;
            const QString now = QStringLiteral("%1 %2").arg(*reader->bookId()).arg(*reader->chapter());
            return now != before && readerShowing(window, *reader->bookId(), *reader->chapter(), 1) && pagesSettledIn(window);
        },
        20000);
    return landed ? reader : nullptr;
}

SettingsRow *settingsRowTitled(QWidget &window, const QString &title)
{
    for (SettingsRow *row : window.findChildren<SettingsRow *>())
        if (row->isVisible() && row->title() == title)
            return row;
    return nullptr;
}

// The reader's title opens the passage picker, its pill the translation menu, and a tap on its first
// verse the verse pane, each through the window; what did not, or empty.
QString readerAnswers(QWidget &window, BibleScreen &reader)
{
    QString why;
    if (!openPickerOnWindow(window, reader, &why))
        return QStringLiteral("the title opened no picker ") + why;
    pressKeyOnWindow(window, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !shownWidgetOf<BiblePassagePicker>(window) && pagesSettledIn(window); }, 10000))
        return QStringLiteral("Escape left the picker open");
    if (const QString clicked = clickDrawn(window, reader.header()->pill()); !clicked.isEmpty())
        return clicked;
    if (!QTest::qWaitFor([&] { return shownWidgetOf<TranslationDropdownPanel>(window) != nullptr; }, 10000))
        return QStringLiteral("the translation pill opened no menu");
    pressKeyOnWindow(window, Qt::Key_Escape);
    if (!QTest::qWaitFor([&] { return !shownWidgetOf<TranslationDropdownPanel>(window) && pagesSettledIn(window); }, 10000))
        return QStringLiteral("Escape left the translation menu open");
    const QString book = reader.bookId().value_or(QString());
    const int chapter = reader.chapter().value_or(0);
    int verse = reader.topVisibleVerse(chapter).value_or(1);
    for (int next = verse; next < verse + 6; ++next)
        if (spaceAfterFirstWord(reader, QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(next))) {
            verse = next;
            break;
        }
    if (const QString tapped = tapBesideFirstWord(window, reader, QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse));
        !tapped.isEmpty())
        return tapped;
    if (!QTest::qWaitFor([&] { return paneFor(window, reader, book, chapter, verse) != nullptr; }, 10000))
        return QStringLiteral("a tap on %1 %2:%3 opened no verse pane").arg(book).arg(chapter).arg(verse);
    return closeInspectorOnWindow(window, reader);
}

} // namespace

// A new user's first start: through the welcome to the reader, whose coachmark takes the tap.
class ReaderTapsFirstStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void throughTheWelcome()
    {
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        JOURNEY_CHECK(skipTheWelcomeOnWindow(window));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)), 30000);
        ReaderCoachmark &coachmark = reader->coachmark();
        QTRY_VERIFY_WITH_TIMEOUT(coachmark.isShown(), 20000);
        QWidget *overlay = coachmark.overlay();
        const QPoint verse = coachmark.overlay()->hole().center().toPoint();
        JOURNEY_CHECK(clickWindowAt(window.windowHandle(), overlay->mapTo(&window, verse), overlay));
        QTRY_VERIFY(!coachmark.isShown());
    }
};

// The next start opens Genesis 1 at its top. Its text takes the first tap, even one between two
// words, and so does the text after a jump by the chronology strip; a reader left by a jump still
// opens its picker, its translation menu and its verse pane.
class ReaderTapsSecondStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTapAnswers()
    {
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)) && pagesSettledIn(window),
                                 30000);
        QCOMPARE(reader->scrollView()->offset(), 0.0);
        JOURNEY_CHECK(tapBesideFirstWord(window, *reader, QStringLiteral("genesis:1:1")));
        QTRY_VERIFY_WITH_TIMEOUT(paneFor(window, *reader, QStringLiteral("genesis"), 1, 1), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-first-tap-after-second-start-1280x800.png")));
        // Escape puts the pane away and lets the verse go.
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        QVERIFY(!reader->wordLayer().hasActiveWordSelection());
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-escape-closes-pane-1280x800.png")));

        // "the" stands for no Hebrew word of its own: its pane's Word, pressed as soon as it is drawn,
        // says so and offers the verse's words that have one, which open their study.
        JOURNEY_CHECK(tapWordAsShown(window, *reader, QStringLiteral("genesis:1:1"), QStringLiteral("the")));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *toggle = reader->inspectorPanel()->findChild<WordVerseToggle *>();
            return toggle && toggle->isVisible() && shownWidgetOf<VerseSheetBody>(window) ? toggle->segment(WordVerseScope::word)
                                                                                         : nullptr;
        });
        WordActionsBody *untagged = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((untagged = shownWidgetOf<WordActionsBody>(window)) && !reader->inspectorPanel()->isResizing(),
                                 10000);
        QCOMPARE(untagged->inputs().word, QStringLiteral("the"));
        QCOMPARE(untagged->inputs().untaggedNote,
                 QStringLiteral("\u201Cthe\u201D stands for no Hebrew word of its own here. Study one that does:"));
        QStringList offered;
        for (const WordActionsStudiedWord &word : untagged->inputs().studiedWords)
            offered << word.word;
        QCOMPARE(offered, (QStringList{"beginning", "God", "created", "heaven", "earth"}));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-untagged-word-1280x800.png")));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            for (VerseChip *chip : untagged->findChildren<VerseChip *>())
                if (chip->isVisible() && chip->label() == QStringLiteral("God"))
                    return chip;
            return nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy
                                     && reader->wordLayer().selectionsInOrder().size() == 1
                                     && reader->wordLayer().selectionsInOrder().constFirst().word == QStringLiteral("God"),
                                 10000);
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());

        // Reading & Text's timeline on, then a tap on the strip jumps to another book.
        DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
        JOURNEY_CHECK(switchOnTimelineOnWindow(journey));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chronologyRail()
                                     && reader->chronologyRail()->isVisible() && pagesSettledIn(window),
                                 20000);
        QVERIFY((reader = jumpByStrip(window, *reader, 0.75)));
        const QString verseId = QStringLiteral("%1:%2:1").arg(*reader->bookId()).arg(*reader->chapter());
        // The strip names the passage at the top of the chapter landed on.
        QTRY_VERIFY_WITH_TIMEOUT(spaceAfterFirstWord(*reader, verseId) && !reader->scrollView()->isScrolling(), 20000);
        QTRY_VERIFY(reader->currentChronologyPassage());
        QTRY_COMPARE(reader->chronologyRail()->dateText(), reader->currentChronologyPassage()->dateLabel());
        JOURNEY_CHECK(tapBesideFirstWord(window, *reader, verseId));
        QTRY_VERIFY_WITH_TIMEOUT(paneFor(window, *reader, *reader->bookId(), *reader->chapter(), 1), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-tap-after-chronology-jump-1280x800.png")));
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));

        // A reading location opened over the reader (as a link pushes one), left again by a jump on
        // its strip: the reader shown again answers.
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        app->router().push(QStringLiteral("/bible?book=john&chapter=3&verse=16"));
        BibleScreen *pushed = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pushed = readerShowing(window, QStringLiteral("john"), 3, 16)) && pushed != reader
                                     && pagesSettledIn(window),
                                 20000);
        QVERIFY((reader = jumpByStrip(window, *pushed, 0.1)));
        JOURNEY_CHECK(readerAnswers(window, *reader));

        // WEB from the translation menu while the strip is on.
        JOURNEY_CHECK(chooseTranslationOnWindow(window, *reader, QStringLiteral("web")));
        reader = shownWidgetOf<BibleScreen>(window);
        JOURNEY_CHECK(readerAnswers(window, *reader));

        // Prose after a quoted poem: Matthew 2:7 follows the poem of 2:6 in its paragraph and
        // goes back to the paragraph's margin.
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("matthew"), 2, 7));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("matthew"), 2, 7)) && pagesSettledIn(window),
                                 20000);
        const auto leftOf = [](const VerseFlowView &flow, const QString &verseId) {
            std::optional<double> left;
            for (int i = 0; i < flow.items().size(); ++i)
                if (verseId.isEmpty() || flow.items().at(i).verseId == verseId)
                    if (const std::optional<QRectF> rect = flow.itemRect(i))
                        left = std::min(left.value_or(rect->left()), rect->left());
            return left;
        };
        const ShownWord herod = shownWord(*reader, QStringLiteral("matthew:2:7"), QStringLiteral("Herod"));
        QVERIFY(herod.flow);
        QVERIFY(leftOf(*herod.flow, QStringLiteral("matthew:2:6")) > leftOf(*herod.flow, {}));
        QCOMPARE(leftOf(*herod.flow, QStringLiteral("matthew:2:7")), leftOf(*herod.flow, {}));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-prose-after-poem-matthew-2-7-1280x800.png")));

        // A palette chosen in Settings, its sheet closed with Escape.
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            SettingsRow *theme = settingsRowTitled(window, QStringLiteral("Color Theme"));
            return theme && pagesSettledIn(window) && scrollIntoViewOnWindow(window, theme) ? theme : nullptr;
        });
        ThemePickerSheet *palettes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((palettes = shownWidgetOf<ThemePickerSheet>(window)) && pagesSettledIn(window), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("color-theme-sheet-1280x800.png")));
        {
            // The sheet ends above the window's edge, and its page footer shows whole inside it.
            const QWidget *panel = palettes->parentWidget();
            const QRect sheet(panel->mapTo(&window, QPoint(0, 0)), panel->size());
            const QWidget *footer = palettes->findChild<QWidget *>(QStringLiteral("ThemePickerFooter"));
            QVERIFY(footer && footer->isVisible());
            const QRect foot(footer->mapTo(&window, QPoint(0, 0)), footer->size());
            QVERIFY2(sheet.bottom() <= window.height() - 1 - 16 && sheet.contains(foot)
                         && foot.bottom() + 8 <= sheet.bottom(),
                     qPrintable(QStringLiteral("the sheet runs %1…%2 of %3, its footer %4…%5")
                                    .arg(sheet.top())
                                    .arg(sheet.bottom())
                                    .arg(window.height())
                                    .arg(foot.top())
                                    .arg(foot.bottom())));
        }
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            const QList<ThemeSwatch *> swatches = palettes->swatchesOnPage(0);
            return swatches.size() > 6 ? swatches.at(6) : nullptr;
        });
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<ThemePickerSheet>(window));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window), 20000);
        JOURNEY_CHECK(readerAnswers(window, *reader));
        QVERIFY(journey.saveScreen(QStringLiteral("reader-taps")));
    }
};

namespace {

// The last word of the verse where the reader draws it, in the window; none while it is not shown.
std::optional<QPoint> lastWordCentreOf(QWidget &window, BibleScreen &reader, const QString &verseId)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        std::optional<QPoint> last;
        for (int i = 0; i < flow->items().size(); ++i)
            if (flow->items().at(i).verseId == verseId && flow->items().at(i).isWord)
                last = flow->mapTo(&window, flow->itemRect(i)->center().toPoint());
        if (last)
            return last;
    }
    return std::nullopt;
}

// Where the next start is to open: the verse at the top when the window was closed.
QString expectedTopPath() { return QDir(journeyDataPath()).filePath(QStringLiteral("journey-expected-top-verse")); }

// The range sheet shown beside the text once the pane stands still; none before.
RangeSheetBody *rangeBeside(QWidget &window, BibleScreen &reader)
{
    auto *body = shownWidgetOf<RangeSheetBody>(window);
    return body && reader.inspectorPanel()->isOpen() && reader.inspectorPanel()->isAncestorOf(body)
                   && !reader.inspectorPanel()->isResizing() && pagesSettledIn(window)
               ? body
               : nullptr;
}

} // namespace

// A mouse dragged over the text from a word of Genesis 1:1 to the end of 1:3 selects the three
// verses, as a desktop selects text, and the range's sheet opens beside them when the button is let
// go; the end handle of one held word, dragged to the end of verse 3, makes the same range.
class ReaderTapsRange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragsSelectRanges()
    {
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0
                                     && pagesSettledIn(window),
                                 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("genesis"), 1, 1));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)) && pagesSettledIn(window)
                                     && !reader->scrollView()->isScrolling(),
                                 20000);
        const QString first = firstWordOf(*reader, QStringLiteral("genesis:1:1"));
        std::optional<QPoint> from;
        std::optional<QPoint> to;
        QTRY_VERIFY((from = wordCentreInWindow(window, *reader, QStringLiteral("genesis:1:1"), first))
                    && (to = lastWordCentreOf(window, *reader, QStringLiteral("genesis:1:3"))));
        VerseFlowView *flow = shownWord(*reader, QStringLiteral("genesis:1:1"), first).flow;
        JOURNEY_CHECK(dragOnWindow(window, flow, *from, *to));
        RangeSheetBody *range = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((range = rangeBeside(window, *reader)), 10000);
        QCOMPARE(range->label(), QStringLiteral("Genesis 1:1\u20133"));
        QVERIFY(range->tabBar()->button(QStringLiteral("References")));
        const std::optional<VerseSelectionBounds> dragged = reader->wordLayer().currentSelectionBounds();
        QVERIFY(dragged);
        QCOMPARE(dragged->first.verse, 1);
        QCOMPARE(dragged->first.word, first);
        QCOMPARE(dragged->last.verse, 3);
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-drag-select-1280x800.png")));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        QVERIFY(!reader->wordLayer().hasActiveWordSelection());

        // One word held, then its end handle dragged to the last word of verse 3.
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("genesis:1:1"), QStringLiteral("beginning")));
        SelectionHandle *end = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((end = reader->selectionHandles().endHandle()) && end->isVisible() && drawnAtRest(end)
                                     && !reader->inspectorPanel()->isResizing() && pagesSettledIn(window),
                                 10000);
        QTRY_VERIFY((to = lastWordCentreOf(window, *reader, QStringLiteral("genesis:1:3"))));
        JOURNEY_CHECK(dragOnWindow(window, end, drawnCentreOf(end), *to));
        QTRY_VERIFY_WITH_TIMEOUT((range = rangeBeside(window, *reader)), 10000);
        QCOMPARE(range->label(), QStringLiteral("Genesis 1:1\u20133"));
        QVERIFY(range->tabBar()->button(QStringLiteral("References")));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-range-1-3-1280x800.png")));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!reader->inspectorPanel()->isOpen() && !reader->wordLayer().hasActiveWordSelection());

        // Read on by the wheel into Genesis 2, which continuous reading shows below chapter 1, then
        // close the window as a user quits.
        BibleLocationStore &location = window.services()->featureStore<BibleLocationStore>();
        std::optional<int> top;
        for (int notch = 0; notch < 200 && !(location.chapter() == 2 && (top = reader->topVisibleVerse(2)) && *top >= 6);
             ++notch) {
            wheelNotchOver(window.windowHandle(), reader->scrollView(), false);
            QTRY_VERIFY(!reader->scrollView()->isScrolling());
        }
        QCOMPARE(location.chapter(), std::optional<int>(2));
        QVERIFY2(top && *top >= 6, "the wheel did not read on into Genesis 2");
        QVERIFY(location.offsetFor(QStringLiteral("genesis"), 2) > 0.0);
        // The title's picker starts at the chapter and verse read, not at the end of chapter 1.
        BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
        QVERIFY(picker);
        QStringList fields;
        for (PassageLocationField *field : picker->findChildren<PassageLocationField *>())
            if (field->isVisible())
                fields << field->accessibleName();
        QCOMPARE(fields, (QStringList{QStringLiteral("Chapter: 2"), QStringLiteral("Verse: %1").arg(*top)}));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window) && pagesSettledIn(window));
        QFile expected(expectedTopPath());
        QVERIFY(expected.open(QIODevice::WriteOnly));
        expected.write(QByteArray::number(*top));
        expected.close();
        window.close();
        QTRY_VERIFY(!window.isVisible() && !location.hasPendingOffset());
    }
};

// The next start opens the chapter the last one was reading, at the verse that was at the top.
class ReaderTapsRestart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWhereReadingStopped()
    {
        QFile expected(expectedTopPath());
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const int verse = expected.readAll().toInt();
        QVERIFY(verse >= 6);
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 2, verse)) && pagesSettledIn(window),
                                 30000);
        // The offset is put back once the chapter's rows are laid out.
        const auto nearTheVerse = [&] {
            const std::optional<int> top = reader->topVisibleVerse(2);
            return top && std::abs(*top - verse) <= 1 && !reader->scrollView()->isScrolling();
        };
        // The rail starts at its top, its Bible entry in sight under the first heading.
        auto *railList = journey.scaffold()->rail()->findChild<QScrollArea *>();
        QVERIFY(railList);
        QTRY_VERIFY(pagesSettledIn(window));
        QCOMPARE(railList->verticalScrollBar()->value(), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(nearTheVerse(), qPrintable(QStringLiteral("opened at Genesis 2:%1, not %2")
                                                                   .arg(reader->topVisibleVerse(2).value_or(0))
                                                                   .arg(verse)),
                                  10000);
    }
};

namespace {

// What lies over the sheet's content
// What lies over the sheet's content: a shown floating bar or selection handle; empty when nothing.
QString whatCoversTheSheet(QWidget &window, ReaderBottomSheet &sheet)
{
    const QRect covered(sheet.mapTo(&window, QPoint(0, 0)), sheet.size());
    for (BottomNavBar *bar : window.findChildren<BottomNavBar *>())
        if (bar->isVisible() && QRect(bar->mapTo(&window, QPoint(0, 0)), bar->size()).intersects(covered))
            return QStringLiteral("the floating bar lies over the sheet");
    for (SelectionHandle *handle : window.findChildren<SelectionHandle *>())
        if (handle->isVisible() && QRect(handle->mapTo(&window, QPoint(0, 0)), handle->size()).intersects(covered))
            return QStringLiteral("a selection handle stands on the sheet");
    return {};
}

} // namespace

// On a narrow window a held word opens its sheet from the bottom, clear of the floating bar and the
// selection's handles, and the bar comes back when it goes.
void wordSheetStaysClearAt(QSize size)
{
    Journey journey(journeyDataPath());
    QVERIFY(journey.boot());
    MainWindow &window = journey.window();
    window.resize(size);
    BibleScreen *reader = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0
                                 && !reader->useInspectorPanel() && pagesSettledIn(window),
                             30000);
    const int chapter = *reader->chapter();
    const QString verseId =
        QStringLiteral("%1:%2:%3").arg(*reader->bookId()).arg(chapter).arg(reader->topVisibleVerse(chapter).value_or(1) + 4);
    QString word;
    QTRY_VERIFY(!(word = firstWordOf(*reader, verseId)).isEmpty());
    JOURNEY_CHECK(holdWordOnWindow(window, *reader, verseId, word));
    ReaderBottomSheet *sheet = nullptr;
    // The word's study fills the sheet: no strip over the bottom edge.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<ReaderBottomSheet>(window)) && pagesSettledIn(window)
                                 && sheet->heightFactor() >= 0.3 && sheet->shownHeightFactor() == sheet->heightFactor(),
                             15000);
    QTRY_VERIFY2(whatCoversTheSheet(window, *sheet).isEmpty(), qPrintable(whatCoversTheSheet(window, *sheet)));
    QVERIFY(saveSettledShot(window, QStringLiteral("reader-narrow-word-sheet-%1x%2.png").arg(size.width()).arg(size.height())));
    pressKeyOnWindow(window, Qt::Key_Escape);
    QTRY_VERIFY(!shownWidgetOf<ReaderBottomSheet>(window));
    QTRY_VERIFY(window.services()->bottomNavVisibilityStore().visible());
}

class ReaderTapsNarrow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordSheetAt420() { wordSheetStaysClearAt({420, 860}); }
};

// On a narrow window a held word's end handle dragged to the next verse opens the range's sheet
// from the bottom: no handle stands on its header.
class ReaderTapsNarrowRange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rangeSheetAt420()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        window.resize(420, 860);
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0
                                     && !reader->useInspectorPanel() && pagesSettledIn(window),
                                 30000);
        const int chapter = *reader->chapter();
        const int verse = reader->topVisibleVerse(chapter).value_or(1) + 2;
        const QString verseId = QStringLiteral("%1:%2:%3").arg(*reader->bookId()).arg(chapter).arg(verse);
        const QString nextId = QStringLiteral("%1:%2:%3").arg(*reader->bookId()).arg(chapter).arg(verse + 1);
        QString word;
        QTRY_VERIFY(!(word = firstWordOf(*reader, verseId)).isEmpty());
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, verseId, word));
        SelectionHandle *end = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((end = reader->selectionHandles().endHandle()) && end->isVisible() && drawnAtRest(end)
                                     && pagesSettledIn(window),
                                 15000);
        std::optional<QPoint> to;
        QTRY_VERIFY((to = lastWordCentreOf(window, *reader, nextId)));
        JOURNEY_CHECK(dragOnWindow(window, end, drawnCentreOf(end), *to));
        ReaderBottomSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<ReaderBottomSheet>(window)) && shownWidgetOf<RangeSheetBody>(window)
                                     && drawnAtRest(sheet),
                                 15000);
        QTRY_VERIFY2(whatCoversTheSheet(window, *sheet).isEmpty(), qPrintable(whatCoversTheSheet(window, *sheet)));
        // The end handle taken down to the last line above the sheet's header.
        QTRY_VERIFY_WITH_TIMEOUT((end = reader->selectionHandles().endHandle()) && end->isVisible() && drawnAtRest(end), 10000);
        const QPoint sheetTop = sheet->mapTo(&window, QPoint(0, 0));
        JOURNEY_CHECK(dragOnWindow(window, end, drawnCentreOf(end), QPoint(window.width() / 2, sheetTop.y() - 10)));
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<ReaderBottomSheet>(window)) && drawnAtRest(sheet), 15000);
        QTRY_VERIFY2(whatCoversTheSheet(window, *sheet).isEmpty(), qPrintable(whatCoversTheSheet(window, *sheet)));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-narrow-range-sheet-420x860.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("reader-narrow-range")));
    }
};

class ReaderTapsMidWidth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordSheetAt1024() { wordSheetStaysClearAt({1024, 700}); }
};

LECTORIO_JOURNEY_STAGE("reader-taps-first", ReaderTapsFirstStart)
LECTORIO_JOURNEY_STAGE("reader-taps-second", ReaderTapsSecondStart)
LECTORIO_JOURNEY_STAGE("reader-taps-narrow", ReaderTapsNarrow)
LECTORIO_JOURNEY_STAGE("reader-taps-mid-width", ReaderTapsMidWidth)
LECTORIO_JOURNEY_STAGE("reader-taps-narrow-range", ReaderTapsNarrowRange)
LECTORIO_JOURNEY_STAGE("reader-taps-range", ReaderTapsRange)
LECTORIO_JOURNEY_STAGE("reader-taps-restart", ReaderTapsRestart)
namespace {
const bool kReaderNarrowRange = registerJourney("reader-narrow-range", {QStringLiteral("reader-taps-narrow-range")});
const bool kReaderTaps =
    registerJourney("reader-taps", {QStringLiteral("reader-taps-first"), QStringLiteral("reader-taps-second"),
                                    QStringLiteral("reader-taps-narrow"), QStringLiteral("reader-taps-mid-width"),
                                    QStringLiteral("reader-taps-range"), QStringLiteral("reader-taps-restart")});
}
#include "reader_taps_journey_test.moc"
