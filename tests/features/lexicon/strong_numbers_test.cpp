/*
 * Checks the two spellings of a Strong's number and the route that depends on them. Normalizing
 * turns loose user text into a letter and at least four digits, or an empty string when that
 * fails. Displaying goes the other way and drops the padding.
 */
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class StrongNumbersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower-case letter and a space") << "g 26" << "G" << "G0026";
        // The fallback letter is used only when the text has none. In the next row the typed H
        // wins over the fallback G.
        QTest::newRow("digits take the fallback") << "430" << "H" << "H0430";
        QTest::newRow("space inside") << "H 430" << "G" << "H0430";
        // Leading zeros are removed first and the rest is padded to four digits: 00001 becomes 1,
        // then 0001.
        QTest::newRow("five digits lose leading zeros") << "G00001" << "G" << "G0001";
        QTest::newRow("five significant digits stay") << "12345" << "G" << "G12345";
        QTest::newRow("padded with spaces and tabs") << " \th 8064\n" << "G" << "H8064";
        // Too many digits are refused as a whole, not cut down to a number that would point at
        // another word.
        QTest::newRow("six digits") << "1234567" << "G" << "";
        QTest::newRow("another letter") << "X12" << "G" << "";
        QTest::newRow("digits then a letter") << "12a" << "G" << "";
        QTest::newRow("spaces only") << "   " << "G" << "";
        QTest::newRow("letter alone") << "H" << "G" << "";
    }
    void normalizes()
    {
        QFETCH(QString, text);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        QCOMPARE(LexiconExplorerService::normalizeStrong(text, fallback), expected);
    }

    void displays_data()
    {
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hebrew") << "H0430" << "H430";
        // Stripping zeros must leave one digit, or only the letter would remain.
        QTest::newRow("all zeros keep one") << "G0000" << "G0";
        QTest::newRow("no zeros") << "G2316" << "G2316";
        QTest::newRow("not a number") << "abc" << "abc";
        // Display does not normalize: a lower-case letter means the text is returned untouched,
        // zeros included.
        QTest::newRow("lower-case letter") << "g0026" << "g0026";
    }
    void displays()
    {
        QFETCH(QString, strong);
        QFETCH(QString, expected);
        QCOMPARE(LexiconExplorerService::displayStrong(strong), expected);
    }

    void routesToWordStudy()
    {
        // Turns a missing route into a visible word, so that both outcomes can be compared as
        // strings.
        const auto route = [](bool latin, const std::optional<QString> &strong) {
            return LexiconExplorerService::routeForWordStudy(latin, strong).value_or(QStringLiteral("<none>"));
        };
        QCOMPARE(route(false, QStringLiteral("g26")), QStringLiteral("G0026"));
        // Routing takes G for digits without a letter.
        QCOMPARE(route(false, QStringLiteral("430")), QStringLiteral("G0430"));
        // For a Latin text there is no route, even when the number itself is valid.
        QCOMPARE(route(true, QStringLiteral("G0026")), QStringLiteral("<none>"));
        QCOMPARE(route(true, QStringLiteral("H0430")), QStringLiteral("<none>"));
        QCOMPARE(route(false, std::nullopt), QStringLiteral("<none>"));
        QCOMPARE(route(false, QStringLiteral("  ")), QStringLiteral("<none>"));
        QCOMPARE(route(false, QStringLiteral("amor")), QStringLiteral("<none>"));
    }
};

LECTORIO_TEST(StrongNumbersTest)
#include "strong_numbers_test.moc"
