/*
 * Drives the pill and chip widgets, and the lexicon divider row, from outside: builds each one,
 * taps it and reads back its state, colour and spoken name. The callbacks capture locals by
 * reference, so a count or list shows whether a tap ran the action or was ignored. A chip or pill
 * is resized to its size hint before it is tapped, as no layout gives it a size here. Spoken names
 * and roles come from Qt's accessibility interface, the one a screen reader uses.
 */
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "platform/motion_preference.h"
#include "shared/widgets/pills/labeled_pill.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/motion.h"

#include <QAccessible>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Only the id and label vary; the six optional values stay empty. The values are given by
// position, so a change in the order of the record's fields has to be followed here.
LexiconEntryRecord entryFrom(const QString &id, const QString &label)
{
    return {id, label, QStringLiteral("G26"), QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7"), QStringLiteral("love"),
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

// The spoken name can differ from the painted label: a chip labelled "Text" may say "Text
// downloading". The interface is used unchecked, so pass a live widget.
QString spoken(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }
bool announcedAsButton(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->role() == QAccessible::Button; }

} // namespace

class PillsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function. The preference is one shared instance, so a
    // value left behind would carry over into the next test.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void sourcePillsEndWithTheExtras()
    {
        QList<int> chosen;
        // Indexes run through the entries first and then the extras: the two entries are 0 and 1,
        // and "Dictionary" is 2. The same index marks the selected pill and is what a tap reports.
        LexiconSourcePills pills({entryFrom(QStringLiteral("greek-backup"), QStringLiteral("Strong's Greek")),
                                  entryFrom(QStringLiteral("greek-thayer"), QStringLiteral("Thayer's Greek"))},
                                 2, [&chosen](int index) { chosen.append(index); }, {QStringLiteral("Dictionary")});
        QCOMPARE(pills.pills().size(), 3);
        QCOMPARE(pills.pills()[0]->label(), QStringLiteral("Strong's Greek"));
        QCOMPARE(pills.pills()[2]->label(), QStringLiteral("Dictionary"));
        QVERIFY(pills.pills()[2]->isSelected());
        QVERIFY(!pills.pills()[0]->isSelected());
        QVERIFY(pills.pills()[0]->sizeHint().height() >= 32);
        pills.pills()[2]->resize(pills.pills()[2]->sizeHint());
        tap(pills.pills()[2]);
        QCOMPARE(chosen, QList<int>{2});

        // Index 5 with a single pill is past the end: it selects nothing and does not fall back to
        // the first pill.
        LexiconSourcePills none({entryFrom(QStringLiteral("greek-backup"), QStringLiteral("Strong's Greek"))}, 5, {});
        QVERIFY(!none.pills()[0]->isSelected());
    }

    void busyChipShowsItsProgressAndIgnoresTaps()
    {
        int taps = 0;
        // Busy at 0.0 counts as progress not yet known, so the chip spins and its ring value is
        // empty. At 0.4, below, the ring holds 0.4 and the spinning stops.
        LibraryPartChip spinning(QStringLiteral("article_outlined"), QStringLiteral("article"), QStringLiteral("Text"),
                                 LibraryPartState::busy, 0.0, [&taps] { ++taps; });
        QVERIFY(spinning.spinsWithoutValue());
        QVERIFY(!spinning.ringValue());
        LibraryPartChip partway(QStringLiteral("article_outlined"), QStringLiteral("article"), QStringLiteral("Text"),
                                LibraryPartState::busy, 0.4, [&taps] { ++taps; });
        QCOMPARE(*partway.ringValue(), 0.4);
        QVERIFY(!partway.spinsWithoutValue());
        // Both chips add to the same counter, so the zero after the loop covers both of them.
        for (LibraryPartChip *chip : {&spinning, &partway}) {
            chip->resize(chip->sizeHint());
            tap(chip);
            QVERIFY(!chip->isTappable());
            QCOMPARE(spoken(chip), QStringLiteral("Text downloading"));
        }
        QCOMPARE(taps, 0);
        QCOMPARE(spinning.contentColour(), AppColors::textSecondary());
    }

    void chipsSayTheirState()
    {
        int opened = 0;
        // Both parts are given an action, so the narration chip's lack of a button role comes from
        // its unavailable state and not from a missing callback.
        LibraryPartChips chips({.textState = LibraryPartState::installed,
                                .narrationState = LibraryPartState::unavailable,
                                .onText = [&opened] { ++opened; },
                                .onNarration = [] {}});
        LibraryPartChip *text = chips.textChip();
        LibraryPartChip *narration = chips.narrationChip();
        QCOMPARE(spoken(text), QStringLiteral("Text downloaded"));
        QVERIFY(announcedAsButton(text));
        QCOMPARE(text->contentColour(), accentOn(AppColors::surface()));
        QCOMPARE(spoken(narration), QStringLiteral("Narration not available"));
        QVERIFY(!announcedAsButton(narration));
        QCOMPARE(narration->contentColour(), AppColors::textMuted());
        text->resize(text->sizeHint());
        narration->resize(narration->sizeHint());
        tap(text);
        tap(narration);
        QCOMPARE(opened, 1);

        // The reverse case: the state would allow a download, but with no callback the chip is not
        // tappable. Its spoken name still tells the state.
        LibraryPartChip available(QStringLiteral("headphones_outlined"), QStringLiteral("headphones"),
                                  QStringLiteral("Narration"), LibraryPartState::available, 0, {});
        QVERIFY(!available.isTappable());
        QCOMPARE(spoken(&available), QStringLiteral("Narration available to download"));
    }

    void hintChipPopsIn()
    {
        // An ease-out-back curve runs past 1 before it settles. The scale is meant to follow it
        // above full size, while the opacity must stay within 0 and 1 at each of the 101 samples.
        double peak = 0;
        for (int i = 0; i <= 100; ++i) {
            const double t = easeOutBackCurve().valueForProgress(i / 100.0);
            peak = std::max(peak, OpenHintChip::scaleAt(t));
            QVERIFY(OpenHintChip::opacityAt(t) <= 1.0);
            QVERIFY(OpenHintChip::opacityAt(t) >= 0.0);
        }
        QVERIFY(peak > 1.0);
        QCOMPARE(OpenHintChip::scaleAt(0), 0.7);

        int opened = 0;
        OpenHintChip chip(QStringLiteral("Open the topic map"), [&opened] { ++opened; });
        QCOMPARE(chip.entrance(), 0.0);
        QCOMPARE(chip.sizeHint().height(), 22);
        chip.resize(chip.sizeHint());
        chip.show();
        // The entrance starts at 0 and moves only after the chip is shown. It runs in real time
        // here, so the check keeps the event loop turning until the value arrives or the wait
        // times out.
        QTRY_COMPARE(chip.entrance(), 1.0);
        QCOMPARE(spoken(&chip), QStringLiteral("Open the topic map"));
        QVERIFY(announcedAsButton(&chip));
        tap(&chip);
        QCOMPARE(opened, 1);
    }

    void dividerOpensTheLexiconPage()
    {
        auto router = makeKitRouter();
        // The rows get a plain pointer to the router, which is declared first and so destroyed
        // last. Without a word number there is no page to open, and so no button.
        LexiconDividerRow bare(std::nullopt, router.get());
        QVERIFY(!bare.pageButton());
        QWidget window;
        auto *row = new LexiconDividerRow(QStringLiteral("G26"), router.get(), &window);
        window.resize(400, 80);
        row->resize(400, row->sizeHint().height());
        window.show();
        OpenLexiconPageButton *button = row->pageButton();
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QStringLiteral("Open the full Lexicon page for this word"));
        // A missing location becomes an empty string, so it fails the comparison instead of being
        // read while empty.
        QCOMPARE(button->location().value_or(QString()), QStringLiteral("/lexicon/G26"));
        tap(button);
        QCOMPARE(router->location(), QStringLiteral("/lexicon/G26"));
    }

    void labeledPillTaps()
    {
        int taps = 0;
        LabeledPill pill(QStringLiteral("tune"), QStringLiteral("Settings"), [&taps] { ++taps; });
        pill.resize(pill.sizeHint());
        tap(&pill);
        QCOMPARE(taps, 1);
        QVERIFY(announcedAsButton(&pill));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output has to be included after the class
// definition.
LECTORIO_TEST(PillsTest)
#include "pills_test.moc"
