/*
 * Drives the paths slide of the feature tour through button clicks and checks what it shows: a
 * trivia question, the verses behind its answer, and a catechism demo of three path tiles. The
 * mode switch decides which of the two demos is visible, while the picked option and the reveal
 * stay with the slide, so a round trip to catechism and back must leave them as they were. The
 * verse loader is tested on its own, against the Bible service that the slide is also built on.
 */
#include "features/paths/presentation/widgets/feature_tour_paths_slide.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"
#include "support/kit_texts.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

class FeatureTourPathsSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theQuestionListsItsOptionsInTheFixedOrder()
    {
        FeatureTourPathsSlide slide(BibleJsonService::instance());
        slide.resize(900, 800);
        slide.show();
        QCOMPARE(slide.mode(), PathsMode::trivia);
        QCOMPARE(slide.question()->content().question.question,
                 QStringLiteral("On which day did God make the two great lights?"));
        QStringList options;
        for (TriviaOptionCard *card : slide.question()->optionCards())
            options << card->option();
        QCOMPARE(options, (QStringList{"The first day", "The third day", "The fourth day", "The fifth day"}));
        QCOMPARE(slide.question()->content().bookName, QStringLiteral("Genesis"));
        QVERIFY(!slide.question()->content().isRevealed());
    }

    void theRevealReadsGenesisOneFourteenToNineteenInTheKingJames()
    {
        // The loader is a coroutine, so runWithin drives it to its result here, with a limit of 60
        // seconds.
        const TriviaVerses verses = runWithin(_loadVerses(BibleJsonService::instance()), 60s);
        QCOMPARE(verses.size(), 6);
        QCOMPARE(verses.first().first, 14);
        QCOMPARE(verses.last().first, 19);
        const QList<BibleVerseData> chapter = runWithin(
            BibleJsonService::instance().getChapterVerses(QStringLiteral("genesis"), 1, QStringLiteral("kjv")), 60s);
        // Verse numbers start at 1 and list positions at 0, so verse 14 is compared with
        // chapter[13] and verse 19 with chapter[18]. This holds as long as the chapter list is
        // complete and in verse order.
        for (const auto &[number, text] : verses)
            QCOMPARE(text, chapter[number - 1].text);
        QVERIFY(verses.last().second.contains(QStringLiteral("fourth day")));
    }

    void aPickRevealsAndTheCatechismShowsThreeTilesWithoutTouchingTheStoredMode()
    {
        TempPreferences prefs;
        FeatureTourPathsSlide slide(BibleJsonService::instance());
        slide.resize(900, 800);
        // Qt reports a child as visible only when its whole parent chain is shown, so without this
        // call the isVisible() checks below would fail even for the active demo.
        slide.show();
        // Cards follow the option order, so index 1 is "The third day". The passage names the
        // fourth day, which makes this a wrong pick: the reveal must come for a wrong answer too.
        slide.question()->optionCards()[1]->click();
        QCOMPARE(slide.picked(), std::optional<QString>(QStringLiteral("The third day")));
        QVERIFY(slide.question()->content().isRevealed());
        QVERIFY(slide.question()->answerPanel());

        slide.modeSwitch()->segment(PathsMode::catechism)->click();
        QCOMPARE(slide.mode(), PathsMode::catechism);
        QVERIFY(slide.catechismDemo()->isVisible());
        QVERIFY(!slide.triviaDemo()->isVisible());
        QCOMPARE(slide.tiles().size(), 3);
        const QList<PathTileState> states{PathTileState::done, PathTileState::active, PathTileState::locked};
        const QStringList titles{QString::fromUtf8("Man\u2019s Chief End"), QStringLiteral("What God Is"),
                                 QStringLiteral("The Decrees and Creation")};
        const QStringList ranges{QString::fromUtf8("Q. 1\u20133"), QString::fromUtf8("Q. 4\u20136"),
                                 QString::fromUtf8("Q. 7\u201312")};
        for (int i = 0; i < 3; ++i) {
            const PathTileContent &tile = slide.tiles()[i]->content();
            QCOMPARE(tile.state, states[i]);
            QCOMPARE(tile.path.title, titles[i]);
            QCOMPARE(tile.path.rangeLabel, ranges[i]);
            QCOMPARE(tile.path.setId, QStringLiteral("westminster-shorter-catechism"));
            // Tile 0 alone is first and tile 2 alone is last; the middle tile must be neither.
            QCOMPARE(tile.first, i == 0);
            QCOMPARE(tile.last, i == 2);
        }
        QCOMPARE(pathTileStatusLine(slide.tiles()[0]->content()), QStringLiteral("Complete · 5 of 6 first try"));
        QVERIFY(pathTileStatusLine(slide.tiles()[1]->content()).startsWith(QStringLiteral("Question 2 of 6")));
        QVERIFY(slide.tiles()[1]->content().previousComplete);

        slide.modeSwitch()->segment(PathsMode::trivia)->click();
        QVERIFY(slide.triviaDemo()->isVisible());
        QCOMPARE(slide.picked(), std::optional<QString>(QStringLiteral("The third day")));
        QVERIFY(slide.question()->content().isRevealed());
        // Both mode clicks have happened by now, so an empty optional shows that neither of them
        // wrote the key.
        QVERIFY(!prefs.store().getString(QStringLiteral("study_paths_mode")).has_value());
    }
};

LECTORIO_TEST(FeatureTourPathsSlideTest)
#include "feature_tour_paths_slide_test.moc"
