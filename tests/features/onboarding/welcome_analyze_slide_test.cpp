/*
 * Checks the welcome slide that shows a sample passage analysis, from the hub's geometry to the
 * finished, scaled card. The first tests call the layout helpers directly and compare them with
 * worked numbers. The later ones show the whole slide and look inside it for the cards, bars and
 * texts built from the sample. The last one narrows the window and checks that the card shrinks as
 * a picture while the header re-flows.
 */
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "shared/widgets/navigation/tour_slide_scroll.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "platform/motion_preference.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <numeric>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The tinted runs of a card's text, in order.
QList<AnalysisTextRun> tintedRuns(const RwHighlightCard &card)
{
    // Runs without a background are plain text and are skipped. The order is kept, so the tests
    // can address a tinted phrase by its index.
    QList<AnalysisTextRun> tinted;
    for (const AnalysisTextRun &run : card.textView()->runs())
        if (run.background)
            tinted.append(run);
    return tinted;
}

} // namespace

class WelcomeAnalyzeSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The motion preference is shared by the whole process, so it is put back after each test,
    // even when a check failed midway.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void theHubsHeightAndAnchorsFollowItsSatellites_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        // The heights fit 44 per satellite, held between 120 and 220: three give 132 and four give
        // 176, while one (44) is raised to 120 and six (264) are cut to 220.
        QTest::newRow("one: the floor") << 1 << 120;
        QTest::newRow("three") << 3 << 132;
        QTest::newRow("four") << 4 << 176;
        QTest::newRow("six: the ceiling") << 6 << 220;
    }
    void theHubsHeightAndAnchorsFollowItsSatellites()
    {
        QFETCH(int, count);
        QFETCH(int, height);
        QCOMPARE(AnalyzeHub::heightFor(count), height);
        // Every spoke starts at x 112, halfway down the hub.
        QCOMPARE(AnalyzeHub::spokeOrigin(height), QPointF(112, height / 2.0));
        const QList<QPointF> anchors = AnalyzeHub::satelliteAnchors(count, 428, height);
        QCOMPARE(anchors.size(), count);
        for (int k = 1; k <= count; ++k) {
            QCOMPARE(anchors[k - 1].x(), 428.0 - 104);
            // The anchors split the height into count + 1 equal parts, so none sits on an edge.
            // Three satellites in 132 land at 33, 66 and 99.
            QVERIFY(std::abs(anchors[k - 1].y() - double(height) * k / (count + 1)) < 1e-9);
        }
        if (count == 1)
            QCOMPARE(anchors[0].y(), 60.0);
    }

    void theSpokesArrowStopsShortOfTheSatellite()
    {
        // A level spoke makes the numbers easy to follow. The tip stops 4 before the end, 324 - 4
        // = 320, and the base lies 8 further back at 312, spread 4 to each side of the line.
        const auto arrow = _SpokePainter::arrowHead({112, 66}, {324, 66});
        QVERIFY(arrow);
        QCOMPARE((*arrow)[0], QPointF(320, 66));
        QCOMPARE((*arrow)[1], QPointF(312, 70));
        QCOMPARE((*arrow)[2], QPointF(312, 62));
        // A spoke of no length has no direction, so there is no arrow to draw.
        QVERIFY(!_SpokePainter::arrowHead({10, 10}, {10, 10}));
    }

    void thePulseRunsEvenWithReducedMotion()
    {
        // Animations are switched off before the hub is built, so a hub that followed the
        // preference would be caught not repeating.
        MotionPreference::instance().setAnimationsDisabled(true);
        AnalyzeHub hub(QStringLiteral("Exodus 3:14"), {QStringLiteral("John 8:58")});
        QVERIFY(hub.pulse().isRepeating());
        QCOMPARE(hub.pulse().duration(), std::chrono::milliseconds(AnalyzeHub::kPulseMs));
        QCOMPARE(hub.height(), 120);
    }

    void theSampleIsTheSynthesisOfExodusAndJohn()
    {
        const AnalyzeSample &sample = analyzeSample();
        QCOMPARE(sample.title, QStringLiteral("Synthesis"));
        QCOMPARE(sample.references.size(), 3);
        QStringList keys;
        for (const ReferenceWeightDimension &dimension : sample.dimensions)
            keys << dimension.key;
        QCOMPARE(keys, (QStringList{"doctrine", "verbal", "theme"}));
        const int sum = std::accumulate(sample.dimensions.cbegin(), sample.dimensions.cend(), 0,
                                        [](int total, const ReferenceWeightDimension &d) { return total + d.percent; });
        QCOMPARE(sum, 100);
        // The percentages add up to 100, so in a bar 100 wide each segment's width equals its
        // percentage.
        QCOMPARE(RwStackedWeightBar::segmentWidths(sample.dimensions, 100), (QList<double>{40, 32, 28}));
    }

    void theCardUsesTheAnalysisViews()
    {
        WelcomeAnalyzeSlide slide;
        slide.resize(1280, 760);
        // The slide has to be shown, since isVisible() further down is false for any child of a
        // hidden parent.
        slide.show();
        const QList<RwHighlightCard *> cards = slide.findChildren<RwHighlightCard *>();
        QCOMPARE(cards.size(), 4);
        // John 8:12: "I am" (verbal) and "light of the world" (theme) in two shades in one sentence.
        const QList<AnalysisTextRun> john812 = tintedRuns(*cards[2]);
        QCOMPARE(john812.size(), 2);
        QCOMPARE(john812[0].text, QStringLiteral("I am"));
        QCOMPARE(john812[1].text, QStringLiteral("light of the world"));
        // Each dimension has its own tint, so two phrases of different dimensions must not share a
        // colour.
        QVERIFY(*john812[0].background != *john812[1].background);
        const QList<AnalysisTextRun> exodus = tintedRuns(*cards[0]);
        QCOMPARE(exodus.size(), 2);
        QCOMPARE(exodus[0].text, QStringLiteral("I AM WHO I AM"));
        auto *bar = slide.findChild<RwStackedWeightBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->dimensions().size(), 3);
        QCOMPARE(bar->dimensions()[0].key, QStringLiteral("doctrine"));
        QCOMPARE(slide.findChildren<RwDimensionRow *>().size(), 3);
        QVERIFY(slide.findChild<RwSummary *>());
        QCOMPARE(slide.hub()->satellites(), (QStringList{"John 8:58", "John 8:12", "John 14:6"}));
        // Three satellites give the same 132 as in the height table above.
        QCOMPARE(slide.hub()->height(), 132);
        const QStringList texts = visibleKitTexts(slide);
        // On failure this prints all the texts found, so a changed heading is easy to spot.
        QVERIFY2(texts.contains(QStringLiteral("Analyze how passages connect")), qPrintable(texts.join(" | ")));
        QVERIFY(slide.findChild<QWidget *>(QStringLiteral("AnalyzeTypeBadge:Quotation")));
        // The "DEEP" pill and the "Save" picture take no tap and no focus.
        for (const char *name : {"AnalyzeDeepPill", "AnalyzeSavePicture"}) {
            QWidget *picture = slide.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(picture && picture->isVisible(), name);
            QVERIFY(!qobject_cast<TapSurface *>(picture));
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
        }
    }

    void aNarrowWindowShrinksTheCardWhole_data()
    {
        QTest::addColumn<int>("width");
        // The insets take 40, so the card fits whole from a width of 500. With no scroll bar, 420
        // leaves 380 and a scale of about 0.83, and 360 leaves 320 and about 0.70.
        QTest::newRow("wide") << 1280;
        QTest::newRow("460 plus insets") << 520;
        QTest::newRow("420") << 420;
        QTest::newRow("360") << 360;
    }
    void aNarrowWindowShrinksTheCardWhole()
    {
        QFETCH(int, width);
        WelcomeAnalyzeSlide slide;
        slide.resize(width, 860);
        slide.show();
        AnalyzeCardScale *frame = slide.cardScale();
        // The space inside the 20 insets, after any scroll bar.
        const auto space = [&slide] { return std::min(460, slide.scroll()->viewport()->width() - 40); };
        QTRY_COMPARE(frame->width(), space());
        const double scale = std::min(1.0, space() / 460.0);
        QVERIFY(std::abs(frame->scale() - scale) < 1e-9);
        QCOMPARE(scale < 1, width < 500);
        // The card keeps its 460 layout; the header re-flows to the space.
        QCOMPARE(frame->card()->width(), AnalyzeCardScale::kLayoutWidth);
        QCOMPARE(slide.header()->width(), space());
        // Rounded up, so a fraction of a pixel does not cut off the card's bottom edge.
        QTRY_COMPARE(frame->height(), int(std::ceil(frame->card()->height() * scale)));
        // At full scale the card sits inside the frame as an ordinary child. Below that its
        // geometry lies outside the frame's rectangle, so what shows in the frame has to be
        // painted by the frame.
        const bool drawnItself = frame->card()->geometry().intersects(frame->rect());
        QCOMPARE(drawnItself, scale >= 1);
        QImage image(frame->size(), QImage::Format_ARGB32_Premultiplied);
        // Starting from transparent means that a pixel with some alpha in the scanned row was
        // really drawn.
        image.fill(Qt::transparent);
        frame->render(&image);
        // Something of the card is drawn near its bottom either way.
        bool painted = false;
        // Scans one row, 8 pixels above the bottom, and stops at the first painted pixel. A
        // picture cut short would leave that row empty.
        for (int x = 0; x < image.width() && !painted; ++x)
            painted = qAlpha(image.pixel(x, image.height() - 8)) > 0;
        QVERIFY(painted);
    }
};

LECTORIO_TEST(WelcomeAnalyzeSlideTest)
#include "welcome_analyze_slide_test.moc"
