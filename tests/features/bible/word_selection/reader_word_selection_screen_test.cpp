/*
 * Boots the application window and drives the Bible reader at John 3 with taps and a held press,
 * checking how words are underlined, selected and banded. Both tests share one window, app pointer
 * and data directory, set up once and released at the end, so each navigates to the chapter itself
 * and the first undoes the pin it makes. Loading, layout and animation run through the event loop,
 * so state is polled until it arrives before plain comparisons read what depends on it. Each test
 * also saves a picture once the view has settled.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/lexicon_text/application/lexicon_underline_store.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/bible/presentation/widgets/word_study/reader_word_study_surfaces.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "features/bible/word_selection/reader_word_screens.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kVerse16 = QStringLiteral("john:3:16");

BibleScreen *shownReader(QWidget &window) { return shownWidgetOf<BibleScreen>(window); }

// A word found in no visible flow also gives none, so a none result means something only once the
// word is known to be shown.
VerseWordUnderline underlineOf(BibleScreen &reader, const QString &text)
{
    const ShownWord word = shownWord(reader, kVerse16, text);
    return word.flow ? word.flow->items().at(word.item).wordUnderline : VerseWordUnderline::none;
}

// Walks every flow under the scroll view, hidden ones included, so a band left on another verse
// would appear in the list too. Either a selection colour or a band box is enough to count a word.
QStringList bandedWords(BibleScreen &reader)
{
    QStringList banded;
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>())
        for (const VerseFlowItem &item : flow->items())
            if (item.isWord && (item.selectionColor || item.wordBox == VerseWordBox::band))
                banded.append(item.verseId + QLatin1Char(' ') + item.text);
    return banded;
}

} // namespace

// Word selection in the reader over the real boot: the lexicon pill's
// underlines in John 3, then a long press on "loved" in 3:16.
class ReaderWordSelectionScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        _app = bootPastReaderCoachmark(_data, _window, {1280, 800});
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // The window is destroyed here, ahead of releaseBootedWindow(), instead of waiting for the
        // member's own destruction.
        _window.reset();
        releaseBootedWindow();
    }

    void thePillUnderlinesLexicalWords()
    {
        QTRY_VERIFY_WITH_TIMEOUT(shownRailEntry(*_window, QStringLiteral("Bible")), 10000);
        tap(shownRailEntry(*_window, QStringLiteral("Bible")));
        QTRY_VERIFY(shownReader(*_window));
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // Book and chapter are polled together, because go() may return before the reader has
        // changed its place.
        QTRY_VERIFY_WITH_TIMEOUT(shownReader(*_window)->chapter() == 3 && shownReader(*_window)->bookId() == "john", 10000);
        BibleScreen &reader = *shownReader(*_window);
        // The verse's Strong's entry is awaited under its key of translation, book, chapter and
        // verse, so the pill is tapped with the word data already there.
        QTRY_VERIFY_WITH_TIMEOUT(reader.wordLayer().prefetch().verseStrongMaps().contains("kjv|john|3|16"), 20000);
        QTRY_VERIFY(shownWord(reader, kVerse16, "loved").flow);

        auto *bar = qobject_cast<BibleReaderControlBar *>(reader.controlBar());
        QVERIFY(bar && bar->lexiconPill()->isVisible());
        QCOMPARE(bar->lexiconPill()->glyph(), QStringLiteral("α"));
        // Checked before the tap, so that the lexical underline seen later must come from the
        // pill.
        QCOMPARE(underlineOf(reader, "loved"), VerseWordUnderline::none);
        tap(bar->lexiconPill());
        QTRY_VERIFY(_window->services()->featureStore<LexiconUnderlineStore>().pinned());
        // Only this comparison polls. The three after it read once, relying on the verse's words
        // changing together.
        QTRY_COMPARE(underlineOf(reader, "loved"), VerseWordUnderline::lexical);
        QCOMPARE(underlineOf(reader, "God"), VerseWordUnderline::lexical);
        QCOMPARE(underlineOf(reader, "For"), VerseWordUnderline::none);
        QCOMPARE(underlineOf(reader, "his"), VerseWordUnderline::none);
        reader.scrollView()->jumpTo(reader.scrollView()->revealOffsetOfVerse(3, 16));
        QTRY_VERIFY(!reader.scrollView()->isAnimating());
        QVERIFY(waitUntilSettled(*_window));
        QVERIFY(saveSettledShot(*_window, "reader-underlines-john-3-1280x800.png"));
        // A second tap unpins the underlines, so the pinned state does not carry over into the
        // next test in the same window.
        tap(bar->lexiconPill());
        QTRY_VERIFY(!_window->services()->featureStore<LexiconUnderlineStore>().pinned());
    }

    void aLongPressBandsTheWord()
    {
        _window->resize(420, 860);
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        QTRY_VERIFY(shownReader(*_window) && shownReader(*_window)->width() <= 420);
        BibleScreen &reader = *shownReader(*_window);
        QTRY_VERIFY_WITH_TIMEOUT(reader.chapter() == 3 && reader.scrollView()->rowOfVerse(3, 16), 10000);
        ShownWord loved;
        // Looks the word up afresh on each poll, so the flow pointer kept in loved is a current
        // one. The centre must lie 80 px below the viewport's top and 160 px above its bottom: in
        // a viewport 700 high, y from 80 to 539 passes.
        const auto lovedShows = [&] {
            loved = shownWord(reader, kVerse16, "loved");
            if (!loved.flow)
                return false;
            const QPoint centre = loved.flow->mapTo(reader.scrollView()->viewport(),
                                                    loved.flow->itemRect(loved.item)->center().toPoint());
            return reader.scrollView()->viewport()->rect().adjusted(0, 80, 0, -160).contains(centre);
        };
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                if (lovedShows())
                    return true;
                // A failed poll only asks for the jump and reports false. The new position is
                // judged on the next poll, after events have run.
                reader.scrollView()->jumpTo(reader.scrollView()->revealOffsetOfVerse(3, 16));
                return false;
            }(),
            10000);
        // The press point is taken once scrolling has stopped, so the word does not move away
        // under the held button.
        QTRY_VERIFY(!reader.scrollView()->isScrolling());
        const QPoint at = loved.flow->itemRect(loved.item)->center().toPoint();
        QTest::mousePress(loved.flow, Qt::LeftButton, {}, at);
        // The hold time is the platform's own setting, so the limit is that interval plus two
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(reader.wordLayer().hasActiveWordSelection(),
                                 QGuiApplication::styleHints()->mousePressAndHoldInterval() + 2000);
        QTest::mouseRelease(loved.flow, Qt::LeftButton, {}, at);
        // The id is the verse id and the token index. Spaces count as tokens, so in "For God so
        // loved" the words stand at 0, 2, 4 and 6.
        QCOMPARE(reader.wordLayer().selectedWordIds(), QStringList{"john:3:16|6"});
        QTRY_COMPARE(bandedWords(reader), QStringList{"john:3:16 loved"});
        // Released, the word study is open: its lexical words stay underlined for a tap, stop-list words do not.
        QTRY_VERIFY(!reader.wordLayer().activeWordInteractionId());
        QTRY_VERIFY(reader.wordLayer().isWordStudySurfaceOpen());
        QCOMPARE(underlineOf(reader, "For"), VerseWordUnderline::none);
        // The word is brought near the top of the text, at 0.04 of the viewport.
        QWidget *viewport = reader.scrollView()->viewport();
        const auto lovedTop = [&] {
            const ShownWord word = shownWord(reader, kVerse16, "loved");
            return word.flow ? word.flow->mapTo(viewport, word.flow->itemRect(word.item)->topLeft().toPoint()).y() : -1;
        };
        // The 0.04 applies to the height left over beside the word. With a viewport of 500 and a
        // word 25 high it is 0.04 * 475 = 19, and tops from 17 to 21 pass.
        const int wantedTop = int(0.04 * (viewport->height() - loved.flow->itemRect(loved.item)->height()));
        QTRY_VERIFY_WITH_TIMEOUT(!reader.scrollView()->isAnimating() && std::abs(lovedTop() - wantedTop) <= 2, 5000);
        // The word study the long press opened has come to its height.
        QTRY_VERIFY(reader.wordSurfaces().sheet());
        ReaderBottomSheet *sheet = reader.wordSurfaces().sheet();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<WordRenderingsGraph *>(), 30000);
        // The picture is saved only when the sheet's shown height has reached its target, not
        // partway through the opening.
        QTRY_VERIFY(sheet->shownHeightFactor() == sheet->heightFactor());
        QVERIFY(saveSettledShot(*_window, "reader-selection-loved-420x860.png"));
    }

private:
    // Declared before the window, so it is destroyed after it and the directory outlives whatever
    // still uses it.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Borrowed from the boot helper and not deleted here.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(ReaderWordSelectionScreenTest)
#include "reader_word_selection_screen_test.moc"
