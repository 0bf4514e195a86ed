// The topics page over a study store of made-up topics: the narrow featured
// grid, the content width, the debounced search, paging and "View all".

#include "features/review/application/review_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "features/topic_orbit/application/topic_cloud_provider.h"
#include "features/topics/application/topic_locations.h"
#include "features/topics/presentation/widgets/map/topics_cloud_section.h"
#include "features/topics/presentation/screens/topics_screen.h"
#include "features/topics/presentation/widgets/featured_topics_grid.h"
#include "features/topics/presentation/widgets/topic_list_row.h"
#include "features/topics/presentation/widgets/topic_passage_card.h"
#include "features/topics/presentation/widgets/topics_quiz_card.h"
#include "features/review/presentation/widgets/quiz_teaser_card.h"
#include "features/review/presentation/widgets/quiz_teaser_parts.h"
#include "features/topics/presentation/widgets/topic_quiz_button.h"
#include "features/topics/presentation/widgets/topics_hero.h"
#include "features/topics/presentation/widgets/topics_your_topics.h"
#include "features/topics/presentation/widgets/topics_search_bar.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/text/kit_text.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/shell/shell_layout.h"
#include "support/gate.h"
#include "support/kit_pointer.h"
#include "support/queued_work.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/reference_format.h"
#include "support/settled_window.h"
#include "support/stale_layout.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// 45 topics about justification, then 30 others.
QList<Topic> madeUpTopics()
{
    QList<Topic> topics;
    // Forty-five matches make two full pages of 20 and a last one of 5, so paging passes through
    // 20, 40 and 45 rows. The names hold no "justif", so a search for it has to read the
    // descriptions, and the capitals in the first one make it count only when the match ignores
    // case.
    for (int i = 0; i < 45; ++i)
        topics.append({.id = QStringLiteral("j%1").arg(i), .name = QStringLiteral("Topic J%1").arg(i),
                       .color = QStringLiteral("#3366AA"),
                       .description = i == 0 ? QStringLiteral("On JUSTIFICATION by faith") : QStringLiteral("justified freely")});
    // These have no description and a colour that cannot be parsed, so they give rows of a single
    // text and exercise the fallback colour. They come after the 45, which keeps "j0" as the first
    // row of the unfiltered list.
    for (int i = 0; i < 30; ++i)
        topics.append({.id = QStringLiteral("o%1").arg(i), .name = QStringLiteral("Other %1").arg(i),
                       .color = QStringLiteral("not a colour"), .description = std::nullopt});
    return topics;
}

// Each route builds a blank widget, so a test with this router learns where a tap led from
// location() and not from what a page shows. The paths cover the targets the tests press: a
// topic's page and the quiz.
std::unique_ptr<Router> topicsRouter()
{
    Router::Config config;
    for (const char *path : {"/topics", "/topics/quiz", "/topics/:id", "/add-topic"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/topics");
    return std::make_unique<Router>(std::move(config));
}

// Builds the whole page in a window of the given size, on manual timers and temporary preferences.
// The order in the constructor matters: the store is initialised, then `prepare` may change it,
// then the screen is built over it, and only then is the window shown.
struct TopicsRig {
    // Without a teaser of its own, the page waits for the day's one, as a user does.
    // `prepare` sees the store before the page is built.
    explicit TopicsRig(QList<Topic> topics = madeUpTopics(), QSize size = {1280, 800},
                       TopicsQuizCard::TeaserLoad teaser = {}, const std::function<void(BibleStudyStore &)> &prepare = {})
        : study([topics] { return topics; }), review(&prefs.store())
    {
        // The preference belongs to the process and not to this rig, so the destructor turns
        // animations on again for the tests that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
        // The target drops whatever the store pushes. It is set before initialize() so that it is
        // already in place for anything the start-up or a later updateTopic() sends.
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        if (prepare)
            prepare(study);
        // Read before the next line moves `teaser` away; after the move its state can no longer
        // tell whether the test passed one.
        const bool ownTeaser = bool(teaser);
        screen = new TopicsScreen(*router, study, review, timers.factory(), std::move(teaser));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window's layout makes the screen a child of the window, so the window deletes it and
        // `screen` stays a plain pointer.
        layout->addWidget(screen);
        window.resize(size);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        // A teaser from the test may be held behind a gate that the test opens only after this
        // constructor returns, so waiting here would just use up the 20 seconds. The outcome of
        // the wait is dropped: a test that depends on the answer checks teaserAnswered() itself.
        if (!ownTeaser)
            (void)QTest::qWaitFor([this] { return screen->quizCard()->teaserAnswered(); }, 20000);
    }
    ~TopicsRig() { MotionPreference::instance().setAnimationsDisabled(false); }

    void type(const QString &text)
    {
        // Clearing first makes the new text replace the last query instead of extending it. The
        // characters then arrive as separate key presses, as the debounce would see them from a
        // user.
        screen->searchBar()->field()->clear();
        QTest::keyClicks(screen->searchBar()->field(), text);
    }
    // Scrolls to the end once the page has grown to its rows; true when that asked for more.
    bool scrollToEnd()
    {
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        // The maximum is read anew at every poll, because the range grows when newly added rows
        // are laid out. Any pending timer ends the wait, so call this only when no other is
        // running: after a search, first advance past its 600 ms, or the debounce itself would be
        // taken for the request for more rows.
        return QTest::qWaitFor([&] {
            bar->setValue(bar->maximum());
            return timers.pending() > 0;
        }, 3000);
    }

    // The order of these members is a rule. `review` is built from `prefs`, so `prefs` has to come
    // first, and members are destroyed in reverse: the window goes first and takes the screen with
    // it, while the router, stores and timers the screen was given still exist.
    TempPreferences prefs;
    std::unique_ptr<Router> router = topicsRouter();
    BibleStudyStore study;
    ReviewStore review;
    ManualTimers timers;
    QWidget window;
    TopicsScreen *screen = nullptr;
};

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is not a
// test: it fills the table for the slot of the same name, which then runs once for each row and
// reads its values with QFETCH.
class TopicsScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theNarrowFeaturedGridFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tiles");
        QTest::newRow("600") << 600 << 4 << 8;
        QTest::newRow("700") << 700 << 4 << 8;
        // This row has a tile count that its columns do not divide: 12 tiles in 5 columns leave 2
        // over, while 8 in 4 and 12 in 6 come out even. It keeps the count from being taken for a
        // plain multiple of the columns.
        QTest::newRow("875") << 875 << 5 << 12;
        QTest::newRow("1100") << 1100 << 6 << 12;
    }
    void theNarrowFeaturedGridFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, tiles);
        // The rule is checked on its own before a real grid is built, so a failure tells a wrong
        // number from a grid that does not follow it.
        QCOMPARE(narrowFeaturedLayout(width), (NarrowFeaturedLayout{columns, tiles}));
        FeaturedTopicsGrid grid(false, {}, {});
        grid.resize(width, grid.heightForWidth(width));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columns(), columns);
        QCOMPARE(grid.tiles().size(), tiles);
    }

    // The grid given another width while shown keeps the tiles it shows at
    // both, with the keys on the one holding them; only the tiles past the
    // shorter list come or go.
    void theNarrowFeaturedGridKeepsItsTilesAcrossWidths_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("fewer tiles") << 900 << 860;
        QTest::newRow("more tiles") << 860 << 900;
        QTest::newRow("more columns") << 900 << 1100;
    }
    void theNarrowFeaturedGridKeepsItsTilesAcrossWidths()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        FeaturedTopicsGrid grid(false, {}, {});
        grid.resize(from, grid.heightForWidth(from));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // A widget has keyboard focus only while its window is the active one, so without this
        // step hasFocus() below would stay false.
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        const QList<FeaturedTopicTile *> tiles = grid.tiles();
        // Guarded pointers turn null when their tile is deleted. A tile built later at the same
        // address can then not pass for the old one, which a comparison of plain pointers would
        // allow.
        const QList<QPointer<FeaturedTopicTile>> kept(tiles.begin(), tiles.end());
        // The focused tile is near the front of the list so that both widths show it. Were it
        // among the tiles that come and go, focus would rightly be lost and the last check would
        // say nothing.
        tiles.at(2)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(tiles.at(2)->hasFocus());

        grid.resize(to, grid.heightForWidth(to));
        QTRY_COMPARE(grid.width(), to);
        QCOMPARE(grid.tiles().size(), narrowFeaturedLayout(to).tiles);
        // Only the part common to both lists is compared. With 12 tiles before and 8 after,
        // indexes 0 to 7 must be the same objects, and the other four have no counterpart.
        for (qsizetype i = 0; i < std::min(kept.size(), grid.tiles().size()); ++i)
            QVERIFY2(grid.tiles().at(i) == kept.at(i).data(), qPrintable(QStringLiteral("tile %1 was built again").arg(i)));
        // Being the same object is not enough: a tile that was kept but left hidden after the
        // change would pass the loop above.
        for (const FeaturedTopicTile *tile : grid.tiles())
            QVERIFY(tile->isVisible());
        QCOMPARE(QApplication::focusWidget(), kept.at(2).data());
    }

    // A featured tile is an icon and a word: at no window width does it grow
    // into a tall block; a phone keeps its tiles 0.82 as wide as high.
    void theFeaturedTilesStayLowAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("phoneShape");
        QTest::newRow("420") << 420 << true;
        QTest::newRow("760") << 760 << false;
        QTest::newRow("1024") << 1024 << false;
        QTest::newRow("1179") << 1179 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void theFeaturedTilesStayLowAtEveryWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, phoneShape);
        TopicsRig rig(madeUpTopics(), QSize(width, 800));
        QTRY_VERIFY(rig.screen->featuredGrid() && !rig.screen->featuredGrid()->tiles().isEmpty());
        // Layout requests are posted as events, so the tiles may not have their final size until
        // these have been handled.
        QCoreApplication::processEvents();
        for (const FeaturedTopicTile *tile : rig.screen->featuredGrid()->tiles()) {
            QVERIFY2(tile->height() <= 112, qPrintable(QStringLiteral("%1 is %2 px tall").arg(tile->accessibleName()).arg(tile->height())));
            // The height is cut to a whole pixel: a tile 82 wide is 100 high, and one 92 wide is
            // 112 high (112.2 cut down). That is the widest the limit of 112 above allows, as 93
            // would give 113.
            if (phoneShape)
                QCOMPARE(tile->height(), int(tile->width() / 0.82));
        }
    }

    // Each of the user's own topics is one cell of the desktop grid, at most
    // 260 wide, however few there are: one alone does not span the row.
    void theUsersOwnTopicsAreCellsOfTheGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("six") << 6;
    }
    void theUsersOwnTopicsAreCellsOfTheGrid()
    {
        QFETCH(int, count);
        QList<Topic> topics = madeUpTopics();
        // Only these topics set isCustom. The 75 made-up ones leave it unset and must get no card,
        // which is why the number of cards is compared with `count` exactly.
        for (int i = 0; i < count; ++i)
            topics.append({.id = QStringLiteral("own%1").arg(i), .name = QStringLiteral("Mine %1").arg(i),
                           .color = QStringLiteral("#AA6633"), .description = QStringLiteral("A topic of my own"),
                           .isCustom = true});
        TopicsRig rig(topics);
        QVERIFY(useDesktopShell(ShellMetrics::of(rig.screen)));
        QList<QWidget *> cards;
        // The search is repeated inside the condition, so `cards` holds the result of the poll
        // that succeeded. The pattern is anchored at the start of the name, so only widgets named
        // as cards are counted and not those inside them.
        QTRY_VERIFY((cards = rig.screen->yourTopics()->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^YourTopicCard:"))))
                        .size() == count);
        QCoreApplication::processEvents();
        // findChildren() follows the widget tree and not the order on screen, so the cards are put
        // in the order of their ids. Names sort as text, which works for one digit only: "own10"
        // would come before "own2".
        std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) { return a->objectName() < b->objectName(); });
        for (QWidget *card : cards) {
            QVERIFY2(card->width() <= TopicsYourTopics::kGridCellMaxWidth,
                     qPrintable(QStringLiteral("%1 is %2 px wide").arg(card->objectName()).arg(card->width())));
            QCOMPARE(card->width(), cards.first()->width());
            QCOMPARE(card->height(), TopicsYourTopics::kCardHeight);
        }
        // Neighbours stand 10 px apart, so with cards 200 wide the second begins 210 to the right
        // of the first. The check needs two cards, hence the condition.
        if (count > 1)
            QCOMPARE(cards[1]->x() - cards[0]->x(), cards[0]->width() + 10);
    }

    // The desktop grid reckons its columns from the width it has, each time it
    // changes (the assistant opening beside the page, a page built while
    // hidden), never from the width it was built for.
    void theOwnTopicsGridFollowsItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // These widths fit the 260 px limit with gaps of 10. At 1080, four cells would be (1080 -
        // 30) / 4 = 262.5 wide, too much, so there are five of 208. At 1016 four still do, at
        // 246.5 each.
        QTest::newRow("1080") << 1080 << 5;
        QTest::newRow("1016") << 1016 << 4;
        QTest::newRow("656") << 656 << 3;
        QTest::newRow("250") << 250 << 1;
    }
    void theOwnTopicsGridFollowsItsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QList<Topic> own;
        // Six topics are one more than the largest number of columns in the table, so the first
        // row is full at every width and the cards in it can stand for the columns.
        for (int i = 0; i < 6; ++i)
            own.append({.id = QStringLiteral("own%1").arg(i), .name = QStringLiteral("Mine %1").arg(i),
                        .color = QStringLiteral("#AA6633"), .isCustom = true});
        TopicsYourTopics section(own, true, {}, {});
        // The section is first built and shown at 1280, a width none of the rows use, so the
        // columns counted later can only come from the resize.
        section.resize(1280, 400);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        // QWidget answers -1 when a widget's height does not depend on its width. The 400 stands
        // in for that case, so the section is not given a negative height.
        section.resize(width, section.heightForWidth(width) > 0 ? section.heightForWidth(width) : 400);
        QTRY_COMPARE(section.width(), width);
        QCoreApplication::processEvents();
        QList<QWidget *> cards = section.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^YourTopicCard:")));
        std::sort(cards.begin(), cards.end(), [](QWidget *a, QWidget *b) { return a->objectName() < b->objectName(); });
        QCOMPARE(cards.size(), 6);
        int inFirstRow = 0;
        for (QWidget *card : cards) {
            // Cards may sit in a nested parent, so their places are mapped to the section before
            // they are compared. QRect::right() is x + width - 1: a card at x 0 and 250 wide has
            // its right edge at 249 and still fits a section of 250.
            const QRect drawn(card->mapTo(&section, QPoint(0, 0)), card->size());
            QVERIFY2(drawn.width() <= TopicsYourTopics::kGridCellMaxWidth && drawn.right() < width,
                     qPrintable(QStringLiteral("%1 at x %2, %3 wide").arg(card->objectName()).arg(drawn.x()).arg(drawn.width())));
            // A card counts when it begins at the same height as the first one. With five columns,
            // five of the six cards match and the sixth, on the next line, does not.
            inFirstRow += drawn.y() == cards.first()->mapTo(&section, QPoint(0, 0)).y() ? 1 : 0;
        }
        QCOMPARE(inFirstRow, columns);
    }

    // A store change that leaves the user's own topics as they were keeps their
    // cards, so none is replaced under the pointer; a change to one of them
    // shows it.
    void theOwnTopicsCardsStayThroughOtherChanges()
    {
        QList<Topic> topics = madeUpTopics();
        topics.append({.id = QStringLiteral("own0"), .name = QStringLiteral("Mine"), .color = QStringLiteral("#AA6633"),
                       .isCustom = true});
        TopicsRig rig(topics);
        QTRY_VERIFY(rig.screen->yourTopics());
        // Guarded, because the second rename below is expected to replace this section; the
        // pointer then becomes null instead of dangling.
        const QPointer<QWidget> section = rig.screen->yourTopics();
        runWithin(rig.study.updateTopic(QStringLiteral("j1"), QStringLiteral("Renamed built-in")), 10s);
        // Gives a rebuild that was queued by the rename the chance to happen, so that finding the
        // same section afterwards means something.
        QCoreApplication::processEvents();
        QCOMPARE(rig.screen->yourTopics(), section.data());
        runWithin(rig.study.updateTopic(QStringLiteral("own0"), QStringLiteral("Mine, renamed")), 10s);
        QTRY_VERIFY(rig.screen->yourTopics() != section.data());
        QVERIFY(rig.screen->yourTopics()->findChild<QWidget *>(QStringLiteral("YourTopicCard:own0")));
    }

    void theContentColumnWidensFromAThousandPixels()
    {
        QCOMPARE(TopicsScreen::contentWidthFor(999), 720);
        // The step lies exactly at 1000. The result can exceed the width passed in, 1120 for 1000,
        // so callers cannot assume that a column of this width fits.
        QCOMPARE(TopicsScreen::contentWidthFor(1000), 1120);
        // Other tests here rely on this order: they expect "Trinity" at index 3 and press the tile
        // at index 19. That one also has a label that differs from its id, so it shows which of
        // the two is used for the address.
        QCOMPARE(featuredTopics().size(), 25);
        QCOMPARE(featuredTopics()[0].label, QStringLiteral("Prayer"));
        QCOMPARE(featuredTopics()[19].label, QStringLiteral("Scripture"));
        QCOMPARE(featuredTopics()[19].id, QStringLiteral("bible"));
    }

    void theSearchAppliesSixHundredMillisecondsAfterTheLastKey()
    {
        TopicsRig rig;
        QCOMPARE(rig.screen->rows().size(), 20);
        QVERIFY(rig.screen->sections()->isVisible());
        rig.type(QStringLiteral("justif"));
        // The sections go as soon as something is typed, while the rows still belong to the old
        // query. The busy mark covers the time until the new one is applied.
        QVERIFY(!rig.screen->sections()->isVisible());
        QVERIFY(rig.screen->searchBar()->isBusy());
        // The manual clock makes the limit exact: nothing may be applied after 599 ms, and the one
        // millisecond that follows must do it. No real time passes.
        rig.timers.advance(599ms);
        QCOMPARE(rig.screen->appliedQuery(), QString());
        rig.timers.advance(1ms);
        QVERIFY(!rig.screen->searchBar()->isBusy());
        QCOMPARE(rig.screen->appliedQuery(), QStringLiteral("justif"));
        // The filter returns every match, and the page shows only the first 20 of them. The 25
        // still to come are the reason for the spinner row.
        QCOMPARE(TopicsScreen::filterTopics(rig.study.topics(), QStringLiteral("justif")).size(), 45);
        QCOMPARE(rig.screen->rows().size(), 20);
        QVERIFY(rig.screen->showsSpinnerRow());
        QVERIFY(!rig.screen->sections()->isVisible());

        // A query of nothing but spaces counts as no query: the sections return and the list is
        // the unfiltered one again, not an empty result.
        rig.type(QStringLiteral("   "));
        rig.timers.advance(600ms);
        QVERIFY(rig.screen->sections()->isVisible());
        QCOMPARE(rig.screen->rows().size(), 20);

        rig.type(QStringLiteral("zzzz"));
        rig.timers.advance(600ms);
        QVERIFY(rig.screen->showsNoMatches());
        QVERIFY(rig.screen->rows().isEmpty());
    }

    // The page waits for its width before it builds; shown at the size it was
    // given, or rendered without ever being shown, it is still whole.
    void aPageIsWholeWhenShownOrRenderedWithoutAResize_data()
    {
        QTest::addColumn<bool>("render");
        QTest::newRow("shown") << false;
        QTest::newRow("rendered unshown") << true;
    }
    void aPageIsWholeWhenShownOrRenderedWithoutAResize()
    {
        QFETCH(bool, render);
        TempPreferences prefs;
        std::unique_ptr<Router> router = topicsRouter();
        // Set up by hand because the rig would lay the screen out in a window, resize it and show
        // it, and those are the steps this test must leave out. The screen is declared last, so it
        // is destroyed before the stores, router and timers it refers to.
        BibleStudyStore study([] { return madeUpTopics(); });
        ReviewStore review(&prefs.store());
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        ManualTimers timers;
        TopicsScreen screen(*router, study, review, timers.factory());
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        if (render) {
            screen.render(&frame);
        } else {
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
        }
        const QList<TopicsHero *> heroes = screen.findChildren<TopicsHero *>();
        // The search covers the whole page, so a count of one rules out both a page that was never
        // built and one built twice, once for each width it was told.
        QCOMPARE(heroes.size(), 1);
        QCOMPARE(heroes.first()->width(), screen.scrollArea()->viewport()->width());
        QCOMPARE(screen.rows().size(), 20);
        QCOMPARE(screen.rows().first()->topicId(), QStringLiteral("j0"));
        QVERIFY(screen.sections()->findChild<FeaturedTopicsGrid *>());
        if (render) // the hero's picture is on the frame, not the bare page colour
            QVERIFY(frame.pixelColor(heroes.first()->width() / 2, 40) != AppColors::scaffold());
    }

    void theListRevealsTwentyMoreNearItsEnd()
    {
        TopicsRig rig;
        // Typed in capitals against descriptions mostly in small letters, so the 45 matches also
        // depend on the query's case being ignored.
        rig.type(QStringLiteral("JUSTIF"));
        rig.timers.advance(600ms);
        QCOMPARE(rig.screen->rows().size(), 20);
        TopicListRow *first = rig.screen->rows().first();
        QVERIFY(rig.scrollToEnd());
        // Reaching the end does not add rows at once: they come 250 ms later, again checked on
        // either side of the limit.
        rig.timers.advance(249ms);
        QCOMPARE(rig.screen->rows().size(), 20);
        rig.timers.advance(1ms);
        QCOMPARE(rig.screen->rows().size(), 40);
        QCOMPARE(rig.screen->rows().first(), first); // the shown rows stay, without a second fade
        QVERIFY(rig.screen->showsSpinnerRow());
        QVERIFY(rig.scrollToEnd());
        rig.timers.advance(250ms);
        // Only 5 matches were left, so the last step adds fewer than 20. With 45 of 45 shown the
        // spinner row has no further rows to announce and must be gone.
        QCOMPARE(rig.screen->rows().size(), 45);
        QVERIFY(!rig.screen->showsSpinnerRow());
    }

    void rowsShowTheirKindAndFallBackToThePrimaryColour()
    {
        TopicsRig rig;
        const TopicListRow *row = rig.screen->rows().first();
        QCOMPARE(row->iconName(), QStringLiteral("sell"));
        Topic own{.id = QStringLiteral("mine"), .name = QStringLiteral("Mine"), .color = QStringLiteral("#FF0000"), .isCustom = true};
        QCOMPARE(TopicListRow(own, {}).iconName(), QStringLiteral("bookmark"));
        QCOMPARE(topicDisplayColour(QStringLiteral("#FF0000")), QColor(255, 0, 0));
        // "red" is a name QColor itself would accept, yet it falls back to the primary colour, as
        // does "#12345" with its five digits. Changing the parsing to whatever QColor understands
        // would break the first of these.
        QCOMPARE(topicDisplayColour(QStringLiteral("red")), AppColors::primary());
        QCOMPARE(topicDisplayColour(QStringLiteral("#12345")), AppColors::primary());
    }

    void aRowWithoutDescriptionShowsOnlyItsName()
    {
        // The description is present but holds only spaces. It must be treated like a missing one,
        // or the row would keep an empty second text.
        Topic bare{.id = QStringLiteral("bare"), .name = QStringLiteral("Bare"), .color = QStringLiteral("#00FF00"),
                   .description = QStringLiteral("  ")};
        TopicListRow row(bare, {});
        QCOMPARE(row.texts(), QStringList{QStringLiteral("Bare")});
    }

    // The row is painted whole: its card answers a tap, the room below it
    // (where its shadow falls) does not; a long description ends in an ellipsis.
    void aRowOpensItsTopicFromItsCardOnly()
    {
        const Topic topic{.id = QStringLiteral("trinity"), .name = QStringLiteral("Trinity"), .color = QStringLiteral("#3366AA"),
                          .description = QStringLiteral("The one God exists eternally in three persons, the Father, the Son "
                                                        "and the Holy Spirit, each fully and equally God.")};
        int taps = 0;
        TopicListRow row(topic, [&taps] { ++taps; });
        row.resize(300, row.heightForWidth(300));
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The face stops kShadowRoom above the bottom of the widget. The first click below, 4 px
        // from the bottom edge, falls in that strip, and the second, 20 px from the top, on the
        // face.
        QCOMPARE(row.faceRect(), QRectF(0, 0, 300, row.height() - TopicListRow::kShadowRoom));
        // The accessible name carries the whole description, although the painted one is cut after
        // two lines.
        QCOMPARE(row.accessibleName(), topic.name + QStringLiteral(", ") + *topic.description);
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(150, row.height() - 4));
        QCOMPARE(taps, 0);
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(150, 20));
        QCOMPARE(taps, 1);
        const QStringList lines = row.shownDescription();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // The first line is taken unchanged from the start of the description; only the last line
        // shown is shortened.
        QVERIFY(topic.description->startsWith(lines.first()));
    }

    // Rows fade in as they paint: nothing of a new row shows at first, all of it once faded.
    // A search shows its topics in the rows already there: each fades in again,
    // names its new topic and opens it.
    void newRowsFadeInOnce()
    {
        TopicsRig rig;
        TopicListRow *row = rig.screen->rows().first();
        // The fade is awaited in real time: it does not run on the manual timers, so advancing
        // them would not finish it.
        QTRY_COMPARE_WITH_TIMEOUT(row->fadeProgress(), 1.0, 3000);
        QCOMPARE(row->entranceOpacity(), 1.0);
        QCOMPARE(row->entranceDrop(), 0);
        rig.type(QStringLiteral("justif"));
        rig.timers.advance(600ms);
        TopicListRow *fresh = rig.screen->rows().first();
        // The row object may be the one seen before the search, so the test does not compare
        // pointers. It checks that the id, the object name and the texts all follow the new topic,
        // as one left behind would name or open the wrong one.
        QCOMPARE(fresh->topicId(), TopicsScreen::filterTopics(rig.study.topics(), QStringLiteral("justif")).first().id);
        QVERIFY(fresh->objectName().endsWith(fresh->topicId()));
        QVERIFY(fresh->texts().join(QLatin1Char(' ')).toLower().contains(QStringLiteral("justif")));
        QVERIFY(fresh->fadeProgress() < 1);
        // The drop shrinks as the fade proceeds: a quarter of the way through it is three quarters
        // of kRise, cut to a whole pixel, and at the end it is 0.
        QCOMPARE(fresh->entranceDrop(), int(FadeInItem::kRise * (1 - fresh->fadeProgress())));
        QTRY_COMPARE_WITH_TIMEOUT(fresh->fadeProgress(), 1.0, 3000);
        QCOMPARE(fresh->entranceOpacity(), 1.0);
        QTest::mouseClick(fresh, Qt::LeftButton, {}, QPoint(fresh->width() / 2, 20));
        QTRY_COMPARE(rig.router->location(), topicDetailLocation(fresh->topicId()));
    }

    // A row shown again for another topic paints it exactly as a row made for
    // that topic does: nothing of the texts it painted before is kept.
    void aReboundRowPaintsOnlyItsNewTopic()
    {
        const Topic grace{.id = QStringLiteral("grace"), .name = QStringLiteral("Grace"), .color = QStringLiteral("#3366AA"),
                          .description = QStringLiteral("The free and unmerited favour of God toward sinners.")};
        const Topic faith{.id = QStringLiteral("faith"), .name = QStringLiteral("Faith"), .color = QStringLiteral("#AA6633"),
                          .description = QStringLiteral("Trust in God and in his promises, received as a gift.")};
        TopicListRow rebound(grace, {});
        TopicListRow made(faith, {});
        for (TopicListRow *row : {&rebound, &made}) {
            // Both rows get the same fixed size, since the images are compared pixel by pixel at
            // the end.
            row->resize(300, 104);
            row->show();
            QVERIFY(QTest::qWaitForWindowExposed(row));
        }
        // The first topic has to be fully painted before the row is bound to the other, or there
        // would be nothing old for it to keep.
        QTRY_COMPARE_WITH_TIMEOUT(rebound.fadeProgress(), 1.0, 3000);
        const QImage graceRow = rebound.grab().toImage();
        rebound.bind(faith, {});
        // Binding starts the fade again, and a grab before its end would catch the row half
        // transparent and differ from the finished one.
        QTRY_COMPARE_WITH_TIMEOUT(rebound.fadeProgress(), 1.0, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(made.fadeProgress(), 1.0, 3000);
        const QImage faithRow = made.grab().toImage();
        // Guards the comparison that follows: if the two topics painted alike, equal images would
        // not show that the row had changed.
        QVERIFY(graceRow != faithRow);
        QCOMPARE(rebound.grab().toImage(), faithRow);
    }

    // On the desktop the list's tiles are exactly 104 high, with or without a description.
    void desktopTilesAreAllOneHeight()
    {
        TopicsRig rig;
        QVERIFY(useDesktopShell(ShellMetrics::of(rig.screen)));
        // This query finds the topics without a description, the case in which a row sized by its
        // texts would come out lower than 104.
        rig.type(QStringLiteral("other"));
        rig.timers.advance(600ms);
        QCOMPARE(rig.screen->rows().size(), 20);
        QCoreApplication::processEvents();
        for (const TopicListRow *row : rig.screen->rows()) {
            QCOMPARE(row->texts().size(), 1);
            QCOMPARE(row->height(), 104);
            QCOMPARE(row->faceRect().height(), 94.0);
        }
        const QList<TopicListRow *> rows = rig.screen->rows();
        // The fifth tile is one line below the first. Lines follow each other at 104 with no
        // further gap, because the 10 px between the faces (104 - 94) already belong to the row.
        // Columns do have a gap, 12 px, added to the tile's width.
        QCOMPARE(rows[4]->y() - rows[0]->y(), 104);
        QCOMPARE(rows[1]->x() - rows[0]->x(), rows[0]->width() + 12);
    }

    void aFeaturedTileLiftsUnderThePointer()
    {
        TopicsRig rig;
        QCoreApplication::processEvents();
        FeaturedTopicTile *tile = rig.screen->featuredGrid()->tiles().at(3);
        QCOMPARE(tile->label(), QStringLiteral("Trinity"));
        QCOMPARE(tile->accessibleName(), QStringLiteral("Trinity"));
        hoverIn(tile);
        QVERIFY(tile->feedback().isHovered());
        // The lift is polled because it may take time to arrive, whereas the hover state is
        // expected immediately. Leaving the tile has to bring it back to exactly 0.
        QTRY_COMPARE(tile->feedback().lift(), 3.0);
        hoverOut(tile);
        QTRY_COMPARE(tile->feedback().lift(), 0.0);
    }

    // "Faith" renamed "Faith & Trust" once kept its catalogue name on its tile.
    void aRenamedFeaturedTopicShowsItsNewNameOnItsTile()
    {
        // The store holds this single topic, and the grid still shows the rest of its catalogue:
        // the last check finds "Trinity", which the store does not know.
        TopicsRig rig({{.id = QStringLiteral("faith"), .name = QStringLiteral("Faith"), .color = QStringLiteral("#CF8A2E")}});
        QCoreApplication::processEvents();
        // The tile is looked up by id on every call instead of being kept, since the rename may
        // replace the tiles and leave an earlier pointer dangling.
        const auto faithTile = [&rig]() -> FeaturedTopicTile * {
            for (FeaturedTopicTile *tile : rig.screen->featuredGrid()->tiles())
                if (tile->topic().id == QLatin1String("faith"))
                    return tile;
            return nullptr;
        };
        QVERIFY(faithTile());
        QCOMPARE(faithTile()->label(), QStringLiteral("Faith"));
        runWithin(rig.study.updateTopic(QStringLiteral("faith"), QStringLiteral("Faith & Trust")), 5s);
        QTRY_COMPARE(faithTile()->label(), QStringLiteral("Faith & Trust"));
        QCOMPARE(faithTile()->accessibleName(), QStringLiteral("Faith & Trust"));
        // The tiles that were not renamed keep the catalogue's names.
        QCOMPARE(rig.screen->featuredGrid()->tiles().at(3)->label(), QStringLiteral("Trinity"));
    }

    void aPassageCardShowsItsReferenceAndOpensOnATap()
    {
        const BiblePassage passage{.id = QStringLiteral("romans_8_28"),
                                   .reference = {.book = QStringLiteral("Romans"), .chapter = 8, .verseStart = 28, .verseEnd = 28},
                                   .text = QStringLiteral("And we know that all things work together for good.")};
        int taps = 0;
        TopicPassageCard card(passage, [&taps] { ++taps; });
        card.resize(420, 90);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QStringList texts;
        for (const KitText *text : card.findChildren<KitText *>())
            texts.append(text->text());
        // The order is part of the check: the reference comes first, then the passage.
        QCOMPARE(texts, (QStringList{formatReference(passage), passage.text}));
        QTest::mouseClick(card.findChild<InteractiveCard *>(), Qt::LeftButton);
        QTRY_COMPARE(taps, 1);
    }

    void viewAllScrollsTheListToTheTop()
    {
        TopicsRig rig;
        QCoreApplication::processEvents();
        auto *viewAll = rig.screen->featuredGrid()->findChild<QWidget *>(QStringLiteral("FeaturedTopicsViewAll"));
        QVERIFY(viewAll);
        QTest::mouseClick(viewAll, Qt::LeftButton);
        QScrollArea *scroll = rig.screen->scrollArea();
        QWidget *firstRow = rig.screen->rows().first();
        // Polled, as the scroll need not be finished when the click returns. The row's top is
        // measured against the viewport, where 0 is the visible edge, and one pixel of rounding
        // either way is accepted.
        QVERIFY(QTest::qWaitFor(
            [&] { return std::abs(firstRow->mapTo(scroll->viewport(), QPoint(0, 0)).y()) <= 1; }, 3000));
    }

    void aFeaturedTileOpensItsTopic()
    {
        TopicsRig rig;
        QCoreApplication::processEvents();
        // Only the wide grid reaches this index, as the narrow layouts checked above stop at 8 or
        // 12 tiles. The address has to use the id "bible" and not the label "Scripture".
        QWidget *tile = rig.screen->featuredGrid()->tiles().at(19);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_COMPARE(rig.router->location(), QStringLiteral("/topics/bible"));
    }

    void theQuizCardCountsEvenWithoutTopics()
    {
        TempPreferences prefs;
        // An empty function in place of a topic source leaves the store without topics, which the
        // check below confirms before anything is built on it.
        BibleStudyStore empty(std::function<QList<Topic>()>{});
        empty.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&empty), 10s);
        QVERIFY(empty.topics().isEmpty());
        ReviewStore review(&prefs.store());
        // One exercise graded false is what the badge counts as "1 due" below, so the count comes
        // from the review store and needs no topic in the study store.
        runWithin(review.grade(QStringLiteral("topic:grace:romans.3.24"), false), 10s);
        std::unique_ptr<Router> router = topicsRouter();
        TopicsQuizCard card(router.get(), empty, review);
        QTRY_VERIFY_WITH_TIMEOUT(card.teaserAnswered(), 20000);
        QVERIFY(card.teaser()); // built from the built-in topics
        QVERIFY(card.teaser()->id.startsWith(QStringLiteral("topic:")));
        auto *badge = card.card()->findChild<QuizTeaserBadge *>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("1 due"));
    }

    // The teaser stands above the Start button: the card is built once it
    // answered, and a change of the review store shows new counts in that
    // card, so a press on the button or a chip lands on what it aimed at.
    void theQuizCardIsBuiltOnceItsTeaserAnswers_data()
    {
        QTest::addColumn<bool>("found");
        QTest::newRow("a teaser") << true;
        QTest::newRow("none today") << false;
    }

    void theQuizCardIsBuiltOnceItsTeaserAnswers()
    {
        QFETCH(bool, found);
        TempPreferences prefs;
        BibleStudyStore study(std::function<QList<Topic>()>{});
        study.setPushTarget([](BibleStudySnapshot, QString) {});
        runWithin(BibleStudyStoreLifecycle::initialize(&study), 10s);
        ReviewStore review(&prefs.store());
        runWithin(review.grade(QStringLiteral("topic:grace:romans.3.24"), false), 10s);
        std::unique_ptr<Router> router = topicsRouter();
        // Declared before the page, so it is destroyed after the card whose teaser holds a
        // reference to it and may still be waiting on it.
        Gate gate;
        // Laid out as on the page: at its own height, the page going on below.
        QWidget page;
        auto *card = new TopicsQuizCard(router.get(), study, review, [&gate, found]() -> QCoro::Task<std::optional<QuizTeaser>> {
            // Everything after this line runs only once the test opens the gate. `found` is read
            // then, from the lambda's captures, which live in the lambda object and not in the
            // coroutine, so that object has to outlive the wait.
            co_await gate.passed();
            if (!found)
                co_return std::nullopt;
            co_return QuizTeaser{.id = QStringLiteral("topic:grace:romans.3.24"),
                                 .exercise = {.before = "Being justified freely by his ", .after = ".",
                                              .answer = "grace", .options = {"grace", "works", "law", "merit"}},
                                 .kicker = QStringLiteral("TODAY'S PROOF-TEXT")};
        });
        auto *column = new QVBoxLayout(&page);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(700, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Without letting queued work run first, the absence of a card would only show that
        // nothing had had time to happen. The same holds for each later call before a check that
        // nothing changed.
        drainQueuedWork();
        QVERIFY(!card->teaserAnswered() && !card->card());
        // A change of the counts before the teaser builds nothing either.
        runWithin(review.grade(QStringLiteral("topic:grace:john.3.16"), false), 10s);
        drainQueuedWork();
        QVERIFY(!card->card());

        gate.open();
        QTRY_VERIFY(card->teaserAnswered());
        drainQueuedWork();
        const QPointer<QuizTeaserCard> teaserCard(card->card());
        QVERIFY(teaserCard);
        // With a teaser there is one chip for each of its four options and a sentence; without one
        // the card is still built, with its button and badge but neither of these.
        QCOMPARE(teaserCard->chips().size(), found ? 4 : 0);
        QCOMPARE(bool(teaserCard->sentence()), found);
        const QPointer<QWidget> go(teaserCard->goButton());
        const QPointer<QuizTeaserBadge> badge(teaserCard->findChild<QuizTeaserBadge *>());
        QVERIFY(go && badge && go->isVisibleTo(&page));
        // Two ids have been graded false by now, one before the card existed and one while the
        // gate was shut. The card must start from the present count, and the third grade below
        // raises it to 3.
        QCOMPARE(badge->text(), QStringLiteral("2 due"));
        // Places are taken relative to the page, so a shift of the card as a whole is noticed as
        // well as one inside it.
        const QRect goAt(go->mapTo(&page, QPoint()), go->size());
        const QPoint badgeAt = badge->mapTo(&page, QPoint());
        const QList<QuizTeaserOptionChip *> chips = teaserCard->chips();

        runWithin(review.grade(QStringLiteral("topic:grace:ephesians.2.8"), false), 10s);
        drainQueuedWork();
        // The guarded pointers tell two faults apart from success: a card deleted and built again
        // makes them null, and a second card beside the first makes the comparison fail.
        QVERIFY(teaserCard && teaserCard == card->card());
        QVERIFY(go && go == teaserCard->goButton());
        QCOMPARE(QRect(go->mapTo(&page, QPoint()), go->size()), goAt);
        QVERIFY(badge && badge == teaserCard->findChild<QuizTeaserBadge *>());
        QCOMPARE(badge->text(), QStringLiteral("3 due"));
        // Only the corner is compared and not the size, because the badge now has another text and
        // its width may differ.
        QCOMPARE(badge->mapTo(&page, QPoint()), badgeAt);
        QCOMPARE(teaserCard->chips(), chips);
        // Settled, the card holds its places: no later layout pass moves Start under a press.
        QVERIFY(waitUntilSettled(page));
        const QStringList faults = layoutFaultsOfSettled(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Below the search a ring stands in until the quiz card is built: the
    // tiles, the card and the list then show together and stay where they are.
    void thePageShowsItsSectionsOnceTheQuizCardIsBuilt()
    {
        Gate gate;
        // Because the test passes its own teaser, the rig returns without waiting for it, and the
        // page can be examined while the gate is still shut.
        TopicsRig rig(madeUpTopics(), {1280, 800}, [&gate]() -> QCoro::Task<std::optional<QuizTeaser>> {
            co_await gate.passed();
            co_return QuizTeaser{.id = QStringLiteral("topic:grace:romans.3.24"),
                                 .exercise = {.before = "Being justified freely by his ", .after = ".",
                                              .answer = "grace", .options = {"grace", "works", "law", "merit"}},
                                 .kicker = QStringLiteral("TODAY'S PROOF-TEXT")};
        });
        drainQueuedWork();
        TopicsScreen &screen = *rig.screen;
        QVERIFY(screen.loadingRing() && screen.loadingRing()->isVisible());
        QVERIFY(!screen.sections()->isVisible());
        // The rows are built already but kept hidden, so the list does not show first and then get
        // pushed down by the sections above it.
        QVERIFY(!screen.rows().isEmpty() && !screen.rows().first()->isVisible());
        QWidget *field = screen.searchBar()->field();
        const QPoint fieldAt = field->mapTo(&rig.window, QPoint());

        gate.open();
        QTRY_VERIFY(screen.quizCard()->teaserAnswered());
        QTRY_VERIFY(screen.sections()->isVisible());
        QVERIFY(!screen.loadingRing());
        // The search field is the one part usable during the wait, so replacing the ring by the
        // sections must not move it from under the user's typing.
        QCOMPARE(field->mapTo(&rig.window, QPoint()), fieldAt);
        QWidget *go = screen.quizCard()->card()->goButton();
        QWidget *tile = screen.featuredGrid()->tiles().first();
        QWidget *row = screen.rows().first();
        QVERIFY(go->isVisible() && tile->isVisible() && row->isVisible());
        // One widget is taken from each part: the quiz card, the featured tiles and the list. Any
        // late growth in one would move what stands below it between this reading and the next.
        const QList<QPoint> shown{go->mapTo(&rig.window, QPoint()), tile->mapTo(&rig.window, QPoint()),
                                  row->mapTo(&rig.window, QPoint())};
        drainQueuedWork();
        QCOMPARE((QList<QPoint>{go->mapTo(&rig.window, QPoint()), tile->mapTo(&rig.window, QPoint()),
                                row->mapTo(&rig.window, QPoint())}),
                 shown);
        QVERIFY(go == screen.quizCard()->card()->goButton());

        // A search's results do not wait for the card.
        rig.type(QStringLiteral("JUSTIF"));
        rig.timers.advance(600ms);
        QVERIFY(!screen.sections()->isVisible());
        QVERIFY(screen.rows().first()->isVisible());
    }

    // The Topic Map is read before the sections show, at every width: it does not
    // grow from its ring to the map under the rows below it.
    void theMapIsReadBeforeTheSectionsShow_data()
    {
        QTest::addColumn<QSize>("size");
        // The two sizes lie on either side of the 1000 px at which the content column widens, so
        // both forms of the page are covered.
        QTest::newRow("narrow") << QSize(700, 800);
        QTest::newRow("desktop") << QSize(1280, 800);
    }
    void theMapIsReadBeforeTheSectionsShow()
    {
        QFETCH(QSize, size);
        Gate gate;
        // Stands in for the map's data source: it waits for the gate, then reads the real data.
        // Gate, cell and rig are declared in this order so that the rig, which uses the other two,
        // is destroyed first.
        MemoCell<TopicCloudJson> asset([&gate]() -> QCoro::Task<TopicCloudJson> {
            co_await gate.passed();
            QCoro::Task<TopicCloudJson> reading = topicCloudJsonProvider().get();
            co_return co_await std::move(reading);
        });
        // The cell has to be in place before the page is built, hence `prepare`. The empty teaser
        // makes the rig wait for the quiz card, so the map is the one thing still held back when
        // the test goes on.
        TopicsRig rig(madeUpTopics(), size, {}, [&asset](BibleStudyStore &study) { useTopicCloudAsset(study, asset); });
        TopicsScreen &screen = *rig.screen;
        QVERIFY(screen.quizCard()->teaserAnswered());
        drainQueuedWork();
        QVERIFY(screen.cloudSection());
        QWidget *row = screen.rows().first();
        // Recorded and not asserted: the row may be hidden until the map is read. If it is visible
        // already, the check after the gate opens requires that it has not moved.
        const bool rowShown = row->isVisible();
        const QPoint rowWasAt = row->mapTo(&rig.window, QPoint());

        gate.open();
        QTRY_VERIFY_WITH_TIMEOUT(topicCloudProvider(rig.study).value().has_value(), 20000);
        drainQueuedWork();
        const QPoint rowIsAt = row->mapTo(&rig.window, QPoint());
        QVERIFY2(!rowShown || rowIsAt == rowWasAt, qPrintable(QStringLiteral("a topic row moved from %1,%2 to %3,%4 as the map landed")
                                                                 .arg(rowWasAt.x()).arg(rowWasAt.y()).arg(rowIsAt.x()).arg(rowIsAt.y())));
        // This makes the hidden case count too: a row held back must appear once the map has been
        // read, and from then on it must keep its place.
        QTRY_VERIFY_WITH_TIMEOUT(screen.sections()->isVisible() && row->isVisible(), 20000);
        QVERIFY(!screen.loadingRing());
        const QPoint shownAt = row->mapTo(&rig.window, QPoint());
        drainQueuedWork();
        QCOMPARE(row->mapTo(&rig.window, QPoint()), shownAt);
    }

    void theQuizButtonNeedsThreeProofTexts()
    {
        std::unique_ptr<Router> router = topicsRouter();
        TopicQuizButton hidden(QStringLiteral("grace"), 2, router.get());
        // Below three proof-texts there is no button at all, and the zero size hint keeps the
        // empty widget from asking for room on the page. Two and three are the values on either
        // side of the limit.
        QCOMPARE(hidden.sizeHint(), QSize(0, 0));
        QVERIFY(!hidden.button());
        TopicQuizButton shown(QStringLiteral("grace"), 3, router.get());
        QVERIFY(shown.button());
        shown.resize(400, 80);
        shown.show();
        QTest::mouseClick(shown.button(), Qt::LeftButton);
        QTRY_COMPARE(router->location(), QStringLiteral("/topics/quiz?topic=grace"));
    }
};

LECTORIO_TEST(TopicsScreenTest)

#include "topics_screen_test.moc"
