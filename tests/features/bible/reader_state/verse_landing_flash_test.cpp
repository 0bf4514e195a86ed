/*
 * Follows the flash that marks a verse when the reader lands on it, from its timing to the pixels
 * on the page. A controller is armed with a token and a verse and starts its clock when that verse
 * is played; its opacity is derived from the clock. Word items carry the flash colour and a
 * pointer to that opacity. Painting gathers the flashing items into line boxes, shapes these into
 * one block and fills it at the current strength. The last test runs this whole path on a real
 * chapter and compares two pictures of the page.
 */
#include "features/reader_core/application/verse_interaction_id.h"
#include "features/reader_core/application/verse_landing_block.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/bible/presentation/screens/bible_screen_landing_flash.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/bible/presentation/widgets/verse_landing_flash.h"
#include "features/bible/presentation/widgets/verse_landing_flow.h"
#include "platform/motion_preference.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/word_study/word_study_service.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

// Lets the data tables below hold this type in a QVariant. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(lectorio::LandingBlockRect)

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// A flow item of the given kind and text, carrying the flash or not.
VerseFlowItem flashItem(const QString &text, const std::optional<VerseLandingFlash> &flash, bool word = true,
                        VerseFlowItemKind kind = VerseFlowItemKind::token)
{
    return {.kind = kind, .text = text, .isWord = word, .landingFlash = flash};
}

LandingBlockRect roundedAt(QRectF rect, bool topLeft, bool topRight, bool bottomLeft, bool bottomRight)
{
    // The corner order is top left, top right, bottom left, bottom right, and the tables below
    // rely on it.
    return {rect, topLeft, topRight, bottomLeft, bottomRight};
}

// The flow is 300 wide, and a block may reach 3 past either side, so full lines below run from -3
// to 303.
const QRectF kFlowBounds(0, 0, 300, 90);

} // namespace

class VerseLandingFlashTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function, also after a failed one. The preference is
    // shared by the whole process, so leaving it on would stop the clocks that later tests wait
    // for.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theStrengthRisesHoldsAndFades_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("start") << 0.0 << 0.0 << 0.0;
        // Halfway through the rise the strength may be anything from a half to just under full,
        // which leaves the easing curve free.
        QTest::newRow("rising") << 100.0 << 0.5 << 0.99;
        QTest::newRow("full at 200") << 200.0 << 1.0 << 1.0;
        QTest::newRow("held") << 800.0 << 1.0 << 1.0;
        QTest::newRow("held to 1300") << 1300.0 << 1.0 << 1.0;
        // The middle of the fade, which runs from 1300 to 2200 ms, so about half the strength is
        // left.
        QTest::newRow("fading") << 1750.0 << 0.4 << 0.6;
        QTest::newRow("gone at 2200") << 2200.0 << 0.0 << 0.0;
        QTest::newRow("after") << 5000.0 << 0.0 << 0.0;
    }
    void theStrengthRisesHoldsAndFades()
    {
        QFETCH(double, ms);
        QFETCH(double, low);
        QFETCH(double, high);
        const double strength = flashOpacity(std::chrono::duration<double, std::milli>(ms));
        QVERIFY2(strength >= low && strength <= high, qPrintable(QString::number(strength)));
    }

    void theFlashIsTheAccentAtAFraction()
    {
        const QColor color = landingFlashColor();
        // rgb() leaves the alpha out, so this compares the hue alone and the next line checks the
        // fraction.
        QCOMPARE(color.rgb(), AppColors::accent().rgb());
        // The tolerance allows for rounding to 8 bits: 71/255 is about 0.278.
        QVERIFY(qAbs(color.alphaF() - 0.28) < 0.005);
    }

    void aTokenArmsOnceAndPlaysOnlyForItsVerse()
    {
        VerseLandingFlashController controller;
        QVERIFY(controller.arm("7", "john:3:16"));
        // A token that was used is refused even for another verse, and the refused call must not
        // move the flash: the controller still belongs to verse 16.
        QVERIFY(!controller.arm("7", "john:3:17"));
        QVERIFY(controller.isFor("john:3:16"));
        QVERIFY(controller.isArmed());

        // Landing on some other verse neither starts the flash nor uses it up.
        controller.play("john:3:17");
        QVERIFY(controller.isArmed());
        QVERIFY(!controller.clock().isAnimating());

        // Playing the right verse spends the armed state, so it takes a new token to play again.
        controller.play("john:3:16");
        QVERIFY(!controller.isArmed());
        QVERIFY(controller.clock().isAnimating());
        QCOMPARE(controller.clock().runDuration(), kLandingFlashDuration);
        // Played once: a second landing does not restart it.
        QTRY_VERIFY(controller.clock().value() > 0);
        const double running = controller.clock().value();
        controller.play("john:3:16");
        QVERIFY(controller.clock().value() >= running);

        // Halfway through the clock is 1100 ms in: full strength.
        controller.clock().setValue(0.5);
        QCOMPARE(controller.opacity().value(), 1.0);
        // A new token for the same verse arms again from 0.
        QVERIFY(controller.arm("8", "john:3:16"));
        QCOMPARE(controller.clock().value(), 0.0);
        QCOMPARE(controller.opacity().value(), 0.0);
    }

    void theFlashRunsToItsEndAndShowsNothing()
    {
        VerseLandingFlashController controller;
        controller.arm("1", "ps:23:1");
        controller.play("ps:23:1");
        // Full strength lasts from 200 to 1300 ms, long enough for the polling to catch it.
        QTRY_VERIFY_WITH_TIMEOUT(controller.opacity().value() == 1.0, 1000);
        // A run takes 2200 ms in all, so the limit leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!controller.clock().isAnimating(), 4000);
        QCOMPARE(controller.opacity().value(), 0.0);
    }

    void withAnimationsDisabledTheVerseIsMarkedStill()
    {
        // Set before anything is played, since this is what makes play() mark the verse instead of
        // starting the clock.
        MotionPreference::instance().setAnimationsDisabled(true);
        VerseLandingFlashController controller;
        QList<double> strengths;
        // Keeps every strength reported on the way, so that a quick rise or fade between two
        // checks would still show up.
        connect(&controller.opacity(), &AnimationController::valueChanged, this,
                [&strengths](double value) { strengths.append(value); });
        controller.arm("1", "ps:23:1");
        controller.play("ps:23:1");
        // Marked at once, at full strength, with nothing moving.
        QCOMPARE(controller.opacity().value(), 1.0);
        QVERIFY(!controller.clock().isAnimating());
        QVERIFY(!controller.opacity().isAnimating());
        // Then unmarked at once: it never rose nor faded.
        QTRY_COMPARE_WITH_TIMEOUT(controller.opacity().value(), 0.0, 20000);
        // Exactly two changes: arming sent none because the strength was 0 already, and no value
        // between 0 and 1 was passed through.
        QCOMPARE(strengths, (QList<double>{1.0, 0.0}));

        // A new arrival clears a mark still shown, and marks the verse again.
        QVERIFY(controller.arm("2", "ps:23:1"));
        controller.play("ps:23:1");
        QCOMPARE(controller.opacity().value(), 1.0);
        // The mark of the first verse is still shown here, and arming for the next verse must take
        // it away before that one is played.
        QVERIFY(controller.arm("3", "ps:23:2"));
        QCOMPARE(controller.opacity().value(), 0.0);
        controller.play("ps:23:2");
        QCOMPARE(controller.opacity().value(), 1.0);
    }

    void theScreenArmsOnlyWithATokenAndAVerse()
    {
        BibleScreenLandingFlash flash;
        QVERIFY(!flash.arm(std::nullopt, "john", 3, 16));
        // A request without a verse is refused and does not use up its token: "1" still arms
        // further down.
        QVERIFY(!flash.arm(QStringLiteral("1"), "john", 3, std::nullopt));
        // The controller is made on the first successful arming, so until then callers must expect
        // null.
        QVERIFY(!flash.controller());
        QVERIFY(!flash.flashFor("john:3:16"));

        QVERIFY(flash.arm(QStringLiteral("1"), "john", 3, 16));
        QVERIFY(!flash.arm(QStringLiteral("1"), "john", 3, 16));
        const auto carried = flash.flashFor("john:3:16");
        QVERIFY(carried);
        QCOMPARE(carried->color, landingFlashColor().rgba());
        // Items hold a pointer to the live strength, not a copy of its value, so they follow the
        // flash without being rebuilt. They must not be painted once the controller is gone.
        QCOMPARE(carried->opacity, &flash.controller()->opacity());
        QVERIFY(!flash.flashFor("john:3:17"));

        // Verse 17 is in the right chapter but is not the armed one, so the flash keeps waiting.
        flash.play("john", 3, 17);
        QVERIFY(flash.controller()->isArmed());
        flash.play("john", 3, 16);
        QVERIFY(!flash.controller()->isArmed());
        // The verse stays marked after its flash.
        QVERIFY(flash.flashFor("john:3:16"));
    }

    void lineBoxesJoinTheFlashingItems()
    {
        // Serves just as a strength to point at; its value plays no part in finding the lines.
        AnimationController clock(1s, nullptr);
        const VerseLandingFlash flash{.color = 0x80FF0000, .opacity = &clock};
        const QList<VerseFlowItem> items{
            flashItem("For", flash),
            flashItem(" ", flash, false),
            flashItem("God", flash),
            flashItem(" ", flash, false),                             // wraps: whitespace adds no line
            flashItem("", flash, false, VerseFlowItemKind::anchor), // zero size
            flashItem("so", flash),
            flashItem("loved", std::nullopt), // another verse
        };
        // One box per item, matched by index. The wrapped space lies at the far right of the
        // second line and the anchor at y 70; counted in, they would stretch that line to 200 or
        // add a third one.
        const QList<QRectF> boxes{QRectF(120, 10, 30, 20), QRectF(150, 10, 5, 20),  QRectF(155, 10.3, 40, 20),
                                  QRectF(195, 40, 5, 20),  QRectF(0, 70, 0, 0),      QRectF(0, 40, 20, 20),
                                  QRectF(24, 40, 50, 20)};
        const LandingFlashLines lines = landingFlashLines(items, boxes);
        QCOMPARE(lines.flash, std::optional(flash));
        // The first line joins 120 to 195 across and 10 to 30.3 down, so boxes that differ by 0.3
        // in height still share a line. The second holds "so" alone, because "loved" does not
        // flash.
        QCOMPARE(lines.lines, (QList<QRectF>{QRectF(120, 10, 75, 20.3), QRectF(0, 40, 20, 20)}));
        // From index 6 on just "loved" is left, so there is no flash to report.
        QVERIFY(!landingFlashLines(items.mid(6), boxes.mid(6)).flash);
    }

    void theBlockReadsLikeAParagraph_data()
    {
        QTest::addColumn<QList<QRectF>>("lines");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<LandingBlockRect>>("block");
        // The box grows by 3 on both sides, 40 to 37 and 100 to 106 wide, and its top drops by 12
        // % of the height: 10 + 0.12 * 25 = 13, leaving 22.
        QTest::newRow("one line") << QList<QRectF>{QRectF(40, 10, 100, 25)} << false
                                  << QList<LandingBlockRect>{roundedAt(QRectF(37, 13, 106, 22), true, true, true, true)};
        // The first line keeps its start and runs on to the edge: 117 to 303 is 186. The last
        // keeps its end at 103. A corner is rounded where a line juts out past its neighbour, as
        // the middle one does at its top left and bottom right, and left square where the next
        // line covers it.
        QTest::newRow("mid-line over three lines")
            << QList<QRectF>{QRectF(120, 0, 140, 30), QRectF(0, 30, 290, 30), QRectF(0, 60, 100, 30)} << false
            << QList<LandingBlockRect>{roundedAt(QRectF(117, 3.6, 186, 26.4), true, true, false, false),
                                       roundedAt(QRectF(-3, 30, 306, 30), true, false, false, true),
                                       roundedAt(QRectF(-3, 60, 106, 30), false, false, true, true)};
        // The mirror image: lines run on to the left edge, the first keeps its right end at 183
        // and the last its left end at 217, so the middle line juts out at the top right and the
        // bottom left.
        QTest::newRow("right to left")
            << QList<QRectF>{QRectF(40, 0, 140, 30), QRectF(10, 30, 290, 30), QRectF(220, 60, 80, 30)} << true
            << QList<LandingBlockRect>{roundedAt(QRectF(-3, 3.6, 186, 26.4), true, true, false, false),
                                       roundedAt(QRectF(-3, 30, 306, 30), false, true, true, false),
                                       roundedAt(QRectF(217, 60, 86, 30), false, false, true, true)};
        // The gap of 4 is closed by drawing the first line down to 24, which gives 24 - 2.4 =
        // 21.6. The gap of 36 stays open, yet the corners are chosen as if the lines touched.
        QTest::newRow("a small gap closes, a wide one stays")
            << QList<QRectF>{QRectF(0, 0, 300, 20), QRectF(0, 24, 300, 20), QRectF(0, 80, 50, 20)} << false
            << QList<LandingBlockRect>{roundedAt(QRectF(-3, 2.4, 306, 21.6), true, true, false, false),
                                       roundedAt(QRectF(-3, 24, 306, 20), false, false, false, true),
                                       roundedAt(QRectF(-3, 80, 56, 20), false, false, true, true)};
        // The left edges, 1 and -3, and the right edges, 303 and 299, lie 4 apart. Steps that
        // small are not rounded, so just the outer corners of the block are.
        QTest::newRow("less than 6 is flush")
            << QList<QRectF>{QRectF(4, 0, 200, 30), QRectF(0, 30, 296, 30)} << false
            << QList<LandingBlockRect>{roundedAt(QRectF(1, 3.6, 302, 26.4), true, true, false, false),
                                       roundedAt(QRectF(-3, 30, 302, 30), false, false, true, true)};
        // With no lines there is no first line whose top could be lowered, and the result is
        // empty.
        QTest::newRow("nothing") << QList<QRectF>{} << false << QList<LandingBlockRect>{};
    }
    void theBlockReadsLikeAParagraph()
    {
        QFETCH(QList<QRectF>, lines);
        QFETCH(bool, rightToLeft);
        QFETCH(QList<LandingBlockRect>, block);
        const QList<LandingBlockRect> shaped = landingBlock(lines, kFlowBounds, rightToLeft);
        // Sizes first, because a shorter result would make at(i) below run past its end.
        QCOMPARE(shaped.size(), block.size());
        for (qsizetype i = 0; i < block.size(); ++i) {
            const LandingBlockRect &got = shaped.at(i);
            const LandingBlockRect &want = block.at(i);
            // QRectF compares fuzzily.
            QCOMPARE(got.rect, want.rect);
            QCOMPARE(QList<bool>({got.roundTopLeft, got.roundTopRight, got.roundBottomLeft, got.roundBottomRight}),
                     QList<bool>({want.roundTopLeft, want.roundTopRight, want.roundBottomLeft, want.roundBottomRight}));
        }
    }

    void thePaintFollowsTheStrength()
    {
        AnimationController strength(1s, nullptr);
        const QColor base(200, 40, 40);
        QColor flashColor = base;
        // Half alpha in the colour, so that its product with the strength can be told from either
        // factor: 0.5 * 0.5 = 0.25.
        flashColor.setAlphaF(0.5f);
        const VerseLandingFlash flash{.color = flashColor.rgba(), .opacity = &strength};
        const QList<VerseFlowItem> items{flashItem("word", flash)};
        VerseFlowGeometry geometry;
        geometry.width = 200;
        geometry.height = 60;
        // With 3 added at the sides and 12 % taken off the top, this box becomes x 47 to 153 and y
        // 14.8 to 50. The pixels probed below lie on either side of these edges.
        geometry.items = {QRectF(50, 10, 100, 40)};
        const auto paintAt = [&](double value) {
            strength.setValue(value);
            QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, and the checks need to see the wash and nothing
            // else.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintLandingFlash(painter, {.items = items, .geometry = geometry});
            return image;
        };
        // At strength 0 not a single pixel may change.
        QCOMPARE(paintAt(0.0), [] {
            QImage blank(200, 60, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }());
        const QImage half = paintAt(0.5);
        const QColor inside = half.pixelColor(100, 30);
        // The tolerance is for premultiplied storage: at a quarter alpha a channel keeps few
        // steps, so 200 is held as about 50 and does not come back exactly.
        QVERIFY(qAbs(inside.red() - base.red()) <= 3 && qAbs(inside.green() - base.green()) <= 3
                && qAbs(inside.blue() - base.blue()) <= 3);
        QVERIFY2(qAbs(inside.alphaF() - 0.25) < 0.01, qPrintable(QString::number(inside.alphaF())));
        // Widened by 3, its top 12 % lower, its corners rounded.
        QVERIFY(half.pixelColor(48, 30).alpha() > 0);
        QCOMPARE(half.pixelColor(45, 30).alpha(), 0);
        QCOMPARE(half.pixelColor(100, 13).alpha(), 0);
        QVERIFY(half.pixelColor(100, 16).alpha() > 0);
        // This pixel lies within the straight edges of the block, so it is empty only because the
        // corner is rounded.
        QCOMPARE(half.pixelColor(47, 15).alpha(), 0);
        // At full strength the alpha of the colour itself is left: 0.5 * 255 rounds to 128.
        QVERIFY(qAbs(paintAt(1.0).pixelColor(100, 30).alpha() - 128) <= 1);
    }

    // John 3:16 flashing in the middle of a prose run of the KJV.
    void aRealVerseCarriesAndPaintsTheFlash()
    {
        const QString book = QStringLiteral("john");
        test::runToEnd(BibleJsonService::instance().loadBibleData("kjv"));
        test::runToEnd(BibleParagraphService::instance().ensureLoaded("kjv"));
        const QList<BibleVerseData> verses = test::runToEnd(BibleJsonService::instance().getChapterVerses(book, 3, "kjv"));
        BibleScreenLandingFlash landing;
        // Arming comes before the items are built, because flashFor() is asked while the tokens
        // are made and gives nothing until then.
        QVERIFY(landing.arm(QStringLiteral("1"), book, 3, 16));
        VisibleVerseScopes scopes;
        // The callback holds the landing flash by reference, so that object has to outlive the
        // assembly; declaring it first sees to that.
        VerseTokenAssembly assembly(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                                    BibleSmallCapsService::instance(), {.lines = {.fontSize = 17}},
                                    {.landingFlash = [&landing](const QString &id) { return landing.flashFor(id); }});
        ProseRun run;
        for (const BibleVerseData &data : verses) {
            // One verse on each side of the target, so that the flash starts and ends in the
            // middle of a line.
            if (data.number < 15 || data.number > 17)
                continue;
            if (!run.items.isEmpty())
                run.items.append({.kind = VerseFlowItemKind::spacer, .width = 6, .collapsible = true});
            // The verse id is the link between text and flash: it has to come out as "john:3:16"
            // to match the armed verse.
            const VerseTextSource source{.bookId = book, .chapter = 3, .translationId = "kjv", .verse = data.number,
                                         .verseId = verseInteractionId(book, 3, data.number),
                                         .text = WordStudyService::cleanDisplayText(data.text)};
            assembly.lines().addProseVerse(run, book, 3, "kjv", data.number,
                                           assembly.buildVerseTokenChildren(source, data.number));
        }
        int flashing = 0;
        for (const VerseFlowItem &item : std::as_const(run.items)) {
            if (item.kind == VerseFlowItemKind::spacer)
                continue;
            // Checks both directions: each token of verse 16 carries the flash, and no token of
            // its neighbours does.
            QCOMPARE(item.landingFlash.has_value(), item.verseId == QStringLiteral("john:3:16"));
            flashing += item.landingFlash.has_value();
        }
        // Guards against a pass on nothing: with missing text the loop above would have had little
        // or nothing to compare.
        QVERIFY(flashing > 40);

        QWidget page;
        page.resize(560, 320);
        // The page paints its own background in a set colour, so both pictures rest on the same
        // ground.
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        page.setPalette(palette);
        // The page is the parent and deletes the view, so no other owner is needed.
        auto *flow = new VerseFlowView({.family = "DejaVu Serif", .size = 17, .weight = 400, .color = AppColors::text()},
                                       &page);
        flow->setItems(run.items);
        flow->setLines(assembly.lines().proseRunLines(run, book, 3, "kjv"));
        flow->setUnderlays({.landingFlash = landingFlashUnderlay()});
        flow->setGeometry(20, 12, 520, flow->heightForWidth(520));
        landing.play(book, 3, 16);
        // Puts the clock 1100 ms in, where the strength is full, so the picture does not depend on
        // how fast the test runs.
        landing.controller()->clock().setValue(0.5);

        // Shapes the block from the laid-out view with the same functions tested above, in the
        // coordinates of the view and not of the page.
        const QList<LandingBlockRect> block = landingBlock(
            landingFlashLines(flow->items(), flow->flowGeometry().items).lines,
            QRectF(0, 0, flow->flowGeometry().width, flow->flowGeometry().height), false);
        QVERIFY(block.size() >= 3);
        // It starts after verse 15 and stretches to the edge; the next verse follows its last line.
        QVERIFY(block.first().rect.left() > 50);
        // The first line runs on to the edge of the view, 520 wide, plus the 3 added at the side.
        QCOMPARE(block.first().rect.right(), 523.0);
        QVERIFY(block.last().rect.right() < 500);

        // The flash at full strength against the same page without it.
        const QImage shot = page.grab().toImage();
        // At clock 0 the strength is 0, so this picture shows the same words and layout without
        // the wash.
        landing.controller()->clock().setValue(0.0);
        const QImage plain = page.grab().toImage();
        QDir screens(qEnvironmentVariable("LECTORIO_ASSETS"));
        screens.cdUp();
        // Saving an image does not create folders, so the one beside the assets folder has to
        // exist first.
        screens.mkpath(QStringLiteral("screens"));
        QVERIFY(shot.save(screens.filePath(QStringLiteral("screens/landing_flash_john_3_16.png"))));
        const QPointF origin = flow->pos();
        int inside = 0;
        int washed = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // Takes the centre of the pixel and moves it from page to view coordinates by the
                // position of the view, 20 and 12.
                const QPointF centre = QPointF(x + 0.5, y + 0.5) - origin;
                const bool inBlock = std::any_of(block.cbegin(), block.cend(), [&](const LandingBlockRect &part) {
                    // One pixel of slack for the smoothed edges, which may tint pixels just past
                    // the exact outline.
                    return part.rect.adjusted(-1, -1, 1, 1).contains(centre);
                });
                const bool differs = shot.pixel(x, y) != plain.pixel(x, y);
                if (!inBlock)
                    QVERIFY2(!differs, qPrintable(QStringLiteral("washed outside at %1,%2").arg(x).arg(y)));
                else if (flow->geometry().contains(x, y) && block.constFirst().rect.contains(centre)) {
                    // Counts pixels of the first line alone, and of these just the ones within the
                    // view, since the 3 that stick out past its edge are cut off when a widget
                    // paints.
                    ++inside;
                    washed += differs;
                }
            }
        }
        // Behind the words the text covers the wash; the rest of the first line shows it.
        QVERIFY2(washed > inside / 2, qPrintable(QStringLiteral("%1 of %2").arg(washed).arg(inside)));
    }
};

// The moc include below has to follow the class, because the class is defined in this source file
// and the generated code needs its full definition.
LECTORIO_TEST(VerseLandingFlashTest)
#include "verse_landing_flash_test.moc"
