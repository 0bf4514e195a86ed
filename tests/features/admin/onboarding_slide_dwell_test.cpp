/*
 * Checks how one JSON row of the onboarding report is read into an OnboardingSlideDwell. There are
 * three outcomes: a row with missing or null values is filled with defaults, a value that is not
 * an object gives no row, and a field of the wrong type throws a JsonError. Each test slot takes
 * its cases from the _data slot of the same name.
 */
#include "features/admin/application/onboarding_slide_dwell.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class OnboardingSlideDwellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onboardingReportRows_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("slide");
        QTest::addColumn<qint64>("avgMs");
        // 1200.7 is cut to 1200, not rounded up to 1201.
        QTest::newRow("full") << QByteArray("{\"slide\":\"welcome\",\"avgMs\":1200.7,\"medianMs\":900,\"n\":4}") << true
                              << "welcome" << qint64(1200);
        QTest::newRow("numeric slide, no average") << QByteArray("{\"slide\":3}") << true << "3" << qint64(0);
        // A missing slide becomes the text "null", so the row is still reported and not lost.
        QTest::newRow("no slide, null average")
            << QByteArray("{\"avgMs\":null,\"n\":null}") << true << "null" << qint64(0);
        // Here read is false, so the last two columns are only fillers that the test never
        // compares.
        QTest::newRow("not an object") << QByteArray("[1]") << false << "" << qint64(0);
    }

    void onboardingReportRows()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(QString, slide);
        QFETCH(qint64, avgMs);
        const std::optional<OnboardingSlideDwell> row = OnboardingSlideDwell::fromJson(Json::parse(text.toStdString()));
        QCOMPARE(row.has_value(), read);
        if (row) {
            QCOMPARE(row->slide, slide);
            QCOMPARE(row->avgMs, avgMs);
        }
    }

    // A row of the wrong type makes the whole report wrong: it is not quietly dropped.
    void onboardingReportRowsOfTheWrongTypeFail_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("key");
        // A number written as text is refused too, even where its digits could be parsed.
        QTest::newRow("count") << QByteArray("{\"slide\":\"a\",\"n\":\"4\"}") << "n";
        QTest::newRow("average") << QByteArray("{\"slide\":\"a\",\"avgMs\":\"x\"}") << "avgMs";
        QTest::newRow("median") << QByteArray("{\"slide\":\"a\",\"medianMs\":[1]}") << "medianMs";
    }

    void onboardingReportRowsOfTheWrongTypeFail()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, key);
        try {
            (void)OnboardingSlideDwell::fromJson(Json::parse(text.toStdString()));
            QFAIL("a wrong type was read");
        } catch (const JsonError &error) {
            // The error must name the field it failed on. The colon matters for a short key such
            // as "n", which would otherwise match any message starting with that letter.
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(key + QLatin1Char(':')), error.what());
        }
    }
};

LECTORIO_TEST(OnboardingSlideDwellTest)
#include "onboarding_slide_dwell_test.moc"
