#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/chronology/presentation/widgets/chronology_peek.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "services/chronology/chronology_index.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/test_registry.h"

#include <QMenu>

using namespace lectorio;
using namespace lectorio::test;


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

        JOURNEY_CHECK(switchOnTimelineOnWindow(*journey));

        // Back in the Bible, a press on the era strip shows its peek.
        const QString toBible = journey->clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        ChronologyRail *rail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && (rail = reader->chronologyRail())
                                     && rail->isVisible() && rail->height() == ChronologyRail::kHeight,
                                 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        // Held on the strip, it shows the peek of the era under the pointer.
        const QPoint at = rail->mapTo(&window, QPoint(rail->width() / 3, ChronologyRail::kStripHeight / 2));
        const QPointer<QWidget> took = pressWindowAt(window.windowHandle(), at);
        QVERIFY2(pressLanded(took, rail), qPrintable(describeWidget(took)));
        QTRY_VERIFY(rail->selected() && rail->peek() && rail->peek()->isVisible());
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
