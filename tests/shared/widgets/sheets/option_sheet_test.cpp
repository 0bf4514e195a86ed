/*
 * Checks the list inside an option sheet, and the leading button of a page header. The sheet tests
 * go through runSheet, which opens the sheet, lets a lambda inspect or tap the list while it is
 * open, and returns what the sheet closed with. If the lambda leaves the sheet open, runSheet
 * closes it without a value, so tests that only look at the list ignore the result. Scroll
 * positions are compared right after a tap, which relies on init having switched animations off;
 * the fade test turns them on again.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/shell/drawer_toggle_button.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Values count from 1 while rows count from 0, so the row at index 3 carries the value 4.
QList<SheetOption> numberedOptions(int count)
{
    QList<SheetOption> options;
    for (int i = 1; i <= count; ++i)
        options.append({QStringLiteral("Option %1").arg(i), i});
    return options;
}

// Opens the sheet, runs the action on its list, and gives what it closed with.
std::optional<QVariant> runSheet(QWidget &window, QList<SheetOption> options, QVariant selected, OptionGroupOf groupOf,
                                 const std::function<void(OptionSheetList &)> &act)
{
    // Queued before the wait below, which blocks until the sheet closes. Capturing by reference
    // works because this frame stays alive during that wait.
    QTimer::singleShot(30, &window, [&] {
        auto *list = window.findChild<OptionSheetList *>();
        QVERIFY(list);
        act(*list);
        // Skipped when act has already picked an option or dismissed the sheet, so that the
        // outcome is the one act caused.
        if (auto *sheet = window.findChild<ModalSheet *>(); sheet && sheet->isVisible())
            sheet->close();
    });
    return runWithin(showOptionSheet(&window, QStringLiteral("Catechism source"), std::move(options), std::move(selected),
                                     std::nullopt, std::move(groupOf)),
                     10s);
}

} // namespace

class OptionSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void groupHeadings()
    {
        QWidget window;
        window.resize(480, 800);
        window.show();
        // Options 1 to 4 fall into A, A, B, A. A heading starts wherever the group differs from
        // the row before, so A appears twice and there are three headings, not two.
        const QStringList groups{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")};
        const OptionGroupOf groupOf = [groups](const QVariant &value) -> std::optional<QString> {
            return groups.value(value.toInt() - 1);
        };
        runSheet(window, numberedOptions(4), 2, groupOf, [](OptionSheetList &list) {
            const QList<OptionSheetGroupHeader *> headers = list.headers();
            QCOMPARE(headers.size(), 3);
            QCOMPARE(headers[0]->name(), QStringLiteral("A"));
            QCOMPARE(headers[1]->name(), QStringLiteral("B"));
            QCOMPARE(headers[2]->name(), QStringLiteral("A"));
            // The first heading sits close to the top with 4 above it; later ones get 18 to set
            // them off from the rows before.
            QCOMPARE(headers[0]->spaceAbove(), 4);
            QCOMPARE(headers[1]->spaceAbove(), 18);
            QCOMPARE(headers[2]->spaceAbove(), 18);
            // Four rows and their headings fit into a window 800 high, so nothing is left to page
            // to.
            QVERIFY(!list.moreBelow());
            QCOMPARE(list.selectedRow(), list.rows().at(1));
        });
        // An empty group function gives no headings. The value 9 matches none of the options 1 to
        // 4, so no row is selected and the list stays at the top.
        runSheet(window, numberedOptions(4), 9, {}, [](OptionSheetList &list) {
            QVERIFY(list.headers().isEmpty());
            QVERIFY(!list.selectedRow());
            QCOMPARE(list.scrollArea()->verticalScrollBar()->value(), 0);
        });
    }

    void aTapPicksAndADismissalGivesNone()
    {
        QWidget window;
        window.resize(480, 800);
        window.show();
        // The option tapped is not the one selected at the start, so a result of 4 can only come
        // from the tap.
        const auto picked = runSheet(window, numberedOptions(5), 1, {}, [](OptionSheetList &list) { tap(list.rows().at(3)); });
        QVERIFY(picked);
        QCOMPARE(picked->toInt(), 4);
        const auto dismissed = runSheet(window, numberedOptions(5), 1, {}, [&window](OptionSheetList &) {
            QTest::keyClick(window.findChild<ModalSheet *>(), Qt::Key_Escape);
        });
        QVERIFY(!dismissed);
    }

    void aLongListStartsAtTheSelectedRowAndPagesDown()
    {
        QWidget window;
        window.resize(480, 700);
        window.show();
        runSheet(window, numberedOptions(60), 45, {}, [](OptionSheetList &list) {
            QScrollBar *bar = list.scrollArea()->verticalScrollBar();
            const int visible = list.scrollArea()->viewport()->height();
            QWidget *row = list.selectedRow();
            // The selected row is placed with 35 % of the spare height above it. With 450 visible
            // and a row 50 high at y = 2200, that is 2200 - 0.35 * 400 = 2060.
            const int expected = int(std::lround(row->y() - 0.35 * (visible - row->height())));
            // Makes sure the expected position is not cut off by the end of the list; otherwise
            // the next comparison could not confirm the 35 % rule.
            QVERIFY(expected < bar->maximum());
            QCOMPARE(bar->value(), expected);
            QVERIFY(bar->maximum() - bar->value() > 8);
            QVERIFY(list.moreBelow());
            QCOMPARE(list.more()->opacity(), 1.0);
            // "More" pages by 0.8 of the visible height and stops at the end.
            const int before = bar->value();
            tap(list.more());
            QCOMPARE(bar->value(), std::min(bar->maximum(), before + int(std::lround(0.8 * visible))));
            // Ends only once the list reports nothing below, so a page step that stopped moving
            // short of the end would hang here.
            while (list.moreBelow())
                tap(list.more());
            QCOMPARE(bar->value(), bar->maximum());
            QVERIFY(!list.more()->isShown());
            // The control is hidden by now, and a further tap must leave the position alone.
            tap(list.more());
            QCOMPARE(bar->value(), bar->maximum());
        });
    }

    void aRowNearTheEndStopsTheScrollAtTheEnd()
    {
        QWidget window;
        window.resize(480, 700);
        window.show();
        // For the last row but one, the 35 % position would lie past the end of the scroll range,
        // so the list settles at the maximum.
        runSheet(window, numberedOptions(60), 59, {}, [](OptionSheetList &list) {
            QScrollBar *bar = list.scrollArea()->verticalScrollBar();
            QCOMPARE(bar->value(), bar->maximum());
            QVERIFY(!list.moreBelow());
        });
    }

    void moreFadesOutOver180ms()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        QWidget window;
        window.resize(480, 700);
        window.show();
        runSheet(window, numberedOptions(60), 1, {}, [](OptionSheetList &list) {
            // The control fades in as well, so full opacity is awaited before the fade out is
            // started.
            QTRY_COMPARE(list.more()->opacity(), 1.0);
            QScrollBar *bar = list.scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            // isShown() changes at once with the scroll position, while the opacity follows over
            // the run of the animation.
            QVERIFY(!list.more()->isShown());
            // The fade's own run, not the wall clock, which a loaded machine stretches.
            const auto *fade = list.more()->findChild<AnimationController *>();
            QVERIFY(fade && fade->isAnimating());
            QCOMPARE(fade->target(), 0.0);
            QCOMPARE(fade->runDuration(), std::chrono::milliseconds(180));
            QTRY_COMPARE_WITH_TIMEOUT(list.more()->opacity(), 0.0, 1000);
            // Faded out, it lets taps through to the rows.
            QVERIFY(list.more()->testAttribute(Qt::WA_TransparentForMouseEvents));
        });
    }

    void pageHeaderLeading()
    {
        // The router comes first and the headers last, so both headers are destroyed before the
        // router they refer to and before their parent window, which would otherwise delete
        // objects that live on the stack.
        auto router = makeKitRouter();
        QWidget window;
        window.resize(480, 200);
        PageHeader root(QStringLiteral("Studies"), 28, *router, nullptr, nullptr, &window);
        QVERIFY(!root.backButton());
        QVERIFY(qobject_cast<DrawerToggleButton *>(root.drawerToggle()));
        router->push(QStringLiteral("/lexicon/G26"));
        QVERIFY(router->canPop());
        // Built after the push, when the router can go back, so this header leads with a back
        // button where the root one has the drawer toggle.
        PageHeader pushed(QStringLiteral("Love"), 22, *router, nullptr, nullptr, &window);
        QVERIFY(!pushed.drawerToggle());
        QVERIFY(pushed.findChildren<DrawerToggleButton *>().isEmpty());
        QWidget *back = pushed.backButton();
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(44, 44));
        pushed.resize(400, 44);
        tap(back);
        // One page was pushed, so a single tap on the back button uses up the history.
        QVERIFY(!router->canPop());
    }
};

LECTORIO_TEST(OptionSheetTest)
#include "option_sheet_test.moc"
