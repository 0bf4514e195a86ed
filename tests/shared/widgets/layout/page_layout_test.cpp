// A tab page's header stands at one inset from the page's corner whatever
// margins the page lays around it; a page rebuilt in place leaves nothing of
// what it showed before, the widgets of nested rows included.

#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_fixtures.h"
#include "support/test_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Where the header's title stands in the page.
QPoint titleIn(const QWidget &page, const PageHeader &header)
{
    // Found by object name at any depth of the header. Without such a title the answer is (-1, -1)
    // rather than a null dereference. The page must be an ancestor of the title, as mapTo
    // requires.
    auto *title = header.findChild<KitText *>(QStringLiteral("PageHeaderTitle"));
    return title ? title->mapTo(&page, QPoint(0, 0)) : QPoint(-1, -1);
}

} // namespace

class PageLayoutTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTabPageHeaderKeepsOneInset_data()
    {
        // Two sets of margins, each with and without a scroll area. The expected point is no
        // column here, since all four rows must give the same one.
        QTest::addColumn<QMargins>("pageMargins");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("at the page's edge") << QMargins(0, 0, 0, 0) << false;
        QTest::newRow("in a padded column") << QMargins(20, 8, 20, 32) << false;
        QTest::newRow("at the edge of a scrolling page") << QMargins(0, 0, 0, 0) << true;
        QTest::newRow("in a padded scrolling column") << QMargins(20, 8, 20, 32) << true;
    }

    void aTabPageHeaderKeepsOneInset()
    {
        QFETCH(QMargins, pageMargins);
        QFETCH(bool, scrolls);
        // Declared before the window, so it is destroyed after the header that is built on it.
        auto router = makeKitRouter();
        QWidget window;
        window.resize(800, 500);
        auto *outer = new QVBoxLayout(&window);
        // A layout starts with the style's own margins. In the scrolling rows nothing else clears
        // them here, as the page's margins then go to the inner column.
        outer->setContentsMargins(0, 0, 0, 0);
        QWidget *page = &window;
        if (scrolls) {
            auto *scroll = new QScrollArea;
            // Makes the page fill the viewport's width instead of keeping its own size hint.
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            page = new QWidget;
            scroll->setWidget(page);
            outer->addWidget(scroll);
        }
        // A widget takes only one layout, so without a scroll area the window's own layout is used
        // again and its zero margins give way to the row's.
        auto *column = scrolls ? new QVBoxLayout(page) : outer;
        column->setContentsMargins(pageMargins);
        auto *header = new PageHeader(QStringLiteral("Letters"), 28, *router);
        column->addWidget(header);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The header's place in the page and its own layout margins must add up to the inset. In
        // the padded column the header stands at (20, 8), so its margins have to supply what is
        // left of the inset after 20 and 8.
        const QPoint expected(PageHeader::kTabPageInset.left(), PageHeader::kTabPageInset.top());
        // The drawer toggle leads; the row itself starts at the inset.
        QTRY_COMPARE(header->mapTo(page, QPoint(0, 0)) + QPoint(header->layout()->contentsMargins().left(),
                                                                 header->layout()->contentsMargins().top()),
                     expected);
        // Only a lower bound: the title may sit further down in its row, but not above the inset.
        QVERIFY(titleIn(*page, *header).y() >= expected.y());
    }

    void aPushedPageHeaderKeepsItsPlace()
    {
        auto router = makeKitRouter();
        // Pushed before the header is built, so that the header is made on a router already at the
        // pushed route.
        router->push(QStringLiteral("/lexicon/G26"));
        QWidget window;
        window.resize(800, 300);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *header = new PageHeader(QStringLiteral("Love"), 22, *router);
        column->addWidget(header);
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The column's margins are zero here too, so a header that added the tab page's inset
        // would show it in these margins.
        QCOMPARE(header->layout()->contentsMargins(), QMargins());
    }

    void discardingARowLeavesNothingOfIt()
    {
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        auto *heading = new QHBoxLayout;
        auto *title = new QLabel(QStringLiteral("Scan with AI"));
        heading->addWidget(title);
        // Layouts do not own widgets: the labels in the heading and in this nested column are all
        // children of the page. Deleting the layouts alone would leave them on it.
        auto *nested = new QVBoxLayout;
        auto *deep = new QLabel(QStringLiteral("Find verses"));
        nested->addWidget(deep);
        heading->addLayout(nested);
        column->addLayout(heading);
        auto *body = new QLabel(QStringLiteral("Name"));
        column->addWidget(body);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        discardLayoutItemsLater(column);
        QCOMPARE(column->count(), 0);
        // The labels are read straight after the discard, with no event handled in between. They
        // must already be off the page and hidden, yet still alive, so their deletion has to wait
        // for the event loop.
        for (QLabel *label : {title, deep, body}) {
            QVERIFY2(label->parent() != &page, qPrintable(label->text()));
            QVERIFY2(!label->isVisible(), qPrintable(label->text()));
        }
        // The search goes through all descendants, so a label moved into some other child of the
        // page would be caught as well.
        QVERIFY(page.findChildren<QLabel *>().isEmpty());
    }

    // A page that turns short, as when a search is focused, keeps its width:
    // the bar's room stays when the bar hides, so nothing shifts sideways.
    void aPageThatTurnsShortKeepsItsWidth()
    {
        QScrollArea scroll;
        makePlainVerticalScroll(scroll);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *row = new QLabel(QStringLiteral("Search"));
        column->addWidget(row);
        auto *tall = new QWidget;
        tall->setFixedHeight(2000);
        column->addWidget(tall);
        scroll.setWidget(page);
        scroll.resize(600, 400);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QTRY_VERIFY(scroll.verticalScrollBar()->isVisible());
        // Measured while the bar shows; both later widths, with the bar gone and with it back, are
        // held against this one.
        const int scrolling = row->width();

        // The row and 10 pixels fit well within the 400 of the area, so the range falls to nothing
        // and the bar hides. The relayout takes turns of the event loop, hence the retrying
        // checks.
        tall->setFixedHeight(10);
        QTRY_VERIFY(!scroll.verticalScrollBar()->isVisible());
        QTRY_COMPARE(row->width(), scrolling);
        tall->setFixedHeight(2000);
        QTRY_VERIFY(scroll.verticalScrollBar()->isVisible());
        QTRY_COMPARE(row->width(), scrolling);
    }

    // A page set short into an area already at its size, as a rebuilt home
    // page is, has the bar's room from the start: the bar coming and going
    // moves nothing.
    void aPageSetShortKeepsTheBarsRoom()
    {
        QScrollArea scroll;
        makePlainVerticalScroll(scroll);
        scroll.resize(600, 400);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        // Unlike the case above, the page is made after the area has been sized and shown, so its
        // first width has to come out right without a later resize of the area.
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *row = new QLabel(QStringLiteral("Customize"));
        column->addWidget(row);
        auto *tall = new QWidget;
        tall->setFixedHeight(10);
        column->addWidget(tall);
        scroll.setWidget(page);
        QTRY_VERIFY(row->width() > 0 && !scroll.verticalScrollBar()->isVisible());
        // Measured with the bar hidden. Were its room not kept already, the row would narrow by
        // the bar's width when the bar appears.
        const int resting = row->width();

        tall->setFixedHeight(2000);
        QTRY_VERIFY(scroll.verticalScrollBar()->isVisible());
        QTRY_COMPARE(row->width(), resting);
        tall->setFixedHeight(10);
        QTRY_VERIFY(!scroll.verticalScrollBar()->isVisible());
        QTRY_COMPARE(row->width(), resting);
    }

    // A rebuilt page whose sections arrive late gets its old offset back once
    // it is tall enough, unless the user scrolled meanwhile.
    void aRebuiltPageGetsItsOffsetBackWhenItReachesIt_data()
    {
        QTest::addColumn<bool>("userScrolls");
        QTest::addColumn<int>("expected");
        // 900 is the offset asked for; 20 is where the simulated user leaves the bar.
        QTest::newRow("left alone") << false << 900;
        QTest::newRow("scrolled by the user") << true << 20;
    }
    void aRebuiltPageGetsItsOffsetBackWhenItReachesIt()
    {
        QFETCH(bool, userScrolls);
        QFETCH(int, expected);
        QScrollArea scroll;
        makePlainVerticalScroll(scroll);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *section = new QWidget;
        // Slightly taller than the 400 of the area: the page can scroll, but its range of about 20
        // stays far short of 900.
        section->setFixedHeight(420);
        column->addWidget(section);
        scroll.setWidget(page);
        scroll.resize(600, 400);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QScrollBar *bar = scroll.verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0 && bar->maximum() < 900);

        // Out of reach for now, so the request has to be remembered until the range grows.
        restoreOffsetWhenReachable(scroll, 900);
        QVERIFY(bar->value() < 900);
        if (userScrolls) {
            // Back to the top first, so that the step has room to move. The triggered action is
            // what stands for the user: it emits actionTriggered, which setValue alone does not.
            bar->setValue(0);
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            bar->setValue(20);
        }
        // About 3000 - 400 = 2600 of range, which puts 900 within reach.
        section->setFixedHeight(3000);
        QTRY_VERIFY(bar->maximum() >= 900);
        // Compared without a further wait: once the range is seen to reach 900, the offset must
        // have been restored, or left at 20.
        QCOMPARE(bar->value(), expected);
    }
};

LECTORIO_TEST(PageLayoutTest)
#include "page_layout_test.moc"
