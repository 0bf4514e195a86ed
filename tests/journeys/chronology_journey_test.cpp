#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "services/chronology/chronology_index.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QMenu>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Whether the peek card is drawn where it stands: most of its part below the
// rail differs from the page drawn there before the press, and its edge has
// the card's border colour.
QString peekDrawnOver(MainWindow &window, const QImage &before, const ChronologyRail &rail)
{
    const ChronologyPeek *peek = rail.peek();
    if (!peek || !peek->isVisible())
        return QStringLiteral("no peek card is shown");
    QCoreApplication::processEvents();
    const QImage now = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect card(peek->mapTo(&window, QPoint(0, 0)), peek->size());
    const int railBottom = rail.mapTo(&window, QPoint(0, rail.height())).y();
    const QRect below = card.intersected(QRect(0, railBottom + 2, window.width(), window.height()));
    if (below.height() < 20)
        return QStringLiteral("the card at %1 hardly reaches below the rail").arg(rectText(card));
    int differing = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x)
            differing += before.pixel(x, y) != now.pixel(x, y);
    const int share = differing * 100 / (below.width() * below.height());
    if (share < 60)
        return QStringLiteral("only %1 % of the card at %2 is drawn over the page").arg(share).arg(rectText(card));
    // The border's line and a half of antialiased pixels lies in its first two columns.
    const QColor border = AppColors::primary();
    const auto distance = [&border](const QColor &c) {
        return std::abs(c.red() - border.red()) + std::abs(c.green() - border.green()) +
               std::abs(c.blue() - border.blue());
    };
    const QColor edge =
        std::min(now.pixelColor(card.left(), below.center().y()), now.pixelColor(card.left() + 1, below.center().y()),
                 [&](const QColor &a, const QColor &b) { return distance(a) < distance(b); });
    if (distance(edge) > 60)
        return QStringLiteral("the card's edge is %1, not its border's %2").arg(edge.name(), border.name());
    return {};
}

} // namespace

// The reader's date strip, switched on in Reading & Text and pressed on its eras.
class ChronologyJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eraStripPeek()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);

        // Back in the Bible, a press on the era strip shows its peek.
        JOURNEY_CHECK(readWithTimelineOnWindow(*journey));
        reader = shownWidgetOf<BibleScreen>(window);
        ChronologyRail *rail = reader->chronologyRail();
        // Held on the strip, it shows the peek of the era under the pointer.
        const QImage page = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint pressedAt = rail->mapTo(&window, QPoint(rail->width() / 4, ChronologyRail::kStripHeight / 2));
        const QPointer<QWidget> took = pressWindowAt(window.windowHandle(), pressedAt);
        QVERIFY2(pressLanded(took, rail), qPrintable(describeWidget(took)));
        QTRY_VERIFY(rail->selected() && rail->peek() && rail->peek()->isVisible());
        JOURNEY_CHECK(peekDrawnOver(window, page, *rail));
        QVERIFY(!rail->peek()->lines().isEmpty());
        QVERIFY2(rail->peek()->lines().last().startsWith(QStringLiteral("Ruler at ")),
                 qPrintable(rail->peek()->lines().join(QStringLiteral(" | "))));
        // Dragged, the card follows the pointer and is still drawn.
        const QPoint at = rail->mapTo(&window, QPoint(rail->width() / 3, ChronologyRail::kStripHeight / 2));
        const int leftAtPress = rail->peek()->x();
        QTest::mouseMove(window.windowHandle(), at);
        QTRY_VERIFY(rail->peek() && rail->peek()->x() > leftAtPress);
        JOURNEY_CHECK(peekDrawnOver(window, page, *rail));
        // Held still, the strip zooms about the point, and the card stays.
        QTRY_VERIFY_WITH_TIMEOUT(rail->held() && rail->zoom() == 1.0, 5000);
        JOURNEY_CHECK(peekDrawnOver(window, page, *rail));
        QVERIFY(saveSettledShot(window, QStringLiteral("chronology-peek-card-1280x800.png")));
        // The peek hangs from the strip where the strip is drawn.
        const QPoint stripInWindow = rail->mapTo(&window, QPoint(0, 0));
        const QRect peekInWindow(rail->peek()->mapTo(&window, QPoint(0, 0)), rail->peek()->size());
        QVERIFY2(QRect(QPoint(0, 0), window.size()).contains(peekInWindow.center()), "the peek is outside the window");
        QVERIFY2(peekInWindow.bottom() >= stripInWindow.y() - ChronologyRail::kHeight * 4
                     && peekInWindow.top() <= stripInWindow.y() + ChronologyRail::kHeight * 4,
                 "the peek is far from the strip");
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-chronology-peek-1280x800.png")));
        // Held, the strip's label names the passage the release opens, as the peek does.
        const std::optional<Pericope> opens = ChronologyIndex::instance().pericopeAtRailFraction(*rail->selected());
        QVERIFY(opens);
        QCOMPARE(rail->dateText(), opens->dateLabel());
        QCOMPARE(rail->metaText(), QStringLiteral("Release to open"));
        QVERIFY(saveSettledShot(window, QStringLiteral("chronology-peek-label-1280x800.png")));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!rail->peek() && !rail->selected());
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, opens->book, opens->startChapter, opens->startVerse))
                                     && (rail = reader->chronologyRail()),
                                 20000);
        QTRY_COMPARE(rail->dateText(), opens->dateLabel());

        // Matthew 1 opens on its genealogy, which stands with the birth that follows it.
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("matthew"), 1, 1);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("matthew"), 1, 1))
                                     && (rail = reader->chronologyRail()) && rail->isVisible(),
                                 20000);
        QTRY_COMPARE(rail->dateText(), QStringLiteral("5 BC"));
        QVERIFY2(rail->metaText() != QStringLiteral("Not dated yet"), qPrintable(rail->metaText()));

        // The reader still answers after the peek.
        const QString toStudies = journey->clickRailEntry(QStringLiteral("Studies"));
        QVERIFY2(toStudies.isEmpty(), qPrintable(toStudies));
        QTRY_VERIFY(shownWidgetOfClass(window, "ReadScreen"));
        QVERIFY(journey->saveScreen(QStringLiteral("chronology")));
    }
};

LECTORIO_JOURNEY_STAGE("chronology", ChronologyJourney)
namespace {
const bool kChronologyJourney = registerJourney("chronology", {QStringLiteral("chronology")});
}
#include "chronology_journey_test.moc"
