/*
 * Builds notes as JSON text with deeply nested arrays and runs them through decoding, encoding,
 * plain-text projection, titles, the Quill round trip and the merge of notes on one passage. The
 * builders place the nesting either under an embed's ref or under the attributes of a text op.
 * QtTest calls a slot once per row of the _data slot that shares its name. The checks stand on
 * both sides of the nesting limit: past it a note must come back as one unreadable block with its
 * text intact, and at it the embed must read normally.
 */
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_document_text.h"
#include "services/study/notes/note_quill_codec.h"
#include "services/study/study_note_migration.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The strict reader's nesting limit, as the local backend's.
constexpr int kNoteDepthLimit = 512;

// `levels` nested arrays around one number.
QString nestedArrays(int levels)
{
    // The brackets are repeated, not built by recursion, so even 200000 levels cost just a long
    // string; nestedArrays(2) gives [[1]].
    return QString(levels, QLatin1Char('[')) + QStringLiteral("1") + QString(levels, QLatin1Char(']'));
}

QString deepEmbedNote(int levels)
{
    return QStringLiteral(R"j({"v":1,"blocks":[{"type":"embed","source":"bible","ref":{"deep":%1},"label":"John 3:16","snapshot":""}]})j")
        .arg(nestedArrays(levels));
}

QString deepTextOpsNote(int levels)
{
    // Five containers surround the arrays here, one more than in the embed: the document, the
    // block list, the block, the ops list and the op.
    return QStringLiteral(R"j({"v":1,"blocks":[{"type":"text","text":"a","ops":[{"insert":"a","attributes":%1}]}]})j")
        .arg(nestedArrays(levels));
}

StudyNote noteOn(const QString &id, const QString &passageId, const QString &content, qint64 createdAt)
{
    return StudyNote{.id = id, .passageId = passageId, .title = id, .content = content, .createdAt = createdAt,
                     .updatedAt = createdAt};
}

} // namespace

// A note nested far deeper than any real one, as a synced or tampered note
// can be: it reads as unreadable and its stored text survives every path.
class DeepNoteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deepNotes_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("embed ref, 20000 levels") << deepEmbedNote(20000);
        QTest::newRow("embed ref, 200000 levels") << deepEmbedNote(200000);
        QTest::newRow("text ops, 100000 levels") << deepTextOpsNote(100000);
        // 512 arrays inside the four outer containers make 516 levels, four past the limit.
        QTest::newRow("just past the limit") << deepEmbedNote(kNoteDepthLimit);
    }

    void deepNotes()
    {
        QFETCH(QString, content);
        const NoteDocument document = NoteDocument::decode(content);
        QCOMPARE(document.blocks.size(), 1);
        QVERIFY(document.blocks.first().unreadable.has_value());
        QVERIFY(!document.isEmpty());
        // The stored text comes back without a wrapper around it, so opening and saving such a
        // note leaves it unchanged.
        QCOMPARE(document.encode(), content);
        QCOMPARE(plainTextProjection(content), QString());
        // An unreadable block adds nothing to the projection, and the title falls back to the one
        // an empty note gets.
        QCOMPARE(noteTitleFromContent(content), QStringLiteral("Note"));
        // Through the editor and back without an edit: the same stored text.
        QCOMPARE(contentFromQuillDocument(quillDocumentFromContent(content)), content);
    }

    void noteAtTheLimitStillReads()
    {
        // The document, its block list, the block and the ref take four levels.
        const QString content = deepEmbedNote(kNoteDepthLimit - 4);
        const NoteDocument document = NoteDocument::decode(content);
        QCOMPARE(document.blocks.size(), 1);
        // 508 arrays and four containers make exactly 512 levels, so the limit itself is still
        // allowed.
        QVERIFY(!document.blocks.first().unreadable.has_value());
        QVERIFY(document.blocks.first().isEmbed);
        QCOMPARE(document.blocks.first().label, QStringLiteral("John 3:16"));
    }

    void mergingWithADeepNoteKeepsEveryNote_data()
    {
        QTest::addColumn<QString>("deep");
        QTest::newRow("embed ref") << deepEmbedNote(50000);
        QTest::newRow("text ops") << deepTextOpsNote(50000);
    }

    void mergingWithADeepNoteKeepsEveryNote()
    {
        QFETCH(QString, deep);
        test::TempPreferences prefs;
        const QString plain = QStringLiteral(R"j({"v":1,"blocks":[{"type":"text","text":"Grace alone"}]})j");
        // Notes a and b share passage p1 and must become one; c is alone on p2 and must come out
        // unchanged.
        const QList<StudyNote> notes{noteOn(QStringLiteral("a"), QStringLiteral("p1"), plain, 1),
                                     noteOn(QStringLiteral("b"), QStringLiteral("p1"), deep, 2),
                                     noteOn(QStringLiteral("c"), QStringLiteral("p2"), plain, 3)};
        const QList<StudyNote> out = StudyNoteMigration::collapseToOnePerPassage(notes, QStringLiteral("u1"), prefs.store());
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(1), notes.at(2));
        const NoteDocument merged = NoteDocument::decode(out.first().content);
        // The four blocks are the heading for a, its text, the heading for b, and the deep note.
        QCOMPARE(merged.blocks.size(), 4);
        QCOMPARE(merged.blocks.at(1).text, QStringLiteral("Grace alone"));
        const NoteBlock &kept = merged.blocks.at(3);
        QVERIFY(kept.unreadable.has_value());
        // The deep note sits in the merged note as a JSON string under "text". Quoted like this
        // its brackets add no nesting, so the note around it still decodes.
        QCOMPARE(json::toQString(kept.unreadable->at("text")), deep);
        QCOMPARE(plainTextProjection(out.first().content), QStringLiteral("\u2014 a \u2014\n\nGrace alone\n\n\u2014 b \u2014"));
    }
};

LECTORIO_TEST(DeepNoteTest)
#include "deep_note_test.moc"
