/*
 * Checks a text hash against fixed values, so that a change to the algorithm shows up.
 */
#include "support/test_registry.h"
#include "utils/stable_text_hash.h"

#include <QTest>

using namespace lectorio;

class StableTextHashTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hashesCodeUnitsWithFnv1aKeptTo31Bits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        // With no code unit there is no step to mask, so the empty text gives the full 32-bit
        // basis, which is above 0x7FFFFFFF. For the letter a, (0x811C9DC5 ^ 0x61) * 16777619 wraps
        // to 0xE40C292C, and clearing the top bit gives 0x640C292C.
        QTest::newRow("empty is the offset basis") << QString() << 0x811C9DC5u;
        QTest::newRow("one letter") << QStringLiteral("a") << 0x640C292Cu;
        QTest::newRow("a name") << QStringLiteral("Ignatius") << 0x13F52003u;
    }
    void hashesCodeUnitsWithFnv1aKeptTo31Bits()
    {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QCOMPARE(stableTextHash(text), hash);
    }

    // Code units, not bytes: a letter outside Latin-1 hashes as one unit.
    void readsUtf16CodeUnits()
    {
        // One step for the one unit; the unsigned product wraps at 32 bits before the mask.
        const quint32 expected = (((0x811C9DC5u ^ 0x03B8u) * 16777619u) & 0x7FFFFFFFu);
        QCOMPARE(stableTextHash(QString(QChar(0x03B8))), expected);
        QVERIFY(stableTextHash(QStringLiteral("lexicon:G2316#20000")) <= 0x7FFFFFFFu);
    }
};

LECTORIO_TEST(StableTextHashTest)
#include "stable_text_hash_test.moc"
