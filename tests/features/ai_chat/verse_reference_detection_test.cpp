/*
 * Pins down which stretches of text count as verse references, where they start and end, and how
 * they are labelled. The table test turns each detected span into one string, so a single
 * comparison covers position, book, range and label. It relies on the KJV book list loaded before
 * the tests; the case without a list runs in a separate process.
 */
#include "services/ai_chat/verse_reference_detection.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// "start-end book chapter:first-last label" per span.
QStringList describeSpans(const QString &text)
{
    QStringList out;
    for (const DetectedVerseSpan &span : detectVerseSpans(text)) {
        const DetectedVerse &v = span.verse;
        // The end is exclusive: "John 3:16" found at 5 has nine characters and gives 5-14. A
        // single verse appears as both first and last, as in 3:16-16.
        out.push_back(QStringLiteral("%1-%2 %3 %4:%5-%6 %7")
                          .arg(span.start)
                          .arg(span.end)
                          .arg(v.bookId)
                          .arg(v.chapter)
                          .arg(v.verseStart)
                          .arg(v.verseEnd)
                          .arg(v.label));
    }
    return out;
}

} // namespace

class VerseReferenceDetectionTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 30s); }

    void findsReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("spans");
        QTest::newRow("in a sentence") << "Read John 3:16 today" << QStringList{"5-14 john 3:16-16 John 3:16"};
        // Positions count the twelve characters as typed, while the label is rebuilt with the full
        // book name and a plain hyphen.
        QTest::newRow("abbreviated book, en dash")
            << "1 Cor 13:4\u20137" << QStringList{"0-12 1-corinthians 13:4-7 1 Corinthians 13:4-7"};
        QTest::newRow("song of solomon")
            << "Song of Solomon 2:4" << QStringList{"0-19 song-of-solomon 2:4-4 Song of Solomon 2:4"};
        QTest::newRow("song of songs")
            << "Song of Songs 2:4" << QStringList{"0-17 song-of-solomon 2:4-4 Song of Solomon 2:4"};
        QTest::newRow("psalm") << "Psalm 23:1" << QStringList{"0-10 psalms 23:1-1 Psalms 23:1"};
        QTest::newRow("no space after the number") << "1John 3:16" << QStringList{};
        QTest::newRow("small initial") << "john 3:16" << QStringList{};
        QTest::newRow("a time") << "Meet at 10:30" << QStringList{};
        QTest::newRow("no book") << "Chapter 3:16" << QStringList{};
        // Nothing is returned at all, not even the "John 3:16" at the end of the phrase.
        QTest::newRow("candidate that does not resolve") << "The Gospel of John 3:16" << QStringList{};
        // The verse stops after three digits, so the span ends at 10 and the last 0 stays outside
        // it. A chapter of four digits is not shortened this way; it gives no match.
        QTest::newRow("three digits at most") << "John 3:1000" << QStringList{"0-10 john 3:100-100 John 3:100"};
        QTest::newRow("four-digit chapter") << "John 1234:5" << QStringList{};
        // The range is passed on as written, so code using a DetectedVerse cannot assume that
        // verseEnd is at least verseStart.
        QTest::newRow("end below start") << "John 3:16-2" << QStringList{"0-11 john 3:16-2 John 3:16-2"};
        // Offsets are QString positions in UTF-16 units. The emoji takes two of them, so the
        // reference starts at 2.
        QTest::newRow("emoji first") << "\U0001F64FJohn 3:16" << QStringList{"2-11 john 3:16-16 John 3:16"};
        // Spans keep repeats, since each marks its own place; detectVerseReferences drops them.
        QTest::newRow("twice") << "John 3:16 and John 3:16"
                               << QStringList{"0-9 john 3:16-16 John 3:16", "14-23 john 3:16-16 John 3:16"};
    }

    void findsReferences()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, spans);
        QCOMPARE(describeSpans(text), spans);
    }

    void distinctReferencesKeepTheirFirstPlace()
    {
        // Four mentions give three entries: the second John 3:16 is dropped, but 3:16-17 is a
        // different range and stays.
        const QList<DetectedVerse> refs = detectVerseReferences(
            QStringLiteral("John 3:16, Romans 8:28, John 3:16 and John 3:16-17"));
        QCOMPARE(refs.size(), 3);
        QCOMPARE(refs[0].label, QStringLiteral("John 3:16"));
        QCOMPARE(refs[1].label, QStringLiteral("Romans 8:28"));
        QCOMPARE(refs[2].label, QStringLiteral("John 3:16-17"));
    }

    // Without a loaded book list labels fall back to the matched text: the
    // program never unloads one, so a child process checks it.
    void labelsWithoutABookList()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program again with arguments that select the child's check.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("assistant-without-bible-index")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // Print the child's output before comparing, because a failing QCOMPARE returns at once
        // and the reason would be lost.
        if (child.exitCode() != 0)
            qWarning().noquote() << QString::fromUtf8(output);
        QCOMPARE(child.exitCode(), 0);
    }
};

LECTORIO_TEST(VerseReferenceDetectionTest)
#include "verse_reference_detection_test.moc"
