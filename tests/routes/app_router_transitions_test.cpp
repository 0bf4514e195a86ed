/*
 * Checks which transition a page gets, how the expand animation's frame is computed, and where its
 * origin rectangle comes from. A data table drives pageTransitionFor through its page kinds and
 * flags, with and without a usable rectangle. The frame and alignment tests are plain geometry
 * with no widgets, taken at fixed progress values from 0 to 1. The last test needs real widgets,
 * because the origin rectangle depends on the button's place inside a PageStack.
 */
#include "shared/navigation/app_router_transitions.h"
#include "shared/navigation/page_stack.h"
#include "support/test_registry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

class AppRouterTransitionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pageTransitions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("forceAnimate");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("reverse");
        const QVariant rect = QRectF(1, 2, 30, 40);
        const auto framed = int(PageKind::framed);
        QTest::newRow("tab instant") << int(PageKind::tab) << false << false << QVariant() << int(TransitionStyle::none) << 0 << 0;
        QTest::newRow("nested default instant") << framed << false << false << QVariant() << int(TransitionStyle::none) << 0 << 0;
        QTest::newRow("forced slide") << framed << true << false << QVariant() << int(TransitionStyle::slideFromRight) << 240 << 240;
        // Asking for expand without a usable rectangle falls back to the 240 ms slide, not to an
        // instant change. The next row gives the same result for an extra that holds a string.
        QTest::newRow("expand without origin slides") << framed << false << true << QVariant()
                                                      << int(TransitionStyle::slideFromRight) << 240 << 240;
        QTest::newRow("expand with a non-rectangle slides") << framed << false << true << QVariant(QStringLiteral("x"))
                                                            << int(TransitionStyle::slideFromRight) << 240 << 240;
        QTest::newRow("expand with origin") << framed << false << true << rect << int(TransitionStyle::expand) << 420 << 300;
        QTest::newRow("plain expand") << int(PageKind::plain) << false << true << rect << int(TransitionStyle::expand) << 420 << 300;
        QTest::newRow("full") << int(PageKind::full) << false << false << QVariant() << int(TransitionStyle::slideFromBottom) << 300 << 300;
    }
    void pageTransitions()
    {
        QFETCH(int, kind);
        QFETCH(bool, forceAnimate);
        QFETCH(bool, expand);
        QFETCH(QVariant, extra);
        QFETCH(int, style);
        QFETCH(int, forward);
        QFETCH(int, reverse);
        // Enums travel through the table as ints, so they are cast back here and the resulting
        // style is cast again for the comparison.
        PageSpec spec;
        spec.kind = PageKind(kind);
        spec.forceAnimate = forceAnimate;
        spec.transition = expand ? NestedPageTransition::expand : NestedPageTransition::slide;
        const PageTransition t = pageTransitionFor(spec, extra);
        QCOMPARE(int(t.style), style);
        QCOMPARE(t.forwardMs, forward);
        QCOMPARE(t.reverseMs, reverse);
    }

    void expandStartsAtTheDefaultOriginAndEndsFull()
    {
        // With no origin the clip starts as a 44 by 44 square centred at (400, 508): 400 - 22 =
        // 378 and 508 - 22 = 486. Its radius of 22 is half the side, so it begins as a circle.
        const ExpandFrame start = expandFromOriginFrame(QSizeF(800, 600), std::nullopt, 0);
        QCOMPARE(start.clip, QRectF(378, 486, 44, 44));
        QCOMPARE(start.clip.center(), QPointF(400, 508));
        QCOMPARE(start.cornerRadius, 22.0);
        QCOMPARE(start.scale, 0.92);
        QCOMPARE(start.opacity, 0.0);
        const ExpandFrame end = expandFromOriginFrame(QSizeF(800, 600), std::nullopt, 1);
        QCOMPARE(end.clip, QRectF(0, 0, 800, 600));
        QCOMPARE(end.cornerRadius, 0.0);
        QCOMPARE(end.scale, 1.0);
        // The fade is over by progress 0.45, while the clip still has to grow until 1.
        QCOMPARE(expandFromOriginFrame(QSizeF(800, 600), std::nullopt, 0.45).opacity, 1.0);
        const ExpandFrame given = expandFromOriginFrame(QSizeF(800, 600), QRectF(0, 0, 20, 60), 0);
        // The radius is half the shorter side, 20 / 2. The centre (10, 30) aligns to 10 / 400 - 1
        // = -0.975 and 30 / 300 - 1 = -0.9.
        QCOMPARE(given.cornerRadius, 10.0);
        QCOMPARE(given.alignment, QPointF(-0.975, -0.9));
    }

    void alignmentOf()
    {
        // The namespace is spelled out because the slot of the same name hides the free function
        // inside this class.
        QCOMPARE(lectorio::alignmentOf(QPointF(0, 0), QSizeF(10, 20)), QPointF(-1, -1));
        // A zero width yields 0, the middle, on that axis instead of a division by zero; the other
        // axis still gives 1 at the bottom edge.
        QCOMPARE(lectorio::alignmentOf(QPointF(5, 20), QSizeF(0, 20)), QPointF(0, 1));
    }

    void pushOriginRectIsInTheNavigatorsSpace()
    {
        QWidget window;
        window.resize(400, 300);
        auto *stack = new PageStack(&window);
        // The offset tells the two coordinate spaces apart: in the window's space the button would
        // sit at (60, 55), not at (10, 15).
        stack->setGeometry(50, 40, 300, 200);
        auto *button = new QWidget;
        stack->setPages({{QStringLiteral("p"), QString(), [button] {
                              auto *page = new QWidget;
                              button->setParent(page);
                              button->setGeometry(10, 15, 30, 20);
                              return page;
                          }, {}}});
        window.show();
        QCOMPARE(pushOriginRect(button), QRectF(10, 15, 30, 20));
        // This widget has no PageStack above it, so its rectangle comes out in the window's
        // coordinates.
        auto *loose = new QWidget(&window);
        loose->setGeometry(5, 6, 7, 8);
        QCOMPARE(pushOriginRect(loose), QRectF(5, 6, 7, 8));
        loose->resize(0, 0);
        QVERIFY(!pushOriginRect(loose).has_value());
    }
};

LECTORIO_TEST(AppRouterTransitionsTest)
#include "app_router_transitions_test.moc"
