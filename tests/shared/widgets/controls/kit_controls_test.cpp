/*
 * Drives the kit's tabs, switch row, clear button, selection bar, chip grids and pager footer with
 * simulated taps and wheel turns, then reads back their state and what their callbacks received.
 * The controls are mostly locals, sized by hand before they are shown, since their layout depends
 * on the width they get. Callbacks append to a local list or counter, so comparing the whole
 * record also catches a report that came twice or not at all. Animations are off around every
 * test, through a preference that the whole process shares. Functions ending in _data supply the
 * rows for the test of the same name.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds plain options whose value counts from 0 while the label counts from 1: tabOptions(3)
// gives values 0, 1 and 2 labelled "Tab 1" to "Tab 3". The values are what a tab reports and what
// the selected argument of SegmentedTabs refers to. The default withIcon of -1 equals no index, so
// no tab gets an icon.
QList<SegmentedTabOption> tabOptions(int count, int withIcon = -1)
{
    QList<SegmentedTabOption> options;
    for (int i = 0; i < count; ++i)
        options.append({i, QStringLiteral("Tab %1").arg(i + 1),
                        i == withIcon ? std::optional<QString>(QStringLiteral("hub")) : std::nullopt, {}});
    return options;
}

} // namespace

class KitControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well as each plain test, and cleanup
    // also runs after a failure. The pair matters because the preference is a single shared
    // instance: left disabled, it would stop the animations that other test classes wait for.
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // The last two rows hold the switching point to the pixel: the same four tabs, one with an
    // icon, scroll at 447 and share the width at 448. A change to cell padding, icon size or frame
    // inset is likely to move that point and fail one of them.
    void tabsScrollOnlyWhenTheyDoNotFit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("withIcon");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("five plain in 400") << 5 << -1 << 400 << true;
        QTest::newRow("five plain in 500") << 5 << -1 << 500 << false;
        QTest::newRow("four, one icon, in 447") << 4 << 2 << 447 << true;
        QTest::newRow("four, one icon, in 448") << 4 << 2 << 448 << false;
    }
    void tabsScrollOnlyWhenTheyDoNotFit()
    {
        QFETCH(int, count);
        QFETCH(int, withIcon);
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        SegmentedTabs tabs(tabOptions(count, withIcon), 0, {});
        tabs.resize(width, 50);
        tabs.show();
        QCOMPARE(tabs.isScrolling(), scrolls);
        const QList<SegmentedTabButton *> buttons = tabs.buttons();
        if (scrolls) {
            for (SegmentedTabButton *button : buttons)
                QCOMPARE(button->width(), tabs.cellWidth());
        } else {
            // What the cells can share is the width less the frame on both sides. Integer division
            // can leave a remainder: an inner width of 494 with five tabs gives 98 each and 4
            // pixels over. So the first cell may be one pixel off the quotient, but the last must
            // end exactly at the inner edge, leaving no strip uncovered. The + 1 is there because
            // QRect::right() is the last column inside the rectangle.
            const int inner = width - 2 * SegmentedTabs::kFrameInset;
            QVERIFY(std::abs(buttons.first()->width() - inner / count) <= 1);
            QCOMPARE(buttons.last()->geometry().right() + 1, inner);
        }
    }

    // Shrinking is decided per tab: the long label is scaled down while its neighbour keeps scale
    // 1.
    void aLongLabelShrinksAndTheSelectedTabStillReports()
    {
        QList<QVariant> changes;
        QList<SegmentedTabOption> options = tabOptions(3);
        options[1].label = QStringLiteral("Interpretive weight and reference map");
        SegmentedTabs tabs(options, 1, [&changes](const QVariant &value) { changes.append(value); });
        tabs.resize(300, 50);
        tabs.show();
        QVERIFY(tabs.buttons()[1]->labelScale() < 1.0);
        QCOMPARE(tabs.buttons()[0]->labelScale(), 1.0);
        // Tab 1 is already selected when it is tapped, and it must still call back, so a caller
        // can react to a second tap on the current tab. The record is therefore 1, then 2, and not
        // 2 alone.
        tap(tabs.buttons()[1]);
        tap(tabs.buttons()[2]);
        QCOMPARE(changes, (QList<QVariant>{1, 2}));
    }

    // Beside the docked assistant "Interpretive Analysis" was drawn at about
    // 7 px: a label shrinks no further than a readable size, and its cell
    // widens to hold it there, whether the row scrolls or shares its width.
    void aLabelStaysReadableAtAnyWidth_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("scrolling, long label") << QStringLiteral("Interpretive Analysis") << 500 << true;
        QTest::newRow("sharing, long label: scrolls instead") << QStringLiteral("Interpretive Analysis") << 700 << true;
        QTest::newRow("sharing, room for all") << QStringLiteral("Interpretive Analysis") << 1100 << false;
        QTest::newRow("scrolling, longer still")
            << QStringLiteral("Interpretive weight and reference map") << 500 << true;
    }
    void aLabelStaysReadableAtAnyWidth()
    {
        QFETCH(QString, label);
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        QList<SegmentedTabOption> options = tabOptions(6, 0);
        for (SegmentedTabOption &option : options)
            option.icon = QStringLiteral("hub");
        // The tab with the label under test is also the selected one, value 2, and all six have an
        // icon, so that one cell has the most to fit in.
        options[2].label = label;
        SegmentedTabs tabs(options, 2, {});
        tabs.resize(width, 50);
        tabs.show();
        QCOMPARE(tabs.isScrolling(), scrolls);
        for (SegmentedTabButton *button : tabs.buttons()) {
            // The scale may not fall below 11/13, about 0.85.
            QVERIFY2(13 * button->labelScale() >= 11, qPrintable(button->option().label));
            // The scaled content must leave 16 pixels of its cell free. Content 150 wide at the
            // smallest scale takes about 127, so its cell has to be at least 143 wide. A label
            // that can't shrink further thus forces a wider cell, and that is what tips the 700
            // pixel row into scrolling.
            QVERIFY(button->naturalContentWidth() * button->labelScale() <= button->width() - 16);
        }
        // The cells still follow one another with the row's gap.
        const QList<SegmentedTabButton *> buttons = tabs.buttons();
        // Greater or equal leaves room for a gap of any size, but two cells may not overlap. This
        // would break if a widened cell did not push the following ones along.
        for (qsizetype i = 1; i < buttons.size(); ++i)
            QVERIFY(buttons[i]->x() >= buttons[i - 1]->geometry().right() + 1);
    }

    // Cells that scroll: the selected one is in sight from the start, and a
    // mouse wheel moves the row sideways until its end, then goes on to the page.
    void scrollingCellsShowTheSelectedOneAndFollowTheWheel()
    {
        QScrollArea page;
        page.resize(600, 200);
        // The content is 800 high in a page of 200, so the page has somewhere to scroll when the
        // tabs pass a wheel turn on. The scroll area takes ownership of the content in setWidget,
        // and the tabs go with it as its child.
        auto *content = new QWidget;
        content->resize(600, 800);
        auto *tabs = new SegmentedTabs(tabOptions(8, 0), 7, {}, content);
        tabs->setGeometry(0, 0, 600, 50);
        page.setWidget(content);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(tabs->isScrolling());
        // Counts a button as seen when all of it lies within the frame, so a cell cut at either
        // side is not. The button is mapped into the tabs' coordinates because its own position is
        // relative to the strip that moves.
        const auto seen = [&](SegmentedTabButton *button) {
            const QRect inTabs(button->mapTo(tabs, QPoint(0, 0)), button->size());
            return tabs->rect().adjusted(SegmentedTabs::kFrameInset, 0, -SegmentedTabs::kFrameInset, 0).contains(inTabs);
        };
        QVERIFY(seen(tabs->buttons().last()));
        QVERIFY(!seen(tabs->buttons().first()));

        // One notch over the middle of the row, as the platform delivers it.
        const auto turn = [&](bool up) {
            // Worked out anew for each notch, since the tabs move within the page once the page
            // has scrolled.
            const QPoint at = tabs->mapTo(&page, tabs->rect().center());
            // An angle delta of 120 is one notch of an ordinary wheel, positive for up. The pixel
            // delta stays null, as with a mouse that reports whole notches.
            QWheelEvent wheel(at, page.mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            // Sent to the window and not to the tabs, so that Qt finds the widget under the
            // pointer and passes an unaccepted event up to the page. Sending it straight to a
            // widget would skip that search.
            qApp->notify(page.windowHandle(), &wheel);
        };
        // At the end a turn down is the page's.
        const int end = tabs->scrolledBy();
        // With the last tab selected the row starts at its far end, which is why the first turn
        // down finds nothing left to scroll here.
        QVERIFY(end > 0);
        turn(false);
        QCOMPARE(tabs->scrolledBy(), end);
        QVERIFY(page.verticalScrollBar()->value() > 0);
        // Back to the top, so that the later check for 0 shows the upward turns were kept by the
        // tabs.
        page.verticalScrollBar()->setValue(0);
        // Up moves the row back towards the first tab, one cell a notch, and the page stays.
        turn(true);
        QCOMPARE(tabs->scrolledBy(), end - tabs->cellWidth());
        // The count bounds the loop, so a row that stops moving fails the next check instead of
        // hanging the run. The last notch may have less than a cell left to go and must still land
        // on exactly 0.
        for (int notch = 0; notch < 6 && tabs->scrolledBy() > 0; ++notch)
            turn(true);
        QCOMPARE(tabs->scrolledBy(), 0);
        QVERIFY(seen(tabs->buttons().first()));
        QCOMPARE(page.verticalScrollBar()->value(), 0);
        turn(false);
        QCOMPARE(tabs->scrolledBy(), tabs->cellWidth());
    }

    void switchRowFlips_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("onSwitch");
        QTest::newRow("title tap, on") << true << false;
        QTest::newRow("title tap, off") << false << false;
        QTest::newRow("switch tap, on") << true << true;
    }
    // The callback receives the wanted new value, the opposite of the one the row was built with.
    // Comparing with a list of one also proves that a tap on the switch isn't reported by both the
    // switch and the row around it.
    void switchRowFlips()
    {
        QFETCH(bool, value);
        QFETCH(bool, onSwitch);
        QList<bool> changes;
        SettingsSwitchRow row(QStringLiteral("Daily reminder"), value, [&changes](bool next) { changes.append(next); });
        row.resize(360, 48);
        row.show();
        tap(onSwitch ? static_cast<QWidget *>(row.toggle()) : row.title());
        QCOMPARE(changes, QList<bool>{!value});
    }

    void clearButtonFollowsTheField()
    {
        QWidget host;
        QLineEdit field;
        QStringList seenOnClear;
        auto *button = new SearchClearButton(&field, [&] { seenOnClear.append(field.text()); });
        // isHidden can be asked before there is a shown parent. isVisible is also false while an
        // ancestor is hidden, so it is left until the host is on screen.
        QVERIFY(button->isHidden());
        QCOMPARE(button->sizeHint(), QSize(0, 0));
        // From here the host owns the button and deletes it.
        button->setParent(&host);
        field.setText(QStringLiteral("g"));
        QVERIFY(!button->isHidden());
        QCOMPARE(button->size(), QSize(40, 40));
        host.show();
        QVERIFY(button->isVisible());
        // The callback records the field's text at the moment it runs, so the record shows both
        // the order of the two steps and that there was one call.
        tap(button);
        // Cleared before the caller hears of it.
        QCOMPARE(seenOnClear, QStringList{QString()});
        QVERIFY(field.text().isEmpty());
        QVERIFY(button->isHidden());
    }

    // Made for a field that holds text before it is placed, as a rebuilt
    // page makes it: no window of its own opens, and it shows with its parent.
    void searchClearButtonWaitsForItsParent()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLineEdit field(QStringLiteral("pilate"));
        auto *button = new SearchClearButton(&field);
        QVERIFY(!button->isVisible());
        // A widget without a parent becomes a window of its own when shown. Having no window
        // handle proves that none was created, not merely that none is visible now.
        QVERIFY(!button->windowHandle());
        QCOMPARE(button->size(), QSize(40, 40));
        button->setParent(&window);
        // Qt hides a widget when its parent changes, so the button has to show itself again after
        // the move, and without a further change of the text.
        QVERIFY(button->isVisible());
        field.clear();
        QVERIFY(button->isHidden());
    }

    // A pill laid out for its field alone keeps the cross on the text's line
    // once text is typed.
    void searchClearButtonSitsOnTheTextLine()
    {
        QWidget pill;
        auto *row = new QHBoxLayout(&pill);
        row->setContentsMargins(22, 14, 16, 14);
        auto *field = new QLineEdit;
        field->setFrame(false);
        row->addWidget(field, 1);
        auto *button = new SearchClearButton(field);
        row->addWidget(button);
        // The height is taken while the field is empty and the button hidden, so the pill has no
        // allowance for the button's 40 pixels.
        pill.resize(400, pill.sizeHint().height());
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        const int height = pill.height();
        field->setText(QStringLiteral("grace"));
        // Showing the button only posts a layout request, so its geometry is settled once the
        // event loop has run.
        QTRY_VERIFY(button->isVisible() && button->height() > 0);
        QCOMPARE(pill.height(), height);
        const int cross = button->geometry().center().y();
        const int text = field->geometry().center().y();
        QVERIFY2(std::abs(cross - text) <= 1, qPrintable(QStringLiteral("cross at %1, text at %2").arg(cross).arg(text)));
        // bottom() is the last row inside the button, so at least 10 rows of the pill must remain
        // below it. A button centred but spilling over the row's margin would pass the check above
        // and fail here.
        QVERIFY(button->geometry().bottom() < pill.height() - 10);
    }

    void selectionBar()
    {
        int actions = 0;
        // One selected reference is enough here, although the hint asks for two to six: the bar
        // goes by what the caller passes and doesn't read a minimum out of the hint. Since init
        // has turned animations off, the ring is asked whether it is active and not whether it
        // spins.
        ReferenceSelectionBar ready({.count = 1, .hint = QStringLiteral("Choose 2–6 references to compare"),
                                     .actionLabel = QStringLiteral("Analyze"), .onCancel = [] {},
                                     .onAction = [&actions] { ++actions; }, .emphasized = true});
        QCOMPARE(ready.countText(), QStringLiteral("1 selected"));
        ready.resize(420, 80);
        ready.show();
        tap(ready.actionButton());
        QCOMPARE(actions, 1);
        QVERIFY(ready.ring()->isActive());

        // Still marked emphasized, but with nothing selected and no action given. Emphasis alone
        // must neither enable the button nor light the ring.
        ReferenceSelectionBar idle({.count = 0, .hint = QStringLiteral("Pick references"),
                                    .actionLabel = QStringLiteral("Analyze"), .onCancel = [] {}, .emphasized = true});
        idle.resize(420, 80);
        idle.show();
        QVERIFY(!idle.actionButton()->isEnabled());
        QVERIFY(!idle.ring()->isActive());
        QVERIFY(!idle.ring()->isSpinning());
        // Three pixels below the top edge, at half the width, the sample falls on the button's
        // ground above the label.
        const QImage shot = idle.actionButton()->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, 3), AppColors::surfaceLight());
    }

    // The last argument decides which books can be picked. Genesis and John are refused, and John
    // is also the selected one, which gives the case where the two states meet: the selected look
    // wins over the dimmed one, but the tap is still refused. Labels are shortened by book, and "1
    // Enoch" stays whole.
    void bookChips()
    {
        QStringList picked;
        BookAbbreviationGrid grid({{QStringLiteral("genesis"), QStringLiteral("Genesis")},
                                   {QStringLiteral("song-of-songs"), QStringLiteral("Song of Songs")},
                                   {QStringLiteral("1-enoch"), QStringLiteral("1 Enoch")},
                                   {QStringLiteral("john"), QStringLiteral("John")}},
                                  QStringLiteral("john"), [&picked](const QString &id) { picked.append(id); },
                                  [](const QString &id) { return id != QLatin1String("genesis") && id != QLatin1String("john"); });
        grid.resize(400, 60);
        grid.show();
        const QList<PickerChip *> chips = grid.chips();
        QCOMPARE(chips[0]->label(), QStringLiteral("Gen"));
        QCOMPARE(chips[1]->label(), QStringLiteral("SS"));
        QCOMPARE(chips[2]->label(), QStringLiteral("1 Enoch"));
        QCOMPARE(chips[0]->labelColour(), withAlpha(AppColors::text(), 0.28));
        QCOMPARE(chips[1]->labelColour(), withAlpha(AppColors::text(), 0.75));
        // Selected but rejected: the selected look, and no tap.
        QVERIFY(chips[3]->isSelected());
        QCOMPARE(chips[3]->labelColour(), AppColors::background());
        // All four are tapped, so the record shows the two refused ones staying silent and the
        // others reporting their ids, not their labels.
        for (PickerChip *chip : chips)
            tap(chip);
        QCOMPARE(picked, (QStringList{QStringLiteral("song-of-songs"), QStringLiteral("1-enoch")}));
    }

    // An empty optional stands for "All", both as the selection passed in and as the value
    // reported. The extra chip comes first and shifts the numbers by one place, so chips[2] is the
    // number 2. Tapping the selected "All" still reports.
    void numberChipsWithALeadingAll()
    {
        QList<std::optional<int>> picked;
        NumberChipGrid grid({1, 2, 3}, std::nullopt, [&picked](std::optional<int> n) { picked.append(n); },
                            QStringLiteral("All"));
        grid.resize(400, 60);
        grid.show();
        const QList<PickerChip *> chips = grid.chips();
        QCOMPARE(chips.size(), 4);
        QCOMPARE(chips[0]->label(), QStringLiteral("All"));
        QVERIFY(chips[0]->isSelected());
        QVERIFY(!chips[1]->isSelected());
        tap(chips[0]);
        tap(chips[2]);
        QCOMPARE(picked, (QList<std::optional<int>>{std::nullopt, 2}));
    }

    // The index counts from 0 and the counter from 1. An index out of range is brought to the
    // nearest page: 9 of 5 reads "5 / 5" with next switched off, and -3 reads "1 / 5" with
    // previous switched off. A single page has no chevrons, and a label takes the counter's place.
    void pagerFooter_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("chevrons");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::newRow("single page") << 0 << 1 << "" << "1 / 1" << false << false << false;
        QTest::newRow("single source") << 0 << 1 << "1 source" << "1 source" << false << false << false;
        QTest::newRow("first") << 0 << 5 << "" << "1 / 5" << true << false << true;
        QTest::newRow("middle") << 1 << 5 << "" << "2 / 5" << true << true << true;
        QTest::newRow("past the end") << 9 << 5 << "" << "5 / 5" << true << true << false;
        QTest::newRow("before the start") << -3 << 5 << "" << "1 / 5" << true << false << true;
    }
    void pagerFooter()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(bool, chevrons);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        PageViewController controller;
        PagerNavFooter footer({.controller = &controller, .index = index, .count = count,
                               .label = label.isEmpty() ? std::nullopt : std::optional<QString>(label),
                               .previousTooltip = QStringLiteral("Previous commentary"),
                               .nextTooltip = QStringLiteral("Next commentary")});
        QCOMPARE(footer.counterText(), text);
        QCOMPARE(bool(footer.previousChevron()), chevrons);
        // Without chevrons the pointers are null, so the checks below must not be reached.
        if (!chevrons)
            return;
        QCOMPARE(footer.previousChevron()->isTappable(), previous);
        QCOMPARE(footer.nextChevron()->isTappable(), next);
        // A chevron that can't be tapped must not offer its tooltip either.
        QCOMPARE(footer.previousChevron()->toolTip().isEmpty(), !previous);
        QCOMPARE(footer.nextChevron()->toolTip().isEmpty(), !next);
    }

    void chevronsDriveAnAttachedViewOnly()
    {
        // Declared first so that it outlives the footer, which holds a pointer to it. The pages
        // below are destroyed before both, while still attached.
        PageViewController controller;
        PagerNavFooter footer({.controller = &controller, .index = 0, .count = 3,
                               .previousTooltip = QStringLiteral("Previous"), .nextTooltip = QStringLiteral("Next")});
        footer.resize(200, 30);
        footer.show();
        // With no view attached this tap must do nothing and must not be kept for later: after
        // attaching, a single tap leads to page 1, not 2.
        tap(footer.nextChevron());
        QVERIFY(!controller.isAttached());
        QStackedWidget pages;
        for (int i = 0; i < 3; ++i)
            pages.addWidget(new QWidget);
        controller.attach(&pages);
        tap(footer.nextChevron());
        QCOMPARE(pages.currentIndex(), 1);
    }

    // The platform's name is an argument, so each case can be checked on any machine. A Linux
    // distribution's name gets the same icon as Windows.
    void shareIcon()
    {
        QCOMPARE(shareIconFor(QStringLiteral("windows")), QStringLiteral("share"));
        QCOMPARE(shareIconFor(QStringLiteral("debian")), QStringLiteral("share"));
        QCOMPARE(shareIconFor(QStringLiteral("macos")), QStringLiteral("ios_share"));
    }
};

LECTORIO_TEST(KitControlsTest)
#include "kit_controls_test.moc"
