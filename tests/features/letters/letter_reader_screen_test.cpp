// The letter reader over the KJV letters fixture installed as a collection:
// loading, the wide rail and the narrow aids, the links switch, the contents
// sheet, the Scripture preview, and the narration it follows and stops.

#include "bootstrap/letter_passage_hooks.h"
#include "features/confessions/presentation/widgets/confession_narration_controls.h"
#include "features/letters/application/letter_reader_anchors.h"
#include "features/letters/application/letter_scripture_preview.h"
#include "features/letters/application/letter_section_links.h"
#include "features/letters/presentation/screens/letter_reader_screen.h"
#include "features/letters/presentation/widgets/reader/letter_anchor_links.h"
#include "features/letters/presentation/widgets/reader/letter_narration_controls.h"
#include "features/letters/presentation/widgets/reader/letter_passage_picker_hook.h"
#include "features/letters/presentation/widgets/reader/letter_reader_body.h"
#include "features/letters/presentation/widgets/reader/letter_reader_chip.h"
#include "features/letters/presentation/widgets/reader/letter_reader_references.h"
#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"
#include "features/letters/presentation/widgets/reader/letter_section_picker.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/study/presentation/screens/new_note_passage_picker_sheet.h"
#include "letters_env.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "services/hymns/playback/hymn_track.h"
#include "services/settings/reading_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/personal_links/personal_letter_refs_store.h"
#include "services/study/personal_links/personal_letter_topics_store.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/buttons/sheet_action_button.h"
#include "shared/widgets/controls/scrub_slider.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/navigation/contents/reader_scroll_motion.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/drop_cap_paragraph.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/deleted_later_watch.h"
#include "support/drop_cap_ink.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/shown_sheet.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "utils/async.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Runs the whole LetterReaderScreen in a real window over real stores; the audio backend and the
// clock are replaced, and in some cases the loader too. The rig owns these parts: open() builds
// the screen at a given size, whose width picks the wide or narrow layout, and returns once
// loading has ended. play() starts the shown letter's narration through the player, after which
// cases drive the fake backend or the clock and read the screen's accessors. Changes that arrive
// through the event loop are waited for; settle() is used where nothing may change.
struct LetterReaderRig {
    LetterReaderRig()
    {
        // The switch is global to the process, so the destructor turns motion back on for the
        // classes that run later.
        MotionPreference::instance().setAnimationsDisabled(true);
        env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 5);
        runWithin(reading.initialize(), 5s);
        auto owned = std::make_unique<FakeAudioQueuePlayer>();
        // The raw pointer is kept before ownership moves into the playback store. It is valid only
        // as long as that store lives.
        fake = owned.get();
        player = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &env.preferences(), artwork.path());
    }
    ~LetterReaderRig()
    {
        // Runs before any member is destroyed: the screen holds plain pointers to the stores and
        // the player below, and leaving it still touches the player and the bottom bar.
        delete window;
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    // Each call deletes the window of the call before, so a screen pointer from an earlier open()
    // must not be used again. An empty loader leaves the screen to load the installed letter
    // itself.
    LetterReaderScreen *open(const QString &id, QSize size, LetterReaderDeps::Loader load = {})
    {
        delete window;
        window = new QWidget;
        window->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(window);
        // Without margins the screen has exactly the requested size, which the checks on button
        // positions and on the bottom edge rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        window->resize(size);
        // The stores go in by address and the clock as a function reading clockMs, so a case moves
        // the screen's time by changing that field.
        auto *screen = new LetterReaderScreen(id, {.context = {.reading = &reading,
                                                               .letterRefs = &refs,
                                                               .letterTopics = &topics,
                                                               .player = player.get(),
                                                               .text = &BibleJsonService::instance()},
                                                   .bottomNav = &nav,
                                                   .load = std::move(load),
                                                   .now = [this] { return clockMs; }});
        layout->addWidget(screen);
        window->show();
        // QVERIFY expands to a bare return, which a function returning a pointer does not accept,
        // so each check sits in a void lambda. A failure is recorded, but open() itself carries
        // on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
        // isDone() also turns true when loading fails, so the cases about failed loads come
        // through here as well.
        [&] { QVERIFY(QTest::qWaitFor([screen] { return screen->isDone(); }, 15000)); }();
        settle();
        return screen;
    }
    // Handling one event may post another, hence several passes. It waits for no condition, so it
    // suits checks that something did not happen.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    bool save(const QString &name)
    {
        settle();
        return saveSettledShot(*window, name);
    }
    // Starts the narration under the letter's own track id, by which the screen knows it as its
    // own.
    void play(const LetterBody &body)
    {
        QStringList sources;
        // Sixty clips whatever the letter holds. Philemon has 25 paragraphs, so a case can move
        // the player past the last one.
        for (int i = 0; i < 60; ++i)
            sources.append(QStringLiteral("/clips/%1/%2.mp3").arg(body.id).arg(i));
        runWithin(player->playTrack(HymnTrack::letter(std::nullopt, letterTrackId(body.id), sources, body.author,
                                                      body.shortTitle.value_or(body.title))),
                  5s);
    }

    // Members are destroyed in reverse order, so the player goes before the artwork folder and the
    // preferences it was given.
    LettersEnv env;
    QTemporaryDir artwork;
    ReadingPreferencesStore reading;
    PersonalLetterRefsStore refs;
    PersonalLetterTopicsStore topics;
    BottomNavVisibilityStore nav;
    FakeAudioQueuePlayer *fake = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> player;
    // Stands still unless a case adds to it, so the pause after a user's scroll ends exactly when
    // a case says so.
    qint64 clockMs = 1'000'000;
    // Owned by hand. A case that deletes it must also set it to null, or the destructor deletes it
    // a second time.
    QWidget *window = nullptr;
};

// Gives the message of the first visible bar under any top-level window, or an empty string when
// none is showing.
QString shownSnack()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (SnackBar *bar : top->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar->message();
    return {};
}

// Without a body the result is a letter that is in the catalogue but has no text: body and anchors
// stay unset and the sections are ignored.
LetterReaderData handMadeData(QList<LetterSection> sections, bool withBody = true)
{
    LetterReaderData data;
    Letter letter;
    letter.id = QStringLiteral("hand-made");
    letter.title = QStringLiteral("A Hand-made Letter (marked test text)");
    letter.author = QStringLiteral("A Test Writer");
    letter.tradition = QStringLiteral("Reformed");
    letter.subcategory = QStringLiteral("Pastoral");
    letter.recipient = QStringLiteral("the congregation");
    letter.translator = QStringLiteral("Translated by a test hand");
    letter.source = QStringLiteral("Marked test source");
    data.letter = letter;
    if (withBody) {
        LetterBody body;
        body.id = letter.id;
        body.title = letter.title;
        body.author = letter.author;
        body.sections = std::move(sections);
        // The anchors are derived from the same body that is handed over, so their section and
        // paragraph positions agree with the text on the page.
        data.anchors = buildLetterReaderAnchors(body);
        data.body = body;
    }
    return data;
}

// Wraps fixed data as a loader that ignores the requested id.
LetterReaderDeps::Loader loaderOf(LetterReaderData data)
{
    // The captured data lives in the lambda, not in the coroutine's frame. A QCoro task starts at
    // once and this one never suspends, so the data has been read before the call returns.
    return [data](QString) -> QCoro::Task<LetterReaderData> { co_return data; };
}

} // namespace

// Every case builds its own rig, so links, topics, preferences and player start fresh; only
// process-wide singletons carry over.
class LetterReaderScreenTest final : public QObject {
    Q_OBJECT
private slots:
    // The pictures show the boot's light palette whichever class ran before.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("peach"))); }

    void titusShowsTheRailWithItsChaptersAndPlayer()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-titus"), {1280, 800});
        // The width of 1280 gives the frame with the rail. The rail and its player replace the
        // quick scroller and the listen button, whose absence is checked below.
        QVERIFY(screen->wideFrame());
        QVERIFY(screen->data() && screen->data()->body);
        QStringList labels;
        // Titus has headed chapters and so gets one anchor per section; Philemon, which has no
        // headings, gets one per paragraph. Every anchor needs a target widget, or a tap on its
        // entry would have nowhere to scroll.
        for (const LetterAnchorRef &anchor : screen->anchors()) {
            labels.append(anchor.label);
            QVERIFY(anchor.target);
        }
        QCOMPARE(labels, (QStringList{"Chapter 1", "Chapter 2", "Chapter 3"}));
        QVERIFY(screen->rail());
        QVERIFY(screen->railPlayer());
        QVERIFY(screen->rail()->card());
        QVERIFY(!screen->quickScroller());
        QVERIFY(!screen->listenButton());
        QCOMPARE(screen->body()->dropCap(), std::optional<QChar>(QLatin1Char('P')));
        QVERIFY(rig.save(QStringLiteral("letter-reader-titus-1280x800.png")));

        // The rail follows the scroll, and a tile jumps the page to its chapter.
        screen->rail()->jumpTo(2);
        QTRY_VERIFY(screen->rail()->activeIndex() == 2);
        QVERIFY(screen->scrollArea()->verticalScrollBar()->value() > 0);
        screen->scrollArea()->verticalScrollBar()->setValue(0);
        // At the top the rail must name the first chapter again, so its entry follows the scroll
        // and does not stick to the last jump.
        QTRY_COMPARE(screen->rail()->activeIndex(), 0);
    }

    // The drop cap stands beside the first two lines, "aul" six pixels clear
    // of the cap's ink, the third line back at the edge: on the picture.
    void philemonsDropCapFlowsAsTheReadersDoes()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {1280, 800});
        QVERIFY(rig.save(QStringLiteral("letter-reader-philemon-1280x800.png")));
        // Narrow, where the first paragraph runs to three lines.
        screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        auto *paragraph = screen->body()->findChild<DropCapParagraph *>();
        QVERIFY(paragraph);
        QCOMPARE(paragraph->cap(), QStringLiteral("P"));
        const DropCapPicture picture = paintedOnGround(*paragraph);
        const double pitch = linePitch(*paragraph);
        for (int line : {0, 1}) {
            const int gap = gapAfterCap(picture, pitch, line);
            QVERIFY2(gap >= 5 && gap <= 8, qPrintable(QStringLiteral("line %1 starts %2 px after the cap").arg(line + 1).arg(gap)));
        }
        const int third = lineInkLeft(picture, pitch, 2);
        QVERIFY2(third >= 0 && third <= 2, qPrintable(QString::number(third)));
    }

    void philemonNarrowHasTheAidsAndTheDropCap()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        QVERIFY(!screen->wideFrame());
        // One anchor for each of the 25 paragraphs, which is also where the total in the label
        // comes from.
        QCOMPARE(screen->anchors().size(), 25);
        QCOMPARE(screen->anchors().first().label, QStringLiteral("Paragraph 1 of 25"));
        QCOMPARE(screen->body()->dropCap(), std::optional<QChar>(QLatin1Char('P')));
        QVERIFY(screen->quickScroller());
        QTRY_VERIFY(screen->quickScroller()->thumbShown());
        QVERIFY(screen->contentsButton());
        QVERIFY(screen->listenButton());
        // With a contents button present the listen button starts at 138; without one it moves to
        // 16, as oneAnchorKeepsTheListenButtonAtTheEdge shows.
        QCOMPARE(screen->listenButton()->x(), 138);
        QVERIFY(!screen->backToTop()->isShown());
        QVERIFY(screen->references());
        QCOMPARE(screen->references()->refChipTexts().first(), QStringLiteral("Colossians 4:7\u20139"));

        rig.play(*screen->data()->body);
        QTRY_VERIFY(screen->listenButton()->showsPill());
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // The limit is exclusive: at 500 the button stays away, and one pixel further it appears.
        bar->setValue(500);
        QVERIFY(!screen->backToTop()->isShown());
        bar->setValue(501);
        QTRY_VERIFY(screen->backToTop()->isShown());
        // A drag of the thumb scrubs the page and names the paragraph under it.
        LetterQuickScroller *quick = screen->quickScroller();
        // The scroller needs one measured offset per anchor before a drag can name a paragraph, so
        // the layout is waited for.
        QTRY_VERIFY(quick->offsets().size() == 25);
        // The press must land on the thumb itself, so the point is taken from its current
        // rectangle, in the scroller's own coordinates.
        const QPoint grab = quick->thumbRect().center();
        QTest::mousePress(quick, Qt::LeftButton, {}, grab);
        QTest::mouseMove(quick, grab + QPoint(0, 200));
        QVERIFY(quick->dragging());
        QVERIFY(bar->value() > 501);
        // The drag stopped the follow's scroll to the first paragraph.
        QVERIFY(!readerScrollAnimating(*screen->scrollArea()));
        QVERIFY(quick->labelForOffset(bar->value()).startsWith(QStringLiteral("Paragraph ")));
        QTRY_VERIFY(screen->listenButton()->pill()->isVisible());
        // QRect::bottom() is the last row inside the rectangle, one less than the true edge, hence
        // the + 1. The window is 860 high, so the gap below the button is exactly kListenBottom.
        QCOMPARE(screen->listenButton()->geometry().bottom() + 1, 860 - LetterReaderScreen::kListenBottom);
        // The button has popped in before the picture is taken.
        QTRY_VERIFY(screen->backToTop()->findChild<QVariantAnimation *>()->state() == QAbstractAnimation::Stopped);
        // Scrolled down, the title bar has moved above the top edge of the screen.
        QVERIFY(screen->titleBar()->y() < 0);
        QVERIFY(rig.save(QStringLiteral("letter-reader-philemon-420x860.png")));
        // The button is held until here so that the picture above shows the drag in progress.
        QTest::mouseRelease(quick, Qt::LeftButton, {}, grab + QPoint(0, 200));
        QVERIFY(!quick->dragging());
    }

    void theLinksSwitchAddsARowPerParagraph()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        QVERIFY(screen->body()->linkRows().isEmpty());
        runWithin(rig.reading.setShowLetterLinks(true), 5s);
        // Changing the preference may replace the body, so it is asked for again on each try and
        // tested for null, not kept from before the switch.
        QTRY_VERIFY(screen->body() && !screen->body()->linkRows().isEmpty());
        const QList<LetterAnchorLinks *> rows = screen->body()->linkRows();
        QCOMPARE(rows.size(), 25);
        // The id joins the section's id and the paragraph's position counted from 0, while the
        // label counts from 1: row 0 is s1::p0 and reads "Paragraph 1".
        QCOMPARE(rows[0]->anchorId(), QStringLiteral("s1::p0"));
        QCOMPARE(rows[0]->anchorLabel(), QStringLiteral("Paragraph 1"));
        QCOMPARE(rows[24]->anchorLabel(), QStringLiteral("Paragraph 25"));
        // The section's citations stand on its first paragraph only, then the two actions.
        QVERIFY(rows[0]->chipTexts().contains(QStringLiteral("Romans 16:5")));
        // The second paragraph carries no citations, so exactly the two actions are left.
        QCOMPARE(rows[1]->chipTexts(), (QStringList{"Link", "Tag"}));
        QCOMPARE(screen->anchors().size(), 25);
        // A row reads as its paragraph's: its chips sit nearer the paragraph below than the one above.
        LetterReaderBody *body = screen->body();
        // New widgets have no useful geometry until the layout has run, so a real height and the
        // right order are waited for. Here the key is section index and paragraph index: 0:10 is
        // the eleventh paragraph of the first section.
        QTRY_VERIFY(rows[10]->height() > 0 && body->target(QStringLiteral("0:10"))->y() > rows[10]->y());
        // childrenRect() is in the row's own coordinates. Moving it by the row's position puts the
        // chips in the same coordinates as the paragraphs around them.
        const QRect chips = rows[10]->childrenRect().translated(rows[10]->pos());
        const int above = chips.top() - body->target(QStringLiteral("0:9"))->geometry().bottom();
        const int below = body->target(QStringLiteral("0:10"))->geometry().top() - chips.bottom();
        // The gap above must be more than twice the gap below: 20 above and 6 below passes, since
        // 12 is less than 20, but 20 and 10 does not.
        QVERIFY2(below * 2 < above, qPrintable(QStringLiteral("%1 px above, %2 px below").arg(above).arg(below)));
        QVERIFY(rig.save(QStringLiteral("letter-reader-links-420x860.png")));
        runWithin(rig.reading.setShowLetterLinks(false), 5s);
        QTRY_VERIFY(screen->body() && screen->body()->linkRows().isEmpty());
    }

    void theContentsSheetOpensAtTheCurrentEntryAndJumps()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        QScrollArea *scroll = screen->scrollArea();
        // anchorScrollTarget() returns an optional; it is dereferenced directly because the page
        // is already laid out.
        const int target = *anchorScrollTarget(screen->anchors()[6], *scroll);
        scroll->verticalScrollBar()->setValue(target);
        screen->contentsButton()->open();
        QTRY_VERIFY(shownSheetContent<LetterIndexSheet>());
        LetterIndexSheet *sheet = shownSheetContent<LetterIndexSheet>();
        // The list opens with the current entry at its top: six entries of 38 px lie above it, an
        // offset of 228.
        QCOMPARE(sheet->initialOffset(), 6 * 38);
        // Tiles may not exist yet when the sheet appears, so the tile is waited for before it is
        // cast and read.
        QTRY_VERIFY(sheet->tile(6));
        QVERIFY(static_cast<LetterIndexTile *>(sheet->tile(6))->isCurrent());
        QVERIFY(rig.save(QStringLiteral("letter-contents-sheet-420x860.png")));
        tap(sheet->tile(20));
        // The tap closes the sheet, so the sheet pointer must not be used from here on.
        QTRY_VERIFY(!shownSheetContent<LetterIndexSheet>());
        const int twenty = *anchorScrollTarget(screen->anchors()[20], *scroll);
        // The page may take several turns to get there, so the final position is waited for, not
        // read once.
        QTRY_COMPARE(scroll->verticalScrollBar()->value(), twenty);
    }

    void aChipPreviewsItsPassage()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        // The first chip is Colossians 4:7–9, as the narrow layout's case shows, and that passage
        // names Tychicus.
        QList<LetterReaderChip *> chips = screen->references()->findChildren<LetterReaderChip *>(QStringLiteral("LetterScriptureChip"));
        QVERIFY(!chips.isEmpty());
        tap(chips.first());
        QTRY_VERIFY(shownSheetContent<LetterScripturePreviewSheet>());
        LetterScripturePreviewSheet *sheet = shownSheetContent<LetterScripturePreviewSheet>();
        // The sheet opens before its text has been read, so the text is checked only after loading
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isLoading(), 15000);
        QVERIFY(sheet->previewText().contains(QStringLiteral("Tychicus")));
        QVERIFY(rig.save(QStringLiteral("letter-scripture-preview-420x860.png")));
    }

    void previewsOfWholeChaptersAndMissingBooksSendToTheBible()
    {
        LetterReaderRig rig;
        // Only a chapter is set. Without a verse the reference means all of Romans 8, which is
        // answered with a fixed message and not with text.
        LetterScriptureRef chapter;
        chapter.bookId = QStringLiteral("romans");
        chapter.chapterStart = 8;
        QCOMPARE(
            runWithin(loadLetterScripturePreview(BibleJsonService::instance(), chapter, QStringLiteral("KJV")), 15s),
            kLetterPreviewTooLong);
        const QString location = letterScriptureBibleLocation(chapter, QStringLiteral("KJV"));
        QVERIFY(location.startsWith(QStringLiteral("/bible?book=romans&chapter=8&translation=KJV")));
        // With no verse in the reference the address carries neither a verse nor a flash, so the
        // chapter opens at no particular place.
        QVERIFY(!location.contains(QStringLiteral("verse=")));
        QVERIFY(!location.contains(QStringLiteral("flash")));
        // Chapter and verse are both given here, so it is the book that cannot be found and not
        // the length that stops the preview.
        LetterScriptureRef tobit;
        tobit.bookId = QStringLiteral("tobit");
        tobit.chapterStart = 1;
        tobit.verseStart = 1;
        QCOMPARE(runWithin(loadLetterScripturePreview(BibleJsonService::instance(), tobit, QStringLiteral("WEB")), 15s),
                 kLetterPreviewMissingBook);
        // The same chapter narrowed to verses 28 and 29 is short enough to show its text, and its
        // address names the first of the two.
        LetterScriptureRef verses = chapter;
        verses.verseStart = 28;
        verses.verseEnd = 29;
        QVERIFY(runWithin(loadLetterScripturePreview(BibleJsonService::instance(), verses, QStringLiteral("WEB")), 15s)
                    .contains(QStringLiteral("good")));
        QVERIFY(letterScriptureBibleLocation(verses, QStringLiteral("WEB")).contains(QStringLiteral("verse=28")));
        // A letter cites the common numbering; a translation numbering otherwise opens its own verse.
        LetterScriptureRef psalm;
        psalm.bookId = QStringLiteral("psalms");
        psalm.chapterStart = 51;
        psalm.verseStart = 1;
        // The Hebrew text counts the psalm's title as verses 1 and 2, so verse 1 becomes verse 3.
        // The comparison stops at "flash=", leaving the value after it open.
        QVERIFY(letterScriptureBibleLocation(psalm, QStringLiteral("wlc"))
                    .startsWith(QStringLiteral("/bible?book=psalms&chapter=51&translation=wlc&verse=3&flash=")));
        LetterScriptureRef jonah;
        jonah.bookId = QStringLiteral("jonah");
        jonah.chapterStart = 1;
        jonah.verseStart = 17;
        // Here the chapter changes along with the verse: 1:17 in the common numbering is 2:1 in
        // this translation. The KJV check below keeps 1:17 as it is.
        QVERIFY(letterScriptureBibleLocation(jonah, QStringLiteral("rv1909"))
                    .startsWith(QStringLiteral("/bible?book=jonah&chapter=2&translation=rv1909&verse=1&flash=")));
        QVERIFY(letterScriptureBibleLocation(jonah, QStringLiteral("KJV"))
                    .startsWith(QStringLiteral("/bible?book=jonah&chapter=1&translation=KJV&verse=17&flash=")));
    }

    void loadFailuresSayWhatIsMissing()
    {
        LetterReaderRig rig;
        LetterReaderScreen *missing = rig.open(QStringLiteral("no-such-letter"), {420, 860});
        QCOMPARE(missing->emptyText(), QStringLiteral("Letter not found in the catalog."));
        QVERIFY(!missing->listenButton() && !missing->quickScroller());
        // A letter without a body gets a message of its own, and even at 1280 px no rail is built,
        // because there is nothing to list.
        LetterReaderScreen *bodiless = rig.open(QStringLiteral("hand-made"), {1280, 800}, loaderOf(handMadeData({}, false)));
        QCOMPARE(bodiless->emptyText(),
                 QStringLiteral("Letter body could not be loaded. Check your connection and try again."));
        QVERIFY(!bodiless->rail());
        QVERIFY(!bodiless->body());
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is therefore stored in the task and reaches the screen on awaiting, instead of
        // leaving the call itself.
        LetterReaderScreen *thrown = rig.open(QStringLiteral("x"), {420, 860}, [](QString) -> QCoro::Task<LetterReaderData> {
            throw std::runtime_error("broken reply");
            co_return LetterReaderData{};
        });
        QCOMPARE(thrown->emptyText(), QStringLiteral("Letter not found in the catalog."));
    }

    // QtTest pairs this with the case of the same name by its _data suffix and runs that case once
    // per row.
    void theListenPillOutlivesItsOwnPress_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("stop") << QStringLiteral("stop");
        QTest::newRow("pause") << QStringLiteral("pause");
    }

    // A press on the pill's stop or pause changes the player inside that press: the pill it is part of
    // outlives the press (its tap returns into it), and what replaces it is shown the same turn.
    void theListenPillOutlivesItsOwnPress()
    {
        QFETCH(QString, control);
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        // Keyboard focus exists only in an active window; without this the focus check below would
        // find no widget.
        rig.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.window));
        LetterListenButton *listen = screen->listenButton();
        QVERIFY(listen);
        rig.play(*screen->data()->body);
        QTRY_VERIFY_WITH_TIMEOUT(listen->showsPill() && isShown(listen->pill()->stopButton()), 15000);
        // The guarded pointer turns null when the pill is destroyed, and the watch tells a
        // deferred deletion from an immediate one.
        QPointer<ConfessionListenPill> pill(listen->pill());
        DeletedLaterWatch watch(pill);
        // The two buttons may have different classes, and the conditional operator needs one
        // common type, hence the cast to QWidget.
        QWidget *pressed = control == QLatin1String("stop") ? static_cast<QWidget *>(pill->stopButton())
                                                            : pill->playPauseButton();
        pressed->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pressed);
        // Sent to the window and not to the button, so the key travels through the focus as a
        // user's key press would.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
        if (control == QLatin1String("stop")) {
            // Read without waiting: the track must be gone by the time the key press returns, and
            // the circle must already be showing.
            QVERIFY(!rig.player->currentTrack());
            QVERIFY(!listen->showsPill() && isShown(listen->circle()));
            // The old pill may go only on a later turn of the event loop, after the press that
            // started inside it has returned.
            QTRY_VERIFY(watch.gone());
            QVERIFY2(!watch.deletedAtOnce(), "the pill was deleted inside its own press");
        } else {
            // Pause changes the pill in place, the keys still on its button.
            QVERIFY(!rig.player->isPlaying());
            QCOMPARE(listen->pill(), pill.data());
            QVERIFY(isShown(pill->playPauseButton()));
            QCOMPARE(QApplication::focusWidget(), pill->playPauseButton());
        }
    }

    void oneAnchorKeepsTheListenButtonAtTheEdge()
    {
        LetterReaderRig rig;
        // One long section gives a single anchor. The page still scrolls and keeps its quick
        // scroller, but a contents list with one entry is not offered.
        LetterSection only{QStringLiteral("s1"), QStringLiteral("Greeting"), {}};
        for (int i = 0; i < 30; ++i)
            only.paragraphs.append(QStringLiteral("\u201cA marked test paragraph %1 that runs long enough to wrap.\u201d").arg(i));
        LetterReaderScreen *screen = rig.open(QStringLiteral("hand-made"), {420, 860}, loaderOf(handMadeData({only})));
        QCOMPARE(screen->anchors().size(), 1);
        QVERIFY(screen->quickScroller());
        QVERIFY(!screen->contentsButton());
        QVERIFY(screen->listenButton());
        QCOMPARE(screen->listenButton()->x(), 16);
        // The paragraphs open with a curly quotation mark, not a letter, and the body gives this
        // text no drop cap.
        QVERIFY(!screen->body()->dropCap());
    }

    void theNarrationIsFollowedUnlessTheUserScrolled()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        rig.play(*screen->data()->body);
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        rig.fake->emitIndex(8);
        // Clip 8 belongs to section 0, paragraph 8, counted from 0, which gives the key 0:8.
        QTRY_COMPARE(screen->lastFollowedKey(), std::optional<QString>(QStringLiteral("0:8")));
        // The position is stored only after the scroll has come to rest, so that atEight is the
        // final value and not one on the way.
        QTRY_VERIFY(bar->value() > 0 && !readerScrollAnimating(*screen->scrollArea()));
        const int atEight = bar->value();
        // Marks the current clock time as the user's own scroll. Following pauses for
        // kFollowPauseMs from there, so the move to clip 12 must change neither the key nor the
        // position.
        screen->_noteUserParagraphScroll();
        rig.fake->emitIndex(12);
        rig.settle();
        QCOMPARE(screen->lastFollowedKey(), std::optional<QString>(QStringLiteral("0:8")));
        QCOMPARE(bar->value(), atEight);
        // One millisecond past the pause. The skipped clip 12 is not caught up: the next followed
        // key is that of clip 14.
        rig.clockMs += LetterReaderScreen::kFollowPauseMs + 1;
        rig.fake->emitIndex(14);
        QTRY_COMPARE(screen->lastFollowedKey(), std::optional<QString>(QStringLiteral("0:14")));
        QTRY_VERIFY(bar->value() > atEight);
        // Past the last paragraph nothing is followed.
        rig.fake->emitIndex(40);
        rig.settle();
        QCOMPARE(screen->lastFollowedKey(), std::optional<QString>(QStringLiteral("0:14")));
    }

    // While the letter is narrated, the paragraph read is tinted and the
    // contents rail names its entry, as the rail's player names its section.
    void theNarratedParagraphIsMarkedInTheTextAndTheContents()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {1280, 800});
        const LetterBody &body = *screen->data()->body;
        // Without headings the contents list has one entry per paragraph, so clip, paragraph and
        // rail entry share one index.
        QVERIFY(!letterHasHeadings(body));
        // The queue gets exactly one clip per paragraph, unlike rig.play() with its 60, because
        // the totals shown by the header and the player are compared below.
        int paragraphs = 0;
        for (const LetterSection &section : body.sections)
            paragraphs += int(section.paragraphs.size());
        QVERIFY(paragraphs > 14);
        QStringList sources;
        for (int i = 0; i < paragraphs; ++i)
            sources.append(QStringLiteral("/clips/%1/%2.mp3").arg(body.id).arg(i));
        runWithin(rig.player->playTrack(HymnTrack::letter(std::nullopt, letterTrackId(body.id), sources, body.author,
                                                          body.shortTitle.value_or(body.title))),
                  5s);
        // Just after the start either nothing is marked yet or the first paragraph already is;
        // both are accepted.
        QVERIFY(!screen->body()->narrated() || screen->body()->narrated() == screen->body()->target(QStringLiteral("0:0")));
        rig.fake->emitIndex(13);
        QTRY_COMPARE(screen->body()->narrated(), screen->body()->target(QStringLiteral("0:13")));
        // Two null pointers would also compare equal above, so the mark is checked to exist.
        QVERIFY(screen->body()->narrated());
        QCOMPARE(screen->rail()->activeIndex(), 13);
        QTRY_VERIFY(!readerScrollAnimating(*screen->scrollArea()));
        // Scrolled so, the scroll alone would name an entry above: the rail still names the one read.
        QCOMPARE(screen->rail()->activeIndex(), 13);
        auto *header = screen->rail()->findChild<LetterIndexHeader *>();
        QVERIFY(header);
        // The index counts from 0 and the text from 1, so index 13 reads as the fourteenth entry.
        QCOMPARE(header->positionText(), QStringLiteral("14/%1").arg(paragraphs));
        QCOMPARE(screen->railPlayer()->sectionText(), QStringLiteral("Section 14 of %1").arg(paragraphs));
        // The rail's scrubber follows the clip's own position and length.
        rig.fake->emitDuration(8'000);
        rig.fake->emitPosition(4'400);
        // The label drops the fraction, 4,400 ms reading as 00:04, while the slider keeps the
        // exact milliseconds.
        QTRY_COMPARE(screen->railPlayer()->scrubber()->positionText(), QStringLiteral("00:04"));
        QCOMPARE(screen->railPlayer()->scrubber()->durationText(), QStringLiteral("00:08"));
        QCOMPARE(screen->railPlayer()->scrubber()->slider()->maximum(), 8'000);
        QCOMPARE(screen->railPlayer()->scrubber()->slider()->value(), 4'400);
        // Its entry is in sight in the rail's list, however the page's follow rebuilt the card.
        const auto entryInSight = [&] {
            // The tile and the list are asked for again on each try, since the card may have been
            // rebuilt in between. The tile must lie wholly inside the viewport, with the list at
            // rest.
            QWidget *entry = screen->rail()->tile(13);
            QScrollArea *list = screen->rail()->list();
            return entry && list && !readerScrollAnimating(*list)
                && list->viewport()->rect().contains(QRect(entry->mapTo(list->viewport(), QPoint(0, 0)), entry->size()));
        };
        QTRY_VERIFY(entryInSight());
        QVERIFY(rig.save(QStringLiteral("letter-narration-section-1280x800.png")));

        // Stopped: nothing is marked and the rail follows the scroll again.
        runWithin(rig.player->stopAndClear(), 5s);
        // With the track gone the mark must go as well; only then does the rail take its entry
        // from the scroll position again.
        QTRY_VERIFY(!screen->body()->narrated());
        screen->scrollArea()->verticalScrollBar()->setValue(0);
        QTRY_COMPARE(screen->rail()->activeIndex(), 0);
    }

    void aContentsEntryMovesTheNarration()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-titus"), {1280, 800});
        rig.play(*screen->data()->body);
        screen->rail()->jumpTo(1);
        QTRY_VERIFY(!rig.fake->seeks.isEmpty());
        // Entry 1 is Chapter 2. Chapter 1 fills clips 0 to 15, one for each of its 16 verses, so
        // the narration moves to clip 16.
        QCOMPARE(rig.fake->seeks.last().second, std::optional<int>(16));
    }

    void leavingStopsOnlyThisLettersNarration()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-2john"), {420, 860});
        rig.play(*screen->data()->body);
        // Hidden beforehand, so that the check after the window is gone proves that leaving brings
        // the bar back.
        rig.nav.setVisible(false);
        delete rig.window;
        rig.window = nullptr;
        // Stopping finishes after the screen is destroyed, so the empty player is waited for.
        QTRY_VERIFY(!rig.player->currentTrack());
        QTRY_VERIFY(rig.nav.visible());

        rig.open(QStringLiteral("kjv-2john"), {420, 860});
        // A different letter is now playing while this screen is open. Its track id does not match
        // the screen's letter, so closing the screen must not stop it.
        runWithin(rig.player->playTrack(HymnTrack::letter(std::nullopt, QStringLiteral("letter:kjv-jude"),
                                                          {QStringLiteral("/clips/j.mp3")}, {}, QStringLiteral("Jude"))),
                  5s);
        delete rig.window;
        rig.window = nullptr;
        // Gives a wrongly started stop the chance to take effect before the track is checked.
        rig.settle();
        QVERIFY(rig.player->currentTrack());
        QCOMPARE(rig.player->currentTrack()->id, QStringLiteral("letter:kjv-jude"));
    }

    void aMissingFirstClipIsToldAndLeavesThePlayerAlone()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-3john"), {420, 860});
        screen->listenButton()->listen();
        // The first clip is looked for before playing starts. When it cannot be had, the user gets
        // this message and the player receives no sources at all, so whatever it held before would
        // stay.
        QTRY_COMPARE_WITH_TIMEOUT(shownSnack(), kLetterAudioMissing, 15000);
        QVERIFY(!rig.player->currentTrack());
        QVERIFY(rig.fake->sourcesSet.isEmpty());
    }

    void theNowPlayingSheetNamesTheSpeed()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-philemon"), {420, 860});
        rig.play(*screen->data()->body);
        // The sheet reads the player directly, so it can be checked without being shown.
        LetterNowPlayingSheet sheet(*rig.player, {});
        QCOMPARE(sheet.speedText(), QStringLiteral("1x"));
        runWithin(rig.player->setSpeed(1.25), 5s);
        // The text drops needless decimals, 1.0 reading as 1x, and follows a speed set elsewhere
        // while the sheet exists.
        QTRY_COMPARE(sheet.speedText(), QStringLiteral("1.25x"));
        QCOMPARE(sheet.titleText(), QStringLiteral("To Philemon"));
    }

    void linkingAPassageTellsWhetherItIsNew()
    {
        LetterReaderRig rig;
        BiblePassage passage;
        passage.id = QStringLiteral("romans_8_28");
        passage.reference = BibleReference{.book = QStringLiteral("Romans"), .chapter = 8, .verseStart = 28};
        QCOMPARE(runWithin(linkLetterPassage(&rig.refs, passage, QStringLiteral("intro"), QStringLiteral("Introduction"),
                                             QStringLiteral("kjv-titus")),
                           5s),
                 std::optional<QString>(QStringLiteral("Linked Introduction \u2192 Romans 8:28")));
        // The same passage and anchor again: the message differs and no second link is stored,
        // which the size of 1 below confirms.
        QCOMPARE(runWithin(linkLetterPassage(&rig.refs, passage, QStringLiteral("intro"), QStringLiteral("Introduction"),
                                             QStringLiteral("kjv-titus")),
                           5s),
                 std::optional<QString>(QStringLiteral("Already linked to Romans 8:28")));
        const QList<PersonalLetterRef> links = rig.refs.forLetter(QStringLiteral("kjv-titus"));
        QCOMPARE(links.size(), 1);
        // The reference gave no end verse; a single verse is stored as a range that ends where it
        // starts.
        QCOMPARE(links.first().verseEnd, 28);
        QCOMPARE(links.first().sectionId, std::optional<QString>(QStringLiteral("intro")));

        // Tagging twice leaves the section untagged.
        runWithin(toggleLetterSectionTopic(&rig.topics, QStringLiteral("kjv-titus"), QStringLiteral("intro"),
                                           QStringLiteral("Introduction"), QStringLiteral("grace")),
                  5s);
        QCOMPARE(rig.topics.topicIdsForAnchor(QStringLiteral("kjv-titus"), QStringLiteral("intro")),
                 QStringList{QStringLiteral("grace")});
        runWithin(toggleLetterSectionTopic(&rig.topics, QStringLiteral("kjv-titus"), QStringLiteral("intro"),
                                           QStringLiteral("Introduction"), QStringLiteral("grace")),
                  5s);
        QVERIFY(rig.topics.topicIdsForAnchor(QStringLiteral("kjv-titus"), QStringLiteral("intro")).isEmpty());
    }

    void linkOpensThePickerTheBootHandsIn()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-titus"), {420, 860});
        BibleStudyStore study{std::function<QList<Topic>()>{}};
        const LetterReaderContext context{.letterRefs = &rig.refs, .study = &study};
        const auto link = [screen, context] {
            return addLetterScriptureLink(screen, context, QStringLiteral("intro"), QStringLiteral("Introduction"),
                                          QStringLiteral("kjv-titus"));
        };
        // Without a picker, "Link" asks nothing and links nothing.
        setLetterPassagePicker({});
        // Returns without user input, because with no picker set there is nothing to open. The
        // hook is global to the process, so it is cleared explicitly first.
        runWithin(link(), 5s);
        QVERIFY(!shownSheetContent<PassagePickerSheet>());

        // The boot's picker is the studies' passage sheet; closed without a pick, nothing is linked.
        attachLetterPassageHooks();
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and is a temporary. The task and the flag are passed as
        // arguments, so they live in the coroutine's frame until the sheet has closed.
        startDetached([](auto linking, std::shared_ptr<bool> finished) -> QCoro::Task<> {
            co_await std::move(linking);
            *finished = true;
        }(link(), done));
        QTRY_VERIFY(shownSheetContent<PassagePickerSheet>());
        QWidget *sheet = shownSheetContent<PassagePickerSheet>();
        // The search returns the content of the sheet, while Escape is handled by the ModalSheet
        // around it, so the parents are climbed until that is found.
        while (sheet && !qobject_cast<ModalSheet *>(sheet))
            sheet = sheet->parentWidget();
        QVERIFY(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        // Closing the sheet must also finish the waiting coroutine; the flag shows that it did not
        // stay suspended.
        QTRY_VERIFY(*done);
        QVERIFY(!shownSheetContent<PassagePickerSheet>());
        QVERIFY(rig.refs.forLetter(QStringLiteral("kjv-titus")).isEmpty());
    }

    void theSectionPickerChoosesAWholeLetterOrAPreviewedSection()
    {
        LetterReaderRig rig;
        LetterReaderScreen *screen = rig.open(QStringLiteral("kjv-titus"), {420, 860});
        const Letter titus = *screen->data()->letter;
        // The outer optional says whether the picker has finished, the inner one whether a choice
        // was made.
        auto running = std::make_shared<std::optional<std::optional<LetterSectionChoice>>>();
        // A coroutine lambda reads its captures from the lambda object, so it is kept in a
        // variable that outlives both runs instead of being called as a temporary.
        const auto pick = [screen, titus, running]() -> QCoro::Task<> {
            QCoro::Task<std::optional<LetterSectionChoice>> picking = showLetterSectionPicker(screen, titus);
            *running = co_await std::move(picking);
        };
        startDetached(pick());
        QTRY_VERIFY(shownSheetContent<LetterSectionPicker>());
        LetterSectionPicker *picker = shownSheetContent<LetterSectionPicker>();
        QTRY_VERIFY(!picker->isLoading());
        QCOMPARE(picker->tileTitles(), (QStringList{"Whole letter", "Chapter 1", "Chapter 2", "Chapter 3"}));
        // The index counts sections, not tiles. Tile 0 is the whole letter, so section 1 is
        // Chapter 2, the third tile.
        picker->previewSection(1);
        // The label is compared too, so that the tap goes to the preview's own button and not to
        // one on another sheet.
        QTRY_VERIFY(shownSheetContent<SheetActionButton>() && shownSheetContent<SheetActionButton>()->label() ==
                                                                   QStringLiteral("Reference this section"));
        tap(shownSheetContent<SheetActionButton>());
        QTRY_VERIFY(running->has_value());
        QVERIFY(running->value().has_value());
        QCOMPARE(running->value()->sectionId, std::optional<QString>(screen->data()->body->sections[1].id));
        QCOMPARE(running->value()->sectionLabel, std::optional<QString>(QStringLiteral("Chapter 2")));

        // Emptied so that the second wait cannot pass on the first run's result.
        running->reset();
        startDetached(pick());
        QTRY_VERIFY(shownSheetContent<LetterSectionPicker>());
        shownSheetContent<LetterSectionPicker>()->chooseWholeLetter();
        QTRY_VERIFY(running->has_value());
        QVERIFY(running->value().has_value());
        // Choosing the whole letter does count as a choice, but one without a section id or label.
        QVERIFY(!running->value()->sectionId && !running->value()->sectionLabel);
    }

    void theTagSheetFiltersAndTogglesStudyTopics()
    {
        LetterReaderRig rig;
        BibleStudyStore study{std::function<QList<Topic>()>{}};
        // Hope is added before Grace, so the order of the rows below shows that they are sorted by
        // name and not by time of adding.
        runWithin(study.addTopic(QStringLiteral("Hope"), QStringLiteral("#3498DB")), 5s);
        const QString grace = runWithin(study.addTopic(QStringLiteral("Grace"), QStringLiteral("#E67E22")), 5s).id;
        LetterSectionTopicSheet sheet(QStringLiteral("kjv-titus"), QStringLiteral("s1"), QStringLiteral("Chapter 1"),
                                      {.letterTopics = &rig.topics, .study = &study});
        QCOMPARE(sheet.rowNames(), (QStringList{"Grace", "Hope"}));
        // The filter ignores case: GRACE finds Grace.
        sheet.searchField()->setText(QStringLiteral("GRACE"));
        QCOMPARE(sheet.rowNames(), QStringList{QStringLiteral("Grace")});
        sheet.toggle(grace);
        // Saving a tag runs asynchronously, so the new state is waited for. The second toggle then
        // removes the tag again.
        QTRY_VERIFY(sheet.isTagged(grace));
        sheet.toggle(grace);
        QTRY_VERIFY(!sheet.isTagged(grace));
        sheet.searchField()->setText(QStringLiteral("zzz"));
        QVERIFY(sheet.rowNames().isEmpty());
    }

    void thirteenReferencesShowTwelveAndAToggle()
    {
        LetterReaderRig rig;
        QList<LetterScriptureRef> refs;
        // Thirteen different verses, one more than the panel shows while folded.
        for (int verse = 1; verse <= 13; ++verse) {
            LetterScriptureRef ref;
            ref.bookId = QStringLiteral("psalms");
            ref.chapterStart = 119;
            ref.verseStart = verse;
            refs.append(ref);
        }
        // The topic id is unknown to the panel, so it yields no chip, neither an empty one nor one
        // showing the raw id.
        LetterReaderReferences panel(refs, {QStringLiteral("not-built-in")}, {});
        QCOMPARE(panel.refChipTexts().size(), 12);
        QCOMPARE(panel.refToggleText(), QStringLiteral("+1"));
        QVERIFY(panel.topicChipTexts().isEmpty());
        panel.toggleRefs();
        QCOMPARE(panel.refChipTexts().size(), 13);
        QCOMPARE(panel.refToggleText(), QStringLiteral("Show less"));
        // Exactly twelve references all fit, so there is nothing to unfold and the toggle has no
        // text.
        refs.removeLast();
        LetterReaderReferences twelve(refs, {}, {});
        QVERIFY(twelve.refToggleText().isEmpty());
    }
};

LECTORIO_TEST(LetterReaderScreenTest)

#include "letter_reader_screen_test.moc"
