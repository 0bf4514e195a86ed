#include "features/study/application/note_document.h"
#include "features/study/application/note_quill_codec.h"
#include "features/study/presentation/widgets/note_delta_bridge.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "shared/widgets/kit_text.h"
#include "support/test_registry.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

using namespace lectorio;

namespace {

Json text(const std::string &insert, Json attributes = Json())
{
    Json op = Json::object();
    op["insert"] = insert;
    if (attributes.is_object())
        op["attributes"] = std::move(attributes);
    return op;
}

Json embed(const QString &label)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::bible;
    block.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}};
    block.label = label;
    block.snapshot = QStringLiteral("For God so loved the world");
    Json op = Json::object();
    op["insert"] = Json{{"note_embed", encodeNoteEmbed(block).toStdString()}};
    return op;
}

// A note whose first block the test edits; an embed keeps it apart from the rest.
QString storedNote(const Json &rest)
{
    Json delta = Json::array({text("Edit here\n"), embed(QStringLiteral("Sentinel"))});
    for (const Json &op : rest)
        delta.push_back(op);
    return contentFromQuillDocument(delta);
}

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
    void keepsUntouchedPartsThroughAnEdit_data()
    {
        QTest::addColumn<Json>("rest");
        const Json line = text("\n");
        QTest::newRow("bold") << Json::array({text("strong", {{"bold", true}}), line});
        QTest::newRow("italic") << Json::array({text("leaning", {{"italic", true}}), line});
        QTest::newRow("underline") << Json::array({text("under", {{"underline", true}}), line});
        QTest::newRow("strike") << Json::array({text("gone", {{"strike", true}}), line});
        QTest::newRow("color") << Json::array({text("red", {{"color", "#ef4444"}}), line});
        QTest::newRow("background") << Json::array({text("marked", {{"background", "#f59e0b"}}), line});
        QTest::newRow("link") << Json::array({text("site", {{"link", "https://example.org/a?b=1"}}), line});
        QTest::newRow("all inline at once")
            << Json::array({text("plain "),
                            text("all", {{"bold", true}, {"italic", true}, {"underline", true}, {"strike", true},
                                         {"color", "#3b82f6"}, {"background", "#e5e7eb"}, {"link", "https://x.test"}}),
                            text(" after\n")});
        QTest::newRow("header 1 and 2") << Json::array({text("One"), text("\n", {{"header", 1}}), text("Two"),
                                                        text("\n", {{"header", 2}}), text("body\n")});
        QTest::newRow("header 3") << Json::array({text("Small"), text("\n", {{"header", 3}})});
        QTest::newRow("lists and quote")
            << Json::array({text("a"), text("\n", {{"list", "bullet"}}), text("b"), text("\n", {{"list", "bullet"}}),
                            text("todo"), text("\n", {{"list", "unchecked"}}), text("done"),
                            text("\n", {{"list", "checked"}}), text("said"), text("\n", {{"blockquote", true}})});
        QTest::newRow("unknown inline attribute") << Json::array({text("mono", {{"font", "monospace"}, {"size", "large"}}), line});
        QTest::newRow("unknown line attribute")
            << Json::array({text("centred"), text("\n", {{"align", "center"}, {"x-mark", Json{{"deep", 1}}}})});
        QTest::newRow("text, embed, text")
            << Json::array({text("before\n"), embed(QStringLiteral("John 3:16 (KJV)")), text("after\n")});
        QTest::newRow("two embeds in a row")
            << Json::array({text("x\n"), embed(QStringLiteral("A")), embed(QStringLiteral("B")), text("y\n")});
        QTest::newRow("embed at the end") << Json::array({text("last\n"), embed(QStringLiteral("End")), line});
    }

    void keepsUntouchedPartsThroughAnEdit()
    {
        QFETCH(Json, rest);
        const QString original = storedNote(rest);
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(quillDocumentFromContent(original));
        QCOMPARE(contentFromQuillDocument(edit.delta()), original);

        QTextCursor cursor(edit.document());
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("New "));
        const QString saved = contentFromQuillDocument(edit.delta());
        QCOMPARE(json::parse(saved)["blocks"][0]["text"], Json("New Edit here\n"));
        QCOMPARE(blocksAfterFirst(saved), blocksAfterFirst(original));
    }

    void keepsAnUnreadableBlock()
    {
        const Json refused = Json{{"type", "text"}, {"text", 5}};
        Json stored = json::parse(storedNote(Json::array({text("tail\n")})));
        stored["blocks"].push_back(refused);
        const QString original = json::dump(stored);
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(quillDocumentFromContent(original));
        QTextCursor cursor(edit.document());
        cursor.setPosition(0);
        cursor.insertText(QStringLiteral("x"));
        const Json saved = json::parse(contentFromQuillDocument(edit.delta()));
        QCOMPARE(saved["blocks"].back(), refused);
        QCOMPARE(blocksAfterFirst(json::dump(saved)), blocksAfterFirst(original));
    }

    // Delta offsets are document positions: each embed is one character.
    void embedsAreOnePosition()
    {
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(Json::array({text("ab\n"), embed(QStringLiteral("A")), text("cd\n")}));
        QCOMPARE(edit.plainText(), QStringLiteral("ab\n\uFFFCcd\n"));
        QCOMPARE(edit.document()->characterCount(), 7);
        edit.removeEmbedAt(3);
        QCOMPARE(edit.plainText(), QStringLiteral("ab\ncd\n"));
        QCOMPARE(edit.textCursor().position(), 3);
    }

    void drawsLinesAsTheirAttributesSay()
    {
        NoteTextEdit edit{NoteTextStyles{}};
        edit.loadDelta(Json::array({text("H"), text("\n", {{"header", 1}}), text("a"), text("\n", {{"list", "bullet"}}),
                                    text("b"), text("\n", {{"list", "bullet"}}), text("c"),
                                    text("\n", {{"list", "checked"}}), text("p\n")}));
        const QTextDocument &document = *edit.document();
        QCOMPARE(document.findBlockByNumber(0).blockFormat().headingLevel(), 1);
        QTextList *bullets = document.findBlockByNumber(1).textList();
        QVERIFY(bullets);
        QCOMPARE(document.findBlockByNumber(2).textList(), bullets);
        QVERIFY(document.findBlockByNumber(3).textList());
        QVERIFY(document.findBlockByNumber(3).textList() != bullets);
        QCOMPARE(document.findBlockByNumber(3).blockFormat().marker(), QTextBlockFormat::MarkerType::Checked);
        QVERIFY(!document.findBlockByNumber(4).textList());
        QVERIFY(fontPixelSize(document.findBlockByNumber(0).begin().fragment().charFormat().font()) > 20);
    }
};

LECTORIO_TEST(NoteDeltaBridgeTest)
#include "note_delta_bridge_test.moc"
