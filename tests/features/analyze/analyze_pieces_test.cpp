/*
 * Checks the small parts the Analyze pages are built from: text scale, pressable card, pulsing
 * senses, card grid and section header. Values that change at once are compared directly, while
 * animated ones are waited for with the QTRY macros. Two pieces of state belong to the whole
 * process, the application font and the motion preference. The first is put back by a guard object
 * and the second by cleanup(), so no slot depends on what ran before it.
 */
#include "features/analyze/presentation/widgets/analyze_card_grid.h"
#include "features/analyze/presentation/widgets/analyze_pressable.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/analyze_sense_palette.h"
#include "features/analyze/presentation/widgets/analyze_text_scale.h"
#include "platform/motion_preference.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Sets the application's text to a multiple of the platform's while it lives.
class ScaledAppText final {
public:
    // The old font is saved before the new one is set. The scale applies to the platform's size,
    // not to the application's current one, so a font set earlier does not multiply into the
    // result.
    explicit ScaledAppText(double scale) : _previous(QApplication::font())
    {
        QFont font = _previous;
        font.setPointSizeF(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF() * scale);
        QApplication::setFont(font);
    }
    // A failed QVERIFY returns from the slot early; restoring in the destructor covers that path
    // too.
    ~ScaledAppText() { QApplication::setFont(_previous); }

private:
    QFont _previous;
};

// The minimum of 1 by 1 keeps the card from asking for room of its own, so the geometry checks see
// the grid's arithmetic alone.
QWidget *gridCard()
{
    auto *card = new QWidget;
    card->setMinimumSize(1, 1);
    return card;
}

} // namespace

class AnalyzePiecesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, so a check that fails while animations are off does not leave
    // them off for the next one.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void textScaleIsClampedToOneToTwo_data()
    {
        QTest::addColumn<double>("set");
        QTest::addColumn<double>("scale");
        QTest::newRow("larger") << 1.5 << 1.5;
        QTest::newRow("capped") << 3.0 << 2.0;
        QTest::newRow("smaller stays 1") << 0.8 << 1.0;
        QTest::newRow("default") << 1.0 << 1.0;
    }
    void textScaleIsClampedToOneToTwo()
    {
        QFETCH(double, set);
        // Must stay alive until the scale has been read, since its end brings the old font back.
        ScaledAppText scaled(set);
        QFETCH(double, scale);
        // The tolerance absorbs rounding in the font's point size.
        QVERIFY2(std::abs(analyzeTextScale() - scale) < 0.01, qPrintable(QString::number(analyzeTextScale())));
    }

    void pressableSinksWhilePressedAndTapsOnce()
    {
        int taps = 0;
        auto *content = new QWidget;
        content->setFixedSize(200, 80);
        AnalyzePressable pressable(content, [&taps] { ++taps; }, 15);
        pressable.show();
        QCOMPARE(pressable.scale(), 1.0);
        // At rest the first shadow falls 7 below the card; pressed, it draws in to 2 with a blur
        // of 5.
        QCOMPARE(pressable.shownShadows().first().offset, QPointF(0, 7));

        pressOn(pressable.surface());
        QVERIFY(pressable.isPressed());
        // The scale is animated, so it is waited for. The shadow is read only after that, once the
        // press has played out.
        QTRY_COMPARE(pressable.scale(), 0.97);
        QCOMPARE(pressable.shownShadows().first().offset, QPointF(0, 2));
        QCOMPARE(pressable.shownShadows().first().blurRadius, 5.0);
        releaseOn(pressable.surface());
        QCOMPARE(taps, 1);
        QTRY_COMPARE(pressable.scale(), 1.0);

        // Dragged off and let go outside: back to rest, no tap.
        pressOn(pressable.surface());
        dragAway(pressable.surface());
        QVERIFY(!pressable.isPressed());
        // The point lies well outside the 200 by 80 content. Leaving the surface has already ended
        // the press, so this release must not count as a tap.
        QTest::mouseRelease(pressable.surface(), Qt::LeftButton, {}, QPoint(500, 500));
        QTRY_COMPARE(pressable.scale(), 1.0);
        QCOMPARE(taps, 1);
    }

    void pressablePaddingAnswersNoTouch()
    {
        int taps = 0;
        auto *content = new QWidget;
        content->setFixedSize(200, 40);
        AnalyzePressable pressable(content, [&taps] { ++taps; }, 15, QMargins(0, 0, 0, 10));
        pressable.show();
        // The content's 40 plus the bottom padding of 10.
        QCOMPARE(pressable.sizeHint().height(), 50);
        // At y = 45 the click falls in the padding, which begins at 40. It is sent to the
        // pressable itself, because its surface is the part that does answer.
        QTest::mouseClick(&pressable, Qt::LeftButton, {}, QPoint(100, 45));
        QCOMPARE(taps, 0);
        tap(pressable.surface());
        QCOMPARE(taps, 1);
    }

    void sensePalettePulsesOutOfStep()
    {
        AnalyzeSensePalette palette;
        palette.show();
        QVERIFY(palette.isPulsing());
        QStringList names;
        QList<QRgb> colours;
        // Gathered in list order, since a sense's position also sets its offset in the pulse.
        for (const AnalyzeSense &sense : analyzeSenses()) {
            names.append(sense.name);
            colours.append(sense.color.rgba());
        }
        QCOMPARE(names, (QStringList{"Literal", "Historical", "Poetic", "Symbolic", "Typological", "Allegorical", "Prophetic"}));
        QCOMPARE(colours, (QList<QRgb>{0xFF3B82F6, 0xFF8D6E63, 0xFF14B8A6, 0xFFA855F7, 0xFFF59E0B, 0xFFEC4899, 0xFF6366F1}));
        // At v = 0 the first chip is at its faintest, the middle ones near their brightest.
        QCOMPARE(analyzeSenseAlpha(0, 0.0), 0.2);
        // Chip 3 of 7 is 3/7 of a cycle away from chip 0. The triangle wave gives 1 - |6/7 - 1| =
        // 6/7 there, so the alpha is 0.2 + 0.2 * 6/7, about 0.371.
        QVERIFY(std::abs(analyzeSenseAlpha(3, 0.0) - (0.2 + 0.2 * (1 - std::abs(6.0 / 7 - 1)))) < 1e-9);
        QCOMPARE(analyzeSenseAlpha(0, 0.5), 0.4);
        // Offset and v together can pass a whole cycle, as with 6/7 + 0.9, about 1.76; the alpha
        // must stay within its range there too.
        for (int i = 0; i < 7; ++i)
            for (double v : {0.0, 0.3, 0.9})
                QVERIFY(analyzeSenseAlpha(i, v) >= 0.2 && analyzeSenseAlpha(i, v) <= 0.4);
    }

    void reducedMotionStillsTheSenses()
    {
        AnalyzeSensePalette palette;
        palette.show();
        QVERIFY(palette.isPulsing());
        // The palette is already on show: it must react to the change itself, without being shown
        // again.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!palette.isPulsing());
        // With motion off each chip rests at 0.3, halfway between the faintest 0.2 and the
        // brightest 0.4.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(palette.chipAlpha(i), 0.3);
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(palette.isPulsing());
        // Hiding stops the pulse even though animations are allowed again.
        palette.hide();
        QVERIFY(!palette.isPulsing());
    }

    // With cells of at least 150 and gaps of 10, n columns need 150n + 10(n - 1): two need 310,
    // four need 630. At 1000 six would fit, needing 950, but four is the cap. Below one full cell
    // there is still one column.
    void gridColumnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("320") << 320 << 2;
        QTest::newRow("1000 is four, not six") << 1000 << 4;
        QTest::newRow("100") << 100 << 1;
        QTest::newRow("exactly two cells") << 310 << 2;
        QTest::newRow("one short of two") << 309 << 1;
        QTest::newRow("shelf grid 660") << 660 << 4;
    }
    void gridColumnsFollowTheWidth()
    {
        QFETCH(int, width);
        QTEST(AnalyzeCardGrid::columnsFor(width, 150, 10), "columns");
    }

    void gridRowsKeepTheColumnWidth()
    {
        QList<QWidget *> cards;
        for (int i = 0; i < 5; ++i)
            cards.append(gridCard());
        AnalyzeCardGrid grid(100, cards, QMargins(20, 0, 20, 0), 150, 10);
        // The side margins leave 320 of the 360, enough for two columns of (320 - 10) / 2 = 155.
        // The second column starts at 20 + 155 + 10 = 185.
        grid.resize(360, grid.heightForWidth(360));
        grid.show();
        QCOMPARE(grid.columns(), 2);
        // Five cards in two columns make three rows with two gaps between them, 320 in all.
        QCOMPARE(grid.heightForWidth(360), 3 * 100 + 2 * 10);
        QCOMPARE(cards[0]->geometry(), QRect(20, 0, 155, 100));
        QCOMPARE(cards[1]->geometry(), QRect(185, 0, 155, 100));
        QCOMPARE(cards[3]->geometry().top(), 110);
        // The last card of the short row keeps half the width.
        QCOMPARE(cards[4]->geometry(), QRect(20, 220, 155, 100));
    }

    void headerSideTexts()
    {
        AnalyzeSectionHeader plain(QStringLiteral("Classic pairs"));
        QCOMPARE(plain.title(), QString("Classic pairs"));
        // Without a side text there is no action widget at all, so callers have to check for null.
        QVERIFY(!plain.action());

        AnalyzeSectionHeader dated(QStringLiteral("Analysis of the day"), QStringLiteral("March 5"));
        dated.show();
        QVERIFY(dated.action());
        QCOMPARE(dated.action()->text(), QString("March 5"));
        // A side text without a callback is still a widget that can be tapped; the tap just has
        // nothing to run.
        tap(dated.action());

        int opened = 0;
        AnalyzeSectionHeader linked(QStringLiteral("Saved"), QStringLiteral("My Analyses"), [&opened] { ++opened; });
        linked.show();
        tap(linked.action());
        QCOMPARE(opened, 1);
    }
};

LECTORIO_TEST(AnalyzePiecesTest)
#include "analyze_pieces_test.moc"
