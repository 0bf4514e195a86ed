/*
 * Checks a chip's size, spoken name, selection and painted pixels against the look it was given.
 * Each test starts from the same base look and changes only what it needs, so expected widths can
 * be worked out from one font and padding. The selection ease is stepped by a hand-driven clock,
 * and its end is judged against a second chip that was built already selected.
 */
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The colours are addresses of AppColors functions, not colour values, so building a look reads no
// colour yet. The stretch width of 96 shows only in the stretching size mode.
ChipLook pillLook(ChipLook::Sizing sizing)
{
    return {.font = kitFont(13),
            .height = 30,
            .padding = 12,
            .sizing = sizing,
            .stretchWidth = 96,
            .idle = {.fill = &AppColors::surface, .outline = &AppColors::border, .ink = &AppColors::text},
            .selected = {.fill = &AppColors::primary, .outline = &AppColors::primary, .ink = &AppColors::background}};
}

int labelWidth(const QString &label, double padding, double lead = 0)
{
    return int(std::ceil(QFontMetricsF(kitFont(13)).horizontalAdvance(label) + 2 * padding + lead));
}

} // namespace

class SelectableChipTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesFollowTheLook()
    {
        SelectableChip fits(QStringLiteral("Reformed"), false, {}, pillLook(ChipLook::Sizing::fitsLabel));
        QCOMPARE(fits.sizeHint(), QSize(labelWidth(QStringLiteral("Reformed"), 12), 30));
        QCOMPARE(fits.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // A dot before the label widens the chip by the dot and its gap.
        ChipLook dotted = pillLook(ChipLook::Sizing::fitsLabel);
        dotted.leadSize = 9;
        dotted.leadGap = 6;
        SelectableChip marked(QStringLiteral("Reformed"), false, {}, dotted);
        const int plain = marked.sizeHint().width();
        marked.setLeadingDot(Qt::red);
        // The lead of 15 is the dot's 9 plus the gap's 6.
        QCOMPARE(marked.sizeHint().width(), labelWidth(QStringLiteral("Reformed"), 12, 15));
        QVERIFY(marked.sizeHint().width() > plain);
        // A capped label stops growing the chip.
        ChipLook capped = pillLook(ChipLook::Sizing::fitsLabel);
        capped.maxLabelWidth = 40;
        SelectableChip longOne(QStringLiteral("A label far wider than forty pixels"), false, {}, capped);
        // The cap applies to the label alone; the padding of 12 on both sides comes on top, which
        // makes 64.
        QCOMPARE(longOne.sizeHint().width(), 40 + 24);

        SelectableChip stretching(QStringLiteral("Notes"), false, {}, pillLook(ChipLook::Sizing::stretches));
        // A stretching chip hints the look's 96 whatever its label says, and its policy lets a
        // layout widen it. The minimum height keeps it from being squeezed below 30.
        QCOMPARE(stretching.sizeHint(), QSize(96, 30));
        QCOMPARE(stretching.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(stretching.minimumHeight(), 30);
    }

    void aFixedChipRefitsWhenItsLabelChanges()
    {
        // In this mode the chip sets its own size, with no layout or resize call, so a new label
        // has to change the real size and not just the hint.
        SelectableChip chip(QStringLiteral("Topic"), false, {}, pillLook(ChipLook::Sizing::fixedToLabel));
        QCOMPARE(chip.size(), QSize(labelWidth(QStringLiteral("Topic"), 12), 30));
        chip.present(QStringLiteral("Topic (3)"), true);
        QCOMPARE(chip.label(), QStringLiteral("Topic (3)"));
        QVERIFY(chip.isSelected());
        QCOMPARE(chip.size(), QSize(labelWidth(QStringLiteral("Topic (3)"), 12), 30));
    }

    void anAnnouncedChipSaysItsSelection()
    {
        SelectableChip chip(QStringLiteral("KJV + BSB"), false, {}, pillLook(ChipLook::Sizing::fitsLabel));
        // The prefix is joined to the label as it stands, so its trailing space is needed. It is
        // kept when present() swaps the label, and the name is put together again.
        chip.announce(QStringLiteral("Read "));
        QCOMPARE(chip.accessibleName(), QStringLiteral("Read KJV + BSB"));
        QVERIFY(!semanticsSelected(&chip));
        chip.setSelected(true);
        QVERIFY(semanticsSelected(&chip));
        chip.present(QStringLiteral("WEB + XYZ"), false);
        QCOMPARE(chip.accessibleName(), QStringLiteral("Read WEB + XYZ"));
        QVERIFY(!semanticsSelected(&chip));
    }

    void aTapRunsTheActionAndTheSelectionEasesWhereTheLookSaysSo()
    {
        ManualAnimationClock clock;
        int taps = 0;
        ChipLook eased = pillLook(ChipLook::Sizing::fitsLabel);
        eased.selectEase = 200ms;
        SelectableChip chip(QStringLiteral("Topic Analysis"), false, [&taps] { ++taps; }, eased);
        SelectableChip chosen(QStringLiteral("Topic Analysis"), true, {}, eased);
        chip.show();
        chosen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chip));
        QVERIFY(QTest::qWaitForWindowExposed(&chosen));
        tap(&chip);
        QCOMPARE(taps, 1);
        // Halfway across but only 3 pixels down in a chip 30 high, so the pixel read is the fill
        // and not the label's ink.
        const QPoint inside(chip.width() / 2, 3);
        const QColor idle = chip.grab().toImage().pixelColor(inside);
        chip.setSelected(true);
        // Half of the 200 ms ease, so the fill must match neither end. The later 150 ms brings the
        // total to 250, past the end, and the whole image must then equal the selected chip's.
        clock.advance(100ms);
        const QColor midway = chip.grab().toImage().pixelColor(inside);
        QVERIFY(midway != idle);
        QVERIFY(midway != chosen.grab().toImage().pixelColor(inside));
        clock.advance(150ms);
        QCOMPARE(chip.grab().toImage(), chosen.grab().toImage());
    }
};

LECTORIO_TEST(SelectableChipTest)
#include "selectable_chip_test.moc"
