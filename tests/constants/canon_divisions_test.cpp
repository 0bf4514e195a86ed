/*
 * Checks which canon division a book id falls into, and the label, sort order and group that a
 * division carries. An id that is not recognised gives the division "other" instead of an error,
 * so callers get a usable division for unknown books too.
 */
#include "constants/canon_divisions.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class CanonDivisionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void booksFallIntoTheirDivisions_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<BibleCanonDivision>("division");
        // The case of the id does not matter: "GENESIS" lands in the Pentateuch.
        QTest::newRow("upper case") << "GENESIS" << BibleCanonDivision::pentateuch;
        QTest::newRow("esther") << "esther" << BibleCanonDivision::historical;
        QTest::newRow("song") << "song-of-solomon" << BibleCanonDivision::wisdomPoetry;
        // Only the spelling "song-of-solomon" is placed with the poetry; this variant is treated
        // like an unknown book.
        QTest::newRow("other song id") << "song-of-songs" << BibleCanonDivision::other;
        QTest::newRow("daniel") << "daniel" << BibleCanonDivision::majorProphets;
        QTest::newRow("malachi") << "malachi" << BibleCanonDivision::minorProphets;
        QTest::newRow("acts") << "acts" << BibleCanonDivision::gospelsAndActs;
        QTest::newRow("philemon") << "philemon" << BibleCanonDivision::paulineEpistles;
        QTest::newRow("revelation") << "revelation" << BibleCanonDivision::generalEpistles;
        QTest::newRow("deuterocanon") << "tobit" << BibleCanonDivision::other;
        QTest::newRow("empty") << "" << BibleCanonDivision::other;
    }
    void booksFallIntoTheirDivisions()
    {
        QFETCH(QString, bookId);
        QFETCH(BibleCanonDivision, division);
        QCOMPARE(divisionForBookId(bookId), division);
    }

    void divisionsCarryLabelOrderAndGroup()
    {
        QCOMPARE(canonDivisionLabel(BibleCanonDivision::wisdomPoetry), QStringLiteral("Wisdom & Poetry"));
        QCOMPARE(canonDivisionLabel(BibleCanonDivision::gospelsAndActs), QStringLiteral("Gospels and Acts"));
        QCOMPARE(canonDivisionOrder(BibleCanonDivision::pentateuch), 0);
        // "other" sorts behind the rest: the nine divisions named in this test take the places 0
        // to 8.
        QCOMPARE(canonDivisionOrder(BibleCanonDivision::other), 8);
        QCOMPARE(canonDivisionGroup(BibleCanonDivision::minorProphets), 0);
        QCOMPARE(canonDivisionGroup(BibleCanonDivision::generalEpistles), 1);
        // Unplaced books form a group of their own, apart from the Old Testament (0) and the New
        // Testament (1).
        QCOMPARE(canonDivisionGroup(BibleCanonDivision::other), 2);
    }
};

LECTORIO_TEST(CanonDivisionsTest)
#include "canon_divisions_test.moc"
