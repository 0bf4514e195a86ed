/*
 * Checks how a transcript is cut into blocks, on plain strings with no widgets or player. A timed
 * text is read line by line for its markers and used only if enough lines carry one; otherwise the
 * plain text is split into sentences. Both kinds of pieces are then packed in order into blocks,
 * and timed blocks also keep a segment for each line, so that a second can be traced back to a
 * range of text. The last test covers the labels derived from a finished block.
 */
#include "features/journal/domain/journal_transcript.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The length includes the end mark, so the sums in the packing tests can be read straight from the
// arguments.
QString sentenceOf(int length, QChar end = QLatin1Char('.'))
{
    return QString(length - 1, QLatin1Char('a')) + end;
}

QString markedLines(int marked, int unmarked)
{
    QStringList lines;
    // Starting at 10 gives two-digit seconds without padding; a marker with one-digit seconds is
    // not recognised.
    for (int i = 0; i < marked; ++i)
        lines.append(QStringLiteral("[0:%1] Marked %2.").arg(10 + i).arg(i));
    for (int i = 0; i < unmarked; ++i)
        lines.append(QStringLiteral("Unmarked %1.").arg(i));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class JournalTranscriptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsMarkers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("sec");
        QTest::addColumn<QString>("text");
        // The hours form is 3600 + 2 * 60 + 3 = 3723. Minutes may also run past 59, so 75:00 is
        // 4500. A second of -1 marks a line that must not be read as timed.
        QTest::newRow("hours") << "[1:02:03] x" << qint64(3723) << "x";
        QTest::newRow("minutes past an hour") << "[75:00] x" << qint64(4500) << "x";
        QTest::newRow("no space after the marker") << "[0:05]x" << qint64(5) << "x";
        QTest::newRow("blanks around") << "   [12:05]   Grace abounds.  " << qint64(725) << "Grace abounds.";
        QTest::newRow("one-digit seconds") << "[1:2] x" << qint64(-1) << "";
        QTest::newRow("no marker") << "x [0:05]" << qint64(-1) << "";
    }

    void readsMarkers()
    {
        QFETCH(QString, line);
        QFETCH(qint64, sec);
        QFETCH(QString, text);
        const QList<JournalTranscriptBlock> blocks = buildJournalTranscriptBlocks(QStringLiteral("Plain."), line);
        QCOMPARE(blocks.size(), 1);
        // A rejected marker leaves the timed text with no usable line, so the result is the plain
        // text, with neither a start nor segments.
        if (sec < 0) {
            QCOMPARE(blocks[0].text, QStringLiteral("Plain."));
            QVERIFY(!blocks[0].startSec && blocks[0].segments.isEmpty());
            return;
        }
        QCOMPARE(blocks[0].startSec, std::optional<qint64>(sec));
        QCOMPARE(blocks[0].text, text);
        // The range's end is exclusive and counts the text without its marker. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(blocks[0].segments, (QList<JournalTranscriptSegment>{{sec, 0, text.size()}}));
    }

    void usesTheTimedTextOnlyWhenMarkedLinesAreNotOutnumbered_data()
    {
        QTest::addColumn<QString>("timed");
        QTest::addColumn<bool>("timedUsed");
        // A tie is enough: 4 marked against 4 unmarked uses the timed text, 3 against 4 does not.
        QTest::newRow("three marked, four unmarked") << markedLines(3, 4) << false;
        QTest::newRow("four and four") << markedLines(4, 4) << true;
        // Were the two bare markers counted as unmarked, this would be 1 against 3 and the timed
        // text would be dropped.
        QTest::newRow("markers alone do not count") << markedLines(1, 1) + QStringLiteral("\n[0:30]\n[0:31]  \n\n") << true;
        // Bare markers hold no text, so there is no marked line to use and the plain text wins.
        QTest::newRow("only markers alone") << QStringLiteral("[0:30]\n[0:31]") << false;
        QTest::newRow("blank") << QStringLiteral(" \n ") << false;
    }

    void usesTheTimedTextOnlyWhenMarkedLinesAreNotOutnumbered()
    {
        QFETCH(QString, timed);
        QFETCH(bool, timedUsed);
        const QList<JournalTranscriptBlock> blocks = buildJournalTranscriptBlocks(QStringLiteral("Plain text."), timed);
        QCOMPARE(blocks.size(), 1);
        QCOMPARE(blocks[0].startSec.has_value(), timedUsed);
        QCOMPARE(blocks[0].text.startsWith(QStringLiteral("Marked 0.")), timedUsed);
        // Once the timed text is used, its unmarked lines are left out of the block.
        QVERIFY(!blocks[0].text.contains(QStringLiteral("Unmarked")) || !timedUsed);
    }

    void packsTimedPiecesWithTheirRanges()
    {
        QStringList lines;
        for (int i = 0; i < 5; ++i)
            lines.append(QStringLiteral("[0:%1] ").arg(i * 10, 2, 10, QLatin1Char('0')) + sentenceOf(100));
        const QList<JournalTranscriptBlock> blocks = buildJournalTranscriptBlocks(std::nullopt, lines.join('\n'));
        // Four lines add up to 400 characters; the fifth would make 500, so it opens a block of
        // its own.
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].text.size(), 4 * 100 + 3);
        QCOMPARE(blocks[0].segments.size(), 4);
        // The second line starts after 100 characters and one space, at 101, and ends before 201.
        QCOMPARE(blocks[0].segments[1], (JournalTranscriptSegment{10, 101, 201}));
        QCOMPARE(blocks[1].startSec, std::optional<qint64>(40));
        QCOMPARE(blocks[1].segments, (QList<JournalTranscriptSegment>{{40, 0, 100}}));
        QCOMPARE(blocks[0].segmentAt(9), std::optional<JournalTranscriptSegment>({0, 0, 100}));
        QCOMPARE(blocks[0].segmentAt(25)->sec, qint64(20));
        // A block does not know where the next one starts, so any second after its last line gives
        // that line, even though block 1 begins at 40.
        QCOMPARE(blocks[0].segmentAt(3600)->sec, qint64(30));
        // Second 39 lies before this block's only line, and there is no earlier segment to fall
        // back on.
        QVERIFY(!blocks[1].segmentAt(39));
    }

    void packsPlainSentences_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QList<int>>("lengths");
        QTest::newRow("300 then 200") << sentenceOf(300) + QLatin1Char(' ') + sentenceOf(200) << QList<int>{300, 200};
        // The limit counts the sentences and not the space between them: 220 + 200 is 420 and
        // fits, though the joined text has 421 characters. "Dr." with 419 comes to 422 and is
        // split.
        QTest::newRow("exactly 420 together") << sentenceOf(220) + QLatin1Char(' ') + sentenceOf(200) << QList<int>{421};
        // A sentence over the limit stays whole in a block of its own.
        QTest::newRow("one of 1,000") << sentenceOf(1000) << QList<int>{1000};
        // Each run of blanks, line breaks and tabs becomes one space: 5 + 1 + 4 + 1 + 5 = 16.
        QTest::newRow("three marks") << QStringLiteral("Hear!  Why?\n\tAmen.") << QList<int>{16};
        QTest::newRow("abbreviation ends a sentence") << QStringLiteral("Dr. ") + sentenceOf(419) << QList<int>{3, 419};
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << QList<int>{};
    }

    void packsPlainSentences()
    {
        QFETCH(QString, plain);
        QFETCH(QList<int>, lengths);
        QList<int> actual;
        for (const JournalTranscriptBlock &block : buildJournalTranscriptBlocks(plain, std::nullopt)) {
            QVERIFY(!block.startSec && block.segments.isEmpty());
            actual.append(int(block.text.size()));
        }
        QCOMPARE(actual, lengths);
        QVERIFY(buildJournalTranscriptBlocks(std::nullopt, std::nullopt).isEmpty());
    }

    void incipitAndLabels()
    {
        JournalTranscriptBlock block;
        block.text = QString(44, QLatin1Char('x'));
        // Exactly 44 characters are shown whole, with no ellipsis.
        QCOMPARE(block.incipit(), block.text);
        block.text = QStringLiteral("Twenty characters ab") + QLatin1Char(' ') + QString(40, QLatin1Char('y'));
        // The only space is at 20, too early to cut at, so the text is cut inside the word at 44.
        // In the next case the last space is at 43, and the cut falls there, after "Word".
        QCOMPARE(block.incipit(), block.text.left(44).trimmed() + QChar(0x2026));
        block.text = QStringLiteral("In the beginning was the Word, and the Word was with God");
        QCOMPARE(block.incipit(), QStringLiteral("In the beginning was the Word, and the Word") + QChar(0x2026));
        QCOMPARE(block.timestampLabel(), QString());
        // Hours appear only from 3600 seconds on, and the minutes are padded only then: 725 is
        // "12:05", 3725 is "1:02:05".
        const QList<QPair<qint64, QString>> labels{{59, "0:59"}, {725, "12:05"}, {3600, "1:00:00"}, {3725, "1:02:05"}};
        for (const auto &[sec, label] : labels) {
            block.startSec = sec;
            QCOMPARE(block.timestampLabel(), label);
        }
    }
};

LECTORIO_TEST(JournalTranscriptTest)

#include "journal_transcript_test.moc"
