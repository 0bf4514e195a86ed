/*
 * Checks that a note survives the trip from stored content to a Quill delta, into the text
 * editor's document and back. Most cases put their content behind an editable first block, type
 * into that block and compare the stored blocks after it, which must not change. Further tests
 * look at the document itself, for the position an embed takes up and for the headings and lists
 * made from line attributes.
 */
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_quill_codec.h"
#include "features/study/presentation/widgets/note_delta_bridge.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "note_editor_rig.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace lectorio;

namespace {

// Just the label varies; the reference and the snapshot text are the same for each embed. Two
// embeds side by side can therefore be told apart by label alone, which shows if one is lost or
// swapped.
Json labelledEmbed(const QString &label)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::bible;
    block.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}};
    block.label = label;
    block.snapshot = QStringLiteral("For God so loved the world");
    return test::deltaEmbed(block);
}

// A note whose first block the test edits; an embed keeps it apart from the rest.
QString storedNote(const Json &rest)
{
    // The sentinel embed ends the first text block, so whatever follows falls into later blocks.
    // Without it, the following text could join the edited block and escape the comparison.
    Json delta = Json::array({test::deltaInsert("Edit here\n"), labelledEmbed(QStringLiteral("Sentinel"))});
    for (const Json &op : rest)
        delta.push_back(op);
    return contentFromQuillDocument(delta);
}

// Drops block 0, the one the test edits, and returns the others in order. Content with a single
// block gives an empty array.
Json blocksAfterFirst(const QString &content)
{
    const Json stored = json::parse(content);
    Json rest = Json::array();
    for (size_t i = 1; i < stored["blocks"].size(); ++i)
        rest.push_back(stored["blocks"][i]);
    return rest;
}

} // namespace

class NoteDeltaBridgeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row holds the delta operations placed after the sentinel embed. Inline attributes sit
    // on the text, line attributes on the "\n" that ends the line.
    void keepsUntouchedPartsThroughAnEdit_data()
    {
        QTest::addColumn<Json>("rest");
        // The plain line end that closes rows whose text has no "\n" of its own.
        const Json line = test::deltaInsert("\n");
        QTest::newRow("bold") << Json::array({test::deltaInsert("strong", {{"bold", true}}), line});
        QTest::newRow("italic") << Json::array({test::deltaInsert("leaning", {{"italic", true}}), line});
        QTest::newRow("underline") << Json::array({test::deltaInsert("under", {{"underline", true}}), line});
        QTest::newRow("strike") << Json::array({test::deltaInsert("gone", {{"strike", true}}), line});
        QTest::newRow("color") << Json::array({test::deltaInsert("red", {{"color", "#ef4444"}}), line});
        QTest::newRow("background") << Json::array({test::deltaInsert("marked", {{"background", "#f59e0b"}}), line});
        QTest::newRow("link") << Json::array({test::deltaInsert("site", {{"link", "https://example.org/a?b=1"}}), line});
        // The styled word stands between two plain stretches of the same line, so attributes that
        // leak over either edge would change the result.
        QTest::newRow("all inline at once")
            << Json::array({test::deltaInsert("plain "),
                            test::deltaInsert("all", {{"bold", true}, {"italic", true}, {"underline", true}, {"strike", true},
                                         {"color", "#3b82f6"}, {"background", "#e5e7eb"}, {"link", "https://x.test"}}),
                            test::deltaInsert(" after\n")});
        // "One" itself has no attribute: the header level is on the line end after it, and the
        // last line, "body", must come back without one.
        QTest::newRow("header 1 and 2") << Json::array({test::deltaInsert("One"), test::deltaInsert("\n", {{"header", 1}}), test::deltaInsert("Two"),
                                                        test::deltaInsert("\n", {{"header", 2}}), test::deltaInsert("body\n")});
        QTest::newRow("header 3") << Json::array({test::deltaInsert("Small"), test::deltaInsert("\n", {{"header", 3}})});
        // Two bullet lines in a row, then an unchecked item, a checked item and a quote, so
        // neighbouring lines change kind several times.
        QTest::newRow("lists and quote")
            << Json::array({test::deltaInsert("a"), test::deltaInsert("\n", {{"list", "bullet"}}), test::deltaInsert("b"), test::deltaInsert("\n", {{"list", "bullet"}}),
                            test::deltaInsert("todo"), test::deltaInsert("\n", {{"list", "unchecked"}}), test::deltaInsert("done"),
                            test::deltaInsert("\n", {{"list", "checked"}}), test::deltaInsert("said"), test::deltaInsert("\n", {{"blockquote", true}})});
        QTest::newRow("unknown inline attribute") << Json::array({test::deltaInsert("mono", {{"font", "monospace"}, {"size", "large"}}), line});
        // One of the values is a nested object, so the attribute has to be carried as JSON and not
        // flattened to a string.
        QTest::newRow("unknown line attribute")
            << Json::array({test::deltaInsert("centred"), test::deltaInsert("\n", {{"align", "center"}, {"x-mark", Json{{"deep", 1}}}})});
        QTest::newRow("text, embed, text")
            << Json::array({test::deltaInsert("before\n"), labelledEmbed(QStringLiteral("John 3:16 (KJV)")), test::deltaInsert("after\n")});
        // No text lies between the two embeds, so they must neither merge nor gain a line between
        // them.
        QTest::newRow("two embeds in a row")
            << Json::array({test::deltaInsert("x\n"), labelledEmbed(QStringLiteral("A")), labelledEmbed(QStringLiteral("B")), test::deltaInsert("y\n")});
        QTest::newRow("embed at the end") << Json::array({test::deltaInsert("last\n"), labelledEmbed(QStringLiteral("End")), line});
    }

    // Compares twice: first the content must come back identical from loading alone, then an
    // insertion at the start may change the first block and nothing else.
    void keepsUntouchedPartsThroughAnEdit()
    {
        QFETCH(Json, rest);
        const QString original = storedNote(rest);
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(quillDocumentFromContent(original));
        // Without this check, a difference made by loading could be mistaken for one made by the
        // edit.
        QCOMPARE(contentFromQuillDocument(edit.delta()), original);

        // The edit goes through a cursor on the document itself, so no key events or focus are
        // needed.
        QTextCursor cursor(edit.document());
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("New "));
        const QString saved = contentFromQuillDocument(edit.delta());
        QCOMPARE(json::parse(saved)["blocks"][0]["text"], Json("New Edit here\n"));
        QCOMPARE(blocksAfterFirst(saved), blocksAfterFirst(original));
    }

    // A stored block that cannot be read as text must come back exactly as it was, even when
    // another part of the note is edited.
    void keepsAnUnreadableBlock()
    {
        // Its text is the number 5 where a string belongs.
        const Json refused = Json{{"type", "text"}, {"text", 5}};
        Json stored = json::parse(storedNote(Json::array({test::deltaInsert("tail\n")})));
        stored["blocks"].push_back(refused);
        // The line end the editor always writes after the last block.
        stored["blocks"].push_back(Json{{"type", "text"}, {"text", "\n"}, {"ops", Json::array({test::deltaInsert("\n")})}});
        const QString original = json::dump(stored);
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(quillDocumentFromContent(original));
        QTextCursor cursor(edit.document());
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("x"));
        const Json saved = json::parse(contentFromQuillDocument(edit.delta()));
        // The last block is the closing line end, so the refused block is the one before it, at
        // size minus 2.
        QCOMPARE(saved["blocks"][saved["blocks"].size() - 2], refused);
        QCOMPARE(blocksAfterFirst(json::dump(saved)), blocksAfterFirst(original));
    }

    // Delta offsets are document positions: each embed is one character.
    void embedsAreOnePosition()
    {
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(Json::array({test::deltaInsert("ab\n"), labelledEmbed(QStringLiteral("A")), test::deltaInsert("cd\n")}));
        QCOMPARE(edit.plainText(), QStringLiteral("ab\n\uFFFCcd\n"));
        // "ab" and its line end take positions 0 to 2, the embed 3, "cd" 4 and 5, and the last
        // line end 6: seven characters.
        QCOMPARE(edit.document()->characterCount(), 7);
        edit.removeEmbedAt(3);
        QCOMPARE(edit.plainText(), QStringLiteral("ab\ncd\n"));
        // The cursor stays where the embed stood, which is now the start of "cd".
        QCOMPARE(edit.textCursor().position(), 3);
    }

    // The delta makes five blocks, numbered from 0: a heading, two bullets, a checked item and a
    // plain line.
    void drawsLinesAsTheirAttributesSay()
    {
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(Json::array({test::deltaInsert("H"), test::deltaInsert("\n", {{"header", 1}}), test::deltaInsert("a"), test::deltaInsert("\n", {{"list", "bullet"}}),
                                    test::deltaInsert("b"), test::deltaInsert("\n", {{"list", "bullet"}}), test::deltaInsert("c"),
                                    test::deltaInsert("\n", {{"list", "checked"}}), test::deltaInsert("p\n")}));
        const QTextDocument &document = *edit.document();
        QCOMPARE(document.findBlockByNumber(0).blockFormat().headingLevel(), 1);
        QTextList *bullets = document.findBlockByNumber(1).textList();
        QVERIFY(bullets);
        // Neighbouring bullets share one QTextList object, so comparing the pointers is enough.
        // The checked item must be in a list of its own.
        QCOMPARE(document.findBlockByNumber(2).textList(), bullets);
        QVERIFY(document.findBlockByNumber(3).textList());
        QVERIFY(document.findBlockByNumber(3).textList() != bullets);
        QCOMPARE(document.findBlockByNumber(3).blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
        QVERIFY(!document.findBlockByNumber(4).textList());
        // The heading level in the block format does not show how large the text is, so the size
        // is read from the character format of the first fragment.
        QVERIFY(fontPixelSize(document.findBlockByNumber(0).begin().fragment().charFormat().font()) > 20);
    }
};

LECTORIO_TEST(NoteDeltaBridgeTest)
#include "note_delta_bridge_test.moc"
