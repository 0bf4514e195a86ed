#include "analyze_hub_rig.h"
#include "support/settled_window.h"
#include "support/stale_layout.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

PassageRef range(const char *bookId, const char *book, int chapter, int verse, int end)
{
    return PassageRef{.bookId = QString::fromLatin1(bookId),
                      .book = QString::fromLatin1(book),
                      .chapter = chapter,
                      .verseStart = verse,
                      .verseEnd = end};
}

} // namespace

// Once the hub's boxes have stopped easing after a change of its query, its
// layouts hold what its parts ask for: no layout pass still on its way, and
// none set off later (the pointer reaching a button), moves a control under
// the user's press.
class AnalyzeSettledPageTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSettledHubHoldsItsPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("passages");
        QTest::newRow("wide, one passage") << QSize(1280, 800) << 1;
        QTest::newRow("wide, a pair") << QSize(1280, 800) << 2;
        QTest::newRow("wide, three for a synthesis") << QSize(1280, 800) << 3;
        QTest::newRow("narrow, a pair") << QSize(420, 860) << 2;
    }

    void aSettledHubHoldsItsPlaces()
    {
        QFETCH(QSize, size);
        QFETCH(int, passages);
        HubRig rig(size);
        QVERIFY(rig.ready());
        QVERIFY(waitUntilSettled(*rig.screen));
        const QList<PassageRef> picks{range("romans", "Romans", 10, 9, 10), range("ephesians", "Ephesians", 2, 8, 9),
                                      range("acts", "Acts", 16, 31, 31)};
        // Picked one by one, as the user picks them, each change settling.
        for (int index = 0; index < passages; ++index) {
            rig.query().addPassage(picks[index]);
            QVERIFY(waitUntilSettled(*rig.screen));
            const QStringList faults = layoutFaultsOfSettled(*rig.screen);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        }
    }
};

LECTORIO_TEST(AnalyzeSettledPageTest)

#include "analyze_settled_page_test.moc"
