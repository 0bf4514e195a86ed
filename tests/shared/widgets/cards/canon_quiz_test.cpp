/*
 * Checks the cards that chart counts per canon division and per book, and the quiz's result bar
 * and push button. The widgets are built directly with callbacks that record into local variables,
 * so a test can tell a user's tap from a change made in code. Animated values are polled where
 * motion is on and read at once where a test has switched it off. Empty data and missing callbacks
 * are covered too: they hide a card or disable a button.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/quiz_push_button.h"
#include "shared/widgets/cards/canon_distribution_card.h"
#include "shared/widgets/cards/canon_division_books_card.h"
#include "shared/widgets/controls/quiz_result_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QAccessible>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Adds up to 40 for genesis and exodus, 10 for isaiah and 5 for john. The zero for obadiah must
// not produce a row, which leaves three.
CanonDistribution lawProphetsAndGospels()
{
    return CanonDistribution::fromCounts(
        {{QStringLiteral("genesis"), 30}, {QStringLiteral("exodus"), 10}, {QStringLiteral("isaiah"), 10},
         {QStringLiteral("john"), 5}, {QStringLiteral("obadiah"), 0}});
}

} // namespace

class CanonAndQuizTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function, so a test that switches motion off cannot affect the ones
    // that wait for an animation.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void barsAreScaledToThePeak()
    {
        const CanonDistribution counts = lawProphetsAndGospels();
        CanonDistributionCard card(counts, std::nullopt, std::nullopt, {}, {});
        QCOMPARE(card.rows().size(), 3);
        QCOMPARE(card.rows()[0]->division(), BibleCanonDivision::pentateuch);
        // The largest division sets the scale: 40 of 40 is 1, 10 of 40 is 0.25 and 5 of 40 is
        // 0.125.
        QCOMPARE(card.rows()[0]->fraction(), 1.0);
        QCOMPARE(card.rows()[1]->division(), BibleCanonDivision::majorProphets);
        QCOMPARE(card.rows()[1]->fraction(), 0.25);
        QCOMPARE(card.rows()[2]->fraction(), 0.125);
        // A peak of zero gives 0 instead of a division by zero, and 9 against a peak of 4 is
        // capped at 1 rather than 2.25.
        QCOMPARE(barFraction(3, 0), 0.0);
        QCOMPARE(barFraction(9, 4), 1.0);
    }

    void clearShowsWhileFiltering()
    {
        int cleared = 0;
        QList<BibleCanonDivision> chosen;
        CanonDistributionCard card(lawProphetsAndGospels(), std::nullopt, std::nullopt,
                                   [&chosen](BibleCanonDivision d) { chosen.append(d); }, [&cleared] { ++cleared; });
        card.resize(360, card.sizeHint().height());
        card.show();
        QVERIFY(!card.clearButton()->isVisible());
        // A chosen book counts as a filter even when no division is selected.
        card.setSelection(std::nullopt, QStringLiteral("genesis"));
        QVERIFY(card.clearButton()->isVisible());
        tap(card.clearButton());
        QCOMPARE(cleared, 1);
        card.setSelection(BibleCanonDivision::majorProphets, std::nullopt);
        QVERIFY(card.clearButton()->isVisible());
        QVERIFY(card.rows()[1]->isSelected());
        // An open row's chevron ends at a quarter turn; it gets there by animation, hence the
        // polling.
        QTRY_COMPARE(card.rows()[1]->chevronTurns(), 0.25);

        card.setSelection(BibleCanonDivision::pentateuch, std::nullopt);
        // The old chevron turns back over 160 ms, not at once.
        QVERIFY(card.rows()[1]->chevronTurns() > 0);
        QTRY_COMPARE(card.rows()[1]->chevronTurns(), 0.0);
        tap(card.rows()[2]);
        // One entry after three setSelection() calls and one row tap: selecting from code does not
        // call back.
        QCOMPARE(chosen, QList<BibleCanonDivision>{BibleCanonDivision::gospelsAndActs});
    }

    void emptyCardsTakeNoSpace()
    {
        QWidget host;
        auto *division = new CanonDistributionCard(CanonDistribution::fromCounts({{QStringLiteral("john"), 0}}),
                                                   std::nullopt, std::nullopt, {}, {}, {}, &host);
        auto *books = new CanonDivisionBooksCard(BibleCanonDivision::historical, {}, {}, std::nullopt, {}, {}, &host);
        host.show();
        // Showing a parent also shows its children unless they were hidden explicitly, so both
        // cards must have hidden themselves.
        QVERIFY(!division->isVisible() && !books->isVisible());
        QCOMPARE(division->sizeHint(), QSize(0, 0));
        QCOMPARE(books->sizeHint(), QSize(0, 0));
    }

    void bookNamesAndOrder()
    {
        // Hyphens become spaces and each word gets a capital, small words included, so "of" turns
        // into "Of".
        QCOMPARE(CanonDivisionBooksCard::_titleCaseFromId(QStringLiteral("2-kings")), QStringLiteral("2 Kings"));
        QCOMPARE(CanonDivisionBooksCard::_titleCaseFromId(QStringLiteral("song-of-solomon")),
                 QStringLiteral("Song Of Solomon"));
        QString picked;
        CanonDivisionBooksCard card(BibleCanonDivision::historical,
                                    {{QStringLiteral("1-samuel"), 4}, {QStringLiteral("2-kings"), 8},
                                     {QStringLiteral("ruth"), 4}},
                                    {{QStringLiteral("ruth"), QStringLiteral("Ruth")}}, QStringLiteral("ruth"),
                                    [&picked](const QString &id) { picked = id; });
        QCOMPARE(card.rows().size(), 3);
        // Rows go by falling count, 8 first. At 4 each, 1 Samuel is expected before Ruth, so a tie
        // does not follow the order of the biblical canon. Ruth alone has a name supplied; the
        // others fall back to their title-cased ids.
        QCOMPARE(card.rows()[0]->name(), QStringLiteral("2 Kings"));
        QCOMPARE(card.rows()[1]->name(), QStringLiteral("1 Samuel"));
        QCOMPARE(card.rows()[2]->name(), QStringLiteral("Ruth"));
        QVERIFY(card.rows()[2]->isSelected());
        QCOMPARE(card.rows()[1]->fraction(), 0.5);
        card.resize(320, card.sizeHint().height());
        tap(card.rows()[1]);
        // The callback gets the book's id, not the name shown in the row.
        QCOMPARE(picked, QStringLiteral("1-samuel"));
    }

    void resultBarPadding()
    {
        // With the flag set the second number is added to 14, giving 34 for 20 and 14 for 0;
        // without it the result is 16 and the 20 is not added.
        QCOMPARE(QuizResultBar::bottomPadding(true, 20), 34.0);
        QCOMPARE(QuizResultBar::bottomPadding(false, 20), 16.0);
        QCOMPARE(QuizResultBar::bottomPadding(true, 0), 14.0);
    }

    void resultBarSaysRightOrWrong()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        QuizResultBar right(true, QStringLiteral("grace"), [] {});
        // A right answer gets no answer line, even though the text was passed in.
        QVERIFY(!right.answerLine());
        QCOMPARE(right.accent().rgba(), QRgb(0xFF34C759));
        QCOMPARE(right.continueButton()->shownLabel(), QStringLiteral("CONTINUE"));
        right.show();
        // With motion off the bar is fully up as soon as it is shown, so no polling is needed.
        QCOMPARE(right.rise(), 1.0);

        int continued = 0;
        QuizResultBar last(false, QStringLiteral("For God so loved the world, that he gave his only begotten Son, that "
                                                 "whosoever believeth in him should not perish, but have everlasting life."),
                           [&continued] { ++continued; }, {.isLast = true});
        QCOMPARE(last.accent().rgba(), QRgb(0xFFE5484D));
        QVERIFY(last.answerLine());
        QCOMPARE(last.continueButton()->shownLabel(), QStringLiteral("FINISH"));
        // No onWhy callback was given, so the button is present but disabled and takes the muted
        // colours.
        QVERIFY(!last.whyButton()->isEnabledButton());
        QCOMPARE(last.whyButton()->faceColour(), AppColors::border());
        QCOMPARE(last.whyButton()->textColour(), AppColors::textMuted());
        QCOMPARE(last.whyButton()->width() <= 96, true);
        last.resize(360, last.sizeHint().height());
        last.show();
        tap(last.continueButton());
        QCOMPARE(continued, 1);
        auto *answer = qobject_cast<KitText *>(last.answerLine());
        QVERIFY(answer);
        // The long verse is there to need more room than this; the line limit keeps it from
        // pushing up the bar's height.
        QCOMPARE(answer->style().maxLines, 2);
    }

    void resultBarRisesOnce()
    {
        QuizResultBar bar(true, QString(), [] {}, {.onWhy = [] {}});
        QCOMPARE(bar.rise(), 0.0);
        QVERIFY(bar.whyButton()->isEnabledButton());
        bar.resize(360, 160);
        bar.show();
        QTRY_COMPARE(bar.rise(), 1.0);
        bar.hide();
        bar.show();
        // Read without waiting, since a rise that started over would be below 1 at this moment.
        QCOMPARE(bar.rise(), 1.0);
    }

    void pushButtonSinksOnlyWhenEnabled()
    {
        int pressed = 0;
        QuizPushButton check(QStringLiteral("check"), QColor::fromRgba(0xFF34C759), [&pressed] { ++pressed; });
        check.resize(300, check.sizeHint().height());
        QCOMPARE(check.height(), 57);
        QCOMPARE(check.shownLabel(), QStringLiteral("CHECK"));
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&check);
        QCOMPARE(node->role(), QAccessible::Button);
        // The capitals are for display; the accessible name keeps the text as it was passed in.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("check"));
        QCOMPARE(check.textColour(), legibleOn(QColor::fromRgba(0xFF34C759)));
        QCOMPARE(check.baseColour(), lerpColor(QColor::fromRgba(0xFF34C759), Qt::black, 0.36));
        QCOMPARE(check.cursor().shape(), Qt::PointingHandCursor);

        pressOn(&check);
        QVERIFY(check.pressed());
        QTRY_COMPARE(check.sink(), 5.0);
        // Pressing sinks the face but runs nothing; the callback waits for a release on the
        // button.
        QCOMPARE(pressed, 0);
        // Dragged away: the face lifts and nothing runs.
        dragAway(&check);
        QVERIFY(!check.pressed());
        QTRY_COMPARE(check.sink(), 0.0);
        // The drag has already cancelled the press, so this release must not count as a click.
        releaseOn(&check);
        QCOMPARE(pressed, 0);
        tap(&check);
        QCOMPARE(pressed, 1);

        QuizPushButton off(QStringLiteral("Why?"), AppColors::surface(), {},
                           {.disabledBorderColor = QColor(Qt::gray)});
        off.resize(96, 57);
        // An empty callback is what disables the button; no separate flag is passed.
        QVERIFY(!off.isEnabled());
        // An enabled button's base is its colour taken 36 % towards black, while a disabled one
        // has the same colour for base and face and so looks flat.
        QCOMPARE(off.baseColour(), off.faceColour());
        QCOMPARE(QAccessible::queryAccessibleInterface(&off)->state().disabled, true);
        QCOMPARE(off.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(off.sink(), 0.0);
    }
};

LECTORIO_TEST(CanonAndQuizTest)
#include "canon_quiz_test.moc"
