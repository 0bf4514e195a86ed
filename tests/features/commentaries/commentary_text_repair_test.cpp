/*
 * Checks the cleaning of imported commentary text and the score that measures encoding damage. The
 * rows give raw text and the exact cleaned result; several contain text that must pass through
 * untouched, which limits how far the repair may go.
 */
#include "features/commentaries/application/commentary_text_repair.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class CommentaryTextRepairTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("repaired");
        // U+00C3 and U+00A9, taken as the bytes C3 A9, are the UTF-8 form of "é", so the two
        // characters become one.
        QTest::newRow("latin-1 mojibake") << QStringLiteral("caf\u00C3\u00A9 au lait") << QStringLiteral("caf\u00E9 au lait");
        // U+20AC and U+2122 do not exist in Latin-1, so this text cannot be turned back into bytes
        // and is left alone.
        QTest::newRow("mojibake quote")
            << QStringLiteral("God\u00E2\u20AC\u2122s word") << QStringLiteral("God\u00E2\u20AC\u2122s word");
        // One euro sign anywhere has the same effect: the repair covers the whole text or none of
        // it, and the damaged word stays.
        QTest::newRow("with a euro sign") << QStringLiteral("caf\u00C3\u00A9 \u20AC5") << QStringLiteral("caf\u00C3\u00A9 \u20AC5");
        QTest::newRow("replacement char stays") << QStringLiteral("a\uFFFDb") << QStringLiteral("a\uFFFDb");
        // A dash always ends up with one space on each side; spaces already there, as in the next
        // row, are not doubled.
        QTest::newRow("em dash") << QStringLiteral("a\u2014b") << QStringLiteral("a - b");
        QTest::newRow("dash beside spaces") << QStringLiteral("a \u2013 b") << QStringLiteral("a - b");
        QTest::newRow("quotes and ellipsis")
            << QStringLiteral("\u201CSo\u201D \u2018he\u2019 said\u2026") << QStringLiteral("\"So\" 'he' said...");
        // Five line breaks shrink to one blank line, a lone carriage return becomes a newline, and
        // runs of tabs, spaces and no-break spaces become one space.
        QTest::newRow("line ends and blanks")
            << QStringLiteral("a\r\n\r\n\r\n\r\n\r\nb\rc\u00A0\u00A0d\t e") << QStringLiteral("a\n\nb\nc d e");
        QTest::newRow("controls and zero width")
            << QStringLiteral("a\u0001\u200Bb\uFEFF\u007Fc\u2060") << QStringLiteral("abc");
        QTest::newRow("french translator's note")
            << QStringLiteral("First sentence. \u2014 French Tr. \u2014 Second one.") << QStringLiteral("First sentence. Second one.");
        // The point touching the note is removed with it, and a space takes its place so that the
        // two words do not run together.
        QTest::newRow("french note, any case") << QStringLiteral("One.french tr:Two") << QStringLiteral("One Two");
        // The space before the closing point goes as well, so the sentence ends directly after the
        // parenthesis.
        QTest::newRow("a pointer to another note")
            << QStringLiteral("not I See note, (See Scofield \"Ephesians 4:24\") .")
            << QStringLiteral("not I See note, (see the note on Ephesians 4:24).");
        // Each pointer ends at its own parenthesis, so the words between two of them survive.
        // Curly and straight quotes are both accepted.
        QTest::newRow("pointers in a row")
            << QStringLiteral("Conscience (See Scofield \u201CGenesis 3:23\u201D) Human Government (See Scofield \"Genesis 8:21\")")
            << QStringLiteral("Conscience (see the note on Genesis 3:23) Human Government (see the note on Genesis 8:21)");
        QTest::newRow("a plain parenthesis stays") << QStringLiteral("(See Genesis 1:26.)") << QStringLiteral("(See Genesis 1:26.)");
    }
    void repairs()
    {
        QFETCH(QString, text);
        QFETCH(QString, repaired);
        QCOMPARE(sanitizeCommentaryText(text), repaired);
    }

    void scoresDamageWithoutOverlap()
    {
        // The three characters are one damaged quote mark and count once, although their first two
        // would also count as a pair.
        QCOMPARE(mojibakeScore(QStringLiteral("\u00E2\u20AC\u2122")), 1);
        // Five separate pieces: two pairs starting with U+00C3 and U+00C2, one three-character
        // sequence, its two-character form, and the replacement character.
        QCOMPARE(mojibakeScore(QStringLiteral("\u00C3\u00A9 \u00C2 \u00E2\u20AC\u0153 \u00E2\u20AC \uFFFD")), 5);
        QCOMPARE(mojibakeScore(QStringLiteral("plain")), 0);
    }
};

LECTORIO_TEST(CommentaryTextRepairTest)
#include "commentary_text_repair_test.moc"
