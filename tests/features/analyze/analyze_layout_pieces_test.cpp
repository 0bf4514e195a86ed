// The Analyze hub's frame: the header, the inline panel beside the column on
// wide windows, the two pages with the panel beyond the hinge, and the stub page.

#include "features/analyze/presentation/screens/analyze_stub_screen.h"
#include "features/analyze/presentation/widgets/analyze_desktop_split.h"
#include "features/analyze/presentation/widgets/analyze_duo_pages.h"
#include "features/analyze/presentation/widgets/analyze_header.h"
#include "features/analyze/presentation/widgets/analyze_inline_card.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/keyed_slide_switcher.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The text doubles as the object name, so a test can later tell by objectName() which panel is in
// place. The label is returned without a parent.
QWidget *labelledPanel(const QString &text)
{
    auto *panel = new QLabel(text);
    panel->setObjectName(text);
    return panel;
}

// A single root route is enough here: the header and the stub need a router to be built with, and
// no test in this class navigates.
Router::Config emptyRouterConfig()
{
    Router::Config config;
    config.routes = {RouteEntry{.path = QStringLiteral("/"), .name = QStringLiteral("root")}};
    return config;
}

// findChildren() searches the whole subtree and does not filter by visibility, and repeated texts
// stay in the list. The count of two for "Coming soon" relies on that.
QStringList kitTextsOf(QWidget *root)
{
    QStringList texts;
    for (KitText *text : root->findChildren<KitText *>())
        texts.append(text->text());
    return texts;
}

} // namespace

// Each private slot is run by Qt Test as its own test function and builds its own window, so no
// state passes between them. Both containers take a panel with an integer token, and a null panel
// closes them.
class AnalyzeLayoutPiecesTest final : public QObject {
    Q_OBJECT
private slots:
    void desktopSplitWidensOpensAndCloses()
    {
        QWidget window;
        window.resize(1280, 800);
        auto *split = new AnalyzeDesktopSplit(new QWidget, 468, &window);
        // The window has no layout, so the split is sized by hand. The later width and height
        // checks depend on this size.
        split->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(split->columnWidth(), 0);
        QVERIFY(!split->panel());

        split->setPanel(labelledPanel(QStringLiteral("P1")), 1);
        // The animation runs over a fraction from 0 to 1, not over pixels: 1.0 stands for the full
        // 468 column and 0.0 for a closed one.
        QCOMPARE(split->widthAnimation().target(), 1.0);
        QCOMPARE(split->widthAnimation().runDuration(), 220ms);
        // Checked without waiting, because the event loop has not run since setPanel() and the
        // animation must already have started.
        QVERIFY(split->widthAnimation().isAnimating());
        QVERIFY(split->switcher()->switching());
        QCOMPARE(split->switcher()->duration(), 180ms);
        QTRY_VERIFY(!split->widthAnimation().isAnimating());
        QCOMPARE(split->columnWidth(), 468);
        // The width (220 ms) and the content switch (180 ms) run separately, so each is waited for
        // on its own.
        QTRY_VERIFY(!split->switcher()->switching());
        QCOMPARE(split->panel()->objectName(), QStringLiteral("P1"));
        // The card stands in the column's inset: 12 above, 16 right and below, none to the left.
        auto *inset = split->findChild<AnalyzeInlineCardInset *>();
        QVERIFY(inset);
        QCOMPARE(inset->width(), 468);
        // With the split at 1280 by 800 the card is 452 wide and 772 high, starting at (0, 12).
        QCOMPARE(inset->card()->geometry(), QRect(0, 12, 468 - 16, split->height() - 12 - 16));

        // A second panel keeps the width and swaps the content with the fade-and-slide.
        split->setPanel(labelledPanel(QStringLiteral("P2")), 2);
        QVERIFY(!split->widthAnimation().isAnimating());
        QCOMPARE(split->columnWidth(), 468);
        QVERIFY(split->switcher()->switching());
        // The switcher's key is the token as text, so a changed token is what makes the content
        // slide.
        QCOMPARE(split->switcher()->key(), QStringLiteral("2"));
        QTRY_VERIFY(!split->switcher()->switching());
        QCOMPARE(split->panel()->objectName(), QStringLiteral("P2"));
        // The same token keeps what is shown.
        split->setPanel(labelledPanel(QStringLiteral("P2 again")), 2);
        // A new widget under token 2 starts no switch: the token decides, not the widget.
        QVERIFY(!split->switcher()->switching());
        QCOMPARE(split->panel()->objectName(), QStringLiteral("P2"));

        split->setPanel(nullptr, 2);
        // The panel is gone at once while the column is still closing, so panel() and
        // columnWidth() can disagree for the length of the animation.
        QVERIFY(!split->panel());
        QCOMPARE(split->widthAnimation().target(), 0.0);
        QTRY_COMPARE(split->columnWidth(), 0);
        QCOMPARE(split->mainPage()->width(), split->width());
    }

    void duoPagesPutThePanelBeyondTheHinge()
    {
        QWidget window;
        window.resize(1000, 700);
        int discoveryBuilds = 0;
        auto *pages = new AnalyzeDuoPages(new QWidget, [&discoveryBuilds] {
            ++discoveryBuilds;
            return labelledPanel(QStringLiteral("discovery"));
        }, &window);
        pages->resize(window.size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No hinge reported: half the window's width and a 16 gutter.
        QCOMPARE(pages->gutter(), 16.0);
        // The right page holds the gutter as well as the content: 500 + 16 = 516, which leaves 484
        // for the setup page and 500 for the switcher.
        QCOMPARE(pages->rightPage()->width(), 500 + 16);
        QTRY_COMPARE(pages->switcher()->width(), 500);
        QCOMPARE(pages->setupPage()->width(), 1000 - 516);
        QCOMPARE(pages->switcher()->key(), QStringLiteral("discovery"));
        QCOMPARE(discoveryBuilds, 1);

        pages->setPanel(labelledPanel(QStringLiteral("panel")), 3);
        // The prefix keeps a panel's key apart from "discovery" whatever its token, so opening a
        // panel changes the key.
        QCOMPARE(pages->switcher()->key(), QStringLiteral("panel-3"));
        QCOMPARE(pages->switcher()->duration(), 220ms);
        QVERIFY(pages->switcher()->switching());
        auto *inset = qobject_cast<AnalyzeInlineCardInset *>(pages->switcher()->content());
        QVERIFY(inset);
        // The switcher's content is the inset, with the panel as the child of its card, so the
        // panel is reached through both.
        QCOMPARE(inset->card()->child()->objectName(), QStringLiteral("panel"));
        QTRY_VERIFY(!pages->switcher()->switching());

        pages->setPanel(nullptr, 3);
        QCOMPARE(pages->switcher()->key(), QStringLiteral("discovery"));
        // The discovery page is not kept while a panel covers it: coming back calls the builder a
        // second time.
        QCOMPARE(discoveryBuilds, 2);
        // Closing again while the discovery page shows builds nothing.
        pages->setPanel(nullptr, 3);
        QCOMPARE(discoveryBuilds, 2);
    }

    void headerAndStubTexts()
    {
        // Declared before the header and the stub that are built with it, so it is destroyed after
        // them.
        Router router(emptyRouterConfig());
        AnalyzeHeader header(router);
        QCOMPARE(header.texts(), (QStringList{QStringLiteral("Analyze"), QStringLiteral("Enter one or more passages")}));
        QVERIFY(header.tourButton());
        QCOMPARE(header.tourButton()->toolTip(), QStringLiteral("About Analyze"));

        AnalyzeStubScreen stub(QStringLiteral("Coming soon"), router);
        QCOMPARE(stub.title(), QStringLiteral("Coming soon"));
        QVERIFY(kitTextsOf(&stub).contains(QStringLiteral("This part of Analyze is still under construction.")));
        // The default title shows twice, once as the page's title and once as its heading.
        QCOMPARE(kitTextsOf(&stub).count(QStringLiteral("Coming soon")), 2);
    }
};

LECTORIO_TEST(AnalyzeLayoutPiecesTest)

#include "analyze_layout_pieces_test.moc"
