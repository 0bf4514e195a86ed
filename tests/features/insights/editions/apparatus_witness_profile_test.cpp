/*
 * Checks the lookup that turns the siglum of a witness into a profile with title, date,
 * description and optional edition id. QtTest pairs the test slot with the slot of the same name
 * ending in _data, which supplies one row per run. A second test passes strings that must yield no
 * profile.
 */
#include "features/insights/application/apparatus_witness_profile.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class ApparatusWitnessProfileTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void siglaOfTheApparatusHaveTheirProfile_data()
    {
        QTest::addColumn<QString>("siglum");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("edition");
        QTest::newRow("SBL") << QStringLiteral("SBL") << QStringLiteral("SBL Greek New Testament") << QStringLiteral("2010") << QStringLiteral("sblgnt");
        QTest::newRow("WH") << QStringLiteral("WH") << QStringLiteral("Westcott and Hort") << QStringLiteral("1881") << QStringLiteral("wh");
        QTest::newRow("Treg") << QStringLiteral("Treg") << QStringLiteral("Tregelles") << QStringLiteral("1857\u201379") << QStringLiteral("");
        QTest::newRow("NA28") << QStringLiteral("NA28") << QStringLiteral("Nestle\u2013Aland, 28th edition") << QStringLiteral("2012") << QStringLiteral("");
        QTest::newRow("RP") << QStringLiteral("RP") << QStringLiteral("Robinson\u2013Pierpont Byzantine Textform") << QStringLiteral("2005") << QStringLiteral("byz");
        QTest::newRow("NIV") << QStringLiteral("NIV") << QStringLiteral("New International Version") << QStringLiteral("2011") << QStringLiteral("");
        QTest::newRow("Leningrad") << QStringLiteral("Leningrad") << QStringLiteral("Leningrad Codex") << QStringLiteral("AD 1008") << QStringLiteral("wlc");
        QTest::newRow("Aleppo") << QStringLiteral("Aleppo") << QStringLiteral("Aleppo Codex") << QStringLiteral("c. 930") << QStringLiteral("aleppo");
        // The row name only labels the output; the lookup gets the first column, here "Ben Chayyim
        // 1525", which differs from the title.
        QTest::newRow("Second Rabbinic Bible") << QStringLiteral("Ben Chayyim 1525") << QStringLiteral("Second Rabbinic Bible") << QStringLiteral("1525") << QStringLiteral("");
        QTest::newRow("BHS") << QStringLiteral("BHS") << QStringLiteral("Biblia Hebraica Stuttgartensia") << QStringLiteral("1977") << QStringLiteral("");
        // The date is free text: for Ketiv and Qere it holds a word instead of a year.
        QTest::newRow("Ketiv") << QStringLiteral("Ketiv") << QStringLiteral("Ketiv") << QStringLiteral("written") << QStringLiteral("");
        QTest::newRow("Qere") << QStringLiteral("Qere") << QStringLiteral("Qere") << QStringLiteral("read") << QStringLiteral("qere");
    }

    void siglaOfTheApparatusHaveTheirProfile()
    {
        QFETCH(QString, siglum);
        QFETCH(QString, title);
        QFETCH(QString, date);
        QFETCH(QString, edition);
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(siglum);
        // QVERIFY leaves the test on failure, so the dereferences below never reach an empty
        // optional.
        QVERIFY(profile);
        QCOMPARE(profile->title, title);
        QCOMPARE(profile->date, date);
        QVERIFY(!profile->description.isEmpty());
        // A profile may have no edition id; value_or avoids reading an unset optional.
        QCOMPARE(profile->editionId.value_or(QString()), edition);
    }

    void otherSiglaHaveNone()
    {
        // Matching is case-sensitive and exact: "SBL" has a profile but "sbl" has none, and "NA27"
        // does not fall back to "NA28".
        for (const QString siglum : {"qere", "sbl", "Dead Sea ms", "", "NA27"})
            QVERIFY2(!apparatusWitnessProfile(siglum), qPrintable(siglum));
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp gets its
// meta-object code from there.
LECTORIO_TEST(ApparatusWitnessProfileTest)
#include "apparatus_witness_profile_test.moc"
