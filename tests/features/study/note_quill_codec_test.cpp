/*
 * Checks the conversion between stored note content and the editor's delta, a list of insert
 * operations, in both directions. The helpers build expected operations and blocks, and the tests
 * compare whole deltas and whole stored texts, so a newline too many or a changed key order is
 * noticed. Loading may normalise older content, for example by adding a final newline, so the
 * first save can differ from what was stored; checkStable then asserts that further rounds change
 * nothing. Embeds travel as JSON text inside a single insert and have tests of their own.
 */
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_quill_codec.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

Json insertOf(const Json &value) { return Json{{"insert", value}}; }

// The embed's value is JSON text and not a nested object, so the expected operation has to go
// through encodeNoteEmbed to match byte for byte.
Json embedOp(const NoteBlock &block) { return insertOf(Json{{"note_embed", encodeNoteEmbed(block)}}); }

NoteBlock bibleEmbed()
{
    // The source is not set, so the block keeps the default of NoteBlock; hymnEmbed sets it and
    // leaves the snapshot empty, which covers the other side of both fields.
    NoteBlock block;
    block.isEmbed = true;
    block.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}};
    block.label = QStringLiteral("John 3:16 (KJV)");
    block.snapshot = QStringLiteral("For God so loved the world");
    return block;
}

NoteBlock hymnEmbed()
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::hymn;
    block.ref = Json{{"id", "amazing-grace"}, {"title", "Amazing Grace"}};
    block.label = QStringLiteral("Amazing Grace");
    return block;
}

// Saving and loading twice more must give the same stored text.
void checkStable(const QString &content)
{
    // Comparing after two rounds makes a drift add up: a newline gained on each load would show as
    // two. A failure here marks the test as failed but returns only from this helper, so the
    // caller runs on.
    QString again = content;
    for (int round = 0; round < 2; ++round)
        again = contentFromQuillDocument(quillDocumentFromContent(again));
    QCOMPARE(again, content);
}

} // namespace

class NoteQuillCodecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Stored content -> editor document -> stored content.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<Json>("delta");
        QTest::addColumn<QString>("saved");

        // The editor's document always ends with a newline, so even an empty note loads as one.
        // That lone newline saves as empty text again, and so does content made of blanks.
        QTest::newRow("empty") << QString() << Json::array({insertOf("\n")}) << QString();
        QTest::newRow("blank") << QStringLiteral("  \n ") << Json::array({insertOf("\n")}) << QString();
        // The expected text is built by a lambda called on the spot, because a block needs its ops
        // filled in after it is made. Content that is not JSON is read as plain text and gains a
        // newline of its own, so the saved block holds "abc\n" with two operations.
        const QString abc = NoteDocument{{[] {
                                NoteBlock block = NoteBlock::textBlock(QStringLiteral("abc\n"));
                                block.ops = Json::array({insertOf("abc"), insertOf("\n")});
                                return block;
                            }()}}.encode();
        QTest::newRow("plain text") << QStringLiteral("abc") << Json::array({insertOf("abc"), insertOf("\n")}) << abc;
        const NoteDocument ending{{NoteBlock::textBlock(QStringLiteral("line\n"))}};
        // A block that already ends with its newline loads as one operation and gets no second
        // one.
        QTest::newRow("text with its newline") << ending.encode() << Json::array({insertOf("line\n")})
                                               << NoteDocument{{[] {
                                                      NoteBlock block = NoteBlock::textBlock(QStringLiteral("line\n"));
                                                      block.ops = Json::array({insertOf("line\n")});
                                                      return block;
                                                  }()}}.encode();
        const NoteDocument lone{{bibleEmbed()}};
        // The newline that loading puts after the embed is saved as a text block of its own, so
        // the saved note has two blocks where the stored one had a single block.
        QTest::newRow("lone embed") << lone.encode() << Json::array({embedOp(bibleEmbed()), insertOf("\n")}) << [] {
            NoteBlock newline = NoteBlock::textBlock(QStringLiteral("\n"));
            newline.ops = Json::array({insertOf("\n")});
            return NoteDocument{{bibleEmbed(), newline}}.encode();
        }();
        NoteBlock bold = NoteBlock::textBlock(QStringLiteral("Title\nbold words\n"));
        // The block's text has to equal its inserts joined together. The header attribute sits on
        // the newline, since a line's format belongs to the newline that ends it, whereas bold
        // sits on the words.
        bold.ops = Json::array({insertOf("Title"), Json{{"insert", "\n"}, {"attributes", {{"header", 1}}}},
                                Json{{"insert", "bold words"}, {"attributes", {{"bold", true}}}}, insertOf("\n")});
        const NoteDocument formatted{{bold}};
        QTest::newRow("bold and header") << formatted.encode() << bold.ops << formatted.encode();
        NoteBlock withNumber = NoteBlock::textBlock(QStringLiteral("a\n"));
        // An entry that is not an operation is dropped on load, so 5 is gone from the delta and
        // from what is saved after it.
        withNumber.ops = Json::array({insertOf("a"), 5, insertOf("\n")});
        NoteBlock withoutNumber = withNumber;
        withoutNumber.ops = Json::array({insertOf("a"), insertOf("\n")});
        QTest::newRow("number among ops") << NoteDocument{{withNumber}}.encode() << withoutNumber.ops
                                          << NoteDocument{{withoutNumber}}.encode();
        // A text block whose text is a number cannot be read. It is carried through the editor as
        // the JSON text of a special insert and saved back as it was, so content from elsewhere is
        // not lost by opening the note. The text before it gets no newline, unlike a plain block
        // followed by another text block.
        const Json refused = Json{{"type", "text"}, {"text", 7}};
        const QString kept = QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"before\"},") +
                             json::dump(refused) + QStringLiteral("]}");
        QTest::newRow("unreadable block")
            << kept << Json::array({insertOf("before"), insertOf(Json{{"note_unreadable", json::dump(refused)}}), insertOf("\n")})
            << [&refused] {
                   NoteBlock before = NoteBlock::textBlock(QStringLiteral("before"));
                   before.ops = Json::array({insertOf("before")});
                   NoteBlock after = NoteBlock::textBlock(QStringLiteral("\n"));
                   after.ops = Json::array({insertOf("\n")});
                   return NoteDocument{{before, NoteBlock::unreadableBlock(refused), after}}.encode();
               }();
    }

    void roundTrips()
    {
        QFETCH(QString, content);
        QFETCH(Json, delta);
        QFETCH(QString, saved);
        QCOMPARE(quillDocumentFromContent(content), delta);
        // Saving starts from the expected delta and not from the loaded one, so a fault in loading
        // cannot hide a fault in saving.
        QCOMPARE(contentFromQuillDocument(delta), saved);
        checkStable(saved);
    }

    // What the editor writes around a block embed on its own line is kept
    // exactly, so reloading never adds or loses a newline.
    void textEmbedTextGivesThreeStableBlocks()
    {
        // The last two inserts differ in their attributes but join into one block, "\nAfter\n".
        // Its first newline is the one that ends the embed's line, so it belongs to the text after
        // the embed.
        const Json delta = Json::array({insertOf("Before\n"), embedOp(hymnEmbed()),
                                        Json{{"insert", "\nAfter"}, {"attributes", {{"italic", true}}}}, insertOf("\n")});
        const QString content = contentFromQuillDocument(delta);
        const NoteDocument document = NoteDocument::decode(content);
        QCOMPARE(document.blocks.size(), 3);
        QCOMPARE(document.blocks[0].text, QStringLiteral("Before\n"));
        QCOMPARE(document.blocks[1], hymnEmbed());
        QCOMPARE(document.blocks[2].text, QStringLiteral("\nAfter\n"));
        QCOMPARE(quillDocumentFromContent(content), delta);
        checkStable(content);
    }

    // The fold of several notes of one passage writes plain blocks; each
    // stays its own line through load, save and load again.
    void foldedPlainBlocksKeepTheirLines_data()
    {
        QTest::addColumn<QList<NoteBlock>>("blocks");
        QTest::addColumn<QString>("lines");
        const auto plain = [](const char *text) { return NoteBlock::textBlock(QString::fromUtf8(text)); };
        QTest::newRow("three plain blocks") << QList<NoteBlock>{plain("\u2014 Grace \u2014"), plain("By grace alone"), plain("\u2014 Faith \u2014")}
                                            << QStringLiteral("\u2014 Grace \u2014\nBy grace alone\n\u2014 Faith \u2014\n");
        QTest::newRow("plain then rich text") << QList<NoteBlock>{plain("\u2014 Note \u2014"), [] {
                                                     NoteBlock rich = NoteBlock::textBlock(QStringLiteral("bold\n"));
                                                     rich.ops = Json::array({Json{{"insert", "bold"}, {"attributes", {{"bold", true}}}},
                                                                             insertOf("\n")});
                                                     return rich;
                                                 }()}
                                              << QStringLiteral("\u2014 Note \u2014\nbold\n");
        // The first block brings its newline and the second does not. Adding one to both would
        // give "one\n\ntwo\n", a blank line that grows out of nothing.
        QTest::newRow("a block that ends its own line") << QList<NoteBlock>{plain("one\n"), plain("two")}
                                                        << QStringLiteral("one\ntwo\n");
    }
    void foldedPlainBlocksKeepTheirLines()
    {
        QFETCH(QList<NoteBlock>, blocks);
        QFETCH(QString, lines);
        const QString stored = NoteDocument{blocks}.encode();
        const Json delta = quillDocumentFromContent(stored);
        QString text;
        // These rows hold no embeds, so every insert is text and joining them gives the visible
        // lines.
        for (const Json &op : delta)
            text += json::toQString(op["insert"]);
        QCOMPARE(text, lines);
        const QString saved = contentFromQuillDocument(delta);
        // Saving does not restore the separate blocks: text without an embed in between becomes
        // one block. The delta read from it must still equal the first one, so the editor shows no
        // difference.
        QCOMPARE(NoteDocument::decode(saved).blocks.size(), 1);
        QCOMPARE(NoteDocument::decode(saved).blocks.first().text, lines);
        QCOMPARE(quillDocumentFromContent(saved), delta);
        checkStable(saved);
    }

    void embedsAndForeignInserts()
    {
        // Two embeds in a row stay two blocks; an image of the editor's own
        // kind and non-insert entries have no stored form.
        const Json delta = Json::array({embedOp(bibleEmbed()), embedOp(hymnEmbed()), insertOf(Json{{"image", "x.png"}}),
                                        Json{{"retain", 3}}, 42, insertOf("\n")});
        const NoteDocument document = NoteDocument::decode(contentFromQuillDocument(delta));
        // Six entries go in and three blocks come out: the image, the retain and the number are
        // skipped, and the final newline becomes the last block.
        QCOMPARE(document.blocks.size(), 3);
        QCOMPARE(document.blocks[0], bibleEmbed());
        QCOMPARE(document.blocks[1], hymnEmbed());
        QCOMPARE(document.blocks[2].text, QStringLiteral("\n"));
        // An embed whose value is not a string is a placeholder, not a failure.
        const NoteDocument placeholder =
            NoteDocument::decode(contentFromQuillDocument(Json::array({insertOf(Json{{"note_embed", 3}})})));
        // The delta had no closing newline and saving adds none, so there is just the one block.
        // The newline is added on loading, as the last check shows.
        QCOMPARE(placeholder.blocks.size(), 1);
        QVERIFY(placeholder.blocks[0].isEmbed);
        QCOMPARE(placeholder.blocks[0].ref, Json::object());
        // A document ending with an embed gets its final newline after it.
        QCOMPARE(quillDocumentFromContent(NoteDocument{{hymnEmbed()}}.encode()).back(), insertOf("\n"));
    }

    void embedPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        // The source is held as an int, so the rows and the comparison cast the enum on both
        // sides.
        QTest::addColumn<int>("source");
        QTest::addColumn<Json>("ref");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("snapshot");
        QTest::newRow("not json") << "not json" << int(NoteEmbedSource::bible) << Json::object() << QString() << QString();
        QTest::newRow("array") << "[1]" << int(NoteEmbedSource::bible) << Json::object() << QString() << QString();
        // An unknown source falls back to bible, and null values read like missing ones: an empty
        // ref and empty texts. A payload that is not a JSON object ends up the same way.
        QTest::newRow("unknown source, nulls")
            << "{\"source\":\"poem\",\"ref\":null,\"label\":null,\"snapshot\":null}" << int(NoteEmbedSource::bible)
            << Json::object() << QString() << QString();
        QTest::newRow("lexicon") << "{\"source\":\"lexicon\",\"ref\":{\"strong\":\"G0026\"},\"label\":\"agape\",\"snapshot\":\"love\"}"
                                 << int(NoteEmbedSource::lexicon) << Json{{"strong", "G0026"}} << "agape" << "love";
        QTest::newRow("analysis") << "{\"source\":\"analysis\"}" << int(NoteEmbedSource::analysis) << Json::object()
                                  << QString() << QString();
    }

    void embedPayloads()
    {
        QFETCH(QString, payload);
        QFETCH(int, source);
        QFETCH(Json, ref);
        QFETCH(QString, label);
        QFETCH(QString, snapshot);
        const NoteBlock block = decodeNoteEmbed(payload);
        QVERIFY(block.isEmbed);
        QCOMPARE(int(block.source), source);
        QCOMPARE(block.ref, ref);
        QCOMPARE(block.label, label);
        QCOMPARE(block.snapshot, snapshot);
        // An embed keeps its content in ref, label and snapshot; text and ops stay empty,
        // otherwise it would not compare equal to a block built by hand.
        QVERIFY(block.text.isEmpty());
        QVERIFY(block.ops.empty());
    }

    void encodedPayloadKeepsItsKeyOrder()
    {
        // Notes are compared as stored text, so another key order would make an unchanged note
        // look edited. The order here is not alphabetical, which means it has to be kept on
        // purpose.
        QCOMPARE(encodeNoteEmbed(hymnEmbed()),
                 QStringLiteral("{\"source\":\"hymn\",\"ref\":{\"id\":\"amazing-grace\",\"title\":\"Amazing Grace\"},"
                                "\"label\":\"Amazing Grace\",\"snapshot\":\"\"}"));
        QCOMPARE(decodeNoteEmbed(encodeNoteEmbed(bibleEmbed())), bibleEmbed());
    }
};

LECTORIO_TEST(NoteQuillCodecTest)
#include "note_quill_codec_test.moc"
