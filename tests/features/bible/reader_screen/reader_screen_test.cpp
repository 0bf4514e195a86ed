/*
 * Shows the Bible reader in a window, sends it to locations through the router, and checks the
 * layout, scroll position, notices, taps and loading errors that follow. Each test builds its own
 * ReaderRig, so it starts from fresh preferences and services, while the warmed book texts and a
 * few process-wide instances are shared between tests. ReaderRig::open() returns as soon as some
 * rows are built. Reveals, flashes, saved offsets and snack bars may still be on their way then,
 * so tests poll for what should happen and let the window settle before checking that something
 * did not.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/reader_notice_views.h"
#include "features/bible/presentation/widgets/bible_verse_superscription.h"
#include "features/reader_core/presentation/translation/translation_pill.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "platform/motion_preference.h"
#include "services/session/user_keys.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/json.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// How far the chapter bar's bottom edge stands above the section's bottom.
int barGap(BibleScreen *screen)
{
    // The bar's y counts from its parent's top, so the result holds only while the bar's parent
    // starts where the section does. A section 700 high with a bar 40 high at y 636 gives 24.
    QWidget *bar = screen->controlBar();
    return screen->versesSection()->height() - (bar->y() + bar->height());
}

// The widest the text column can be: the viewport less a 20 pixel margin on each side. A viewport
// of 1240 leaves 1200.
double available(ReaderScrollView *scroll) { return scroll->viewport()->width() - 40.0; }


} // namespace

// Qt Test runs these slots in the order they stand. A slot ending in _data fills a table, and the
// test of the same name then runs once for each row, with a new rig each time.
class ReaderScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. Without the loaded texts, the checks that follow open() directly
    // would depend on how fast a book loads. The asv translation is left out: the retry test needs
    // its load to fail.
    void initTestCase()
    {
        warmBooks(QStringLiteral("kjv"), {"john", "psalms", "genesis"});
        warmBooks(QStringLiteral("web"), {"john"});
    }

    // A window 1280 wide lies above the desktop threshold of 1180, so the chapter header shows and
    // the text column is narrowed.
    void desktopJohn3()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        QVERIFY(screen->desktopLayout());
        BibleChapterHeader *header = screen->header();
        QVERIFY(header && header->isVisible());
        QCOMPARE(header->title()->shownName(), QStringLiteral("John"));
        QCOMPARE(header->chapterText(), QStringLiteral("3"));
        QVERIFY(header->findChild<KitIcon *>(QStringLiteral("HeaderChevron")));
        QCOMPARE(header->pill()->primaryText(), QStringLiteral("KJV"));

        ReaderScrollView *scroll = rig.scroll();
        QCOMPARE(scroll->rowCount(), 36 + 1); // the verses and the bottom spacer
        // The desktop column takes 92 % of the available width and is centred, so 4 % falls on
        // each side. With 1200 available it is 1104 wide and starts at 20 + 48 = 68.
        QCOMPARE(scroll->columnWidth(), available(scroll) * 0.92);
        QCOMPARE(scroll->columnLeft(), 20.0 + available(scroll) * 0.04);
        VerseTile *first = rig.tile(3, 1);
        QVERIFY(first);
        // Widgets have whole-pixel widths, and rounding down keeps the tile inside its column:
        // 1104.8 becomes 1104.
        QCOMPARE(first->width(), int(std::floor(scroll->columnWidth())));
        QVERIFY(first->data().dropCap);
        VerseTile *second = rig.tile(3, 2);
        QVERIFY(second && !second->data().dropCap);
        // The number column is sized for the chapter's last verse, 36, and not for the tile's own
        // number, so the text of all verses starts at the same place.
        QCOMPARE(second->data().numberColumn, VerseTile::numberColumnFor(36));
        QCOMPARE(barGap(screen), 24);
        // Offsets of rows not built are known: every verse's row is measured.
        QVERIFY(!rig.tile(3, 36));
        QVERIFY(scroll->rowTop(*scroll->rowOfVerse(3, 36)) > scroll->rowTop(*scroll->rowOfVerse(3, 35)));
        // A picture taken while something still moves would differ from run to run.
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-john-3-1280x800.png")));
    }

    // Below the threshold the column fills the whole available width, and the tab bar appears at
    // the bottom.
    void narrowJohn3()
    {
        ReaderRig rig({420, 860});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        QVERIFY(!screen->desktopLayout());
        ReaderScrollView *scroll = rig.scroll();
        QCOMPARE(scroll->columnWidth(), available(scroll));
        auto *scaffold = rig.view->findChild<TabScaffold *>();
        QVERIFY(scaffold && scaffold->bottomBar() && scaffold->bottomBar()->isVisible());
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-john-3-420x860.png")));
    }

    void psalm23()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=23")));
        ReaderScrollView *scroll = rig.scroll();
        // The superscription is its own row above the first tile.
        auto *title = scroll->rowWidget(0) ? scroll->rowWidget(0)->findChild<BibleVerseSuperscription *>() : nullptr;
        QVERIFY(title);
        QCOMPARE(title->shownText(), QStringLiteral("A PSALM OF DAVID."));
        // The superscription holds row 0, which moves the verses down by one: verse 1 is row 1. In
        // John 3, which has none, 36 verses and the spacer make 37 rows. Code that needs a verse's
        // row must therefore ask rowOfVerse and not count from the verse number.
        QCOMPARE(scroll->rowOfVerse(23, 1), std::optional<int>(1));
        VerseTile *first = rig.tile(23, 1);
        QVERIFY(first && first->data().dropCap);
        QCOMPARE(first->data().verse.chapter, 23);
        // The drop cap does not replace the verse number: the flow still lays out a numeral for
        // verse 1.
        QVERIFY(first->flow()->flowGeometry().numeral.has_value());
        bool poetic = false;
        bool smallCapsLord = false;
        // All six tiles must be built at this window size, since tile() gives null for a row that
        // has no widget yet.
        for (int verse = 1; verse <= 6; ++verse) {
            VerseTile *tile = rig.tile(23, verse);
            QVERIFY(tile);
            // Each verse of the psalm is set as a poetic line (level 1 or deeper).
            for (int level : tile->data().lines.lineStarts)
                poetic = poetic || level >= 1;
            for (const VerseFlowItem &item : tile->data().items)
                smallCapsLord = smallCapsLord || (item.text == QStringLiteral("LORD") && !item.smallCaps.isEmpty());
        }
        // Both flags gather over the six verses, so one match is enough: line levels 0, 0, 1 make
        // poetic true. The small capitals count only on an item whose text is exactly LORD.
        QVERIFY(poetic);
        QVERIFY(smallCapsLord);
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-psalm-23-1280x800.png")));
    }

    // The flash value in the location acts as a token: the same verse with the same token is
    // landed on once, and a new token asks for the landing again.
    void landsOnATargetVerseOncePerFlashToken()
    {
        ReaderRig rig({1280, 800});
        const QString location = QStringLiteral("/bible?book=psalms&chapter=119&verse=176&flash=1");
        QVERIFY(rig.open(location));
        ReaderScrollView *scroll = rig.scroll();
        const int row = *scroll->rowOfVerse(119, 176);
        // The reveal puts the row's top 30 % down the viewport. For a row at 20000 in a viewport
        // 700 high that is 20000 - 210 = 19790, but if the content ends at an offset of 19500, the
        // target is 19500.
        const double target = scroll->revealOffsetOf(row);
        // The last verse cannot reach 30 %: the offset stops at the end.
        QCOMPARE(target, std::min(scroll->rowTop(row) - 0.3 * scroll->viewportHeight(), scroll->maxOffset()));
        // The start has to be seen first. Otherwise the wait for the end below could pass before
        // the reveal had begun.
        QTRY_VERIFY(scroll->isAnimating());
        // The reveal runs its own 400 ms, whatever the machine's load does to the wall clock.
        QList<int> running;
        for (const QVariantAnimation *animation : scroll->findChildren<QVariantAnimation *>())
            if (animation->state() == QAbstractAnimation::Running)
                running.append(animation->duration());
        // Comparing the whole list checks two things: the reveal has the expected duration, and no
        // other variant animation runs under the scroll view at the same time.
        QCOMPARE(running, QList<int>{ReaderScrollView::kRevealDurationMs});
        QTRY_VERIFY_WITH_TIMEOUT(!scroll->isAnimating(), 2000);
        // The scroll view comes to rest on whole pixels, so the target is rounded before
        // comparing: 1234.6 is reached as 1235.
        QCOMPARE(scroll->offset(), std::round(target));
        const VerseLandingFlashController *flash = rig.screen()->landingFlash().controller();
        // The flash names its verse with colons, while the landed target below joins the same
        // three parts with bars. The two strings cannot be used in place of each other.
        QVERIFY(flash && flash->isFor(QStringLiteral("psalms:119:176")));
        QVERIFY(flash->opacity().value() > 0.0);
        QCOMPARE(rig.screen()->landedTarget(), std::optional<QString>(QStringLiteral("psalms|119|176")));

        // The same location again neither scrolls nor flashes.
        scroll->jumpTo(0);
        // Each tick of the flash's clock counts as one signal. The spy is emptied once the first
        // flash has run out, so later ticks can only come from a new flash.
        QSignalSpy clock(&flash->clock(), &AnimationController::valueChanged);
        QTRY_VERIFY_WITH_TIMEOUT(!flash->clock().isAnimating(), 5000); // the first flash runs out
        clock.clear();
        rig.router->go(location);
        // Whatever the visit started has run its course.
        QVERIFY(waitUntilSettled(*rig.view));
        // The test moved the view to 0 itself, far from the target, so staying there shows that no
        // reveal ran.
        QCOMPARE(scroll->offset(), 0.0);
        QCOMPARE(clock.count(), 0);

        // A new token does both.
        rig.router->go(QStringLiteral("/bible?book=psalms&chapter=119&verse=176&flash=2"));
        QTRY_COMPARE_WITH_TIMEOUT(scroll->offset(), std::round(target), 2000);
        QVERIFY(clock.count() > 0);
    }

    // A saved offset is restored for the chapter the reader first opens with. Chapters reached
    // later in the same reader start at the top, even when an offset was saved for them.
    void savedOffsetOnlyForTheFirstChapterWithoutAVerse()
    {
        // This callback runs before the router is built, so the offsets are in the store before
        // any reader can ask for them.
        ReaderRig rig({1280, 800}, [](AppServices &services) {
            services.featureStore<BibleLocationStore>().saveOffset(QStringLiteral("john"), 3, 900);
            services.featureStore<BibleLocationStore>().saveOffset(QStringLiteral("john"), 4, 700);
        });
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        QTRY_COMPARE(scroll->offset(), 900.0);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=4")));
        // The window must settle before the check: right after opening, an offset of 0 could
        // merely mean that a restore had not happened yet.
        QVERIFY(waitUntilSettled(*rig.view));
        QCOMPARE(scroll->offset(), 0.0);

        // Listening moves on: the next chapter opens at its top, in the route's translation.
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        // Moving away from the top first makes the later 0 a real change and not a leftover.
        scroll->jumpTo(500);
        rig.screen()->advanceListenChapter(4);
        // The location changes during the call, so it is compared at once. The screen's chapter
        // and offset follow later and are polled. The translation is written out although the
        // visit before named none.
        QCOMPARE(rig.router->location(), QStringLiteral("/bible?book=john&chapter=4&translation=kjv"));
        QTRY_COMPARE(rig.screen()->chapter(), std::optional<int>(4));
        QTRY_COMPARE(scroll->offset(), 0.0);
        // The offset is checked again after settling, to catch a saved 700 that would be restored
        // late.
        QVERIFY(waitUntilSettled(*rig.view));
        QCOMPARE(scroll->offset(), 0.0);
    }

    void aTargetVerseOutranksTheSavedOffset()
    {
        ReaderRig rig({1280, 800}, [](AppServices &services) {
            services.featureStore<BibleLocationStore>().saveOffset(QStringLiteral("john"), 3, 900);
        });
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&verse=20")));
        ReaderScrollView *scroll = rig.scroll();
        const double target = std::round(scroll->revealOffsetOf(*scroll->rowOfVerse(3, 20)));
        // If the verse's own offset happened to be 900, the test could not tell a reveal from a
        // restore.
        QVERIFY(target != 900.0);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->offset(), target, 2000);
        QVERIFY(waitUntilSettled(*rig.view));
        // The second comparison catches a saved offset applied after the reveal had finished.
        QCOMPARE(scroll->offset(), target);
    }

    void aScrollAtRestWritesTheOffsetAtMostEveryThreeSeconds()
    {
        // The spacing is measured on a clock the test moves.
        auto now = std::make_shared<std::chrono::microseconds>(std::chrono::hours(1));
        auto stores = std::make_shared<BootStores>();
        // The lambda holds its own share of the time value, so the store can still read it after
        // this function's copy is gone. Moving the value below moves the store's clock too.
        stores->location = std::make_unique<BibleLocationStore>(UserKeys::session(), [now] { return *now; });
        ReaderRig rig({1280, 800}, {}, false, true, stores);
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        const QString key = QStringLiteral("bible_scroll_offset_user_1");
        // Nothing has been written yet, so the first rest is saved without waiting. That write
        // starts the three seconds.
        scroll->jumpTo(300);
        QTRY_VERIFY(rig.prefs.store().getString(key).has_value());
        const Json first = Json::parse(rig.prefs.store().getString(key)->toStdString());
        QCOMPARE(first.value("bookId", std::string()), std::string("john"));
        QCOMPARE(first.value("chapter", 0), 3);
        QCOMPARE(first.value("offset", 0.0), 300.0);
        // Created after the first write, so the one signal awaited below belongs to the scroll to
        // 600.
        QSignalSpy rested(scroll, &ReaderScrollView::scrollEnded);
        *now += 2999ms;
        // The clock stands 2999 ms after the first write, one short of the limit, so 600 is held
        // back as pending while 300 stays in the preferences.
        scroll->jumpTo(600);
        QTRY_COMPARE(rested.count(), 1);
        // Both the end of the scroll and the work it queued must be over. Only then does an
        // unchanged 300 mean that the write was held back and not merely late.
        drainQueuedWork();
        QCOMPARE(Json::parse(rig.prefs.store().getString(key)->toStdString()).value("offset", 0.0), 300.0);
        QVERIFY(rig.services->featureStore<BibleLocationStore>().hasPendingOffset());
        *now += 1ms;
        // Exactly 3000 ms is enough. The newest offset, 650, is written, not the 600 that was
        // waiting.
        scroll->jumpTo(650);
        QTRY_COMPARE(Json::parse(rig.prefs.store().getString(key)->toStdString()).value("offset", 0.0), 650.0);
    }

    // A book the translation lacks opens its first book, and the reader says so as it opens: the
    // notice at the chapter's end is out of sight.
    void tobitShowsGenesisWithTheMissingBookNotice_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("told");
        // Without a chapter or translation the reader falls back to chapter 1 and the KJV. The
        // second row shows that a requested chapter is kept: Tobit 3 becomes Genesis 3.
        QTest::newRow("the KJV") << "/bible?book=tobit" << "1"
                                 << "Tobit is not in the KJV, so the reader opens at Genesis 1 \u2014 choose another "
                                    "translation to read Tobit.";
        QTest::newRow("the WEB, a later chapter") << "/bible?book=tobit&chapter=3&translation=web" << "3"
                                                  << "Tobit is not in the WEB, so the reader opens at Genesis 3 \u2014 "
                                                     "choose another translation to read Tobit.";
    }
    void tobitShowsGenesisWithTheMissingBookNotice()
    {
        QFETCH(QString, location);
        QFETCH(QString, chapter);
        QFETCH(QString, told);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(location));
        QCOMPARE(rig.screen()->header()->title()->shownName(), QStringLiteral("Genesis"));
        QCOMPARE(rig.screen()->header()->chapterText(), chapter);
        // The snack bar can come after the rows that open() waits for, so it is polled.
        QTRY_VERIFY(SnackBar::shownOver(rig.screen()));
        QCOMPARE(SnackBar::shownOver(rig.screen())->message(), told);
        ReaderScrollView *scroll = rig.scroll();
        // Rows far from the viewport have no widget, so the end must be scrolled into view before
        // its row can be examined.
        scroll->jumpTo(scroll->maxOffset());
        // The notice is the very last row, unlike the attribution in the next test, which has the
        // bottom spacer after it.
        QWidget *last = scroll->rowWidget(scroll->rowCount() - 1);
        auto *notice = qobject_cast<BookMissingNotice *>(last);
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("This book is not included in the selected translation — choose "
                                                "another translation to read it."));
    }

    void attributionEndsTheBooksLastChapter()
    {
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=20&translation=web")));
        QVERIFY(!rig.view->findChild<ChapterEndAttributionView *>());
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=21&translation=web")));
        QCOMPARE(rig.screen()->header()->pill()->primaryText(), QStringLiteral("WEB"));
        ReaderScrollView *scroll = rig.scroll();
        scroll->jumpTo(scroll->maxOffset());
        // The last row is the bottom spacer, so the attribution is the one before it.
        auto *attribution = qobject_cast<ChapterEndAttributionView *>(scroll->rowWidget(scroll->rowCount() - 2));
        QVERIFY(attribution && attribution->isVisible());
        QCOMPARE(attribution->attribution().name, QStringLiteral("WORLD ENGLISH BIBLE"));
        QCOMPARE(attribution->attribution().notice,
                 QStringLiteral("The World English Bible is in the public domain. Text from eBible.org."));
        QTest::mouseClick(attribution->learnMoreButton(), Qt::LeftButton);
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/about"));
    }

    void numberColumnDropCapAndTaps()
    {
        // Declared before the rig, so the list outlives the screen whose hook writes to it.
        QList<BibleVerseTarget> opened;
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=119")));
        BibleScreenHooks hooks;
        hooks.openVerseSources = [&opened](const BibleVerseTarget &verse, const std::optional<QString> &) {
            opened.append(verse);
        };
        rig.screen()->setHooks(hooks);
        // The column fits the chapter's widest number plus 14 pixels, kept between 28 and 60. A
        // text width of 21 gives 35, a width of 10 gives 24 and is raised to 28, and a width of 50
        // gives 64 and is cut to 60.
        const double expected =
            std::clamp(QFontMetricsF(kitFont(11, 700)).horizontalAdvance(QStringLiteral("176")) + 14.0, 28.0, 60.0);
        for (int verse = 1; verse <= 8; ++verse) {
            VerseTile *tile = rig.tile(119, verse);
            QVERIFY(tile);
            QCOMPARE(tile->data().numberColumn, expected);
            QCOMPARE(tile->data().dropCap, verse == 1);
        }
        VerseTile *third = rig.tile(119, 3);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, third->height() / 2));
        QCOMPARE(opened, (QList<BibleVerseTarget>{{"psalms", 119, "kjv", 3}}));

        // Taps are ignored while a multi-touch gesture lasts, so the count stays at 1. The signal
        // is a shared instance: left unended, it would go on blocking the taps below and in later
        // tests.
        ReaderPinchSignal::instance().beginMultiTouch();
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, third->height() / 2));
        ReaderPinchSignal::instance().endMultiTouch();
        QCOMPARE(opened.size(), 1);

        // A tap the audio takes opens nothing.
        hooks.seekAudioToVerse = [](const BibleVerseTarget &) { return true; };
        // The hook that opens sources is still set, so the unchanged count shows that the seek
        // hook's true ended the tap before sources were reached.
        rig.screen()->setHooks(hooks);
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() / 2, third->height() / 2));
        QCOMPARE(opened.size(), 1);
    }

    // A tap on a tile beside the words goes through its steps in order: a
    // playing chapter seeks; a tap on the selected words keeps them; with no
    // sources open a tap beside them only lets them go; else the tapped
    // verse's sources open, or move there from another verse.
    void aTileTapTakesItsStepsInOrder_data()
    {
        QTest::addColumn<QString>("before"); // "sources" of verse 3, its "words" selected, or "nothing"
        QTest::addColumn<int>("tapped");     // the verse tapped beside its first word
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("opened"); // the verse whose sources open; 0: none
        QTest::addColumn<bool>("seeked");
        QTest::addColumn<bool>("selectionKept");
        // The last column tells whether a selection exists after the tap. It is true here although
        // there was none before, because opening a verse's sources selects its words.
        QTest::newRow("nothing: sources open") << "nothing" << 5 << false << 5 << false << true;
        QTest::newRow("sources: move to the tapped verse") << "sources" << 5 << false << 5 << false << true;
        QTest::newRow("words: a tap beside lets them go") << "words" << 5 << false << 0 << false << false;
        QTest::newRow("words: a tap on them keeps them") << "words" << 3 << false << 0 << false << true;
        // Seeking comes first, even for a tap on the selected words, and leaves the selection as
        // it was.
        QTest::newRow("playing: a tap on the words seeks") << "words" << 3 << true << 0 << true << true;
        QTest::newRow("playing: with sources open it seeks") << "sources" << 5 << true << 0 << true << true;
    }
    void aTileTapTakesItsStepsInOrder()
    {
        QFETCH(QString, before);
        QFETCH(int, tapped);
        QFETCH(bool, playing);
        QFETCH(int, opened);
        QFETCH(bool, seeked);
        QFETCH(bool, selectionKept);
        QList<int> openedVerses;
        QList<int> seekedVerses;
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=psalms&chapter=119")));
        BibleScreenHooks hooks;
        hooks.openVerseSources = [&openedVerses](const BibleVerseTarget &verse, const std::optional<QString> &) {
            openedVerses.append(verse.verse);
        };
        // The hook is asked whether or not audio plays, and its answer decides: true takes the
        // tap, false lets the later steps run. It notes the verse in both cases.
        hooks.seekAudioToVerse = [&seekedVerses, playing](const BibleVerseTarget &verse) {
            seekedVerses.append(verse.verse);
            return playing;
        };
        BibleScreen *screen = rig.screen();
        screen->setHooks(hooks);
        const QString verse3 = verseInteractionId(QStringLiteral("psalms"), 119, 3);
        if (before == QLatin1String("sources"))
            screen->openVerseSourcesSheet({"psalms", 119, "kjv", 3}, {});
        else if (before == QLatin1String("words"))
            screen->wordLayer()._selectAllWordsInVerse(verse3);
        // Open sources and plainly selected words both count as an active selection. What sets
        // them apart is whether sources are anchored to a verse.
        QCOMPARE(screen->wordLayer().hasActiveWordSelection(), before != QLatin1String("nothing"));
        // Preparing the "sources" case may already have called the hook, and only opens caused by
        // the tap should count.
        openedVerses.clear();

        VerseTile *tile = nullptr;
        // The tile is looked up again on every try, since its row may not have a widget yet.
        QTRY_VERIFY((tile = rig.tile(119, tapped)) && tile->isVisible());
        // Just left of the verse's first word, inside the tile: within the
        // selection's reach for a selected word, beside the words for another verse.
        VerseFlowView *flow = tile->flow();
        std::optional<QRectF> first;
        // Items that are not words are skipped, and the loop ends at the first word found.
        for (int i = 0; i < flow->items().size() && !first; ++i)
            if (flow->items().at(i).isWord)
                first = flow->itemRect(i);
        QVERIFY(first);
        // The point lies 3 pixels left of the word at its middle height, turned from the flow's
        // coordinates into the tile's. A word starting at x 64 with its centre at y 18 gives (61,
        // 18) in the flow.
        const QPoint at = flow->mapTo(tile, QPointF(first->left() - 3, first->center().y()).toPoint());
        // The click below is sent straight to the tile, so the point must be one where no child
        // widget would receive it instead.
        QCOMPARE(tile->childAt(at), nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, at);

        QCOMPARE(openedVerses, opened ? QList<int>{opened} : QList<int>{});
        // A call to the hook alone is no seek: with playing false it is noted but declined. The
        // tapped verse must be the last one asked for and the hook must have accepted it.
        QCOMPARE(!seekedVerses.isEmpty() && seekedVerses.constLast() == tapped && playing, seeked);
        QCOMPARE(screen->wordLayer().hasActiveWordSelection(), selectionKept);
        if (opened)
            QCOMPARE(screen->wordLayer().sourcesAnchorVerseId(),
                     std::optional(verseInteractionId(QStringLiteral("psalms"), 119, opened)));
    }

    void readingColumnAtTheDesktopThreshold_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("share");
        // The threshold itself belongs to the desktop layout: 1180 gets the narrowed column, and
        // one pixel less gets the full width.
        QTest::newRow("1180 is desktop") << 1180 << 0.92;
        QTest::newRow("1179 is narrow") << 1179 << 1.0;
    }
    void readingColumnAtTheDesktopThreshold()
    {
        QFETCH(int, width);
        QFETCH(double, share);
        ReaderRig rig({width, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        ReaderScrollView *scroll = rig.scroll();
        QCOMPARE(scroll->columnWidth(), available(scroll) * share);
        // The unused share is split evenly: 0.92 leaves 4 % on the left beyond the 20 pixel
        // margin, and 1.0 leaves nothing, so the column starts at 20.
        QCOMPARE(scroll->columnLeft(), 20.0 + available(scroll) * (1.0 - share) / 2.0);
    }

    void chapterBarFollowsTheNarrowChrome()
    {
        // Without animations the bar jumps to each new place. The preference is shared by the
        // whole process, so the last line turns animations on again for the tests that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
        ReaderRig rig({420, 860});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3")));
        BibleScreen *screen = rig.screen();
        const int dock = int(shellBottomDockInset(ShellMetrics::of(screen)));
        // The gap depends on the navigation bar's state, with the dock inset added each time: 110
        // while it floats, 96 when attached to the edge, 10 when hidden. With an inset of 20 these
        // are 130, 116 and 30.
        QTRY_COMPARE(barGap(screen), 110 + dock);
        runToEnd(rig.services->navigationPreferencesStore().setBottomBarAttachedToEdge(true));
        QTRY_COMPARE(barGap(screen), 96 + dock);
        rig.services->bottomNavVisibilityStore().setVisible(false);
        QTRY_COMPARE(barGap(screen), dock + 10);
        rig.services->bottomNavVisibilityStore().setVisible(true);
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void drawerRequestOpensTheSourcesOnceWithAVerse()
    {
        QList<std::pair<BibleVerseTarget, std::optional<QString>>> opened;
        BibleScreenHooks hooks;
        hooks.openVerseSources = [&opened](const BibleVerseTarget &verse, const std::optional<QString> &tab) {
            opened.append({verse, tab});
        };
        // The hooks must be in place before the rig, since a reader takes them when it is built.
        // Being declared first, they are also removed only after the rig is gone.
        const DefaultReaderHooks installed(hooks);
        ReaderRig rig({1280, 800});
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=3&drawer=open&tab=commentaries")));
        // A request to open the drawer without a verse has nothing to show sources for.
        QVERIFY(opened.isEmpty());

        // Opens come in the order they were asked for: one the verse-less visit had
        // asked for would come before this one.
        const BibleVerseTarget verse16{"john", 3, "kjv", 16};
        const QString withVerse = QStringLiteral("/bible?book=john&chapter=3&verse=16&drawer=open&tab=commentaries");
        QElapsedTimer timer;
        timer.start();
        rig.router->go(withVerse);
        QTRY_VERIFY(!opened.isEmpty() && opened.last().first == verse16);
        // The sources open after a delay and not along with the navigation. The timer starts
        // before the call, so at least 340 ms must have passed.
        QVERIFY(timer.elapsed() >= 340);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().second, std::optional<QString>(QStringLiteral("commentaries")));
        // The same location again opens nothing: the next verse's open comes alone.
        rig.router->go(withVerse);
        const BibleVerseTarget verse17{"john", 3, "kjv", 17};
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&verse=17&drawer=open&tab=commentaries"));
        QTRY_VERIFY(opened.last().first == verse17);
        QCOMPARE(opened.size(), 2);
    }

    void aTranslationThatFailsToLoadOffersRetry()
    {
        ReaderRig rig({1280, 800});
        // The router is used directly because open() waits for verse rows, which never come here,
        // and would only run into its time limit.
        rig.router->go(QStringLiteral("/bible?book=john&chapter=3&translation=asv"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.view->findChild<TranslationLoadError *>(), 10000);
        auto *error = rig.view->findChild<TranslationLoadError *>();
        auto *text = error->findChild<KitText *>();
        QVERIFY(text);
        // Without an account server, the error says so rather than asking for a connection.
        QCOMPARE(text->text(), QStringLiteral("Couldn't load this translation. It comes from an account server, and "
                                              "this copy has none set up."));
        QCOMPARE(error->retryButton()->label(), QStringLiteral("Retry"));
        // The guarded pointer turns null when the widget is destroyed, which shows that Retry
        // removed the old error. The plain pointer must not be used after the click.
        QPointer<TranslationLoadError> shown = error;
        QTest::mouseClick(error->retryButton(), Qt::LeftButton);
        // Retry starts the load again: the spinner, then the error once more.
        QTRY_VERIFY(!shown);
        // The second error is a new widget, so it is searched for again.
        QTRY_VERIFY_WITH_TIMEOUT(rig.view->findChild<TranslationLoadError *>(), 10000);
    }
};

// The moc include that follows is needed because the class with Q_OBJECT is declared in a source
// file and not in a header.
LECTORIO_TEST(ReaderScreenTest)
#include "reader_screen_test.moc"
