// The confession reader over the built-in documents and hand-made ones: the
// arrival at a section, search, the full text, bookmarks and the narration
// follow on the app-wide player.

#include "confessions_env.h"
#include "support/scoped_env.h"
#include "features/listening/presentation/widgets/reader_rail_player.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/application/confession_track_ids.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "features/confessions/presentation/widgets/confession_narration_controls.h"
#include "features/confessions/presentation/widgets/confession_narration_views.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/confessions/presentation/widgets/confession_reader_aids.h"
#include "features/confessions/presentation/widgets/confession_reader_controls.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "services/links/external_link.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/contents/letter_index_rail.h"
#include "shared/widgets/navigation/contents/letter_index_views.h"
#include "shared/widgets/navigation/contents/letter_quick_scroller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/booted_window.h"
#include "support/fake_audio_queue_player.h"
#include "support/deleted_later_watch.h"
#include "support/drop_cap_ink.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/shown_sheet.h"
#include "support/test_registry.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QFuture>
#include <QPromise>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorofuture.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Every route builds a blank widget, so tests check navigation through the router's location and
// not through the page it shows. The fixed compare path is listed ahead of the ":id" pattern,
// which the same address would also fit.
std::unique_ptr<Router> readerRouter()
{
    Router::Config config;
    for (const char *path : {"/confessions", "/confessions/compare", "/confessions/:id", "/library/history/:kind/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    // Starting at the list gives a known location, so a different one after a press shows that the
    // reader navigated.
    config.initialLocation = QStringLiteral("/confessions");
    return std::make_unique<Router>(std::move(config));
}

// A hand-made Westminster Confession of two chapters: "wcf-21.8" in chapter 21.
ConfessionDocument handMadeWestminster()
{
    ConfessionDocument document;
    document.meta.id = QStringLiteral("westminster-confession");
    document.meta.title = QStringLiteral("Westminster Confession of Faith");
    document.meta.abbreviation = QStringLiteral("WCF");
    document.meta.version = 9;
    document.meta.source = QStringLiteral("Marked test source");
    document.meta.sourceUrl = QStringLiteral("javascript:alert(1)");
    // Chapters 1 and 21 with eight sections each give sixteen sections in document order. Tests
    // count on the flat index: 0 is "wcf-1.1", 8 is "wcf-21.1", 10 is "wcf-21.3" and 15 is
    // "wcf-21.8".
    for (int number : {1, 21}) {
        ConfessionChapter chapter{number, QStringLiteral("Chapter %1").arg(number), QStringLiteral("Marked chapter %1").arg(number), {}};
        for (int n = 1; n <= 8; ++n) {
            ConfessionSection section;
            section.id = QStringLiteral("wcf-%1.%2").arg(number).arg(n);
            section.label = QStringLiteral("WCF %1.%2").arg(number).arg(n);
            section.chapter = number;
            // The word "sabbath" is in every section, so an arrival term finds something to mark
            // in whichever card comes first, while a query such as "zzz" matches none.
            section.text = QStringLiteral("Marked test text %1.%2 about worship and the sabbath.").arg(number).arg(n);
            chapter.sections.push_back(section);
        }
        document.chapters.push_back(chapter);
    }
    return document;
}

// The future is a by-value parameter and so lives in the coroutine's own frame. It stays valid
// while the task is suspended, even after the lambda that started it is gone, which a lambda
// capture would not.
QCoro::Task<QList<ConfessionDocument>> awaitHeldCatalog(QFuture<QList<ConfessionDocument>> held)
{
    co_await held;
    // The await above has already seen the future finish, so reading the result here does not
    // block.
    co_return held.result();
}

// Holds all that a reader screen points to, and one window at a time. A test sets `narrated` and
// `heldCatalog` before calling `open`, because both are read only there. The screen borrows the
// router, the store and the player, so it must be gone before they are.
struct ReaderRig {
    ReaderRig()
    {
        // The setting belongs to a shared instance and outlasts the rig, which is why the
        // destructor switches it back for the tests that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
        // The store is initialized before any screen can be handed it, so bookmarks and recent
        // entries work from the first open.
        runWithin(reader.initialize(), 5s);
        auto owned = std::make_unique<FakeAudioQueuePlayer>();
        // The raw pointer is taken before ownership moves into the playback store. It lets tests
        // emit positions and queue indexes, and it is valid only as long as `player` lives.
        fake = owned.get();
        player = std::make_unique<HymnAudioPlaybackStore>(std::move(owned), &env.preferences(), artwork.path());
    }
    // The server holds a recording of every section of the document, as one that narrates it does.
    void publishNarrationOf(const QString &id, const std::optional<ConfessionDocument> &given)
    {
        // A given document is published as it is, otherwise the library loads it by id. Swallowing
        // the exception lets an id that fails to load still reach the screen, whose own failure
        // state is what the test wants to see.
        try {
            env.publishNarration(given ? *given : runWithin(ConfessionLibraryService::instance().loadDocument(id), 10s));
        } catch (...) {
            // A document that cannot be read has nothing to narrate.
        }
    }

    ~ReaderRig()
    {
        // The destructor body runs before the members are destroyed, so the screen goes while its
        // router, store, player and clock still exist. Tests that delete the window themselves set
        // it to null, which makes this a no-op.
        delete window;
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    // Builds a screen in a fresh window, waits until it has loaded or failed, and returns it still
    // owned by that window. A second call deletes the first window, so a screen, card or rail
    // pointer from an earlier call must not be used after it. Without a document the screen uses
    // its own default loading.
    ConfessionReaderScreen *open(ConfessionReaderRoute route, QSize size = {1000, 800},
                                 std::optional<ConfessionDocument> document = std::nullopt)
    {
        // Published before the screen exists, so the recordings are already there when it first
        // asks about them.
        if (narrated)
            publishNarrationOf(route.documentId, document);
        ConfessionReaderDeps deps{.router = router.get(), .reader = &reader, .player = player.get()};
        // The coroutine lambda reads its captured document without suspending first. QCoro tasks
        // start at once, so the copy is made during the call, while the closure is certainly
        // alive.
        if (document)
            deps.loadDocument = [document](QString) -> QCoro::Task<ConfessionDocument> { co_return *document; };
        // The held future is copied when `open` runs, so setting `heldCatalog` later does not
        // affect a screen that is already open. Without one, the library's own preview is passed
        // on.
        deps.loadCatalog = [held = heldCatalog]() -> QCoro::Task<QList<ConfessionDocument>> {
            if (held)
                return awaitHeldCatalog(*held);
            return ConfessionLibraryService::instance().loadCatalogPreview();
        };
        // The screen reads time from the rig, so a test can step over the follow pause by adding
        // to `clockMs` without waiting.
        deps.now = [this] { return clockMs; };
        // The old screen goes before the new one is made, so two readers never share the player
        // and the store.
        delete window;
        window = new QWidget;
        // The window paints the app's scaffold colour itself, so saved shots have the right ground
        // wherever the screen leaves its background unpainted.
        window->setAutoFillBackground(true);
        QPalette shades = window->palette();
        shades.setColor(QPalette::Window, AppColors::scaffold());
        window->setPalette(shades);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *screen = new ConfessionReaderScreen(std::move(route), std::move(deps));
        layout->addWidget(screen);
        window->resize(size);
        window->show();
        // QVERIFY leaves its function with a plain return, which a function returning a pointer
        // cannot contain, so each check sits in a small lambda. A failed check is therefore
        // recorded but does not stop `open`.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
        // Failure ends the wait as well as success, so a test that expects `loadFailed` is not
        // held for the full ten seconds.
        [&] { QVERIFY(QTest::qWaitFor([screen] { return screen->isLoaded() || screen->loadFailed(); }, 10000)); }();
        QCoreApplication::processEvents();
        return screen;
    }
    // One recorded section a queue item, on the fake player.
    void playNarration(const ConfessionDocument &document, std::optional<QString> subtitle = std::nullopt)
    {
        // Sources follow the document's section order, so the queue index equals the section's
        // flat index. For the hand-made document, item 10 is "wcf-21.3".
        QStringList sources;
        for (const ConfessionSection &section : document.sections())
            sources.append(QStringLiteral("file:///tmp/") + section.id + QStringLiteral(".mp3"));
        runWithin(player->playTrack(HymnTrack::confession(std::nullopt, confessionTrackId(document.meta.id), sources,
                                                          std::move(subtitle), document.meta.title)),
                  5s);
    }
    bool save(const QString &name)
    {
        // Pending events are handled first, so that a change made just before the call is in the
        // picture.
        QCoreApplication::processEvents();
        return saveSettledShot(*window, name);
    }

    // Declared first and so destroyed last: the player keeps a pointer to the preferences this
    // environment owns.
    ConfessionsEnv env;
    // Whether the server holds the narration of what `open` opens.
    bool narrated = true;
    QTemporaryDir artwork;
    std::unique_ptr<Router> router = readerRouter();
    ConfessionReaderStore reader;
    // Borrowed from `player`, which owns it.
    FakeAudioQueuePlayer *fake = nullptr;
    std::unique_ptr<HymnAudioPlaybackStore> player;
    // Milliseconds. Time stands still unless a test adds to it.
    qint64 clockMs = 1'000'000;
    // Owned by the rig. A test that deletes it early must set it to null, or the destructor
    // deletes it twice.
    QWidget *window = nullptr;
    // When set, the catalogue arrives only once this future is given its result.
    std::optional<QFuture<QList<ConfessionDocument>>> heldCatalog;
};

// Looks through all top-level windows for the first visible snack bar and gives its message. With
// none showing it returns an empty string, so callers can poll it until the expected text appears.
QString readerSnack()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (SnackBar *bar : top->findChildren<SnackBar *>())
            if (bar->isVisible())
                return bar->message();
    return {};
}

// Searched afresh on each call, because a rebuild replaces the cards. Callers should not keep a
// card across a bookmark, a search or a change of view.
QList<ConfessionSectionCard *> cardsOf(ConfessionReaderScreen *screen)
{
    return screen->content()->findChildren<ConfessionSectionCard *>();
}

} // namespace

// Each slot builds its own rig, so player, store and router state do not pass from one test to the
// next. The slots drive the screen through its public hooks and real input events, then read the
// result from the widgets, the store or the fake player.
class ConfessionReaderScreenTest final : public QObject {
    Q_OBJECT
private slots:
    // The library service is one shared instance. It is reset before and after each test, so that
    // documents loaded by one are not found by another.
    void init() { ConfessionLibraryService::instance().resetForTesting(); }
    void cleanup() { ConfessionLibraryService::instance().resetForTesting(); }

    void arrivalAtASectionOpensItsChapterScrollsOnceAndRecordsIt()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), QStringLiteral("wcf-21.8"), {}},
                                                  {1000, 700}, handMadeWestminster());
        QCOMPARE(screen->viewMode(), ConfessionViewMode::sections);
        // The section id alone picks the chapter, so the screen shows the eight cards of chapter
        // 21 and not all sixteen.
        QCOMPARE(screen->view().currentChapter->number, 21);
        QCOMPARE(screen->summary().kicker, QStringLiteral("Chapter 21"));
        QCOMPARE(cardsOf(screen).size(), 8);
        QTRY_VERIFY(screen->hasAutoScrolled());
        // "wcf-21.8" is the last of eight cards, so reaching it needs a real scroll. The check
        // also waits for the scroll to end, or the later check that no new one starts would see
        // this one still running.
        QTRY_VERIFY(screen->scrollArea()->verticalScrollBar()->value() > 0 && !screen->isScrolling());
        // A recent entry is the document id and the section id joined by "::", newest first.
        // `value(0)` gives an empty string while the list is still empty, so polling it is safe
        // before the entry is written.
        QTRY_COMPARE(rig.reader.recent().value(0), QStringLiteral("westminster-confession::wcf-21.8"));
        // Another selection does not scroll again.
        screen->_selectSection(*screen->document()->sectionById(QStringLiteral("wcf-21.2")));
        QCoreApplication::processEvents();
        QVERIFY(!screen->isScrolling());
        QTRY_COMPARE(rig.reader.recent().value(0), QStringLiteral("westminster-confession::wcf-21.2"));
    }

    void withoutASectionItOpensTheFullTextAndAnUnknownOneListsAll()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen =
            rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1000, 700}, handMadeWestminster());
        QCOMPARE(screen->viewMode(), ConfessionViewMode::fullText);
        QCOMPARE(screen->summary().kicker, QStringLiteral("Full Text"));
        QCOMPARE(screen->summary().title, QStringLiteral("2 chapters"));
        QVERIFY(screen->fullText());
        // Two chapters of eight sections: the full text shows all sixteen, with no chapter chosen.
        QCOMPARE(screen->fullText()->shownSectionIds().size(), 16);
        // Several untitled sections in a chapter: only the first block carries the chapter heading.
        QCOMPARE(screen->fullText()->headingTexts(QStringLiteral("wcf-21.1")),
                 (QStringList{"CHAPTER 21", "Marked chapter 21", "WCF 21.1"}));
        QCOMPARE(screen->fullText()->headingTexts(QStringLiteral("wcf-21.2")), QStringList{"WCF 21.2"});

        screen = rig.open({QStringLiteral("westminster-confession"), QStringLiteral("nope"), {}}, {1000, 700},
                          handMadeWestminster());
        QCOMPARE(screen->viewMode(), ConfessionViewMode::sections);
        // An id that names no section narrows nothing. The screen still goes to the card view, as
        // for any given section, but with both chapters' sixteen cards.
        QCOMPARE(cardsOf(screen).size(), 16);
        // The id is recorded as it was asked for, even though the document has no such section.
        QTRY_COMPARE(rig.reader.recent().value(0), QStringLiteral("westminster-confession::nope"));
        QCoreApplication::processEvents();
        // There is no card to scroll to, so the arrival scroll is never marked as done and the
        // page stays at the top.
        QVERIFY(!screen->hasAutoScrolled());
        QCOMPARE(screen->scrollArea()->verticalScrollBar()->value(), 0);
    }

    void arrivalTermMarksForSevenSecondsAndTypingClearsIt()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open(
            {QStringLiteral("westminster-confession"), QStringLiteral("wcf-21.1"), QStringLiteral(" sabbath ")},
            {1000, 700}, handMadeWestminster());
        // The route carried " sabbath " with spaces around it; the screen keeps the trimmed word.
        QCOMPARE(screen->arrivalTerm(), std::optional<QString>(QStringLiteral("sabbath")));
        QVERIFY(screen->arrivalTimer()->isActive());
        QCOMPARE(screen->arrivalTimer()->interval(), ConfessionReaderScreen::kArrivalMs);
        QVERIFY(cardsOf(screen).first()->body()->markedRunCount() > 0);
        // The timer's own signal is invoked by name, which runs the same handler without waiting
        // seven seconds. `timeout` is a private signal in Qt, so it cannot be emitted from here
        // directly.
        QVERIFY(QMetaObject::invokeMethod(screen->arrivalTimer(), "timeout"));
        QVERIFY(!screen->arrivalTerm());
        QCOMPARE(cardsOf(screen).first()->body()->markedRunCount(), 0);

        // The first screen has used up its term, so a new one is opened to show that typing clears
        // a term whose timer is still running.
        screen = rig.open({QStringLiteral("westminster-confession"), QStringLiteral("wcf-21.1"), QStringLiteral("sabbath")},
                          {1000, 700}, handMadeWestminster());
        QTest::keyClicks(screen->searchField(), QStringLiteral("zzz"));
        QVERIFY(!screen->arrivalTerm());
        QCOMPARE(screen->summary().kicker, QStringLiteral("Search Results"));
        QCOMPARE(screen->emptyLine(), QStringLiteral("No matching sections found."));
        // A search shows results in place of either view, so with this query there is no toggle
        // between full text and sections.
        QVERIFY(!screen->content()->findChild<ConfessionViewToggle *>());
    }

    void builtInCatechismSearchAndSectionActions()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen =
            rig.open({QStringLiteral("westminster-shorter-catechism"), QStringLiteral("wsc-1"), {}}, {1280, 800});
        QVERIFY(screen->isLoaded());
        // The built-in document is used here rather than a hand-made one, and it has three
        // questions. The rail below must list the same number.
        QCOMPARE(cardsOf(screen).size(), 3);
        QCOMPARE(cardsOf(screen).first()->chipCitations().isEmpty(), false);
        // At 1280 px the player sits in the side rail, and the floating listen button is left out.
        // The narrow layout further down does the reverse.
        QVERIFY(screen->railPlayer());
        QVERIFY(!screen->listenButton());
        // The contents rail lists the three questions above the rail player, clear of the text.
        LetterIndexRail *contents = screen->contentsRail();
        QVERIFY(contents);
        QCOMPARE(contents->footer(), static_cast<QWidget *>(screen->railPlayer()));
        QCOMPARE(contents->anchors().size(), 3);
        QTRY_VERIFY(contents->tile(2));
        // The right edge of the first card is mapped into the screen's coordinates, the ones the
        // rail's geometry uses, so the two can be compared. The rail may touch the card but not
        // cover it.
        QVERIFY(contents->geometry().left() >= cardsOf(screen).first()->mapTo(screen, QPoint(cardsOf(screen).first()->width(), 0)).x());
        QVERIFY(rig.save(QStringLiteral("confession-reader-wsc-1280x800.png")));
        // A bookmark rebuilds the cards: the rail stays and follows the new ones.
        screen->_toggleSectionBookmark(*screen->document()->sectionById(QStringLiteral("wsc-1")));
        // The same rail object must survive the rebuild; only the widgets its anchors point at
        // change.
        QCOMPARE(screen->contentsRail(), contents);
        // Polled, since the rail may take up the new cards an event turn after the rebuild.
        QTRY_VERIFY(contents->anchors().at(0).target == cardsOf(screen).first());
        // Takes the bookmark off again, so that the toggle with the blank label below saves the
        // section and does not remove it.
        screen->_toggleSectionBookmark(*screen->document()->sectionById(QStringLiteral("wsc-1")));
        screen->setQuery(QStringLiteral("qqqq"));
        // A catechism speaks of questions where a confession speaks of sections, so the empty line
        // differs from the one in the Westminster test.
        QCOMPARE(screen->emptyLine(), QStringLiteral("No matching questions found."));
        screen->setQuery({});

        // The copy keeps the id "wsc-1" and loses only its label. The bookmark therefore lands on
        // the real section, while the message has no label to show and falls back to the
        // document's title.
        ConfessionSection blank = *screen->document()->sectionById(QStringLiteral("wsc-1"));
        blank.label = QStringLiteral("  ");
        screen->_toggleSectionBookmark(blank);
        QTRY_COMPARE(readerSnack(), screen->document()->meta.title + QStringLiteral(" saved"));
        QVERIFY(rig.reader.isBookmarked(QStringLiteral("westminster-shorter-catechism"), QStringLiteral("wsc-1")));
        screen->_toggleSectionBookmark(*screen->document()->sectionById(QStringLiteral("wsc-1")));
        QTRY_VERIFY(readerSnack().endsWith(QStringLiteral(" removed from Saved")));
        screen->_copySection(*screen->document()->sectionById(QStringLiteral("wsc-1")));
        QTRY_COMPARE(readerSnack(), QStringLiteral("Section copied"));
        // The copied text starts with the document's title on a line of its own, so a pasted
        // section says where it comes from.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(screen->document()->meta.title + QLatin1Char('\n')));
    }

    // Listen is offered only for a narration that can be had: not for one the server answers
    // 404 for, nor anywhere without an account server.
    void aNarrationThatCannotBeHadIsNotOffered_data()
    {
        // Each of the two reasons for having no narration is tried at both widths, because the
        // wide layout offers it in the rail and the narrow one through the listen button.
        QTest::addColumn<bool>("server");
        QTest::addColumn<QSize>("size");
        QTest::newRow("not on the server, desktop") << true << QSize(1280, 800);
        QTest::newRow("not on the server, narrow") << true << QSize(420, 860);
        QTest::newRow("no account server, desktop") << false << QSize(1280, 800);
        QTest::newRow("no account server, narrow") << false << QSize(420, 860);
    }
    void aNarrationThatCannotBeHadIsNotOffered()
    {
        QFETCH(bool, server);
        QFETCH(QSize, size);
        ReaderRig rig;
        // Must come before `open`, which would otherwise publish the recordings.
        rig.narrated = false;
        // Filled only in the rows without a server, and kept to the end of the test so that the
        // changed address holds for the whole life of the screen.
        std::optional<ScopedEnv> unconfigured;
        if (!server)
            unconfigured.emplace("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-shorter-catechism"), {}, {}}, size);
        QVERIFY(screen->isLoaded());
        // Both controls are checked at either width. The check polls because the screen may learn
        // that there is no narration only after the document has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->railPlayer() && !screen->listenButton(), 10000);
        // Keeping a narration for offline use makes no sense without one, so that control must be
        // absent too.
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("ConfessionOffline:narration:westminster-shorter-catechism")));
    }

    void apostlesCreedFullTextBeginsWithAGoldInitial()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("apostles-creed"), {}, {}}, {420, 860});
        QVERIFY(screen->fullText());
        DropCapParagraph *first = screen->fullText()->firstBlock();
        QVERIFY(first);
        QCOMPARE(first->cap(), QStringLiteral("I"));
        QCOMPARE(first->style().capColour, QColor::fromRgba(kConfessionInitialGold));
        // The cap's size is the body text's pixel size times the scale, rounded to whole pixels,
        // so it follows the text size.
        QCOMPARE(first->style().cap.pixelSize(), qRound(fontPixelSize(first->style().text) * kConfessionInitialScale));
        QVERIFY(first->text().startsWith(QStringLiteral("I believe")));
        // "believe" and the second line start the cap's gap clear of its ink, the third line at the edge.
        const DropCapPicture picture = paintedOnGround(*first);
        // The pitch is the distance from one line to the next. It lets the helpers find each
        // line's band in the painted picture and measure ink there.
        const double pitch = linePitch(*first);
        for (int line : {0, 1}) {
            const int gap = gapAfterCap(picture, pitch, line);
            // The gap is measured in painted pixels, so it may be one less or two more than the
            // style asks for, to allow for letter shapes and smoothing.
            QVERIFY2(gap >= first->style().gap - 1 && gap <= first->style().gap + 2,
                     qPrintable(QStringLiteral("line %1 starts %2 px after the cap").arg(line + 1).arg(gap)));
        }
        // Index 2 is the third line. Its ink within two pixels of the left edge shows that the cap
        // takes up two lines and no more.
        const int third = lineInkLeft(picture, pitch, 2);
        QVERIFY2(third >= 0 && third <= 2, qPrintable(QString::number(third)));
        // A creed of one entry would only repeat its title above the text, so the block has no
        // headings.
        QVERIFY(screen->fullText()->headingTexts(QStringLiteral("apc-1")).isEmpty());
        // One entry: the quick scroller but no contents button, the listen circle near the left edge.
        QVERIFY(!screen->contentsButton());
        QVERIFY(screen->quickScroller());
        QTRY_VERIFY(screen->quickScroller()->thumbShown());
        QTRY_COMPARE(screen->quickScroller()->labelForOffset(0), QStringLiteral("The Apostles' Creed"));
        QVERIFY(screen->listenButton() && screen->listenButton()->circle());
        // With no contents button beside it the circle moves to the left, at 10 px. The
        // sixteen-section document below has that button, and there the circle sits at 138 px.
        QCOMPARE(screen->listenButton()->x(), 10);
        QVERIFY(rig.save(QStringLiteral("confession-reader-apostles-420x860.png")));

        screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {420, 860}, handMadeWestminster());
        QVERIFY(screen->contentsButton());
        QCOMPARE(screen->contentsButton()->anchors().size(), 16);
        // The first section of a chapter also carries the chapter's title in its contents label.
        QCOMPARE(screen->contentsButton()->anchors().first().label, QStringLiteral("WCF 1.1 · Marked chapter 1"));
        QCOMPARE(screen->listenButton()->x(), 138);
        QVERIFY(!screen->railPlayer());
        QVERIFY(!screen->backToTop()->isShown());
    }

    void theNarrowQuickScrollerScrubsTheTextAndNamesTheSectionUnderIt()
    {
        ReaderRig rig;
        const ConfessionDocument document = handMadeWestminster();
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {420, 860}, document);
        LetterQuickScroller *quick = screen->quickScroller();
        QVERIFY(quick);
        QTRY_VERIFY(quick->thumbShown());
        // Offsets are filled in as the views get their places. The size is checked too, because
        // `all_of` is true for an empty list.
        QTRY_VERIFY(quick->offsets().size() == 16 && std::all_of(quick->offsets().cbegin(), quick->offsets().cend(),
                                                                 [](const std::optional<double> &o) { return o.has_value(); }));
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QCOMPARE(quick->labelForOffset(0), QStringLiteral("WCF 1.1 · Marked chapter 1"));

        // The drag starts on the thumb itself and moves 600 px down, enough to pass the 500 px
        // mark the back-to-top button needs.
        const QPoint grab = quick->thumbRect().center();
        QTest::mousePress(quick, Qt::LeftButton, {}, grab);
        QTest::mouseMove(quick, grab + QPoint(0, 600));
        QVERIFY(quick->dragging());
        QVERIFY(bar->value() > 0);
        // The bubble names the last section whose view has reached the top of the page.
        QString underThumb;
        // Works out the expected label without the scroller's help. Sections come in page order,
        // so the last one whose top is at or above the scroll position wins, with two pixels
        // allowed for rounding. The title is added only for ids ending in ".1", the first of each
        // chapter.
        for (const ConfessionSection &section : document.sections()) {
            QWidget *view = screen->anchorFor(section.id);
            QVERIFY(view);
            if (view->mapTo(screen->scrollArea()->widget(), QPoint(0, 0)).y() <= bar->value() + 2)
                underThumb = confessionAnchorLabel(document, section, false, section.id.endsWith(QStringLiteral(".1")));
        }
        // Makes sure the drag went past the first section; otherwise the comparison below could
        // pass with a label that never changed.
        QVERIFY(underThumb.startsWith(QStringLiteral("WCF ")) && underThumb != QStringLiteral("WCF 1.1 · Marked chapter 1"));
        QCOMPARE(quick->labelForOffset(bar->value()), underThumb);
        // Past 500 px the back-to-top button shows; dragging to the end reaches the bottom.
        QVERIFY(bar->value() > 500);
        QTRY_VERIFY(screen->backToTop()->isShown());
        // Waits for the button's own animation to stop, so that the saved shot does not catch it
        // half faded.
        QTRY_VERIFY(screen->backToTop()->findChild<QVariantAnimation *>()->state() == QAbstractAnimation::Stopped);
        QVERIFY(rig.save(QStringLiteral("confession-reader-scrubbing-420x860.png")));
        // Moving to the scroller's bottom edge must reach the exact end of the page, not just come
        // near it.
        QTest::mouseMove(quick, QPoint(grab.x(), quick->height()));
        QCOMPARE(bar->value(), bar->maximum());
        QTest::mouseRelease(quick, Qt::LeftButton, {}, QPoint(grab.x(), quick->height()));
        QVERIFY(!quick->dragging());

        // A rebuild (the document saved) keeps the scroller and points it at the new views.
        const int at = bar->value();
        // Saving the document makes the screen build its views again, while the scroll position
        // noted above must not move.
        runWithin(rig.reader.toggleDocumentBookmark(QStringLiteral("westminster-confession")), 5s);
        QCOMPARE(screen->quickScroller(), quick);
        // The old views are gone, so every offset has to be measured again from the new ones.
        QTRY_VERIFY(std::all_of(quick->offsets().cbegin(), quick->offsets().cend(),
                                [](const std::optional<double> &o) { return o.has_value(); }));
        QCOMPARE(screen->contentsButton()->anchors().last().target.data(), screen->anchorFor(QStringLiteral("wcf-21.8")));
        QCOMPARE(bar->value(), at);

        // The contents sheet lists the new views too: an entry jumps the page to its section.
        screen->contentsButton()->open();
        LetterIndexSheet *sheet = nullptr;
        // The assignment inside the check keeps the sheet found by the last poll, and the extra
        // parentheses show that it is meant.
        QTRY_VERIFY((sheet = shownSheetContent<LetterIndexSheet>()));
        QTRY_VERIFY(sheet->tile(3));
        tap(sheet->tile(3));
        QTRY_VERIFY(!shownSheetContent<LetterIndexSheet>());
        // The expected position is worked out from the fourth anchor (index 3, "wcf-1.4") with the
        // shared scroll helper, so it follows any change in layout.
        QTRY_COMPARE(bar->value(), *anchorScrollTarget(screen->contentsButton()->anchors()[3], *screen->scrollArea()));

        // A contents entry seeks a running narration of this document to its section.
        rig.playNarration(document, QStringLiteral("Reformed · 1646"));
        // Anchor 10 is the third section of chapter 21, after the eight of chapter 1. The recorded
        // seek must name queue item 10, as the queue has one item per section.
        screen->contentsButton()->anchors()[10].onTap();
        QTRY_VERIFY(!rig.fake->seeks.isEmpty() && rig.fake->seeks.last().second == std::optional<int>(10));
    }

    void headerOnlyDocumentShowsTheMissingTextLine()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("belgic-confession"), {}, {}}, {420, 860});
        // A document with only its header still counts as loaded: it shows a line in place of the
        // text and offers no search or view toggle. That is kept apart from a load that fails, as
        // with the unknown id below.
        QVERIFY(screen->isLoaded());
        QCOMPARE(screen->emptyLine(), QStringLiteral("The text of this document is not in the library yet."));
        QVERIFY(!screen->searchField()->isVisible());
        QVERIFY(!screen->content()->findChild<ConfessionViewToggle *>());
        QVERIFY(rig.save(QStringLiteral("confession-reader-header-only-420x860.png")));

        screen = rig.open({QStringLiteral("no-such-document"), {}, {}}, {420, 860});
        QTRY_VERIFY(screen->loadFailed());
    }

    void aCreedWithAStoryLinksToItAndOthersShowNoChip()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen =
            rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1000, 700}, handMadeWestminster());
        auto *backlink = screen->content()->findChild<HistoryBacklink *>();
        QVERIFY(backlink);
        // The chip is polled for, as the backlink may find out only after it is shown that there
        // is a story.
        QTRY_VERIFY(backlink->chip());
        QCOMPARE(backlink->chip()->label(), QStringLiteral("Its history"));
        QTest::mouseClick(backlink->chip(), Qt::LeftButton);
        QCOMPARE(rig.router->location(), QStringLiteral("/library/history/creed/westminster-confession"));

        screen = rig.open({QStringLiteral("belgic-confession"), {}, {}}, {420, 860});
        backlink = screen->content()->findChild<HistoryBacklink *>();
        QVERIFY(backlink);
        QVERIFY(!backlink->chip());
        // Without a story the backlink stays in the layout but takes no space, so it leaves no
        // hole in the header.
        QCOMPARE(backlink->takenSize(), QSize(0, 0));
    }

    void thePillOpensTheNowPlayingSheetWhichFollowsAndClosesWithTheTrack()
    {
        ReaderRig rig;
        const ConfessionDocument document = handMadeWestminster();
        ConfessionReaderScreen *screen =
            rig.open({QStringLiteral("westminster-confession"), {}, {}}, {420, 860}, document);
        rig.playNarration(document, QStringLiteral("Reformed · 1646"));
        auto *listen = screen->findChild<ConfessionListenButton *>();
        QVERIFY(listen);
        QTRY_VERIFY(listen->showsPill());
        TapSurface *open = nullptr;
        // The pill holds several tap surfaces, so the one that opens the sheet is picked by its
        // accessible name, which starts with the document's abbreviation.
        for (TapSurface *surface : listen->pill()->findChildren<TapSurface *>())
            if (surface->accessibleName() == QStringLiteral("WCF. Open full player"))
                open = surface;
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        ConfessionNowPlayingSheet *sheet = nullptr;
        // The sheet is looked for inside the rig's window, where it is shown as a child and not as
        // a window of its own.
        QTRY_VERIFY((sheet = rig.window->findChild<ConfessionNowPlayingSheet *>()));
        QCOMPARE(sheet->titleText(), document.meta.title);
        QCOMPARE(sheet->subtitleText(), QStringLiteral("Reformed · 1646"));
        QCOMPARE(sheet->speedText(), QStringLiteral("1x"));
        QCOMPARE(sheet->sectionLabel(), confessionAnchorLabel(document, document.sections().first(), false));
        // Playback starts at the first section, so there is nothing before it and only the next
        // button works.
        QVERIFY(!sheet->controls()->previousButton()->hasAction());
        QVERIFY(sheet->controls()->nextButton()->hasAction());
        // Both values are milliseconds: 65,000 is shown as 01:05 and 9,000 as 00:09.
        rig.fake->emitDuration(65'000);
        rig.fake->emitPosition(9'000);
        QCOMPARE(sheet->scrubber()->positionText(), QStringLiteral("00:09"));
        QCOMPARE(sheet->scrubber()->durationText(), QStringLiteral("01:05"));
        QVERIFY(rig.save(QStringLiteral("confession-now-playing-420x860.png")));

        // The queue index names the section; the last one offers no next.
        rig.fake->emitIndex(15);
        QCOMPARE(sheet->sectionLabel(), confessionAnchorLabel(document, document.sections().last(), false));
        QVERIFY(sheet->controls()->previousButton()->hasAction());
        QVERIFY(!sheet->controls()->nextButton()->hasAction());
        // From item 15 the previous button must ask the player for item 14. The fake records that
        // request, and the test reads it back.
        QTest::mouseClick(sheet->controls()->previousButton(), Qt::LeftButton);
        QTRY_VERIFY(!rig.fake->seeks.isEmpty() && rig.fake->seeks.last().second == std::optional<int>(14));

        // Once the confession stops the sheet closes itself.
        QPointer<ConfessionNowPlayingSheet> watched(sheet);
        runWithin(rig.player->stopAndClear(), 5s);
        // The sheet may be hidden first and deleted later, or already be gone. The guarded pointer
        // makes both outcomes safe to test.
        QTRY_VERIFY(!watched || !watched->isVisible());
    }

    void theListenControlsChangeWhereTheUserPressedThem_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("listen: the circle becomes the pill") << QStringLiteral("circle");
        QTest::newRow("listen pill: pause") << QStringLiteral("pill pause");
        QTest::newRow("now playing: pause") << QStringLiteral("sheet pause");
        QTest::newRow("now playing: the next section") << QStringLiteral("sheet next");
    }

    // The change a press or the player makes, then every turn after it: the controls are shown the turn it
    // is seen, and the keys stay on the control the user was on (or the one that took its place).
    void theListenControlsChangeWhereTheUserPressedThem()
    {
        QFETCH(QString, control);
        ReaderRig rig;
        const ConfessionDocument document = handMadeWestminster();
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {420, 860}, document);
        // Key presses are sent to the window and reach the focused widget only when the window is
        // active, so the test waits for that first.
        rig.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.window));
        auto *listen = screen->findChild<ConfessionListenButton *>();
        QVERIFY(listen);
        ConfessionNowPlayingSheet *sheet = nullptr;
        // Every row but the first starts with the narration playing, because the pill and the
        // sheet exist only then.
        if (control != QLatin1String("circle")) {
            rig.playNarration(document);
            QTRY_VERIFY_WITH_TIMEOUT(listen->showsPill() && isShown(listen->pill()->playPauseButton()), 15000);
        }
        if (control.startsWith(QLatin1String("sheet"))) {
            TapSurface *open = nullptr;
            for (TapSurface *surface : listen->pill()->findChildren<TapSurface *>())
                if (surface->accessibleName().endsWith(QStringLiteral("Open full player")))
                    open = surface;
            tap(open);
            QTRY_VERIFY_WITH_TIMEOUT((sheet = rig.window->findChild<ConfessionNowPlayingSheet *>()), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->controls()->nextButton()), 15000);
        }
        // Asks for the buttons anew on each call, since the change under test can swap the circle
        // for the pill. A list made once could hold a deleted widget.
        const auto shownControls = [&]() -> QList<QWidget *> {
            if (sheet)
                return {sheet->controls()->previousButton(), sheet->controls()->playPauseButton(),
                        sheet->controls()->nextButton()};
            if (listen->showsPill())
                return {listen->pill()->stopButton(), listen->pill()->playPauseButton()};
            return {listen->circle()};
        };
        // Picks the control that has the keyboard focus before the change. The pill or the sheet
        // it comes from has been waited for above.
        QWidget *keys = control == QLatin1String("circle") ? static_cast<QWidget *>(listen->circle())
                        : control == QLatin1String("pill pause") ? listen->pill()->playPauseButton()
                        : control == QLatin1String("sheet pause") ? sheet->controls()->playPauseButton()
                                                                  : sheet->controls()->nextButton();
        QVERIFY(isShown(keys));
        keys->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), keys);
        std::function<bool()> arrived;
        std::function<QWidget *()> keysAfter;
        // Here the change comes from the player and not from a key press: playback starts while
        // the circle has the focus. The focus must pass to the pill's play and pause button, which
        // takes its place.
        if (control == QLatin1String("circle")) {
            rig.playNarration(document);
            arrived = [listen] { return listen->showsPill(); };
            keysAfter = [listen] { return listen->pill()->playPauseButton(); };
        } else if (control == QLatin1String("pill pause")) {
            QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
            // A "play_arrow" icon means the narration is paused, so it marks the moment the press
            // has taken effect.
            arrived = [listen] { return listen->pill()->playPauseButton()->look().icon == QStringLiteral("play_arrow"); };
            keysAfter = [listen] { return listen->pill()->playPauseButton(); };
        } else if (control == QLatin1String("sheet pause")) {
            QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
            arrived = [sheet] { return sheet->controls()->playPauseButton()->look().icon == QStringLiteral("play_arrow"); };
            keysAfter = [sheet] { return sheet->controls()->playPauseButton(); };
        } else {
            QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
            // The fake records the seek, and the test itself then reports the new index. The
            // previous button gains its action only at the second section, which is how the change
            // is noticed.
            QTRY_VERIFY(!rig.fake->seeks.isEmpty() && rig.fake->seeks.last().second == std::optional<int>(1));
            // The player reaches the section it was asked for.
            rig.fake->emitIndex(1);
            arrived = [sheet] { return sheet->controls()->previousButton()->hasAction(); };
            keysAfter = [sheet] { return sheet->controls()->nextButton(); };
        }
        // Event turns are run one at a time, so the loop stops on the very turn the change is
        // seen. A timed poll could run past a moment in which a control was hidden or had lost the
        // focus. The limit of 1000 keeps a change that never comes from hanging the test.
        for (int turn = 0; turn < 1000 && !arrived(); ++turn)
            QCoreApplication::processEvents();
        QVERIFY(arrived());
        // Each pass checks before it handles events, so the first one looks at the turn of the
        // change itself and the other four at the turns after it.
        for (int turn = 0; turn < 5; ++turn) {
            for (QWidget *shown : shownControls())
                QVERIFY2(isShown(shown), qPrintable(shown->objectName() + QStringLiteral(" is hidden after the change")));
            QCOMPARE(QApplication::focusWidget(), keysAfter());
            QCoreApplication::processEvents();
        }
    }

    // The pill's stop ends the narration inside its own press: the pill it is part of outlives that press
    // (its tap returns into it), and the circle takes its place the same turn.
    void theListenPillOutlivesItsOwnStop()
    {
        ReaderRig rig;
        const ConfessionDocument document = handMadeWestminster();
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {420, 860}, document);
        rig.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.window));
        auto *listen = screen->findChild<ConfessionListenButton *>();
        QVERIFY(listen);
        rig.playNarration(document);
        QTRY_VERIFY_WITH_TIMEOUT(listen->showsPill() && isShown(listen->pill()->stopButton()), 15000);
        // A guarded pointer turns null when the pill is deleted, so the checks after the press can
        // ask about it safely.
        QPointer<ConfessionListenPill> pill(listen->pill());
        DeletedLaterWatch watch(pill);
        pill->stopButton()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), pill->stopButton());
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
        // The key click is handled before it returns, so the track must be gone at once and no
        // polling is used.
        QVERIFY(!rig.player->currentTrack());
        QVERIFY(!pill || !pill->isVisible());
        QVERIFY(!listen->showsPill() && isShown(listen->circle()));
        // Deletion is left to a later event turn. The watch tells apart a pill deleted then from
        // one deleted at once, while its own key handler was still running.
        QTRY_VERIFY(watch.gone());
        QVERIFY2(!watch.deletedAtOnce(), "the pill was deleted inside its own stop's press");
    }

    void modernWordingAndAttribution()
    {
        ConfessionDocument scots = markedTestDocument(QStringLiteral("scots-confession"), 3, true);
        scots.meta.source = QStringLiteral("Marked source");
        // The second section loses its modern wording, so the modern view has to fall back to the
        // original text for it while the first still shows the modern one.
        scots.chapters[0].sections[1].modernText.reset();
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("scots-confession"), {}, {}}, {1000, 800}, scots);
        // A document with modern wording opens in it without being asked.
        QVERIFY(screen->modern());
        ConfessionSourceAttribution *attribution = screen->content()->findChild<ConfessionSourceAttribution *>();
        QCOMPARE(attribution->texts().spellingLabel, QStringLiteral("MODERN SPELLING"));
        QCOMPARE(attribution->texts().note, QStringLiteral("Spelling modernized by Lectorio from this public-domain "
                                                           "edition; wording and syntax unchanged."));
        QCOMPARE(screen->fullText()->bodyText(QStringLiteral("scots-confession-1")), QStringLiteral("Modern marked test text 1."));
        QCOMPARE(screen->fullText()->bodyText(QStringLiteral("scots-confession-2")),
                 QStringLiteral("Marked test text 2 of scots-confession."));
        screen->setModern(false);
        // Changing the spelling may rebuild the content, so the attribution is looked up again and
        // the old pointer is not used.
        attribution = screen->content()->findChild<ConfessionSourceAttribution *>();
        QCOMPARE(attribution->texts().spellingLabel, QStringLiteral("ORIGINAL SPELLING"));
        QVERIFY(attribution->texts().note.isEmpty());
        QCOMPARE(screen->fullText()->bodyText(QStringLiteral("scots-confession-1")),
                 QStringLiteral("Marked test text 1 of scots-confession."));

        // A source address from data opens only when it is a web address.
        QList<QUrl> opened;
        // The replacement opener only notes the address, so no browser starts during the test. It
        // refers to the local list, and so has to be taken out again before that list goes.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        ConfessionDocument linked = scots;
        // Three addresses are tried, each on an attribution of its own. Only the https one may
        // reach the opener, so the list must end with exactly that entry.
        for (const QString &address : {QStringLiteral("javascript:alert(1)"), QStringLiteral("file:///etc/passwd"),
                                       QStringLiteral("https://example.org/scots")}) {
            linked.meta.sourceUrl = address;
            ConfessionSourceAttribution(linked, false)._openSource();
        }
        setExternalLinkOpenerForTesting({});
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/scots"))});
    }

    // A document at hand before the screen has its window waits for it, and
    // is not built once at a default width and again at the window's.
    void aDocumentAtHandBuildsOnceAtTheWindowsWidth()
    {
        ReaderRig rig;
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1280, 800},
                                                  handMadeWestminster());
        QVERIFY(screen->contentsRail());
        QCOMPARE(screen->rebuildCount(), 2); // the loading state, then the document
        // A positive scroll range shows that the single build really laid the text out, taller
        // than the view.
        QVERIFY(screen->scrollArea()->verticalScrollBar()->maximum() > 0);
    }

    void aLateCatalogueFillsTheRelatedDocumentsWithoutRebuildingTheText()
    {
        ReaderRig rig;
        // The promise is started and its future handed to the rig before `open`, so the screen
        // waits on a catalogue the test completes when it chooses.
        QPromise<QList<ConfessionDocument>> catalogue;
        catalogue.start();
        rig.heldCatalog = catalogue.future();
        // Returns although the catalogue is still pending, which shows that the text does not wait
        // for it.
        ConfessionReaderScreen *screen = rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1000, 800},
                                                  handMadeWestminster());
        // Looked up on each call, because the arriving catalogue may replace the widget.
        const auto related = [screen] { return screen->findChild<ConfessionRelatedConfessions *>(); };
        QVERIFY(related());
        QVERIFY(related()->titles().isEmpty());
        const int rebuilds = screen->rebuildCount();
        const QList<ConfessionDocument> preview =
            runWithin(ConfessionLibraryService::instance().loadCatalogPreview(), 5s);
        // A preview with only one document could leave nothing to relate, and the wait below would
        // then fail for the wrong reason.
        QVERIFY(preview.size() > 1);
        catalogue.addResult(preview);
        // The result is added before the promise is finished, because the waiting coroutine goes
        // on at the finish and then reads it.
        catalogue.finish();
        QTRY_VERIFY(related() && !related()->titles().isEmpty());
        // The count noted before the catalogue came must not change: only the related documents
        // are filled in, so the reader keeps the text and its place.
        QCOMPARE(screen->rebuildCount(), rebuilds);
    }

    void narrationIsFollowedAndTapsSeek()
    {
        ReaderRig rig;
        const ConfessionDocument document = handMadeWestminster();
        ConfessionReaderScreen *screen =
            rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1000, 700}, document);
        // The route names no section, so the screen opens in the full text. The test switches to
        // cards before the narration starts.
        screen->setViewMode(ConfessionViewMode::sections);
        rig.playNarration(document);
        // Positions arrive many times during playback, so they must not rebuild the screen. A new
        // queue index is what moves the text.
        const int rebuilds = screen->rebuildCount();
        rig.fake->emitPosition(1200);
        rig.fake->emitPosition(2400);
        QCOMPARE(screen->rebuildCount(), rebuilds);

        rig.fake->emitIndex(10);
        // Index 10 is the third section of chapter 21, after the eight of chapter 1.
        QCOMPARE(screen->activeAudioSectionId(), std::optional<QString>(QStringLiteral("wcf-21.3")));
        QTRY_VERIFY(screen->scrollArea()->verticalScrollBar()->value() > 0 && !screen->isScrolling());
        // A drag pauses the follow for six seconds.
        screen->_noteUserSectionScroll();
        // Back at the top, any follow that ignored the pause would show as a value above zero.
        screen->scrollArea()->verticalScrollBar()->setValue(0);
        rig.fake->emitIndex(12);
        QCoreApplication::processEvents();
        QCOMPARE(screen->scrollArea()->verticalScrollBar()->value(), 0);
        // One millisecond past the pause. The next index change then scrolls again, while the
        // change to 12 during the pause moved nothing.
        rig.clockMs += ConfessionReaderScreen::kFollowPauseMs + 1;
        rig.fake->emitIndex(13);
        QTRY_VERIFY(screen->scrollArea()->verticalScrollBar()->value() > 0);

        // Tapping a card while this document plays moves the narration there.
        screen->_seekAudioToSection(*document.sectionById(QStringLiteral("wcf-1.2")));
        // "wcf-1.2" is the second section, so the seek must name queue item 1.
        QTRY_VERIFY(!rig.fake->seeks.isEmpty() && rig.fake->seeks.constLast().second == std::optional<int>(1));
        QVERIFY(rig.save(QStringLiteral("confession-reader-narrated-1000x700.png")));

        // Leaving the reader stops confession narration.
        delete rig.window;
        // Set to null so that the rig's destructor does not delete the window again.
        rig.window = nullptr;
        QTRY_VERIFY(!rig.player->currentTrack());
    }

    void leavingKeepsAHymnPlaying()
    {
        ReaderRig rig;
        rig.open({QStringLiteral("westminster-confession"), {}, {}}, {1000, 700}, handMadeWestminster());
        // The same player is shared by the whole app. A track of kind "hymn" does not belong to
        // the reader, so closing the reader must leave it alone.
        HymnTrack hymn;
        hymn.id = QStringLiteral("hymn-1");
        hymn.title = QStringLiteral("Hymn");
        hymn.kind = QStringLiteral("hymn");
        hymn.audioUri = QStringLiteral("file:///tmp/hymn.mp3");
        runWithin(rig.player->playTrack(hymn), 5s);
        delete rig.window;
        rig.window = nullptr;
        // Runs what the closing queued, so that a stop arriving late would still be seen by the
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(rig.player->currentTrack());
        QCOMPARE(rig.player->currentTrack()->id, QStringLiteral("hymn-1"));
    }
};

// The test class is declared in a source file, so the moc output has to be included here for its
// `Q_OBJECT` code to be built.
LECTORIO_TEST(ConfessionReaderScreenTest)

#include "confession_reader_screen_test.moc"
