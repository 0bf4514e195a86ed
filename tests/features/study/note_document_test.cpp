/*
 * Pins down how stored note content is read and written, and how ids are minted. Content that is
 * no version 1 document with at least one object among its blocks reads as a single plain-text
 * block, while one bad block inside a proper document is kept aside as unreadable and the rest
 * still reads. The title, projection and emptiness checks build on that decoding, and the encoding
 * checks compare exact text, key order included. The id test stands apart: it replaces the process
 * clock and has to put it back at the end.
 */
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_document_text.h"
#include "services/study/store_id.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class NoteDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainTextReadings_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("empty") << "";
        QTest::newRow("word with blanks") << "  grace  ";
        QTest::newRow("empty blocks") << R"j({"v":1,"blocks":[]})j";
        // The list has entries but none is an object, so there is no block to keep and the JSON
        // itself becomes the note's text.
        QTest::newRow("blocks without objects") << R"j({"v":1,"blocks":[1,"x",null]})j";
        QTest::newRow("other version") << R"j({"v":2,"blocks":[{"type":"text","text":"a"}]})j";
        QTest::newRow("blocks not an array") << R"j({"v":1,"blocks":{}})j";
        QTest::newRow("broken json") << R"j({"v":1,"blocks":[)j";
    }

    void plainTextReadings()
    {
        QFETCH(QString, content);
        const NoteDocument document = NoteDocument::decode(content);
        QCOMPARE(document.blocks.size(), 1);
        // The block holds the raw content, blanks included: "  grace  " is not trimmed on reading.
        QCOMPARE(document.blocks.first(), NoteBlock::textBlock(content));
    }

    void emptyNoteAndTitles_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        QTest::newRow("empty") << "" << "Note";
        QTest::newRow("blank lines first") << "\n  \nFirst line\nSecond" << "First line";
        // Sixty characters are the longest title shown whole; with sixty-one, the first sixty are
        // kept and an ellipsis is added.
        QTest::newRow("sixty") << QString(60, QLatin1Char('a')) << QString(60, QLatin1Char('a'));
        QTest::newRow("sixty-one") << QString(61, QLatin1Char('b')) << QString(60, QLatin1Char('b')) + QChar(0x2026);
        // A verse typed into the first line is embedded there: the title reads the line whole.
        NoteBlock typed = NoteBlock::textBlock(QStringLiteral("Journal note on "));
        // The insert has no newline at its end, so the verse after it continues the same line; the
        // newline that opens the last block ends that line.
        typed.ops = Json::array({Json{{"insert", "Journal note on "}}});
        NoteBlock verse;
        verse.isEmbed = true;
        verse.source = NoteEmbedSource::bible;
        verse.label = QStringLiteral("Romans 10:9");
        verse.snapshot = QStringLiteral("That if thou shalt confess with thy mouth");
        NoteBlock rest = NoteBlock::textBlock(QStringLiteral("\nWhat I heard.\n"));
        rest.ops = Json::array({Json{{"insert", "\nWhat I heard.\n"}}});
        QTest::newRow("a verse inside the first line")
            << NoteDocument{{typed, verse, rest}}.encode() << QStringLiteral("Journal note on Romans 10:9");
        // When the verse opens the note its snapshot joins the title after the label, 54
        // characters in total and so under the cut. In the row before, where text leads into the
        // verse, just the label is used.
        QTest::newRow("a verse as the first line")
            << NoteDocument{{verse, rest}}.encode()
            << QStringLiteral("Romans 10:9: That if thou shalt confess with thy mouth");
    }

    void emptyNoteAndTitles()
    {
        QFETCH(QString, content);
        QFETCH(QString, title);
        QCOMPARE(noteTitleFromContent(content), title);
    }

    void emptinessCountsEmbedsAndUnreadableBlocks()
    {
        QVERIFY(NoteDocument::decode("").isEmpty());
        QVERIFY(NoteDocument{}.isEmpty());
        QVERIFY(!NoteDocument::decode(R"j({"v":1,"blocks":[{"type":"embed","source":"image","ref":{"path":"/x.png"},"label":"x.png","snapshot":""}]})j").isEmpty());
        // The blank text alone would leave the note empty. The number 7 is not a string, so the
        // second block is unreadable, and that counts as content.
        QVERIFY(!NoteDocument::decode(R"j({"v":1,"blocks":[{"type":"text","text":" "},{"type":"text","text":7}]})j").isEmpty());
    }

    // One refused block is kept whole: the note is still a document, and a
    // save writes the block back as it was.
    void keepsARefusedBlockAndWritesItBack()
    {
        // The label 5 is a number where a string is expected, which makes the middle block the
        // refused one. The delimiter j is needed because the label "charis (G5485)" ends in a
        // parenthesis and a quote, which would close a plain raw string.
        const QString stored =
            R"j({"v":1,"blocks":[{"type":"text","text":"Grace"},{"type":"embed","source":"hymn","ref":{"id":"h1"},"label":5,"snapshot":""},)j"
            R"j({"type":"embed","source":"lexicon","ref":{"strong":"G5485","sourceId":"x"},"label":"charis (G5485)","snapshot":"grace"}]})j";
        const NoteDocument document = NoteDocument::decode(stored);
        QCOMPARE(document.blocks.size(), 3);
        QVERIFY(document.blocks.at(1).unreadable.has_value());
        QCOMPARE(document.blocks.at(2).source, NoteEmbedSource::lexicon);
        QCOMPARE(document.encode(), stored);
        // The unreadable block leaves no gap: one blank line separates its two neighbours.
        QCOMPARE(plainTextProjection(stored), QStringLiteral("Grace\n\ncharis (G5485): grace"));
    }

    void writesKeysInOrder()
    {
        NoteBlock embed;
        embed.isEmbed = true;
        embed.source = NoteEmbedSource::bible;
        embed.ref = Json::parse(R"j({"bookId":"john","chapter":3,"verseStart":16,"verseEnd":16,"translationId":"kjv"})j");
        embed.label = QStringLiteral("John 3:16 (KJV)");
        NoteBlock rich = NoteBlock::textBlock(QStringLiteral("b"));
        rich.ops = Json::parse(R"j([{"insert":"b\n"}])j");
        const NoteDocument document{{NoteBlock::textBlock(QStringLiteral("a")), rich, embed}};
        // A block without ops gets no "ops" key, whereas an empty snapshot is still written. The
        // ref keys keep the order in which they were parsed, which is not alphabetical.
        QCOMPARE(document.encode(),
                 QStringLiteral(R"j({"v":1,"blocks":[{"type":"text","text":"a"},{"type":"text","text":"b","ops":[{"insert":"b\n"}]},)j"
                                R"j({"type":"embed","source":"bible","ref":{"bookId":"john","chapter":3,"verseStart":16,"verseEnd":16,"translationId":"kjv"},"label":"John 3:16 (KJV)","snapshot":""}]})j"));
        QCOMPARE(NoteDocument::decode(document.encode()), document);
    }

    void projectionOfEmbeds()
    {
        const QString stored = R"j({"v":1,"blocks":[{"type":"embed","source":"letter","ref":{},"label":"L","snapshot":"   "},)j"
                               R"j({"type":"embed","source":"nowhere","ref":{},"label":"","snapshot":""},{"type":"text","text":" end "}]})j";
        // A blank snapshot counts as none, so no colon follows L. The second embed has neither
        // label nor snapshot but still takes its place as an empty part, hence four newlines in a
        // row.
        QCOMPARE(plainTextProjection(stored), QStringLiteral("L\n\n\n\nend"));
        // An unknown source name does not make the block unreadable; it reads as bible.
        QCOMPARE(NoteDocument::decode(stored).blocks.at(1).source, NoteEmbedSource::bible);
    }

    void mintsIdsWithinOneMillisecond()
    {
        qint64 now = 1700000000000;
        setMintIdClockForTesting([&now] { return now; });
        QCOMPARE(mintId("topic"), QStringLiteral("topic-1700000000000"));
        QCOMPARE(mintId("topic"), QStringLiteral("topic-1700000000000-2"));
        now += 1;
        QCOMPARE(mintId("topic"), QStringLiteral("topic-1700000000001"));
        // The counter belongs to the millisecond and not to the prefix: the topic above took the
        // plain id, so the first note gets -2 and the mark -3.
        QCOMPARE(mintId("note"), QStringLiteral("note-1700000000001-2"));
        QCOMPARE(mintId("mark"), QStringLiteral("mark-1700000000001-3"));
        // The lambda refers to the local variable now, so it must not stay installed once this
        // function has returned.
        setMintIdClockForTesting({});
    }
};

LECTORIO_TEST(NoteDocumentTest)
#include "note_document_test.moc"
