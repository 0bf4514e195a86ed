// The program's scroll pages, reached from the real boot: when a section low
// on the page grows after the page came to rest, as one does when its data
// lands, every part above it keeps its place and size in every turn.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "shared/navigation/router.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/booted_window.h"
#include "support/growing_section.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The shown area that scrolls the page itself: the widest shown one that
// sizes a laid-out page to its viewport.
QScrollArea *pageScroll(QWidget &window)
{
    QScrollArea *widest = nullptr;
    for (QScrollArea *area : window.findChildren<QScrollArea *>()) {
        // findChildren() returns hidden areas too, and areas that scroll something other than a
        // laid-out page; both are passed over before sizes are compared.
        if (!area->isVisible() || !area->widgetResizable() || !area->widget() || !area->widget()->layout())
            continue;
        // Size here is the viewport's surface, not its width: 800 x 600 (480000) wins over 900 x
        // 200 (180000). On a tie the area found first stays.
        const auto size = [](QScrollArea *a) { return a->viewport()->width() * a->viewport()->height(); };
        if (!widest || size(area) > size(widest))
            widest = area;
    }
    return widest;
}

// A ring that is in the tree but hidden does not count, so a page may keep its ring after loading.
bool anySpinning(QWidget &root)
{
    const QList<LoadingRing *> rings = root.findChildren<LoadingRing *>();
    return std::any_of(rings.cbegin(), rings.cend(), [](LoadingRing *ring) { return ring->isVisible(); });
}

} // namespace

class ScrollPagesGrowInPlaceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the data-driven slot, which is why that slot uses
        // _window and _app without testing them.
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        // One window serves all the rows, so a row starts from whatever page the one before it
        // left open.
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // Destroyed by hand so that the window is gone before releaseBootedWindow() runs, not
        // later with the test object.
        _window.reset();
        releaseBootedWindow();
    }

    void thePartsAboveAGrowingSectionStay_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("the word page") << QStringLiteral("/lexicon/G0025");
        QTest::newRow("the insights page") << QStringLiteral("/insights/john");
        QTest::newRow("the lexicon library") << QStringLiteral("/library/lexicon");
        QTest::newRow("a topic page") << QStringLiteral("/topics/grace");
        QTest::newRow("the settings") << QStringLiteral("/settings");
        QTest::newRow("the library") << QStringLiteral("/library");
        QTest::newRow("a history entry page") << QStringLiteral("/library/history/person/augustine");
        QTest::newRow("a council page") << QStringLiteral("/councils/nicaea-i");
        QTest::newRow("the devotional") << QStringLiteral("/devotional");
    }

    void thePartsAboveAGrowingSectionStay()
    {
        QFETCH(QString, location);
        MainWindow &window = *_window;
        _app->router().go(location);
        // The router must report exactly the path asked for, so a location that leads elsewhere
        // fails here and not as a puzzling layout error.
        QTRY_COMPARE_WITH_TIMEOUT(_app->router().location(), location, 10000);
        QScrollArea *scroll = nullptr;
        // The assignment sits inside the polled expression, so the area is looked up again at each
        // try while the page is being built.
        QTRY_VERIFY2_WITH_TIMEOUT((scroll = pageScroll(window)) && lowestSection(*scroll), "no scroll page shown", 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(!anySpinning(*pageScroll(window)), "the page still loads", 20000);
        QVERIFY(waitUntilSettled(window));
        // Looked up once more, since the area found earlier may have been replaced while the page
        // loaded.
        scroll = pageScroll(window);
        QVERIFY(scroll);
        QWidget *section = lowestSection(*scroll);
        QVERIFY(section);
        // Recorded only after the page has settled; a part still moving from the load would look
        // as if the growth had pushed it.
        const QHash<QWidget *, QRect> places = placesAbove(*scroll, *section);
        // With no parts recorded there would be nothing to watch, and the row would prove nothing.
        QVERIFY2(!places.isEmpty(), qPrintable(QStringLiteral("only %1 parts above %2, %3 px down the page")
                                                     .arg(places.size())
                                                     .arg(growing_section_detail::nameOf(section))
                                                     .arg(section->mapTo(scroll->widget(), QPoint()).y())));
        // Kept for the last check: a section of 300 px has to end at 1500 px or more.
        const int sectionHeight = section->height();

        growSection(*section, 1200);
        // An empty string means that no recorded part moved; otherwise the string is the failure
        // text.
        const QString moved = firstMoveInTurns(scroll->window(), places, 30);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        // The section did get its room.
        QVERIFY2(section->height() >= sectionHeight + 1200,
                 qPrintable(QStringLiteral("%1 went from %2 to %3 px")
                                .arg(growing_section_detail::nameOf(section))
                                .arg(sectionHeight)
                                .arg(section->height())));
    }

private:
    // Declared before the window and so destroyed after it, which keeps the folder in place for as
    // long as the window exists.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(ScrollPagesGrowInPlaceTest)
#include "scroll_page_growth_boot_test.moc"
