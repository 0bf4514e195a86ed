/*
 * Boots the main window on a temporary data folder holding one tagged book, then drives the verse
 * sources by clicks, direct calls and route changes. The slots share that window and run in
 * declaration order: the first two use it at 1280 pixels wide, the third shrinks it to 420, and
 * the fourth relies on that width. The helpers find words, sheets and handles in what is shown at
 * the moment, so the slots can poll them while layout, loading and animation go on. Positions are
 * compared in global coordinates, because text flows and handles are separate widgets.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "features/bible/presentation/widgets/selection_handles/reader_selection_handles.h"
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reader_inspector/inspector_switcher.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "shared/navigation/router.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/asset_packs/asset_pack_bundle_probe.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/bible/bsb_text_basis.h"
#include "services/word_study/tagged_text_service.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kSourcesVerse16 = QStringLiteral("john:3:16");
const QString kSourcesVerse17 = QStringLiteral("john:3:17");

BibleScreen *sourcesReader(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

// What earlier boots in this process may have read of the installed packs and tagged texts. The word
// study service stays: loads that earlier boots started may still be on their way to it.
void resetSourcesTaggedCaches()
{
    // These caches belong to the process, not to a window, so a pack put on disk between two boots
    // could go unnoticed unless they are emptied.
    AssetPacks::resetForTesting();
    AssetPackBundleProbe::resetForTesting();
    TaggedTextService::resetForTesting();
    LexemeTaggedBook::instance().resetForTesting();
    BsbTextBasis::resetForTesting();
}

// The tagged John of the fixtures, installed as the tagged-corpus pack in the boot's folder.
void installSourcesTaggedJohn(const QString &dataPath)
{
    qputenv("LECTORIO_DATA_DIR", dataPath.toUtf8());
    // The packs' folder an earlier test found is remembered: forget it, so the manifest lands here.
    resetSourcesTaggedCaches();
    const std::optional<AssetPack> pack = packById(QStringLiteral("tagged-corpus"));
    QVERIFY(pack);
    const QString relative = QStringLiteral("assets/tagged_text/TAGNT_john.json");
    // The file sits below the pack's own folder under the same relative path that the manifest
    // lists, as in asset_packs/<id>/assets/tagged_text/TAGNT_john.json.
    const QString target = dataPath + QStringLiteral("/asset_packs/") + pack->id + QLatin1Char('/') + relative;
    // QFile creates a file but not its parent folders, and in a fresh data folder these do not
    // exist yet.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile source(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/tagged_text/TAGNT_john.json"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QFile out(target);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(source.readAll());
    // Closing flushes the buffered bytes, so the file is complete before the manifest names it.
    out.close();
    runToEnd(AssetPacks::writeManifest(*pack, {relative}, 1));
    // Emptied a second time, so that nothing remembered while the pack was being written outlives
    // the finished manifest.
    resetSourcesTaggedCaches();
}

QStringList sourcesWordsOfVerse(BibleScreen &reader, const QString &verseId)
{
    // Keeps the order of the selection, which lets the caller compare the result with the whole
    // list.
    QStringList ids;
    for (const QString &id : reader.wordLayer().selectedWordIds())
        if (verseIdOfWord(id) == verseId)
            ids.append(id);
    return ids;
}

// Every word of the verse is selected, and nothing else.
bool sourcesWholeVerseSelected(BibleScreen &reader, const QString &verseId)
{
    const QStringList selected = reader.wordLayer().selectedWordIds();
    const std::optional<QString> first = reader.firstWordInteractionIdInVerse(verseId);
    // If the verse's own ids equal the full selection, no word of another verse is in it. Starting
    // at the verse's first word and holding more than ten words tells the whole verse from one
    // tapped word or a short run. Testing first before the comparison keeps an empty optional from
    // being dereferenced.
    return first && !selected.isEmpty() && selected.constFirst() == *first && sourcesWordsOfVerse(reader, verseId) == selected
           && selected.size() > 10;
}

void sourcesTapWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    const ShownWord word = shownWord(reader, verseId, text);
    // A failed check returns from this helper, so the null flow of a word that is not shown is not
    // clicked.
    QVERIFY2(word.flow, qPrintable(text));
    // The item's rectangle is in the flow's own coordinates, which is what mouseClick expects.
    // Press and release come together, so this is a tap and not a hold.
    QTest::mouseClick(word.flow, Qt::LeftButton, {}, word.flow->itemRect(word.item)->center().toPoint());
}

VerseSheetBody *shownSourcesBody(BibleScreen &reader)
{
    // The inspector's content, or the content of the reader's open bottom sheet.
    if (reader.inspectorScope() == DesktopInspectorScope::sources)
        return qobject_cast<VerseSheetBody *>(reader.inspectorPanel()->switcher()->content());
    // Stays null when no visible sheet holds verse sources, which lets callers wait both for the
    // body to appear and for it to go. Sheets that are hidden or hold other content are passed
    // over.
    VerseSheetBody *shown = nullptr;
    for (ReaderBottomSheet *sheet : reader.findChildren<ReaderBottomSheet *>(Qt::FindDirectChildrenOnly))
        if (!sheet->isHidden() && qobject_cast<VerseSheetBody *>(sheet->content()))
            shown = qobject_cast<VerseSheetBody *>(sheet->content());
    return shown;
}

bool sourcesShowsWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    const ShownWord word = shownWord(reader, verseId, text);
    if (!word.flow)
        return false;
    const QPoint centre = word.flow->mapTo(reader.scrollView()->viewport(), word.flow->itemRect(word.item)->center().toPoint());
    // The word's centre has to lie clear of the top 60 and the bottom 200 pixels. In a viewport
    // 700 pixels high, that accepts a centre from 60 to 499.
    return reader.scrollView()->viewport()->rect().adjusted(0, 60, 0, -200).contains(centre);
}

// How often the verse sources were counted open today.
qint64 sourcesOpenings() { return BibleTelemetry::instance().today().sheets.value(QStringLiteral("verse")); }

bool sourcesBanded(BibleScreen &reader, const QString &verseId, const QString &text)
{
    // Looks at the item the flow shows rather than at the selection state, so it turns true once
    // the band has reached the text.
    const ShownWord word = shownWord(reader, verseId, text);
    return word.flow && word.flow->items().at(word.item).selectionColor.has_value();
}

// The text at rest, and the start handle placed on the band's edge before the number of the verse, which
// begins with "For".
bool sourcesStartHandleOnBand(BibleScreen &reader, const QString &verseId)
{
    const ShownWord first = shownWord(reader, verseId, "For");
    const std::optional<QRectF> &rect = reader.selectionHandles().startRect();
    const SelectionHandle *handle = reader.selectionHandles().startHandle();
    // Nothing may be dereferenced before these checks pass. A false result simply makes the
    // waiting caller ask again, also while the scroll animation is still moving the text.
    if (!first.flow || !rect || !handle || !handle->isVisible() || reader.scrollView()->isAnimating())
        return false;
    const QRectF word = *first.flow->itemRect(first.item);
    // The band's edge is looked up by token index, which is not the same as the item's position in
    // the flow.
    const QRectF lead = *first.flow->bandEdgeRect(verseId, first.flow->items().at(first.item).tokenIndex);
    const QPointF edge = lead.translated(first.flow->mapToGlobal(QPointF(0, 0))).topLeft();
    // The point 16 right and 10 down inside the handle's box marks the spot it points at. With the
    // band's corner at (300, 400), the box has to start at (284, 390).
    const QPointF box = QPointF(handle->mapToGlobal(QPoint(0, 0))) + QPointF(16, 10);
    // The band must begin more than 5 pixels left of "For", which shows that it takes in the room
    // before the word. Both the stored rectangle and the real widget are checked, with under 2
    // pixels of slack for rounding.
    return lead.left() < word.left() - 5 && (rect->topLeft() - edge).manhattanLength() < 2
           && (box - edge).manhattanLength() < 2;
}

// Brings John 3:16's word into the middle of the text and waits for the scroll to rest.
bool revealSourcesWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    const bool shown = QTest::qWaitFor(
        [&] {
            if (sourcesShowsWord(reader, verseId, text))
                return true;
            // The offset comes from the layout of the moment, so each failed poll computes it
            // again and jumps again. The jump goes to 3:16 whatever verseId says, so the word has
            // to be one that shows with that verse.
            reader.scrollView()->jumpTo(reader.scrollView()->revealOffsetOfVerse(3, 16));
            return false;
        },
        10000);
    // A word still on the move would be clicked where it no longer is, so the scroll has to end
    // first.
    return shown && QTest::qWaitFor([&] { return !reader.scrollView()->isScrolling(); }, 5000);
}

} // namespace

// The verse sources over the real boot: a tap on a word of John 3:16 with the
// lexicon pill off opens them with the verse banded, in the inspector on a
// wide window and as a bottom sheet on a narrow one, whose Interlinear tab
// shows the tagged Greek.
class ReaderVerseSourcesScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The reader's recorder counts in this process alone (made on first use, here); every other stays off.
        qunsetenv("LECTORIO_TELEMETRY_OFF");
        QVERIFY(BibleTelemetry::instance().isEnabled());
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        QVERIFY(_data.isValid());
        // Has to come before the boot, which uses the same folder, so that the window starts with
        // the pack in place.
        installSourcesTaggedJohn(_data.path());
        _app = bootPastReaderCoachmark(_data, _window, {1280, 800});
        QVERIFY(_app);
        QTRY_VERIFY_WITH_TIMEOUT(shownRailEntry(*_window, QStringLiteral("Bible")), 10000);
        tap(shownRailEntry(*_window, QStringLiteral("Bible")));
        QTRY_VERIFY(sourcesReader(*_window));
    }

    void cleanupTestCase()
    {
        _window.reset();
        releaseBootedWindow();
    }

    // Follows one surface through its life: opened by a tap, asked for again, moved to another
    // verse, left for the word study, reopened without a way back, and closed.
    void aWordTapOpensTheSourcesInTheInspector()
    {
        BibleScreen *opened = openReaderAt(*_app, *_window, QStringLiteral("john"), 3, 16);
        QVERIFY(opened);
        BibleScreen &reader = *opened;
        QVERIFY(!_window->services()->featureStore<LexiconUnderlineStore>().pinned());
        QVERIFY(revealSourcesWord(reader, kSourcesVerse16, "loved"));
        // The counter runs on through the day and through all slots, so the checks compare against
        // this reading instead of a fixed number.
        const qint64 openings = sourcesOpenings();
        sourcesTapWord(reader, kSourcesVerse16, "loved");
        QTRY_VERIFY(reader.sourcesSheetOpen());
        QCOMPARE(sourcesOpenings(), openings + 1);
        QCOMPARE(reader.inspectorScope(), std::optional(DesktopInspectorScope::sources));
        QVERIFY(sourcesWholeVerseSelected(reader, kSourcesVerse16));
        QCOMPARE(reader.wordLayer().sourcesAnchorVerseId(), std::optional(kSourcesVerse16));
        // The band covers the whole verse, but the tapped word is remembered beside it; the way
        // back to the word study depends on that.
        QCOMPARE(reader.sourcesSheetWord()->word, QStringLiteral("loved"));
        QTRY_VERIFY(shownSourcesBody(reader) && shownSourcesBody(reader)->inputs().verse == 16);
        VerseSheetBody *body = shownSourcesBody(reader);
        QCOMPARE(body->inputs().sourceWord, std::optional(VerseSheetWord{QStringLiteral("loved"), 0}));
        QVERIFY(body->inputs().onSwitchToWord);
        // Opening the inspector narrows the text and lays it out again, so positions mean nothing
        // until both movements have ended.
        QTRY_VERIFY(!reader.inspectorPanel()->isResizing() && !reader.scrollView()->isAnimating());
        // The start handle stands on the band's edge before the verse number once the text has come to rest.
        QTRY_VERIFY(sourcesStartHandleOnBand(reader, kSourcesVerse16));
        QVERIFY(saveSettledShot(*_window, "reader-verse-sources-john-3-16-1280x800.png"));

        // The same verse again changes nothing; another verse moves the surface and the band.
        const BibleVerseTarget verse16{"john", 3, "kjv", 16};
        reader.openVerseSourcesSheet(verse16, {});
        // The same pointer shows that the body was kept and not rebuilt, and the unchanged count
        // shows that asking again is no new opening.
        QCOMPARE(shownSourcesBody(reader), body);
        QCOMPARE(sourcesOpenings(), openings + 1);
        reader.openVerseSourcesSheet({"john", 3, "kjv", 17}, {});
        QTRY_VERIFY(shownSourcesBody(reader) && shownSourcesBody(reader)->inputs().verse == 17);
        QVERIFY(sourcesWholeVerseSelected(reader, kSourcesVerse17));
        // One opening for the tap and one for verse 17; the repeated request for verse 16 between
        // them added none.
        QCOMPARE(sourcesOpenings(), openings + 2);
        // Opened from the verse alone, its Word segment goes to the verse's first word.
        QCOMPARE(reader.sourcesSheetWord()->interactionId, *reader.firstWordInteractionIdInVerse(kSourcesVerse17));
        // No word was tapped, so the body has no source word, yet its switch callback is still set
        // and falls back on the verse's first word.
        QCOMPARE(shownSourcesBody(reader)->inputs().sourceWord, std::nullopt);
        // Calls what the Word segment would call. The sources close and the selection shrinks to
        // one word before the call returns, so both are checked at once, while the word study
        // surface is waited for.
        shownSourcesBody(reader)->inputs().onSwitchToWord();
        QVERIFY(!reader.sourcesSheetOpen());
        QCOMPARE(reader.wordLayer().selectedWordIds(), QStringList{*reader.firstWordInteractionIdInVerse(kSourcesVerse17)});
        QTRY_VERIFY(reader.isWordStudySurfaceOpen());

        // From a merged run's Verse segment there is no way back.
        const WordStudySelection merged = reader.wordLayer().selectionsInOrder().constFirst();
        reader.openVerseSourcesOfWord(merged, std::nullopt, std::nullopt, false);
        QTRY_VERIFY(shownSourcesBody(reader) && shownSourcesBody(reader)->inputs().verse == 17);
        // An empty callback is how the body learns that it has no word to return to; compare the
        // tap above, where it is set.
        QVERIFY(!shownSourcesBody(reader)->inputs().onSwitchToWord);
        QVERIFY(!reader.isWordStudySurfaceOpen());

        // The close button lets the verse's band go.
        shownSourcesBody(reader)->close();
        // The selection and the anchor are checked right after the surface reports closed, so they
        // must have been let go by then.
        QTRY_VERIFY(!reader.sourcesSheetOpen());
        QVERIFY(!reader.wordLayer().hasActiveWordSelection());
        QCOMPARE(reader.wordLayer().sourcesAnchorVerseId(), std::nullopt);
    }

    void aTranslationSwitchKeepsTheVerseBanded()
    {
        BibleScreen &reader = *sourcesReader(*_window);
        reader.openVerseSourcesSheet({"john", 3, "kjv", 16}, {});
        QTRY_VERIFY(sourcesWholeVerseSelected(reader, kSourcesVerse16));
        // A route change and not a direct call, so the open sources have to survive the reader
        // loading its chapter in another translation.
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&translation=web"));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The reader is looked up again on each poll, because the switch may put another
                // screen in its place; the reference taken above is not used past this point. The
                // lambda is called on the spot, so the macro evaluates it afresh each time.
                const QList<WordStudySelection> words = sourcesReader(*_window)->wordLayer().selectionsInOrder();
                // all_of holds for an empty list, so the emptiness check keeps a moment with no
                // selection from passing as success.
                return !words.isEmpty() && std::ranges::all_of(words, [](const WordStudySelection &word) {
                    return word.translationId == QLatin1String("web") && word.verse == 16;
                });
            }(),
            15000);
        QVERIFY(sourcesReader(*_window)->sourcesSheetOpen());
        // Leaves the reader without an open surface for the next slot.
        sourcesReader(*_window)->closeAllWordStudyChrome();
        QVERIFY(!sourcesReader(*_window)->sourcesSheetOpen());
    }

    void theBottomSheetShowsTheInterlinear()
    {
        // The window stays at this size, and the next slot checks for it before it starts.
        _window->resize(420, 860);
        QTRY_VERIFY(sourcesReader(*_window) && sourcesReader(*_window)->width() <= 420);
        // The slot before left the reader in another translation; this goes back to the KJV and
        // waits for the verse's row.
        BibleScreen *opened = openReaderAt(*_app, *_window, QStringLiteral("john"), 3, 16);
        QVERIFY(opened);
        BibleScreen &reader = *opened;
        QVERIFY(revealSourcesWord(reader, kSourcesVerse16, "loved"));
        sourcesTapWord(reader, kSourcesVerse16, "loved");
        QTRY_VERIFY(reader.sourcesSheetOpen());
        // An empty scope shows that the narrow window did not use the inspector.
        QVERIFY(!reader.inspectorScope());
        QTRY_VERIFY(shownSourcesBody(reader));
        ReaderBottomSheet *sheet = nullptr;
        // Climbs from the body through its parents and stops at the first bottom sheet, or with
        // null when the parents run out.
        for (QWidget *up = shownSourcesBody(reader); up && !sheet; up = up->parentWidget())
            sheet = qobject_cast<ReaderBottomSheet *>(up);
        QVERIFY(sheet);
        shownSourcesBody(reader)->selectTab(VerseSheetTab::original);
        OriginalTextPanel *panel = nullptr;
        // The panel is looked up within the wait, since it may not exist yet when the tab is
        // chosen. Once the wait succeeds, panel is set and its text has been loaded.
        QTRY_VERIFY_WITH_TIMEOUT((panel = sheet->findChild<OriginalTextPanel *>()) && panel->isLoaded(), 15000);
        QCOMPARE(panel->objectName(), QStringLiteral("original:kjv:john:3:16"));
        // A message would stand where the text should be, so it must be empty; if it is not, its
        // words are printed with the failure.
        QVERIFY2(panel->message().isEmpty(), qPrintable(panel->message()));
        QCOMPARE(shownSourcesBody(reader)->inputs().sourceWord, std::optional(VerseSheetWord{QStringLiteral("loved"), 0}));
        // The tapped English word leads to its Greek one: G0025 is the Strong's number of the verb
        // for "to love". This needs the tagged book installed before the boot.
        QCOMPARE(panel->selectedStrong(), std::optional<QString>(QStringLiteral("G0025")));
        QVERIFY(panel->originalVerse());
        // The sheet animates to the height its body asks for. The small tolerance allows for
        // floating-point steps, and the handle and the picture wait until it has arrived.
        QTRY_VERIFY(std::abs(sheet->shownHeightFactor() - shownSourcesBody(reader)->heightFactor()) < 0.001);
        QTRY_VERIFY(sourcesStartHandleOnBand(reader, kSourcesVerse16));
        QVERIFY(saveSettledShot(*_window, "reader-interlinear-john-3-16-420x860.png"));

        // Letting the sheet go takes the verse's band with it.
        sheet->dismiss();
        QTRY_VERIFY(!reader.sourcesSheetOpen());
        QVERIFY(!reader.wordLayer().hasActiveWordSelection());
    }

    // Builds a run in three steps: a long press selects one word, a real drag of the end handle
    // stretches it to five, and a direct move takes it into the next verse.
    void handlesMoveTheRunAcrossVerses()
    {
        BibleScreen &reader = *sourcesReader(*_window);
        QVERIFY(reader.width() <= 420);
        // The sources of verse 16 are open when "God" is long-pressed: the new word keeps its selection.
        reader.openVerseSourcesSheet({"john", 3, "kjv", 16}, {});
        // Starting from a fully selected verse makes the later wait for exactly one word
        // meaningful: the press must have replaced the selection.
        QTRY_VERIFY(shownSourcesBody(reader) && sourcesWholeVerseSelected(reader, kSourcesVerse16));
        QVERIFY(revealSourcesWord(reader, kSourcesVerse16, "God"));
        ShownWord god = shownWord(reader, kSourcesVerse16, "God");
        const QPoint at = god.flow->itemRect(god.item)->center().toPoint();
        // Press and release are sent apart, because the hold fires on a timer and a click would
        // let go before it runs out.
        QTest::mousePress(god.flow, Qt::LeftButton, {}, at);
        // Waits for the platform's own hold interval plus two seconds of slack.
        QTRY_VERIFY_WITH_TIMEOUT(reader.wordLayer().selectionsInOrder().size() == 1,
                                 QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(god.flow, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!reader.scrollView()->isAnimating());
        // The new word's selection must outlive the closing of the sources, which would otherwise
        // take their band and its words with them.
        QVERIFY(!reader.sourcesSheetOpen());
        QTRY_VERIFY(!shownSourcesBody(reader));
        QCOMPARE(reader.wordLayer().selectionsInOrder().constFirst().word, QStringLiteral("God"));
        QTRY_VERIFY(reader.wordSurfaces().sheet());

        // One word: both handles on it, neither can shrink the run.
        ReaderSelectionHandles &handles = reader.selectionHandles();
        // The end handle is read after the start handle is known to exist. Its canContract flag is
        // part of the wait, so the handles have caught up with the one-word run before the rest is
        // checked.
        QTRY_VERIFY(handles.startHandle() && handles.startHandle()->isVisible() && handles.endHandle()->isVisible()
                    && !handles.endHandle()->spec().canContract);
        QCOMPARE(reader.wordLayer().selectionsInOrder().size(), 1);
        QVERIFY(!handles.startHandle()->spec().canContract);
        QVERIFY(handles.endHandle()->spec().canExpand);
        const QRectF godBox = *handles.startRect();
        // The same offset as in sourcesStartHandleOnBand, seen from the other side: the box starts
        // 16 left of and 10 above the corner of the word's rectangle.
        QTRY_VERIFY((QPointF(handles.startHandle()->mapToGlobal(QPoint(0, 0))) - (godBox.topLeft() - QPointF(16, 10)))
                        .manhattanLength() <= 2);

        // The end handle dragged onto "world".
        SelectionHandle *end = handles.endHandle();
        const ShownWord world = shownWord(reader, kSourcesVerse16, "world");
        QVERIFY(world.flow);
        // Kept in global coordinates, because the mouse events go to the handle while the target
        // lies in a text flow.
        const QPoint worldGlobal = world.flow->mapToGlobal(world.flow->itemRect(world.item)->center().toPoint());
        const QPoint grip(25, 24);
        QTest::mousePress(end, Qt::LeftButton, {}, grip);
        // The word layer counts a hold while a handle is pressed and must be back at 0 after the
        // release.
        QCOMPARE(reader.wordLayer().handleTouchHolds(), 1);
        QTest::mouseMove(end, grip + QPoint(8, 0));
        // The target is mapped into the handle anew for each event, because the handle may itself
        // have moved with the boundary by then.
        QTest::mouseMove(end, end->mapFromGlobal(worldGlobal));
        QTest::mouseRelease(end, Qt::LeftButton, {}, end->mapFromGlobal(worldGlobal));
        QCOMPARE(reader.wordLayer().handleTouchHolds(), 0);
        QStringList words;
        for (const WordStudySelection &word : reader.wordLayer().selectionsInOrder())
            words.append(word.word);
        // The run takes in both end words and all between them, in reading order.
        QCOMPARE(words, (QStringList{"God", "so", "loved", "the", "world"}));
        QTRY_VERIFY(reader.wordSurfaces().sheet());
        // Compares the horizontal place alone, within 40 pixels of the middle of "world", since
        // the rectangle marks the run's end and not the word's centre.
        QTRY_VERIFY(handles.endRect() && handles.endHandle()->isVisible()
                    && std::abs(handles.endRect()->center().x() - worldGlobal.x()) < 40);
        QTRY_VERIFY(reader.wordSurfaces().sheet()->shownHeightFactor() == reader.wordSurfaces().sheet()->heightFactor());
        QVERIFY(saveSettledShot(*_window, "reader-handles-john-3-16-420x860.png"));

        // On into verse 17: the run spans two verses and the range sheet opens.
        const ShownWord son = shownWord(reader, kSourcesVerse17, "Son");
        QVERIFY(son.flow);
        // The first argument false picks the end boundary, as the last selected word below shows.
        // The word's global centre is passed straight to the mover, without mouse events.
        QVERIFY(handles.moves().setBoundaryFromGlobalPosition(
            false, son.flow->mapToGlobal(son.flow->itemRect(son.item)->center())));
        // The sheet is fetched again here and below, because crossing into a second verse changes
        // what it shows and may replace it.
        QTRY_VERIFY(reader.wordSurfaces().sheet() && reader.wordSurfaces().sheet()->findChild<RangeSheetBody *>());
        const RangeSheetBody *range = reader.wordSurfaces().sheet()->findChild<RangeSheetBody *>();
        QCOMPARE(range->range(), (ReaderStudyRange{"john", 3, 16, 17, "kjv"}));
        QTRY_VERIFY(std::abs(reader.wordSurfaces().sheet()->shownHeightFactor() - range->heightFactor()) < 0.001);
        // The expected id is built from the token index, not from the item's position in the flow,
        // so the two must not be swapped.
        QCOMPARE(reader.wordLayer().selectionsInOrder().constLast().interactionId,
                 wordInteractionId(kSourcesVerse17, son.flow->items().at(son.item).tokenIndex));
        // The band and the end handle follow the run into verse 17.
        QTRY_VERIFY(sourcesBanded(reader, kSourcesVerse17, "Son"));
        // The word's rectangle is moved into global coordinates first, as the handle's rectangle
        // already is; an overlap is enough.
        QTRY_VERIFY(handles.endRect() && handles.endHandle()->isVisible()
                    && handles.endRect()->intersects(son.flow->itemRect(son.item)->translated(son.flow->mapToGlobal(QPointF(0, 0)))));
        QVERIFY(saveSettledShot(*_window, "reader-range-sheet-john-3-16-17-420x860.png"));
        reader.closeAllWordStudyChrome();
        // Cleared on its own after the surfaces are closed; the handles follow the selection, and
        // the wait below confirms that they have gone.
        reader.wordLayer()._clearWordSelections();
        QTRY_VERIFY(!handles.endHandle()->isVisible());
    }

private:
    // Declared before the window, so it is destroyed after it: the folder is still there while the
    // window shuts down.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and not deleted here; this class does not own it.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(ReaderVerseSourcesScreenTest)
#include "reader_verse_sources_screen_test.moc"
