/*
 * Three Qt Test classes build the onboarding slides as live widgets, give them a fixed size, show
 * them and read geometry, labels and motion back from their accessors. Expected numbers sit in the
 * cases or in their _data tables, which Qt Test feeds to the case of the same name row by row.
 * Some cases change state shared by the whole process, namely the motion preference, SUPABASE_URL
 * and the backend being pointed at, so each of those has to be put back for the cases that follow.
 * Checks on loading or layout wait with the QTRY macros, while plain checks demand the result at
 * once.
 */
#include "features/onboarding/application/demo_topic_colors.h"
#include "features/onboarding/application/library_showcases.h"
#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"
#include "features/onboarding/presentation/widgets/library_marquee.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/kit_pointer.h"
#include "support/kit_texts.h"
#include "support/local_backend_env.h"
#include "support/pointed_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <set>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

class WelcomeWidgetsSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both lengths grow in proportion to the width, anchored at 868. At 320 the radius is 55 * 320
    // / 868 = 20.28 and the gap 50 * 320 / 868 = 18.43, which the table gives to one decimal.
    void theGridScalesItsCornersAndGaps_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("gap");
        QTest::newRow("320") << 320.0 << 20.3 << 18.4;
        QTest::newRow("868") << 868.0 << 55.0 << 50.0;
    }
    void theGridScalesItsCornersAndGaps()
    {
        QFETCH(double, width);
        QFETCH(double, radius);
        QFETCH(double, gap);
        // The tolerance of 0.05 covers the table's rounding: 20.28 against 20.3 and 18.43 against
        // 18.4.
        QVERIFY(std::abs(_WidgetGrid::radiusFor(width) - radius) < 0.05);
        QVERIFY(std::abs(_WidgetGrid::gapFor(width) - gap) < 0.05);
        _WidgetGrid grid;
        // The height is asked of the grid for this same width, so the cards are placed in the box
        // the grid wants.
        grid.resize(int(width), grid.heightForWidth(int(width)));
        grid.show();
        for (_WidgetCard *card : grid.cards())
            QVERIFY(std::abs(card->cornerRadius() - radius) < 0.05);
        // The gap between the shared row's cards.
        const QList<_WidgetCard *> &cards = grid.cards();
        // Widget positions are whole pixels while the gap may not be, hence the slack of one
        // pixel: for 18.4 both 18 and 19 pass.
        QVERIFY(std::abs(cards[2]->x() - (cards[1]->x() + cards[1]->width()) - gap) <= 1.0);
        // Card 0 sits above card 1, so this measures the same gap between rows.
        QVERIFY(std::abs(cards[1]->y() - (cards[0]->y() + cards[0]->height()) - gap) <= 1.0);
    }

    void fiveLabelledCardsInFourRowsAboveTheHint()
    {
        WelcomeWidgetsSlide slide;
        slide.resize(420, 860);
        slide.show();
        // The grid may get its width from the layout after show() returns, so the case waits
        // before it reads any geometry.
        QTRY_VERIFY(slide.grid()->width() > 0);
        QCOMPARE(slide.grid()->width(), 320);
        QStringList labels;
        // A set of distinct top edges counts the rows. Five cards with four different tops mean
        // that exactly one pair shares a row.
        std::set<int> rows;
        for (_WidgetCard *card : slide.grid()->cards()) {
            labels << card->accessibleName();
            rows.insert(card->y());
            QVERIFY2(card->hasPicture(), qPrintable(card->asset()));
            // Each card keeps its picture's shape.
            QVERIFY(std::abs(card->width() / double(card->height()) - card->aspectRatio()) < 0.03);
        }
        QCOMPARE(labels, (QStringList{"Letter of the Day widget", "Verse of the Day widget", "Streak widget",
                                      "Hymn of the Day widget", QString::fromUtf8("Prepare for the Lord\u2019s Day widget")}));
        QCOMPARE(int(rows.size()), 4);
        // Both edges are mapped into the window's coordinates first, because positions relative to
        // different parents could not be subtracted.
        const QWidget *page = slide.grid()->window();
        const int gridBottom = slide.grid()->mapTo(page, QPoint(0, slide.grid()->height())).y();
        const int hintTop = slide.hint()->mapTo(page, QPoint(0, 0)).y();
        QCOMPARE(hintTop - gridBottom, 22);
        QVERIFY(visibleKitTexts(slide).contains(QString::fromUtf8(
            "Touch and hold your home screen, tap +, then search \u201cLectorio\u201d to add any of these.")));
    }
};

class WelcomeLibrariesSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each case, even one that a failed check left early. The preference
    // is a shared instance, so a case that stopped before its own reset would otherwise hold the
    // marquees still in later cases.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void fiveRowsDriftingInTurn()
    {
        WelcomeLibrariesSlide slide;
        slide.resize(1000, 800);
        slide.show();
        QCOMPARE(slide.rows().size(), 5);
        QList<int> directions;
        QStringList titles;
        for (_LibraryRow *row : slide.rows()) {
            directions << row->marquee()->direction();
            titles << row->showcase().title;
            // The wait allows the movement to begin after show().
            QTRY_VERIFY(row->marquee()->isMoving());
        }
        // -1 drifts left and 1 drifts right, and neighbouring rows alternate.
        QCOMPARE(directions, (QList<int>{-1, 1, -1, 1, -1}));
        QCOMPARE(titles.mid(0, 3), (QStringList{"Hymns", "Commentaries", "Letters"}));
        // A leftward set starts at the edge and moves left; a rightward one starts a set to the left.
        LibraryMarquee *left = slide.rows()[0]->marquee();
        LibraryMarquee *right = slide.rows()[1]->marquee();
        // Progress is set by hand and the shift read with no event loop turn between, so a running
        // animation cannot tick in the middle.
        left->progress().setValue(0.25);
        right->progress().setValue(0.25);
        QCOMPARE(left->shift(), -0.25 * left->setWidth());
        // A rightward shift is (progress - 1) * setWidth. With seven tiles of 68 a set is 476
        // wide, so at 0.25 it stands at -357, where a leftward one would stand at -119.
        QCOMPARE(right->shift(), -0.75 * right->setWidth());
    }

    // A tile takes 68 pixels, so six make 408, and 408 / 24 gives 17 s. Twenty would need 1360 /
    // 24 = 56.7 s and are held to 40 s; two would need 5.7 s and are held to 8 s.
    void loopsTakeTheirLengthAtTwentyFourPixelsASecond_data()
    {
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("ms");
        QTest::newRow("six tiles") << 6 << 17000;
        QTest::newRow("twenty tiles, held") << 20 << 40000;
        QTest::newRow("two tiles, held") << 2 << 8000;
    }
    void loopsTakeTheirLengthAtTwentyFourPixelsASecond()
    {
        QFETCH(int, tiles);
        QFETCH(int, ms);
        QCOMPARE(LibraryMarquee::loopDurationFor(tiles).count(), ms);
        QList<LibraryMarqueeTile> list;
        for (int i = 0; i < tiles; ++i)
            list.append({QString::number(i), Qt::red, QStringLiteral("mail_outline"), std::nullopt, std::nullopt});
        // The widget built from the list must agree with the static formula checked above it.
        LibraryMarquee marquee(list, -1);
        QCOMPARE(marquee.loopDuration().count(), ms);
        // The hold applies to the time alone: twenty tiles still make a set 1360 wide.
        QCOMPARE(marquee.setWidth(), tiles * 68.0);
    }

    void soonShowcasesAreFaintWithTheirChip()
    {
        const QList<LibraryShowcase> showcases = libraryShowcases();
        QCOMPARE(showcases.size(), 5);
        for (const LibraryShowcase &showcase : showcases) {
            _LibraryRow row(showcase, -1);
            // The soon flag decides both looks together: faint with the "Soon" chip, or fully
            // opaque with the showcase's verse.
            QCOMPARE(row.opacity(), showcase.soon ? 0.6 : 1.0);
            QCOMPARE(row.chipText(), showcase.soon ? QStringLiteral("Soon") : showcase.verse);
        }
        // Without at least one soon showcase the loop above would pass having tried one branch
        // only.
        QVERIFY(std::any_of(showcases.cbegin(), showcases.cend(), [](const LibraryShowcase &s) { return s.soon; }));
        QCOMPARE(showcases[0].verse, QStringLiteral("Psalm 23:1"));
        QCOMPARE(showcases[0].tilePicture, std::optional<QString>(QStringLiteral("assets/onboarding/hymn_tile.svg")));
    }

    void tilesTakeThePaletteInTurn()
    {
        const QList<QColor> palette = libraryTilePalette();
        QCOMPARE(palette.size(), 6);
        QCOMPARE(palette[0], AppColors::accent());
        QCOMPARE(palette[1], AppColors::primary());
        // The result is dereferenced, so the topic "covenant" has to exist in the demo colours.
        QCOMPARE(palette[2].rgba(), *demoTopicColor(QStringLiteral("covenant")));
        QCOMPARE(palette[5].rgba(), QRgb(0xFF3498DB));
        const LibraryShowcase commentaries = libraryShowcases()[1];
        QCOMPARE(commentaries.items.size(), 7);
        _LibraryRow row(commentaries, 1);
        const QList<LibraryMarqueeTile> &tiles = row.marquee()->tiles();
        // The palette repeats after six. There are seven commentaries, so the tile at index 6
        // takes palette[0] again.
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(tiles[i].colour, palette[i % 6]);
    }

    void aPortraitThatFailsShowsTheIcon()
    {
        LocalBackendEnv backend;
        // A single portrait is stored, the one for item 1, so one row holds both a picture that
        // loads and one that cannot.
        backend.server().putObject(QStringLiteral("commentaries"), QStringLiteral("portraits/john-calvin-128.jpg"),
                                   smallJpeg(), QStringLiteral("image/jpeg"));
        // The backend has to be pointed before libraryShowcases() is called, since the image URLs
        // are made during that call.
        PointedBackend pointed(backend.server().url());
        const LibraryShowcase commentaries = libraryShowcases()[1];
        QVERIFY(commentaries.items[1].imageUrl.has_value());
        // Only the end of the URL is compared, because the host and port belong to the local
        // server.
        QVERIFY(commentaries.items[1].imageUrl->endsWith(QStringLiteral("/commentaries/portraits/john-calvin-128.jpg")));
        _LibraryRow row(commentaries, 1);
        row.resize(600, 94);
        row.show();
        // The picture arrives over HTTP, so the wait is longer than the default five seconds of
        // QTRY_VERIFY.
        QTRY_VERIFY_WITH_TIMEOUT(row.marquee()->tileShowsPortrait(1), 10000);
        // Henry's portrait is not there: its tile keeps the showcase's icon.
        QVERIFY(!row.marquee()->tileShowsPortrait(0));
        QCOMPARE(row.marquee()->tiles()[0].icon, QStringLiteral("menu_book_outlined"));
    }

    void unconfiguredTheTilesShowTheirIcons()
    {
        const QByteArray previous = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        const LibraryShowcase letters = libraryShowcases()[2];
        // The variable is put back before any check, as a failing check returns at once and would
        // leave the changed URL to later cases. It also shows that the URLs are settled when the
        // list is built, not when they are read.
        qputenv("SUPABASE_URL", previous);
        for (const LibraryItem &item : letters.items)
            QVERIFY2(!item.imageUrl, qPrintable(item.name));
    }

    void reducedMotionHoldsTheSetsAlignedLeft()
    {
        WelcomeLibrariesSlide slide;
        slide.resize(1000, 800);
        slide.show();
        // Row 1 drifts right, so its resting place is the telling one: at progress 0 its shift
        // would be a whole set to the left, yet reduced motion must give 0.
        LibraryMarquee *marquee = slide.rows()[1]->marquee();
        QTRY_VERIFY(marquee->isMoving());
        MotionPreference::instance().setAnimationsDisabled(true);
        for (_LibraryRow *row : slide.rows()) {
            // There is no wait here: the marquees have to stop within the call that sets the
            // preference, and start again the same way below.
            QVERIFY(!row->marquee()->isMoving());
            QCOMPARE(row->marquee()->shift(), 0.0);
        }
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(marquee->isMoving());
    }
};

class FeatureTourStudiesSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSampleStudyIsRomansEightTwentyEightInTheKingJames()
    {
        const FeatureTourStudySample sample = featureTourStudySample();
        QCOMPARE(sample.passage.id, QStringLiteral("tour-romans-8-28"));
        QCOMPARE(sample.passage.translationId, QStringLiteral("kjv"));
        // The sample's text is held against the bundled translation rather than a copy in the
        // test. The task is given up to 60 s.
        const QList<BibleVerseData> verses = runWithin(
            BibleJsonService::instance().getChapterVerses(QStringLiteral("romans"), 8, QStringLiteral("kjv")), 60s);
        const auto verse = std::find_if(verses.cbegin(), verses.cend(), [](const BibleVerseData &v) { return v.number == 28; });
        // A failed check returns here, which keeps the end iterator from being dereferenced on the
        // next line.
        QVERIFY(verse != verses.cend());
        QCOMPARE(sample.passage.text, verse->text);
        QStringList topics;
        for (const Topic &topic : sample.topics) {
            topics << topic.name;
            QVERIFY(!topic.isCustom);
        }
        QCOMPARE(topics, (QStringList{"Providence", "Love", "Suffering"}));
        QList<ReferenceType> types;
        for (const ReferenceLink &link : sample.references) {
            types << link.type;
            QCOMPARE(link.fromPassageId, sample.passage.id);
            QCOMPARE(link.createdAt, 0);
        }
        // The order of the references is part of the expectation, not just their kinds.
        QCOMPARE(types, (QList<ReferenceType>{ReferenceType::example, ReferenceType::parallel, ReferenceType::support}));
        QCOMPARE(sample.noteCount, 2);
    }

    void oneCardThatDoesNothingAndTheSixViews()
    {
        FeatureTourStudiesSlide slide;
        slide.resize(1000, 700);
        slide.show();
        QCOMPARE(slide.findChildren<PassageCardView *>().size(), 1);
        const QStringList texts = visibleKitTexts(*slide.card());
        QVERIFY2(texts.contains(QStringLiteral("Romans 8:28")), qPrintable(texts.join(" | ")));
        QCOMPARE(slide.chipLabels(), (QStringList{"Reference", "Notes", "Concept Map", "Interpretive Analysis",
                                                   "Topic Weight", "Synthesis"}));
        QVERIFY(visibleKitTexts(slide).contains(QStringLiteral("INSIDE EVERY STUDY")));
        QVERIFY(visibleKitTexts(slide).contains(QStringLiteral("Build a study around any passage")));
        // A tap on the sample study goes nowhere and changes nothing.
        tap(slide.card()->card());
        // The count is unchanged from before the tap, so no second passage card was opened inside
        // the slide.
        QCOMPARE(slide.findChildren<PassageCardView *>().size(), 1);
        QVERIFY(slide.isVisible());
        // The card stays at 460 or less although the slide is 1000 wide.
        QVERIFY(slide.card()->width() <= 460);
    }
};

LECTORIO_TEST(WelcomeWidgetsSlideTest)
LECTORIO_TEST(WelcomeLibrariesSlideTest)
LECTORIO_TEST(FeatureTourStudiesSlideTest)
#include "feature_tour_slides_test.moc"
