/*
 * Boots the whole application once into a single window and drives the reader's word surfaces
 * there with synthetic presses, taps, drags and resizes. The helpers at the end of the class do
 * the common work: openAt brings the reader to a verse, and longPress waits for the word's tag
 * data before it presses. The tests then read the result from the inspector panel, the bottom
 * sheet, the verses drawer or the trail store. Window, size and reader carry over from one test to
 * the next, so the slots depend on their order, and each one closes what it opened.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/lexicon_text/application/concordance_trail_store.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_list.h"
#include "features/bible/presentation/widgets/concordance_trail/concordance_trail_surfaces.h"
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_views.h"
#include "features/verse_sheet/presentation/widgets/dictionary/isbe_views.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives null while no reader is shown, which is why callers poll it inside QTRY_VERIFY or test it
// before going through it.
BibleScreen *studyReader(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

// Prefixes serve where the rest of a text depends on the data, such as the number after "Found ".
// An empty list gives false.
bool anyTextStartsWith(const QStringList &texts, const QString &start)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&start](const QString &t) { return t.startsWith(start); });
}

// Gathers from every verse flow now in the scroll view, not from one verse, so a word found here
// may belong to a neighbouring verse. Items that are not words are skipped even when they carry
// the underline.
QStringList alignedWords(BibleScreen &reader)
{
    QStringList words;
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>())
        for (const VerseFlowItem &item : flow->items())
            if (item.isWord && item.wordUnderline == VerseWordUnderline::aligned)
                words << item.text;
    return words;
}

} // namespace

// The word surfaces over the real boot: the rail's "Bible", a long press on
// a word of the KJV, the study beside the text or in the reader's sheet.
class WordStudyScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The temporary directory must exist before the boot, which receives it together with the
        // still empty window pointer and fills the latter.
        QVERIFY(_data.isValid());
        _app = bootPastReaderCoachmark(_data, _window, {1280, 800});
        QVERIFY(_app);
        // The navigation rail appears only some time after the boot returns, hence the longer wait
        // before the tap that needs the entry.
        QTRY_VERIFY_WITH_TIMEOUT(shownRailEntry(*_window, QStringLiteral("Bible")), 10000);
        tap(shownRailEntry(*_window, QStringLiteral("Bible")));
        QTRY_VERIFY(studyReader(*_window));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the application it was booted with is still there; only
        // then is the rest of the boot released.
        _window.reset();
        releaseBootedWindow();
    }

    // Needs the 1280 px width of the boot, at which the study opens in the inspector panel rather
    // than in a sheet.
    void lovedInTheInspector()
    {
        BibleScreen &reader = openAt(QStringLiteral("john"), 3, 16);
        longPress(reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QTRY_VERIFY(reader.inspectorScope() == DesktopInspectorScope::wordStudy);
        // The number after the bar tells words of one verse apart. The two keys in this test fit a
        // count from zero over words and the gaps between them: For 0, God 2, so 4, loved 6, the
        // 8, world 10.
        QCOMPARE(reader.wordStudyKey(), QStringLiteral("word:john:3:16|6"));
        auto *content = reader.inspectorPanel()->findChild<DesktopWordStudyContent *>();
        QVERIFY(content);
        // The study fills in stages: the result view comes first and the renderings graph later,
        // each with its own time limit. The texts are collected once, after the graph, because a
        // list taken earlier could lack the later sections.
        QTRY_VERIFY_WITH_TIMEOUT(content->body()->resultView(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(content->findChild<WordRenderingsGraph *>(), 30000);
        const QStringList texts = shownStudyTexts(*content);
        // On failure the message lists all the texts that were shown, which tells a missing
        // section from a changed wording.
        QVERIFY2(texts.contains(QStringLiteral("ἀγαπάω")), qPrintable(texts.join(" | ")));
        QVERIFY(anyTextStartsWith(texts, QStringLiteral("[agapáō]")));
        QVERIFY(anyTextStartsWith(texts, QStringLiteral("Found ")));
        QVERIFY(texts.contains(QStringLiteral("LEXICON")));
        QVERIFY(content->findChild<LexiconDividerRow *>()->pageButton());
        QVERIFY(anyTextStartsWith(texts, QStringLiteral("to love")));
        QVERIFY(texts.contains(QStringLiteral("STRONG'S USAGE")));
        QVERIFY(texts.contains(QStringLiteral("ETYMOLOGY")));
        const QList<RenderingWedge> &wedges = content->findChild<WordRenderingsGraph *>()->wedges();
        // Guards the two at() calls below, which must not be reached with fewer than two wedges.
        QVERIFY(wedges.size() >= 2);
        QCOMPARE(wedges.at(0).label, QStringLiteral("love"));
        QCOMPARE(wedges.at(1).label, QStringLiteral("loved"));
        // The fast result underlines the verse's aligned words.
        QTRY_VERIFY(alignedWords(reader).contains(QStringLiteral("loved")));
        // The picture is compared by eye at a fixed size, so it waits until the panel has reached
        // its final width.
        QTRY_VERIFY(!reader.inspectorPanel()->isResizing());
        QVERIFY(saveSettledShot(*_window, "reader-word-study-loved-1280x800.png"));

        // Another word replaces the content, keyed by its own interaction.
        longPress(reader, QStringLiteral("john:3:16"), QStringLiteral("world"));
        // Polled, since the old study's key may still be in place right after the press.
        QTRY_COMPARE(reader.wordStudyKey(), QStringLiteral("word:john:3:16|10"));
        QCOMPARE(reader.wordLayer().selectedWordIds(), QStringList{"john:3:16|10"});
        reader.closeAllWordStudyChrome();
        // The scope is empty when the inspector shows nothing. Waiting for that keeps this study
        // from being mistaken for the next test's.
        QTRY_VERIFY(!reader.inspectorScope());
    }

    void godInGenesis()
    {
        BibleScreen &reader = openAt(QStringLiteral("genesis"), 1, 1);
        longPress(reader, QStringLiteral("genesis:1:1"), QStringLiteral("God"));
        QTRY_VERIFY(reader.inspectorScope() == DesktopInspectorScope::wordStudy);
        auto *content = reader.inspectorPanel()->findChild<DesktopWordStudyContent *>();
        QVERIFY(content);
        QTRY_VERIFY_WITH_TIMEOUT(content->findChild<WordRenderingsGraph *>(), 30000);
        const QStringList texts = shownStudyTexts(*content);
        // Searches inside the texts, unlike the whole-text match for the Greek word above, so the
        // Hebrew word may stand with other characters around it.
        QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                             [](const QString &t) { return t.contains(QStringLiteral("אלהים")); }),
                 qPrintable(texts.join(" | ")));
        const QList<RenderingWedge> &wedges = content->findChild<WordRenderingsGraph *>()->wedges();
        QVERIFY(wedges.size() >= 2);
        QCOMPARE(wedges.at(0).label, QStringLiteral("God"));
        QCOMPARE(wedges.at(1).label, QStringLiteral("gods"));
        QTRY_VERIFY(!reader.inspectorPanel()->isResizing());
        QVERIFY(saveSettledShot(*_window, "reader-word-study-god-genesis-1-1280x800.png"));
        reader.closeAllWordStudyChrome();
        QTRY_VERIFY(!reader.inspectorScope());
    }

    void lovedInTheSheet()
    {
        // From 1180 px the study goes beside the text; below, into the reader's sheet.
        _window->resize(1180, 800);
        // The two widths are one pixel apart to pin the boundary itself: 1180 still has the panel,
        // 1179 no longer does. Both checks poll because the layout follows the resize with a
        // delay.
        QTRY_VERIFY(openAt(QStringLiteral("john"), 3, 16).useInspectorPanel());
        _window->resize(1179, 800);
        BibleScreen &wide = openAt(QStringLiteral("john"), 3, 16);
        QTRY_VERIFY(!wide.useInspectorPanel());
        longPress(wide, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QTRY_VERIFY(wide.wordSurfaces().sheet());
        ReaderBottomSheet *sheet = wide.wordSurfaces().sheet();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<WordRenderingsGraph *>(), 30000);
        // The factor's tolerance absorbs floating-point rounding, the extra pixel the rounding to
        // whole pixels. A reader 800 px high allows int(0.62 * 800) + 1 = 497 px.
        QTRY_VERIFY(sheet->heightFactor() <= 0.62 + 1e-9 && sheet->height() <= int(0.62 * wide.height()) + 1);
        // A second dispatch replaces the sheet and keeps its own selection.
        longPress(wide, QStringLiteral("john:3:16"), QStringLiteral("world"));
        // A sheet being present is not enough, as the first one would satisfy that too. The old
        // pointer is only compared here, not followed, because its sheet may already be gone.
        QTRY_VERIFY(wide.wordSurfaces().sheet() && wide.wordSurfaces().sheet() != sheet);
        QCOMPARE(wide.wordLayer().selectedWordIds(), QStringList{"john:3:16|10"});
        // Dragging the sheet down lets it go, with the selection and the drawer hold.
        ReaderBottomSheet *second = wide.wordSurfaces().sheet();
        // The drag starts 6 px below the sheet's top edge, in the middle, and moves 114 px down
        // before the release.
        QTest::mousePress(second, Qt::LeftButton, {}, QPoint(second->width() / 2, 6));
        QTest::mouseMove(second, QPoint(second->width() / 2, 120));
        QTest::mouseRelease(second, Qt::LeftButton, {}, QPoint(second->width() / 2, 120));
        QTRY_VERIFY(!wide.wordSurfaces().sheet());
        // Checked without waiting: by the time the sheet is gone, the selection must be gone as
        // well. A hold count of 0 also shows that the first sheet, the one replaced above, gave
        // its hold back.
        QVERIFY(!wide.wordLayer().hasActiveWordSelection());
        QCOMPARE(wide.wordLayer().drawerSelectionHolds(), 0);

        // This size stays in force after the test, and the next one relies on it.
        _window->resize(420, 860);
        BibleScreen &reader = openAt(QStringLiteral("john"), 3, 16);
        QTRY_VERIFY(reader.width() <= 420);
        longPress(reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QTRY_VERIFY(reader.wordSurfaces().sheet());
        auto *live = reader.wordSurfaces().sheet()->findChild<LiveWordStudySheet *>();
        QVERIFY(live);
        QTRY_VERIFY_WITH_TIMEOUT(live->findChild<WordRenderingsGraph *>(), 30000);
        // Two movements run after the press, the text's scrolling and the sheet's rise. Both must
        // end before the picture is taken.
        QTRY_VERIFY(!reader.scrollView()->isAnimating());
        ReaderBottomSheet *shown = reader.wordSurfaces().sheet();
        // Exact equality of the two factors is the sign that the sheet has stopped moving at its
        // target height.
        QTRY_VERIFY(shown->shownHeightFactor() == shown->heightFactor());
        QVERIFY(shown->heightFactor() <= 0.62 + 1e-9);
        QVERIFY(saveSettledShot(*_window, "reader-word-study-loved-420x860.png"));
        reader.closeAllWordStudyChrome();
        QTRY_VERIFY(!reader.wordSurfaces().sheet());
    }

    // Sets no window size: it runs at the 420 x 860 left by lovedInTheSheet, where word surfaces
    // open as a sheet. "For" gets the actions although longPress has waited for its tag as well,
    // so this is not the case of tags arriving late.
    void forGetsTheWordActions()
    {
        BibleScreen &reader = openAt(QStringLiteral("john"), 3, 16);
        longPress(reader, QStringLiteral("john:3:16"), QStringLiteral("For"));
        QTRY_VERIFY(reader.wordSurfaces().sheet());
        auto *actions = reader.wordSurfaces().sheet()->findChild<WordActionsBody *>();
        QVERIFY(actions);
        QCOMPARE(actions->inputs().word, QStringLiteral("For"));
        QVERIFY(actions->inputs().onSwitchToVerse);
        QStringList tiles;
        for (SheetActionTile *tile : actions->findChildren<SheetActionTile *>())
            tiles << tile->label();
        // The inner parentheses are needed because the preprocessor would take the comma between
        // the braces as a separator of macro arguments.
        QCOMPARE(tiles, (QStringList{"Mark", "Copy"}));
        // Without dictionary or encyclopedia data the word's cards stay absent.
        QTRY_VERIFY(!actions->dictionaryPanel()->isLoading() && !actions->isbePanel()->isLoading());
        QVERIFY(actions->dictionaryPanel()->isHidden() && actions->isbePanel()->isHidden());
        ReaderBottomSheet *shown = reader.wordSurfaces().sheet();
        QTRY_VERIFY(shown->shownHeightFactor() == shown->heightFactor());
        QVERIFY(saveSettledShot(*_window, "reader-word-actions-for-420x860.png"));
        // "Mark" shows the mark picker for the word in place of the actions; its done action brings them back.
        tap(actions->findChildren<SheetActionTile *>().constFirst());
        QTRY_VERIFY(actions->findChild<VerseMarkPicker *>());
        VerseMarkPicker *picker = actions->findChild<VerseMarkPicker *>();
        QCOMPARE(picker->spec().verse, 16);
        // findChildren also finds hidden widgets, so an empty list means the tiles were removed
        // and not just covered by the picker.
        QTRY_VERIFY(actions->findChildren<SheetActionTile *>().isEmpty());
        // Calls the done action handed to the picker directly, without a pointer event.
        picker->spec().onClose();
        QTRY_COMPARE(actions->findChildren<SheetActionTile *>().size(), 2);
        reader.closeAllWordStudyChrome();
        QTRY_VERIFY(!reader.wordSurfaces().sheet());
    }

    // The count chip opens every verse of the word; a verse starts a trail
    // through them, a bar over the verses, docked beside them on wide windows.
    void lovedVersesDrawerAndTrail()
    {
        _window->resize(420, 860);
        BibleScreen &reader = openAt(QStringLiteral("john"), 3, 16);
        QTRY_VERIFY(reader.width() <= 420);
        longPress(reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QTRY_VERIFY(reader.wordSurfaces().sheet());
        // Looks the sheet and the chip up again on every call, so that polling follows a study
        // that is still being built. It yields null until a visible chip with a "Found " text
        // exists.
        const auto countChip = [&reader]() -> LexiconVerseCountChip * {
            ReaderBottomSheet *sheet = reader.wordSurfaces().sheet();
            if (!sheet)
                return nullptr;
            for (LexiconVerseCountChip *chip : sheet->findChildren<LexiconVerseCountChip *>())
                if (chip->isVisible() && chip->text().startsWith(QLatin1String("Found ")))
                    return chip;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(countChip(), 30000);
        tap(countChip());
        WordStudyVersesDrawerContent *drawer = nullptr;
        // The assignment inside the condition runs on every try and leaves the found drawer in the
        // variable. The extra parentheses mark it as intended.
        QTRY_VERIFY((drawer = _window->findChild<WordStudyVersesDrawerContent *>()));
        QTRY_VERIFY_WITH_TIMEOUT(drawer->examples() && !drawer->examples()->cards().isEmpty(), 30000);
        // The first page stays as it was built when the rest of the word's verses arrive.
        const QPointer<WordStudyExamplesList> firstPage = drawer->examples();
        QTRY_VERIFY_WITH_TIMEOUT(drawer->filteredCount() > 50, 30000);
        QCOMPARE(drawer->examples(), firstPage.data());
        QTRY_VERIFY_WITH_TIMEOUT(drawer->findChild<CanonDistributionCard *>(), 30000);
        QVERIFY2(drawer->summaryText().startsWith(QLatin1String("Showing 25 of ")), qPrintable(drawer->summaryText()));
        QVERIFY(drawer->summaryText().endsWith(QLatin1String(" verses in KJV.")));
        // Makes sure there is a first emphasised part before the next line takes it.
        QVERIFY(!drawer->examples()->cardEmphasis(0).isEmpty());
        QVERIFY(drawer->examples()->cardText(0).contains(drawer->examples()->cardEmphasis(0).first()));
        // The drawer has to be fully faded in before the picture and before the tap on a card.
        QTRY_VERIFY(_window->findChild<BarrierDialog *>() && _window->findChild<BarrierDialog *>()->shown() >= 1.0);
        QVERIFY(saveSettledShot(*_window, "reader-verses-drawer-loved-420x860.png"));

        // Copied before the tap, because the tap closes the drawer and the occurrence could not be
        // read from it afterwards.
        const WordStudyOccurrence first = drawer->shownOccurrences().constFirst();
        tap(drawer->examples()->cards().constFirst());
        QTRY_VERIFY(!_window->findChild<WordStudyVersesDrawerContent *>());
        ConcordanceTrailStore &trail = _window->services()->featureStore<ConcordanceTrailStore>();
        QVERIFY(trail.isActive());
        // The index counts from zero while the bar counts from one, so index 0 reads "1 of" below.
        QCOMPARE(trail.index(), 0);
        QCOMPARE(trail.trail()->returnLabel, std::optional<QString>(QStringLiteral("John 3:16")));
        QTRY_VERIFY(studyReader(*_window) && studyReader(*_window)->trailBar() &&
                    studyReader(*_window)->trailBar()->isVisible());
        auto *bar = static_cast<ConcordanceTrailBar *>(studyReader(*_window)->trailBar());
        QVERIFY2(bar->subtitleText().startsWith(first.bookName + QLatin1Char(' ') + QString::number(first.chapter) +
                                                QLatin1Char(':') + QString::number(first.verse) + QStringLiteral(" · 1 of ")),
                 qPrintable(bar->subtitleText()));
        QVERIFY(!reader.wordSurfaces().sheet());
        // The landing target joins its parts with bars, as in "john|3|16", unlike the verse ids
        // with colons used for pressing.
        const QString landed = first.bookId + QLatin1Char('|') + QString::number(first.chapter) + QLatin1Char('|') +
                               QString::number(first.verse);
        QTRY_COMPARE_WITH_TIMEOUT(studyReader(*_window)->landedTarget(), std::optional<QString>(landed), 10000);
        QTRY_VERIFY(!studyReader(*_window)->scrollView()->isAnimating());
        QVERIFY(saveSettledShot(*_window, "reader-trail-bar-loved-420x860.png"));

        _window->resize(1280, 800);
        QTRY_VERIFY(studyReader(*_window)->trailPanel());
        // On the wide window the bar is hidden but still exists, which is why its visibility is
        // read and not its absence.
        QTRY_VERIFY(!studyReader(*_window)->trailBar()->isVisible());
        QTRY_COMPARE(studyReader(*_window)->trailPanel()->width(), 340);
        // The panel steps through the stops; back on the first, the reader lands on it again.
        auto *list = studyReader(*_window)->trailPanel()->findChild<ConcordanceTrailList *>();
        QVERIFY(list && list->nextButton());
        tap(list->nextButton());
        QTRY_COMPARE(trail.index(), 1);
        // Waits until the reader has really left the first stop. Without this, the check after the
        // step back could pass on the landing from before.
        QTRY_VERIFY_WITH_TIMEOUT(studyReader(*_window)->landedTarget() != std::optional<QString>(landed), 10000);
        // Index 1 reads as 2. The total is the number of stops in this word's trail and changes
        // with the underlying verse data.
        QCOMPARE(list->subtitleText(), QStringLiteral("2 of 109 verses"));
        tap(list->previousButton());
        QTRY_COMPARE_WITH_TIMEOUT(studyReader(*_window)->landedTarget(), std::optional<QString>(landed), 10000);
        QTRY_VERIFY(!studyReader(*_window)->scrollView()->isAnimating());
        QVERIFY(saveSettledShot(*_window, "reader-trail-loved-1280x800.png"));
        trail.clear();
        QTRY_VERIFY(!studyReader(*_window)->trailPanel());
    }

private:
    // QVERIFY leaves its function with a plain return, which does not compile where a reference
    // must be returned, so it sits in a lambda of its own.
    BibleScreen &openAt(const QString &book, int chapter, int verse)
    {
        BibleScreen *reader = openReaderAt(*_app, *_window, book, chapter, verse);
        [&] { QVERIFY(reader); }();
        return *reader;
    }

    // A word opens its study only once the chapter's Strong's tags are in;
    // before that it opens the word actions.
    void longPress(BibleScreen &reader, const QString &verseId, const QString &text)
    {
        // Takes the id apart into book, chapter and verse: "john:3:16" gives "john", 3 and 16 for
        // the tag lookup.
        const QStringList at = verseId.split(QLatin1Char(':'));
        QTRY_VERIFY_WITH_TIMEOUT(reader.wordLayer().prefetch().strongForVerseToken(
                                     at.at(0), at.at(1).toInt(), WordStudyService::normalizeWord(text), 0,
                                     QStringLiteral("kjv"), at.at(2).toInt()),
                                 30000);
        QVERIFY(longPressReaderWord(reader, verseId, text));
    }

    // Declared before the window and so destroyed after it, which keeps the directory in place as
    // long as a window could use it.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Set by the boot and never deleted by this class.
    LectorioApp *_app = nullptr;
};

// Q_OBJECT in a .cpp file needs the generated moc source included after the class, as on the next
// line.
LECTORIO_TEST(WordStudyScreenTest)
#include "word_study_screen_test.moc"
