// The Bible tour's slide on its own: the tap demo's word and verse scopes,
// the verse tabs' sample cards, the reference map's geometry and flows and
// the statistics radar's toggles.

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/hymns/application/score_player_controller.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"
#include "features/onboarding/application/tap_demo_content.h"
#include "features/onboarding/presentation/widgets/demo_hymn_preview.h"
#include "features/onboarding/presentation/widgets/demo_topic_chip.h"
#include "features/onboarding/presentation/widgets/demo_verse_card.h"
#include "features/onboarding/presentation/widgets/reference_map_demo.h"
#include "features/onboarding/presentation/widgets/statistics_radar_view.h"
#include "features/onboarding/presentation/widgets/tap_demo_lexicon_panel.h"
#include "features/onboarding/presentation/widgets/tap_demo_verse_tabs.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "shared/widgets/effects/reference_flow.h"
#include "platform/desktop/media_audio_queue_player.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fake_audio_queue_player.h"
#include "support/file_bytes.h"
#include "support/kit_pointer.h"
#include "support/local_backend_env.h"
#include "support/pointed_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The donut's arcs in counts of its total (sweep ÷ 360 × total).
QList<int> arcCounts(const LexiconDonut &donut)
{
    // Working back from the angles tests what is drawn: 122 of 195 is an arc of about 225.2°,
    // which gives 122 again. lround absorbs the floating-point error that a plain cast would cut
    // down to 121.
    QList<int> counts;
    for (const LexiconDonut::Arc &arc : donut.arcs())
        counts.append(int(std::lround(arc.sweepDegrees / 360 * donut.total())));
    return counts;
}

// Tokens keep their punctuation, so the lookup needs "world," and not "world". It gives null for
// unknown text, and several tests use the result without checking it.
_VerseWord *wordOf(const DemoVerseCard &card, const QString &text)
{
    for (_VerseWord *word : card.words())
        if (word->token().text == text)
            return word;
    return nullptr;
}

// The callout may be absent, in which case the text is empty instead of a null pointer being
// followed.
QString subtitleOf(const WelcomeDemoSlide &slide)
{
    return slide.callout() ? slide.callout()->panel()->subtitle()->text() : QString();
}

// The slide shown at a settled size, the word scope's panel laid out.
struct ShownSlide {
    ShownSlide()
    {
        // The member slide is already constructed when this body runs, although it is declared
        // further down. Setting the size before show() means the first layout already has the
        // final width.
        slide.resize(900, 1400);
        slide.show();
    }
    WelcomeDemoSlide slide;
};

} // namespace

class WelcomeDemoSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstDisplayShowsTheWorldEntry()
    {
        ShownSlide shown;
        WelcomeDemoSlide &slide = shown.slide;
        QCOMPARE(slide.scope(), WordVerseScope::word);
        QCOMPARE(slide.selectedKey(), QStringLiteral("world"));
        _VerseWord *world = wordOf(*slide.verseCard(), QStringLiteral("world,"));
        QVERIFY(world && world->isSelected());
        // The underline has three states: {1.0, 2.0} on the selected word, {0.5, 1.5} on other
        // words that have an entry, and none on a word such as "God" that has no entry.
        QCOMPARE(world->underline(), (std::optional<std::pair<double, double>>({1.0, 2.0})));
        QCOMPARE(wordOf(*slide.verseCard(), QStringLiteral("loved"))->underline(),
                 (std::optional<std::pair<double, double>>({0.5, 1.5})));
        QVERIFY(!wordOf(*slide.verseCard(), QStringLiteral("God"))->underline());
        QCOMPARE(subtitleOf(slide), QStringLiteral("The word \"world\" in John 3:16"));
        LexiconDonut *donut = slide.callout()->panel()->donut();
        QCOMPARE(donut->total(), 195);
        // Four renderings and a remainder: 122 + 50 + 9 + 2 = 183, and 195 - 183 leaves 12 for the
        // last arc.
        QCOMPARE(arcCounts(*donut), (QList<int>{122, 50, 9, 2, 12}));
        // The remainder is the muted grey.
        QCOMPARE(donut->arcs().last().colour, withAlpha(AppColors::textMuted(), 0.4));
        auto *count = donut->findChild<KitText *>(QStringLiteral("LexiconDonutCount"));
        QVERIFY(count && count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("195"));
        // The slide is 900 wide here, so the card has to stop at its own maximum instead of
        // filling it.
        QVERIFY(slide.verseCard()->width() <= 680);
    }

    void everyEntryLeavesItsRemainderAndFillsItsFirstBar_data()
    {
        // One row for each word with an entry. The remainder is the total less the counts of the
        // listed renderings, as in 195 - 183 = 12 for "world".
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("remainder");
        QTest::addColumn<int>("total");
        QTest::newRow("loved") << "loved" << 32 << 146;
        QTest::newRow("world") << "world" << 12 << 195;
        QTest::newRow("begotten") << "begotten" << 1 << 9;
        QTest::newRow("son") << "son" << 28 << 390;
        QTest::newRow("believeth") << "believeth" << 79 << 271;
        QTest::newRow("life") << "life" << 6 << 138;
    }
    void everyEntryLeavesItsRemainderAndFillsItsFirstBar()
    {
        QFETCH(QString, key);
        QFETCH(int, remainder);
        QFETCH(int, total);
        TapDemoLexiconPanel panel(demoLexEntry(key));
        const DemoLexEntry &entry = demoLexEntry(key);
        QCOMPARE(panel.donut()->total(), total);
        const QList<int> counts = arcCounts(*panel.donut());
        // One arc for each rendering and one more for the remainder, which comes last.
        QCOMPARE(counts.size(), entry.renderings.size() + 1);
        QCOMPARE(counts.last(), remainder);
        QCOMPARE(panel.rows().size(), entry.renderings.size());
        // The bars are scaled to the first rendering, not to the total: for "world" a share of the
        // total would be 122 ÷ 195, about 0.63, where a full bar is expected. The rows after it
        // may only get shorter or stay equal.
        QCOMPARE(panel.rows().first()->fillShare(), 1.0);
        for (int i = 1; i < panel.rows().size(); ++i)
            QVERIFY(panel.rows()[i]->fillShare() <= panel.rows()[i - 1]->fillShare());
        // The rendering colours go by position, the same in every entry.
        QCOMPARE(entry.renderings.first().argb, 0xFF4A6FA5u);
    }

    void wordsAndTheToggleSwitchScopes()
    {
        ShownSlide shown;
        WelcomeDemoSlide &slide = shown.slide;
        tap(wordOf(*slide.verseCard(), QStringLiteral("Son,")));
        QCOMPARE(slide.selectedKey(), QStringLiteral("son"));
        QCOMPARE(subtitleOf(slide), QStringLiteral("The word \"Son\" in John 3:16"));
        QVERIFY(!wordOf(*slide.verseCard(), QStringLiteral("world,"))->isSelected());

        // "God" has no entry, so tapping it switches to the verse scope instead of selecting a
        // word.
        tap(wordOf(*slide.verseCard(), QStringLiteral("God")));
        QCOMPARE(slide.scope(), WordVerseScope::verse);
        QVERIFY(slide.verseTabs());
        QVERIFY(slide.verseCard()->verseHighlighted());
        // In the verse scope the highlight covers the verse as a whole, and the word chosen before
        // must lose its own mark.
        for (_VerseWord *word : slide.verseCard()->words())
            QVERIFY(!word->isSelected());

        // The active segment answers nothing.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(slide.toggle()->segment(WordVerseScope::verse)), 15000);
        tap(slide.toggle()->segment(WordVerseScope::verse));
        QCOMPARE(slide.scope(), WordVerseScope::verse);
        QVERIFY(slide.verseTabs());

        // The test waits until the segment is shown before it taps, since the content around the
        // toggle has just been exchanged.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(slide.toggle()->segment(WordVerseScope::word)), 15000);
        tap(slide.toggle()->segment(WordVerseScope::word));
        QCOMPARE(slide.scope(), WordVerseScope::word);
        // The word scope comes back with the last chosen word, "Son", and not with the "world" of
        // the first display.
        QCOMPARE(subtitleOf(slide), QStringLiteral("The word \"Son\" in John 3:16"));
        QVERIFY(!slide.verseCard()->verseHighlighted());
        QVERIFY(wordOf(*slide.verseCard(), QStringLiteral("Son,"))->isSelected());

        // Each switch to the verse starts the tabs over on Commentaries.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(slide.toggle()->segment(WordVerseScope::verse)), 15000);
        tap(slide.toggle()->segment(WordVerseScope::verse));
        // Moves away from the first tab, so the 0 expected at the end proves a fresh start and not
        // merely an untouched selection.
        slide.verseTabs()->select(4);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(slide.toggle()->segment(WordVerseScope::word)), 15000);
        tap(slide.toggle()->segment(WordVerseScope::word));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(slide.toggle()->segment(WordVerseScope::verse)), 15000);
        tap(slide.toggle()->segment(WordVerseScope::verse));
        QCOMPARE(slide.verseTabs()->selected(), 0);
    }

    // Ties the demo's fixed tokens to the Bible text the application ships: joined with single
    // spaces, they have to give John 3:16 of the "kjv" translation character for character.
    void theTokensAreTheKingJamesVerse()
    {
        const QList<DemoVerseToken> &tokens = demoVerseTokens();
        QCOMPARE(tokens.size(), 25);
        QStringList texts;
        int keyed = 0;
        for (const DemoVerseToken &token : tokens) {
            texts << token.text;
            if (token.key) {
                ++keyed;
                // Every key has its own entry.
                QCOMPARE(demoLexEntry(*token.key).word.toLower(), *token.key);
            }
        }
        QCOMPARE(keyed, 6);
        // getChapterVerses is an asynchronous task; runWithin waits for it, for up to 60 s.
        const QList<BibleVerseData> verses =
            runWithin(BibleJsonService::instance().getChapterVerses(QStringLiteral("john"), 3, QStringLiteral("kjv")), 60s);
        // The verse is looked up by its number, so the test does not depend on its position in the
        // list.
        const auto verse = std::find_if(verses.cbegin(), verses.cend(), [](const BibleVerseData &v) { return v.number == 16; });
        QVERIFY(verse != verses.cend());
        QCOMPARE(texts.join(QLatin1Char(' ')), verse->text);
    }

    void theVerseCardSwaysOnAThemeGradientUnlessMotionIsReduced()
    {
        // The palette is global and is read when a card is built, so it has to be applied first.
        // The inner block destroys this card before the palette changes again.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("aurora")));
        {
            DemoVerseCard card({}, {});
            QVERIFY(card.onAnimatedGradient());
            auto *gradient = card.findChild<AnimatedGradient *>();
            QVERIFY(gradient && gradient->isSwaying());
            // The change has to reach a gradient that is already running, without the card being
            // rebuilt.
            MotionPreference::instance().setAnimationsDisabled(true);
            QVERIFY(!gradient->isSwaying());
            MotionPreference::instance().setAnimationsDisabled(false);
        }
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        DemoVerseCard plain({}, {});
        QVERIFY(!plain.onAnimatedGradient());
        QVERIFY(!plain.findChild<AnimatedGradient *>());
        // Restores the dark palette for the tests that run after this one in the same process.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void theSheetsOwnPillKeepsItsLook()
    {
        // Without icons the segments keep their width and the verse sheet's fill.
        WordVerseToggle sheet(WordVerseScope::verse, {}, {});
        WordVerseToggle slide(WordVerseScope::word, {}, [] {}, nullptr, WordVerseToggleLook::withIcons);
        // Two segments of 76 and 6 of padding make the pill 158 wide. The variant with icons has
        // to be wider, which shows that the icons did not change the plain one.
        QCOMPARE(sheet.size(), QSize(76 * 2 + 6, 34));
        QVERIFY(slide.width() > sheet.width());
        sheet.show();
        QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the pill is drawn into it.
        image.fill(Qt::transparent);
        sheet.render(&image);
        // The current segment of the sheet's pill is filled in the primary colour.
        const QPoint inVerse = sheet.segment(WordVerseScope::verse)->geometry().center() + QPoint(-28, 0);
        QCOMPARE(QColor(image.pixel(inVerse)).rgb(), AppColors::primary().rgb());
    }
};

// Tests the sample cards behind each verse tab, and the hymn preview and topic chips embedded in
// them. The temporary preferences are a member, so the tests in this class share them.
class TapDemoVerseTabsTest : public QObject {
    Q_OBJECT
    TempPreferences _prefs;
private Q_SLOTS:
    // Both settings are global. The factory matters most: the hymn test installs one that refers
    // to a local list of its own, which no longer exists when that test has returned.
    void cleanup()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        setMediaAudioQueuePlayerFactoryForTesting({});
    }

    void eachTabShowsItsCards_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("embeds");
        // The position in this list is the expected tab index, so the rows also fix the order of
        // the tabs.
        const QStringList labels{"Commentaries", "Creeds", "References", "Studies", "Hymns",
                                 "Letters",      "Analyze", "Topics",    "Notes"};
        for (int i = 0; i < labels.size(); ++i) {
            const QString &label = labels[i];
            // "Creeds" and "Letters" show three cards and the other tabs one. Four tabs embed a
            // widget of their own in the first card.
            const bool three = label == QLatin1String("Creeds") || label == QLatin1String("Letters");
            const bool embeds = QStringList{"References", "Hymns", "Analyze", "Topics"}.contains(label);
            QTest::newRow(qPrintable(label)) << i << label << (three ? 3 : 1) << embeds;
        }
    }
    void eachTabShowsItsCards()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(int, cards);
        QFETCH(bool, embeds);
        TapDemoVerseTabs tabs;
        tabs.resize(640, 900);
        tabs.show();
        QCOMPARE(tabs.selected(), 0);
        QVERIFY(tabs.tabs()[0]->isSelected());
        QCOMPARE(tabs.tabs()[index]->label(), label);
        tap(tabs.tabs()[index]);
        QCOMPARE(tabs.selected(), index);
        QVERIFY(tabs.tabs()[index]->isSelected());
        const QList<TapDemoSourceCard *> shown = tabs.cards();
        QCOMPARE(shown.size(), cards);
        // embedded() is a pointer, turned into a bool here. Cards after the first must not embed
        // anything.
        QCOMPARE(bool(shown.first()->embedded()), embeds);
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(!shown[i]->embedded());
        // Only the first commentaries card has a portrait address.
        if (label == QLatin1String("Analyze"))
            QCOMPARE(shown.first()->sourceLine()->text(), QStringLiteral("Source: AI reading \u00b7 senses of Scripture"));
        if (label == QLatin1String("References")) {
            // The reference map stands without a source line, though its card keeps the title.
            QVERIFY(!shown.first()->sourceLine());
            QCOMPARE(shown.first()->title(), QStringLiteral("References"));
            QVERIFY(qobject_cast<ReferenceMapDemo *>(shown.first()->embedded()));
        }
    }

    void theCommentatorsPortraitComesFromTheBucket()
    {
        LocalBackendEnv backend;
        // The object is stored before the tabs are built, so their first request can already find
        // it. The bucket and path have to match what the commentator's card asks for.
        backend.server().putObject(QStringLiteral("commentaries"), QStringLiteral("portraits/matthew-henry-128.jpg"),
                                   smallJpeg(), QStringLiteral("image/jpeg"));
        PointedBackend pointed(backend.server().url());
        TapDemoVerseTabs tabs;
        tabs.resize(640, 900);
        tabs.show();
        // The portrait arrives over the network after the card is shown, so the check polls.
        QTRY_VERIFY_WITH_TIMEOUT(tabs.cards().first()->avatar()->showsPortrait(), 10000);
        // Another tab's card keeps its icon.
        tap(tabs.tabs()[1]);
        QVERIFY(!tabs.cards().first()->avatar()->showsPortrait());
    }

    void withoutTheSampleTheHymnsTabSaysSo()
    {
        QTemporaryDir assets;
        // The variable belongs to the whole process and is put back once loading has ended. An
        // empty temporary folder takes its place, so the sample cannot be found.
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        DemoHymnPreview preview;
        preview.resize(500, 320);
        preview.show();
        QTRY_VERIFY(!preview.loading());
        // Restored before the remaining checks, so that a failure in one of them does not leave
        // later tests with a folder that has been deleted.
        qputenv("LECTORIO_ASSETS", previous);
        QVERIFY(!preview.player());
        QVERIFY(preview._message());
        QCOMPARE(preview._message()->text(), QStringLiteral("Could not load the sample score."));
        // The message takes the player's place without changing the height given to the preview.
        QCOMPARE(preview.height(), 320);
    }

    void theSampleHymnWaitsForPlay()
    {
        QList<FakeAudioQueuePlayer *> players;
        // Ownership passes to the caller through the unique_ptr; the list keeps plain pointers for
        // inspection, good only as long as those players live. It is declared before the preview
        // and so outlasts it.
        setMediaAudioQueuePlayerFactoryForTesting([&players] {
            auto player = std::make_unique<FakeAudioQueuePlayer>();
            players.append(player.get());
            return player;
        });
        DemoHymnPreview preview;
        preview.resize(600, 320);
        preview.show();
        QTRY_VERIFY(!preview.loading());
        QVERIFY(preview.player());
        ScorePlayerController *controller = preview.player()->controller();
        QCOMPARE(controller->instruments(), (QStringList{"Piano", "Organ"}));
        QCOMPARE(controller->_passes(), 3);
        QVERIFY(!preview.player()->showsLyrics());
        QVERIFY(!preview.player()->header()->lyricsButton());
        // Loading must not start the sound. Both sides are checked: the controller's state, and
        // the calls each fake player has recorded.
        QVERIFY(!controller->playing());
        for (FakeAudioQueuePlayer *player : players)
            QVERIFY(!player->calls.contains(QStringLiteral("play")));
        // An instrument chosen in the demo is not remembered as the user's.
        controller->_selectInstrument(QStringLiteral("Organ"));
        QCOMPARE(controller->currentInstrument(), std::optional<QString>(QStringLiteral("Organ")));
        QVERIFY(!_prefs.store().contains(QStringLiteral("hymn_preferred_instrument")));
    }

    void topicChipsTurnBlackUnderAThemeGradient()
    {
        // The palette is applied before each body is built. "aurora" has a theme gradient, where
        // the chips turn black at 0.6; "light" has none, and each chip takes its topic's colour at
        // 0.16.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("aurora")));
        QVERIFY(AppColors::themeGradient());
        TapDemoTopicsBody gradient;
        for (DemoTopicChip *chip : gradient.findChildren<DemoTopicChip *>())
            QCOMPARE(chip->fill(), withAlpha(Qt::black, 0.6));
        // Makes sure the loop above really looked at chips, since it would also pass with none.
        QCOMPARE(gradient.findChildren<DemoTopicChip *>().size(), 4);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        TapDemoTopicsBody plain;
        for (DemoTopicChip *chip : plain.findChildren<DemoTopicChip *>())
            QCOMPARE(chip->fill(), withAlpha(demoTopicColour(chip->topic()), 0.16));
    }
};

// Tests the reference map from its pure geometry up to the painted edges, then the motion of its
// marks and the change between its two tabs.
class ReferenceMapDemoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theSideNodesKeepTheirDistance_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("side");
        // The distance is 128, or half the width less 42 where that is smaller: 250 - 42 = 208
        // keeps 128, 170 - 42 is exactly 128, and 150 - 42 gives 108. The middle row sits right on
        // the boundary.
        QTest::newRow("wide") << 500.0 << 128.0;
        QTest::newRow("340") << 340.0 << 128.0;
        QTest::newRow("narrow") << 300.0 << 108.0;
    }
    void theSideNodesKeepTheirDistance()
    {
        QFETCH(double, width);
        QFETCH(double, side);
        // The graph is 220 high, so its centre lies at 110; the top and bottom nodes stay 78 from
        // it whatever the width.
        const QSizeF area(width, 220);
        const QPointF c(width / 2, 110);
        QCOMPARE(_Graph::sidePos(area, _NodeSide::left), c - QPointF(side, 0));
        QCOMPARE(_Graph::sidePos(area, _NodeSide::right), c + QPointF(side, 0));
        QCOMPARE(_Graph::sidePos(area, _NodeSide::top), c - QPointF(0, 78));
        QCOMPARE(_Graph::sidePos(area, _NodeSide::bottom), c + QPointF(0, 78));
        ReferenceMapDemo demo;
        demo.resize(int(width), 900);
        demo.show();
        // The expected positions hold only once layout has given the graph the full width, so this
        // waits for it.
        QTRY_COMPARE(demo.graph()->width(), int(width));
        // The left node's box reaches 38 either side of its centre; the top one's 20 above and below.
        QCOMPARE(demo.graph()->node(1)->x(), int(c.x() - side - 38));
        // 110 - 78 - 20 puts the top node's box at y = 12. In the narrow row, the left node's box
        // starts at 150 - 108 - 38 = 4.
        QCOMPARE(demo.graph()->node(0)->y(), 110 - 78 - 20);
    }

    // Paints the edges once with the painter and once by calling the shared routine directly, then
    // compares the two images pixel by pixel. Both must use the same size, format, flow and node
    // order.
    void theFlowsAreTheSharedRoutinesOutOfStep()
    {
        const QSizeF area(400, 220);
        // The lambda is called on the spot, so the list can be filled in a loop while the painter
        // itself stays const.
        const _EdgeFlowPainter edges = [&] {
            QList<_Edge> list;
            for (const _RefNode &node : referenceMapNodes())
                list.append({_Graph::sidePos(area, node.side), node.colour, node.side});
            return _EdgeFlowPainter(QPointF(200, 110), list);
        }();
        const double flow = 0.37;
        QImage painted(area.toSize(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            edges.paint(painter, flow);
        }
        QImage expected(area.toSize(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            int i = 0;
            for (const _RefNode &node : referenceMapNodes()) {
                const _Edge edge{_Graph::sidePos(area, node.side), node.colour, node.side};
                const QPointF centreEnd = edges._onEdgeOf(edge, true);
                const QPointF outerEnd = edges._onEdgeOf(edge, false);
                // Each edge starts 0.11 of a cycle after the one before: 0, 0.11, 0.22 and so on.
                // i++ must run once per node, in the list's order, or the marks would not line up.
                drawReferenceFlowEdge(painter, node.colour, centreEnd, outerEnd, flow, 0.11 * i++);
                // Drawn after its own edge and before the next one; where the strokes overlap,
                // another order would give other pixels.
                _EdgeFlowPainter::_drawArrowhead(painter, centreEnd, outerEnd, node.colour);
            }
        }
        QCOMPARE(painted, expected);
        // The top edge runs from the node's bottom to the centre node's top.
        const _Edge top{_Graph::sidePos(area, _NodeSide::top), Qt::blue, _NodeSide::top};
        // The outer end is the lower edge of the top node, 110 - 78 + 20 = 52. The inner end is 20
        // above the centre, at 90.
        QCOMPARE(edges._onEdgeOf(top, false), QPointF(200, 110 - 78 + 20));
        QCOMPARE(edges._onEdgeOf(top, true), QPointF(200, 90));
        const _Edge left{_Graph::sidePos(area, _NodeSide::left), Qt::blue, _NodeSide::left};
        // Sideways the boxes reach further: the left node's right edge is at 200 - 128 + 38 = 110,
        // and the centre node's left edge at 200 - 42 = 158.
        QCOMPARE(edges._onEdgeOf(left, false), QPointF(200 - 128 + 38, 110));
        QCOMPARE(edges._onEdgeOf(left, true), QPointF(200 - 42, 110));
        // With a cycle of 2800 ms, a step of 0.11 puts neighbouring edges 308 ms apart.
        QCOMPARE(_EdgeFlowPainter::kPhaseStep * ReferenceMapDemo::kFlowCycle.count(), 308.0);
    }

    void reducedMotionHoldsTheMarks()
    {
        ReferenceMapDemo moving;
        QVERIFY(moving.flow()->isRepeating());
        QCOMPARE(moving.flow()->duration().count(), 2800);
        // Two cases are covered: a flow that is already repeating stops when the preference
        // changes, and one created afterwards does not start.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!moving.flow()->isRepeating());
        ReferenceMapDemo still;
        QVERIFY(!still.flow()->isRepeating());
    }

    void statisticsShowsTheRadar()
    {
        ReferenceMapDemo demo;
        demo.resize(500, 900);
        demo.show();
        QCOMPARE(demo.caption()->text(), QStringLiteral("CONNECTED"));
        // The cards are counted by the prefix of their object names, so they can be found without
        // their type.
        QCOMPARE(demo.content()->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^ConnectedRefCard:"))).size(), 4);
        // The selected tab answers nothing.
        tap(demo.tabButton(ReferenceMapDemo::Tab::connected));
        QCOMPARE(demo.tab(), ReferenceMapDemo::Tab::connected);
        tap(demo.tabButton(ReferenceMapDemo::Tab::statistics));
        QCOMPARE(demo.tab(), ReferenceMapDemo::Tab::statistics);
        QCOMPARE(demo.caption()->text(), QStringLiteral("STATISTICS"));
        // The tab change puts another widget in content(), so it is read again here.
        QVERIFY(qobject_cast<StatisticsRadarView *>(demo.content()));
    }
};

// Tests the statistics tab: which kinds the filter pills show, and how the radar and its labels
// fit into a given width.
class StatisticsRadarViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePillsShowAndHideTheKinds()
    {
        StatisticsRadarView view;
        view.resize(420, 1000);
        view.show();
        const QColor blue = QColor::fromRgba(0xFF5BA3F5);
        const QColor orange = QColor::fromRgba(0xFFE8A04D);
        // The expected bars are the same after each filter change below: they count every kind of
        // connection, shown or hidden.
        const auto bars = QList<std::pair<QString, int>>{{"Parallel", 3}, {"Allusion", 1}};
        QCOMPARE(view.chart()->series().size(), 2);
        // The description belongs to a single kind, so there is none while both are shown.
        QVERIFY(!view.description());
        QCOMPARE(view.caption()->text(), QStringLiteral("ALL CONNECTED"));
        QCOMPARE(view.cards().size(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(view.cards()[i].second, blue);
        QCOMPARE(view.cards()[3].second, orange);
        QCOMPARE(view.countBars(), bars);

        // Looks the pill up again for each tap instead of keeping a pointer across filter changes.
        // The cast on the last return is needed because a lambda's return statements must all
        // deduce the same type.
        const auto pill = [&view](const QString &label) {
            for (_FilterPill *pill : view.pills())
                if (pill->label() == label)
                    return pill;
            return static_cast<_FilterPill *>(nullptr);
        };
        // Tapping a kind that is shown hides it, which leaves Parallel with its three blue cards.
        tap(pill(QStringLiteral("Allusion")));
        QCOMPARE(view.chart()->series().size(), 1);
        QCOMPARE(view.chart()->series().first().colour, blue);
        QVERIFY(view.description());
        QCOMPARE(view.description()->findChild<QLabel *>()->accessibleName(),
                 QStringLiteral("Parallel: John 3:16 \u2194 Romans 5:8, 1 John 4:9, Ephesians 2:4-5  \u2014  shared: love, grace"));
        QCOMPARE(view.caption()->text(), QStringLiteral("CONNECTED BY PARALLEL"));
        QCOMPARE(view.cards().size(), 3);
        QCOMPARE(view.countBars(), bars);

        // The only kind shown stays.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(pill(QStringLiteral("Parallel"))), 15000);
        // Hiding the last kind would leave an empty chart, so this tap must change nothing.
        tap(pill(QStringLiteral("Parallel")));
        QCOMPARE(view.shown(), QList<_FilterKind>{_FilterKind::parallel});

        QTRY_VERIFY_WITH_TIMEOUT(isShown(pill(QStringLiteral("Allusion"))), 15000);
        // To change over to Allusion alone, it has to be switched on first; only then can Parallel
        // be switched off.
        tap(pill(QStringLiteral("Allusion")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(pill(QStringLiteral("Parallel"))), 15000);
        tap(pill(QStringLiteral("Parallel")));
        QCOMPARE(view.shown(), QList<_FilterKind>{_FilterKind::allusion});
        QCOMPARE(view.description()->findChild<QLabel *>()->accessibleName(),
                 QStringLiteral("Allusion: John 3:16 \u2194 Romans 8:28  \u2014  shared: grace"));
        QCOMPARE(view.caption()->text(), QStringLiteral("CONNECTED BY ALLUSION"));
        QCOMPARE(view.cards().size(), 1);
        QCOMPARE(view.cards().first().second, orange);
        QCOMPARE(view.countBars(), bars);
    }

    void theRadarKeepsItsRadius_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("radius");
        // The radius is 84, or half the width less 36 where that is smaller: 120 - 36 is exactly
        // 84 at 240, and 100 - 36 gives 64 at 200.
        QTest::newRow("wide") << 400.0 << 84.0;
        QTest::newRow("240") << 240.0 << 84.0;
        QTest::newRow("narrow window") << 296.0 << 84.0;
        QTest::newRow("narrow") << 200.0 << 64.0;
    }
    void theRadarKeepsItsRadius()
    {
        QFETCH(double, width);
        QFETCH(double, radius);
        const RadarGeometry geometry = RadarGeometry::forSize(QSizeF(width, 240));
        QCOMPARE(geometry.radius, radius);
        QCOMPARE(geometry.centre, QPointF(width / 2, 120));
        // The first axis points up; the Allusion's 0 on "Messiah" sits on the centre.
        QCOMPARE(geometry.vertex(0, 7), geometry.centre - QPointF(0, radius));
        QCOMPARE(_RadarChart::axisLabels()[3], QStringLiteral("Messiah"));
        QCOMPARE(geometry.vertex(3, 0), geometry.centre);
        // Every label stays whole inside the chart; the top one centred above its point.
        const QList<QRectF> labels = _RadarChart::labelBoxes(width);
        for (const QRectF &label : labels)
            QVERIFY(label.left() >= 0 && label.right() <= width + 0.01);
        QCOMPARE(labels[0].center().x(), width / 2);
        // The label ends 16 above the tip of its axis: at 120 - 84 - 16 = 20 with the full radius,
        // and at 40 with the radius of 64.
        QCOMPARE(labels[0].bottom(), 120 - radius - 16);
    }
};

// The four classes are registered one by one; a class without such a line would compile but not be
// run.
LECTORIO_TEST(WelcomeDemoSlideTest)
LECTORIO_TEST(TapDemoVerseTabsTest)
LECTORIO_TEST(ReferenceMapDemoTest)
LECTORIO_TEST(StatisticsRadarViewTest)
#include "welcome_demo_slide_test.moc"
