/*
 * Checks which ids may become part of a file path, and what happens to those that may not. The
 * table feeds isSafePathId at the edges of its rules: length, separators, dots, non-ASCII letters
 * and device names. The last slot shows the two answers to a bad id: resolveTextTranslationId
 * falls back to the KJV, and requireSafePathId throws.
 */
#include "services/bible/translation_ids.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class TranslationIdsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void safeIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "kjv" << true;
        QTest::newRow("book") << "1-samuel" << true;
        QTest::newRow("dots inside") << "a.b_c" << true;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent path") << "../kjv" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("absolute") << "/etc" << false;
        QTest::newRow("drive") << "C:" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("non-ascii") << "kjv\u00e9" << false;
        // The limit is inclusive: 100 characters pass and 101 fail.
        QTest::newRow("100 chars") << QString(100, 'a') << true;
        QTest::newRow("101 chars") << QString(101, 'a') << false;
        QTest::newRow("three dots") << "..." << false;
        QTest::newRow("many dots") << QString(40, '.') << false;
        // Windows reserves its device names in either case and with an extension, so NUL.json is
        // refused like NUL.
        QTest::newRow("CON") << "CON" << false;
        QTest::newRow("con, lower case") << "con" << false;
        QTest::newRow("NUL with an extension") << "NUL.json" << false;
        QTest::newRow("aux") << "Aux" << false;
        QTest::newRow("PRN") << "PRN" << false;
        QTest::newRow("COM1") << "COM1" << false;
        QTest::newRow("lpt9.txt") << "lpt9.txt" << false;
        // Only the exact device name counts: COM1 is refused, while COM0, COM10 and console pass.
        QTest::newRow("COM0 is a file") << "COM0" << true;
        QTest::newRow("COM10 is a file") << "COM10" << true;
        QTest::newRow("console") << "console" << true;
        QTest::newRow("dots and a letter") << "..a" << true;
    }

    void safeIds()
    {
        QFETCH(QString, id);
        QFETCH(bool, safe);
        QCOMPARE(isSafePathId(id), safe);
    }

    void unknownIdsReadTheKjv()
    {
        QCOMPARE(resolveTextTranslationId("WEB"), QStringLiteral("web"));
        QCOMPARE(resolveTextTranslationId("no-such"), QStringLiteral("kjv"));
        // The id isn't trimmed to its last part: "../web" gives the KJV, not the WEB.
        QCOMPARE(resolveTextTranslationId("../web"), QStringLiteral("kjv"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, requireSafePathId("..", "book id"));
    }
};

LECTORIO_TEST(TranslationIdsTest)
#include "translation_ids_test.moc"
