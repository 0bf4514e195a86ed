/*
 * Checks how a devotional step is presented: the texts of its tile, the tint of its kind, the rail
 * beside the card, the fading of a locked step and the control at the end of the row. A tile or
 * rail gets its done, current, locked and position flags from the caller, so each test sets the
 * state of the neighbours by hand. Rail rules are checked first as computed segments and then as
 * pixels of a rendered image. Tests that tap a card or measure laid-out geometry show the widget
 * and wait for it to be exposed first.
 */
#include "devotional_views_fixture.h"
#include "features/devotional/presentation/widgets/devotional_palette.h"
#include "features/devotional/presentation/widgets/devotional_step_header.h"
#include "features/devotional/presentation/widgets/devotional_step_rail.h"
#include "features/devotional/presentation/widgets/devotional_step_tile.h"
#include "features/devotional/presentation/widgets/devotional_step_tint.h"
#include "features/devotional/presentation/widgets/devotional_step_trailing.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Walks the whole object tree under the tile, so texts nested in the card are found too. The order
// is that of the tree, not of positions on screen, and callers that compare the full list also pin
// how many texts there are.
QStringList tileTexts(const QWidget &tile)
{
    QStringList texts;
    for (const KitText *text : tile.findChildren<KitText *>())
        texts.append(text->text());
    return texts;
}

// The fixed height of 80 puts the middle of the rail at y = 40, and the pixel positions in the
// tests below depend on it. Painting over the app background means that an undrawn spot compares
// equal to that colour.
QImage railImage(const DevotionalRailState &state)
{
    DevotionalStepRail rail(state);
    rail.resize(DevotionalStepRail::kWidth, 80);
    return renderedOnBackground(rail, AppColors::background());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Q_OBJECT in a .cpp file is also why the .moc file is included at the end.
class DevotionalStepTileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tilesShowTheBuiltStepsOfTheDay()
    {
        // Flags left out of the braces keep their defaults. A lone step is both first and last, so
        // neither rail segment has a neighbour to reach.
        const QList<DevotionalStep> fresh = builtSteps(1);
        QCOMPARE(fresh.size(), 1);
        DevotionalStepTile scripture(fresh.first(), {.current = true, .isFirst = true, .isLast = true});
        QCOMPARE(tileTexts(scripture), (QStringList{"Scripture", "John 3"}));

        const QList<DevotionalStep> legendary = builtSteps(5);
        QCOMPARE(legendary.size(), 3);
        // With 5 the day has three steps and the id carries the suffix ~L5, so code that looks a
        // step up by its bare kind name would not match this id.
        QCOMPARE(legendary.first().id, QStringLiteral("scripture~L5"));
        DevotionalStepTile synthesis(legendary[1], {.locked = true});
        QCOMPARE(tileTexts(synthesis).first(), legendary[1].title);
        QCOMPARE(synthesis.step().kind, DevotionalStepKind::synthesis);
    }

    void theTintTableGivesEachKindItsColour()
    {
        QCOMPARE(devotionalStepTint(DevotionalStepKind::scripture), QColor::fromRgba(0xFF1A4FB0));
        QCOMPARE(devotionalStepTint(DevotionalStepKind::hymn), QColor::fromRgba(0xFFB3122B));
        QCOMPARE(devotionalStepTint(DevotionalStepKind::practice), QColor::fromRgba(0xFF4A5568));
        // A value that names no kind must still give a colour, and the expected fallback is the
        // primary one.
        QCOMPARE(devotionalStepTint(DevotionalStepKind(42)), AppColors::primary());
    }

    // The rows expect a green 3 px segment where this step and the neighbour on that side are both
    // done, and a 2 px segment in the border colour otherwise. Done with only the previous step
    // done gives 3.0 green above and 2.0 plain below. The first tile has no upper segment and the
    // last no lower one, whatever the neighbour flags say.
    void railSegmentsJoinDoneSteps_data()
    {
        QTest::addColumn<DevotionalRailState>("state");
        QTest::addColumn<bool>("upperShown");
        // Row values must have exactly the column's type, so the widths are written 3.0 and 0.0; a
        // plain 3 would be an int and stop the test.
        QTest::addColumn<double>("upperWidth");
        QTest::addColumn<bool>("upperGreen");
        QTest::addColumn<bool>("lowerShown");
        QTest::addColumn<double>("lowerWidth");
        QTest::addColumn<bool>("lowerGreen");
        QTest::newRow("between two done steps")
            << DevotionalRailState{.done = true, .previousDone = true, .nextDone = true} << true << 3.0 << true << true
            << 3.0 << true;
        QTest::newRow("done above an undone step")
            << DevotionalRailState{.done = true, .previousDone = true} << true << 3.0 << true << true << 2.0 << false;
        QTest::newRow("undone between done steps") << DevotionalRailState{.previousDone = true, .nextDone = true}
                                                   << true << 2.0 << false << true << 2.0 << false;
        QTest::newRow("the first and last tile") << DevotionalRailState{.done = true,
                                                                        .previousDone = true,
                                                                        .nextDone = true,
                                                                        .isFirst = true,
                                                                        .isLast = true}
                                                 << false << 0.0 << false << false << 0.0 << false;
    }
    void railSegmentsJoinDoneSteps()
    {
        QFETCH(DevotionalRailState, state);
        QFETCH(bool, upperShown);
        QFETCH(double, upperWidth);
        QFETCH(bool, upperGreen);
        QFETCH(bool, lowerShown);
        QFETCH(double, lowerWidth);
        QFETCH(bool, lowerGreen);
        // Both segments are worked out from the state alone, without a widget, so a wrong rule
        // fails here before any pixel is read.
        const DevotionalRailSegment upper = DevotionalStepRail::upperSegment(state);
        const DevotionalRailSegment lower = DevotionalStepRail::lowerSegment(state);
        QCOMPARE(upper.shown, upperShown);
        QCOMPARE(upper.width, upperWidth);
        QCOMPARE(upper.green, upperGreen);
        QCOMPARE(lower.shown, lowerShown);
        QCOMPARE(lower.width, lowerWidth);
        QCOMPARE(lower.green, lowerGreen);

        // Drawn: the segment's colour above the dot, nothing where it is not shown.
        const QImage image = railImage(state);
        // Column 14 runs through the centre of the dot. The dot spans y = 28 to 51, so y = 4 and y
        // = 76 lie well clear of it, near the two ends of the rail.
        const QColor above = image.pixelColor(14, 4);
        if (!upperShown)
            QVERIFY(nearColour(above, AppColors::background(), 2));
        else
            QVERIFY(nearColour(above, upperGreen ? devotionalGreen() : AppColors::border(), 6));
        const QColor below = image.pixelColor(14, 76);
        if (!lowerShown)
            QVERIFY(nearColour(below, AppColors::background(), 2));
        else
            QVERIFY(nearColour(below, lowerGreen ? devotionalGreen() : AppColors::border(), 6));
        // A 3 px segment covers the pixel beside the centre column; a 2 px one leaves it.
        if (upperShown)
            QCOMPARE(nearColour(image.pixelColor(15, 4), AppColors::background(), 2), upperWidth == 2.0);
    }

    // Done and locked together split the looks: the dot follows done and shows the check, while
    // the card follows locked and is faded.
    void aDoneLockedStepShowsTheCheckAndIsFaded()
    {
        const QList<DevotionalStep> steps = builtSteps(5);
        DevotionalStepTile tile(steps[0], {.done = true, .locked = true, .isFirst = true});
        const QImage dot = railImage({.done = true, .locked = true, .isFirst = true});
        // The 24 px square from (2, 28) is centred on (14, 40), the middle of the rail. The 12 px
        // square used next has the same centre and covers the mark inside the dot.
        QVERIFY(areaHolds(dot, QRect(2, 28, 24, 24), devotionalGreen(), 10));
        QVERIFY(areaHolds(dot, QRect(8, 34, 12, 12), Qt::white, 20));
        QCOMPARE(tile.contentOpacity(), 0.45);
        // The effect sits on the face inside the card, not on the tile, so the rail keeps its full
        // strength. The cast gives null for a missing or different effect, hence the check before
        // the opacity is read.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(
            tile.card()->findChild<DevotionalStepCardFace *>()->graphicsEffect());
        QVERIFY(fade);
        QCOMPARE(fade->opacity(), 0.45);

        // Locked but not done: the lock on the plain dot.
        const QImage locked = railImage({.locked = true});
        // The whole image is searched, segments included, because with no done flag set neither
        // the dot nor the rail may turn green.
        QVERIFY(!areaHolds(locked, locked.rect(), devotionalGreen(), 30));
        QVERIFY(areaHolds(locked, QRect(8, 34, 12, 12), AppColors::textMuted(), 24));

        // An unlocked tile must carry no opacity effect at all, not one set to 1.0.
        DevotionalStepTile open(steps[1], {});
        QCOMPARE(open.contentOpacity(), 1.0);
        QVERIFY(!open.card()->findChild<DevotionalStepCardFace *>()->graphicsEffect());
    }

    void onlyTheCurrentTileHasTheContinuePill()
    {
        const QList<DevotionalStep> steps = builtSteps(5);
        DevotionalStepTile done(steps[0], {.done = true, .nextDone = false, .isFirst = true});
        DevotionalStepTile current(steps[1], {.current = true, .previousDone = true});
        DevotionalStepTile locked(steps[2], {.locked = true, .isLast = true});
        QVERIFY(!done.trailing()->isContinuePill());
        QVERIFY(current.trailing()->isContinuePill());
        QVERIFY(!locked.trailing()->isContinuePill());
        QCOMPARE(current.trailing()->accessibleName(), QStringLiteral("Continue"));
        QVERIFY(current.trailing()->sizeHint().width() > done.trailing()->sizeHint().width());

        // The spy is connected before the tap, and the tile needs a size and an exposed window for
        // the pointer to land on the card. A count of 1 also rules out the card and the pill each
        // reporting the same tap.
        QSignalSpy taps(&current, &DevotionalStepTile::tapped);
        current.resize(600, 90);
        current.show();
        QVERIFY(QTest::qWaitForWindowExposed(&current));
        tap(current.card());
        QCOMPARE(taps.count(), 1);
    }

    void theStepHeaderStacksTagOverLabel()
    {
        // The constructor takes the label first and the tag second, but the tag comes first in the
        // header.
        DevotionalStepHeader plain(QStringLiteral("John 3"), QStringLiteral("SCRIPTURE"));
        QCOMPARE(tileTexts(plain), (QStringList{"SCRIPTURE", "John 3"}));
        // Created without a parent and handed to the header, which must adopt it: from then on the
        // header on the stack deletes the label, so the test does not.
        auto *listen = new QLabel(QStringLiteral("Listen"));
        DevotionalStepHeader withTrailing(QStringLiteral("John 3"), QStringLiteral("SCRIPTURE"), listen);
        withTrailing.resize(400, withTrailing.sizeHint().height());
        withTrailing.show();
        QVERIFY(QTest::qWaitForWindowExposed(&withTrailing));
        QCOMPARE(listen->parentWidget(), &withTrailing);
        // Geometry is relative to the header, whose last column is 399, so the trailing widget
        // must end within about 10 px of the right edge.
        QVERIFY(listen->geometry().right() >= 390);
    }
};

LECTORIO_TEST(DevotionalStepTileTest)
#include "devotional_step_tile_test.moc"
