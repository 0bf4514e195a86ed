#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "services/chronology/chronology_index.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Where John 3 begins in the view, from the view's top; none while it is not laid out.
std::optional<double> johnThreeInView(BibleScreen &reader)
{
    const std::optional<double> top = reader.scrollView()->verseTop(3, 1);
    return top ? std::optional<double>(*top - reader.scrollView()->offset()) : std::nullopt;
}

} // namespace

// What the reader draws as a user reads on: the title and the date strip name what is read.
class ReaderDrawingJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readingOnFromJohnTwo()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0,
                                 30000);
        JOURNEY_CHECK(readWithTimelineOnWindow(*journey));
        reader = shownWidgetOf<BibleScreen>(window);
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("john"), 2, 1);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        ChronologyRail *rail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 2, 1)) &&
                                     pagesSettledIn(window) && (rail = reader->chronologyRail()) && rail->isVisible(),
                                 20000);
        const Pericope nicodemus = ChronologyIndex::instance().forVerse(QStringLiteral("john"), 3, 1).value();

        // Read on by the wheel until John 3 begins in the upper quarter of the view, below the
        // last lines of John 2: the title and the strip name John 3.
        const double view = reader->scrollView()->viewportHeight();
        std::optional<double> start;
        for (int notch = 0; notch < 40 && !((start = johnThreeInView(*reader)) && *start > 0 && *start < view / 4);
             ++notch) {
            wheelNotchOver(window.windowHandle(), reader->scrollView(), false);
            QTRY_VERIFY(!reader->scrollView()->isScrolling());
        }
        QVERIFY2(start && *start > 0 && *start < view / 4, "the wheel never brought John 3 into the upper quarter");
        QTRY_COMPARE(reader->header()->chapterText(), QStringLiteral("3"));
        QTRY_COMPARE(rail->dateText(), nicodemus.dateLabel());
        QVERIFY2(rail->metaText() != QStringLiteral("Not dated yet"), qPrintable(rail->metaText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("continuous-title-john-3-1280x800.png")));

        // At the end of John 3, past the passage dated there (3:1-21), the strip still dates what is read.
        std::optional<int> top;
        for (int notch = 0; notch < 60 && !((top = reader->topVisibleVerse(3)) && *top >= 22); ++notch) {
            wheelNotchOver(window.windowHandle(), reader->scrollView(), false);
            QTRY_VERIFY(!reader->scrollView()->isScrolling());
        }
        QVERIFY2(top && *top >= 22, "the wheel never brought the end of John 3 to the top");
        QTRY_COMPARE(reader->header()->chapterText(), QStringLiteral("3"));
        QTRY_COMPARE(rail->dateText(), nicodemus.dateLabel());
        QVERIFY2(rail->metaText() != QStringLiteral("Not dated yet"), qPrintable(rail->metaText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("continuous-end-of-john-3-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("reader-drawing")));
    }
};

LECTORIO_JOURNEY_STAGE("reader-drawing", ReaderDrawingJourney)
namespace {
const bool kReaderDrawingJourney = registerJourney("reader-drawing", {QStringLiteral("reader-drawing")});
}
#include "reader_drawing_journey_test.moc"
