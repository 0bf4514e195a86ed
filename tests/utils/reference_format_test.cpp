/*
 * Compares the text made for Bible references, book names and byte counts with fixed expected
 * strings. Passages are built from their parts, while labels are whole strings whose book name has
 * to be found before it can be shortened. A name with no known short form comes back unchanged.
 */
#include "models/study/bible_passage.h"
#include "support/test_registry.h"
#include "utils/byte_size.h"
#include "utils/reference_format.h"

#include <QTest>

using namespace lectorio;

namespace {

// An empty end means a single verse, which is written without a dash, as in Romans 8:28.
BiblePassage passageOf(const QString &book, int chapter, int start, std::optional<int> end)
{
    return BiblePassage{.id = "p", .reference = {.book = book, .chapter = chapter, .verseStart = start, .verseEnd = end}};
}

} // namespace

class ReferenceFormatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatsPassages()
    {
        QCOMPARE(formatReference(passageOf("Romans", 8, 28, 30)), QStringLiteral("Romans 8:28-30"));
        QCOMPARE(formatReferenceShort(passageOf("Romans", 8, 28, 30)), QStringLiteral("Rom 8:28-30"));
        QCOMPARE(formatReference(passageOf("Romans", 8, 28, std::nullopt)), QStringLiteral("Romans 8:28"));
        QCOMPARE(formatReferenceShort(passageOf("John", 3, 16, std::nullopt)), QStringLiteral("John 3:16"));
        // This name stays whole, while Song of Songs in the label rows below becomes Song.
        QCOMPARE(formatReferenceShort(passageOf("Song of Solomon", 2, 1, std::nullopt)), QStringLiteral("Song of Solomon 2:1"));
    }

    void abbreviatesLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // Blanks around a label are dropped, so a label of blanks alone becomes empty. Case counts
        // in the match: psalms 1 stays as it is, though the name Psalms is shortened to Ps.
        QTest::newRow("blanks around") << " Psalm 23 " << "Ps 23";
        QTest::newRow("numbered book") << "1 Samuel 3:4-10" << "1 Sam 3:4-10";
        QTest::newRow("several words") << "Song of Songs 2:1" << "Song 2:1";
        QTest::newRow("text after verses") << "John 3:16 (KJV)" << "John 3:16 (KJV)";
        QTest::newRow("no space") << "Genesis" << "Genesis";
        QTest::newRow("not a key") << "psalms 1" << "psalms 1";
        QTest::newRow("missing from the printed table") << "Jeremiah 29:11" << "Jer 29:11";
        QTest::newRow("empty") << "  " << "";
    }
    void abbreviatesLabels()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        QCOMPARE(abbreviateReferenceLabel(label), expected);
    }

    void bookNamesMatchExactly()
    {
        QCOMPARE(abbreviateBookName("Philemon"), QStringLiteral("Phlm"));
        QCOMPARE(abbreviateBookName("Psalms"), QStringLiteral("Ps"));
        // The space belongs to the name: 1 Samuel is shortened, 1Samuel is not.
        QCOMPARE(abbreviateBookName("1Samuel"), QStringLiteral("1Samuel"));
        QCOMPARE(abbreviateBookName("Tobit"), QStringLiteral("Tobit"));
    }

    void byteSizes_data()
    {
        // Qt Test matches a row's values to its columns by exact type, hence the qint64 around
        // each number.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        // The unit is chosen before rounding: 1048575 is below 1048576, so it stays in KB, and
        // 1023.999 rounds to 1024.0.
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1073741823") << qint64(1073741823) << "1024.0 MB";
        QTest::newRow("1073741824") << qint64(1073741824) << "1.0 GB";
        // 5637144576 / 1073741824 is exactly 5.25, and the half is rounded up to 5.3.
        QTest::newRow("5.25 GB") << qint64(5637144576) << "5.3 GB";
    }
    void byteSizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatByteSize(bytes), text);
    }
};

LECTORIO_TEST(ReferenceFormatTest)
#include "reference_format_test.moc"
