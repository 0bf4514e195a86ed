// The note layout: every card on a line of exactly its own height, whatever
// stands before or after it in the same line of the note, with positions
// and stored form untouched.

#include "services/study/notes/note_document.h"
#include "services/study/notes/note_quill_codec.h"
#include "features/study/presentation/widgets/note_document_layout.h"
#include "features/study/presentation/widgets/note_embed_builder.h"
#include "features/study/presentation/widgets/note_text_edit.h"
#include "note_editor_rig.h"
#include "support/test_registry.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using namespace lectorio;

namespace {

// The window and the editor both take this width, so the cards and the text wrap at the same place
// in each run instead of following a default window size.
constexpr int kCardsWidth = 600;

// Both kinds of card carry the same reference; only the label and the number of repeated sentences
// differ. One sentence against twelve makes the height differ, which the tests need to tell a
// card's own line height from its neighbour's.
Json snapshotCard(const QString &label, int snapshotRepeats)
{
    NoteBlock block;
    block.isEmbed = true;
    block.source = NoteEmbedSource::bible;
    block.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}};
    block.label = label;
    QStringList words;
    for (int i = 0; i < snapshotRepeats; ++i)
        words << QStringLiteral("For God so loved the world, that he gave his only begotten Son.");
    block.snapshot = words.join(QLatin1Char(' '));
    return test::deltaEmbed(block);
}

Json shortCard() { return snapshotCard(QStringLiteral("Short"), 1); }
Json tallCard() { return snapshotCard(QStringLiteral("Tall"), 12); }

// An editor laid out at a known width.
struct ShownEditor {
    QWidget window;
    // Members are initialised in declaration order, so window has to stay above edit for &window
    // to be usable here. As the parent, the window also deletes the editor.
    NoteTextEdit *edit = new NoteTextEdit(NoteTextStyles{}, &window);

    explicit ShownEditor(const Json &delta)
    {
        window.resize(kCardsWidth, 900);
        // The window has no layout, so nothing else would size the editor.
        edit->setGeometry(0, 0, kCardsWidth, 900);
        edit->loadDelta(delta);
        window.show();
    }

    // Geometry is read only after this returns true; it turns false if the window is not exposed
    // in time.
    [[nodiscard]] bool ready() { return QTest::qWaitForWindowExposed(&window); }

    // An index into plainText() serves as a document position because a card and a line end each
    // take one character. In "ab\n", card, card, "cd\n" the cards are found at 3 and 4.
    [[nodiscard]] QList<int> embedPositions() const
    {
        QList<int> out;
        const QString text = edit->plainText();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == QChar::ObjectReplacementCharacter)
                out.append(int(i));
        return out;
    }

    // Asks the embed builder for the height directly, so the tests have a figure that does not
    // come from the line they measure. charFormat() describes the character before the cursor,
    // hence the cursor ends at position + 1 to read the card's own format.
    [[nodiscard]] double cardHeight(int position) const
    {
        QTextCursor at(edit->document());
        at.setPosition(position);
        at.setPosition(position + 1, QTextCursor::KeepAnchor);
        return edit->embedBuilder()->intrinsicSize(edit->document(), position, at.charFormat()).height();
    }

    // lineForTextPosition() counts from the start of the block, not of the document: for position
    // 4 in a block that starts at 3 it is asked for 1. The line can come back invalid, so check
    // isValid() before measuring it.
    [[nodiscard]] QTextLine lineAt(int position) const
    {
        const QTextBlock block = edit->document()->findBlock(position);
        return block.layout()->lineForTextPosition(position - block.position());
    }
};

// A line holding one card and at most the spaces after it.
bool isLoneEmbed(const QTextBlock &block, const QTextLine &line)
{
    // trimmed() lets a card keep the space that follows it, as in the row "text, card, text",
    // while two cards or a card beside a letter on one line do not match.
    return block.text().mid(line.textStart(), line.textLength()).trimmed() == QString(QChar::ObjectReplacementCharacter);
}

// Layout heights are fractional, so they are compared to within half a pixel: 20.0 and 20.4 match,
// 20.0 and 20.5 do not.
bool closeTo(double a, double b) { return qAbs(a - b) < 0.5; }

} // namespace

class NoteDocumentLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachCardHasALineOfItsOwnHeight_data()
    {
        QTest::addColumn<Json>("delta");
        // A bare line end closes the paragraph, so in the row that uses it a card is the last
        // thing before the end of the note.
        const Json line = test::deltaInsert("\n");
        QTest::newRow("short card, then a tall one")
            << Json::array({test::deltaInsert("Intro\n"), shortCard(), tallCard(), test::deltaInsert("After\n")});
        QTest::newRow("tall card, then a short one")
            << Json::array({test::deltaInsert("Intro\n"), tallCard(), shortCard(), test::deltaInsert("After\n")});
        QTest::newRow("text, card, text")
            << Json::array({test::deltaInsert("Before the card "), tallCard(), test::deltaInsert(" and after it\n")});
        QTest::newRow("three cards and the note's end")
            << Json::array({shortCard(), tallCard(), shortCard(), line});
        // A list attribute sits on the line end and covers the whole line, so the text and both
        // cards belong to one list item.
        QTest::newRow("cards in a list line")
            << Json::array({test::deltaInsert("Item "), shortCard(), tallCard(), test::deltaInsert("\n", {{"list", "bullet"}})});
    }

    void eachCardHasALineOfItsOwnHeight()
    {
        QFETCH(Json, delta);
        ShownEditor shown(delta);
        QVERIFY(shown.ready());
        const QList<int> embeds = shown.embedPositions();
        QVERIFY(!embeds.isEmpty());
        for (const int position : embeds) {
            const QTextLine line = shown.lineAt(position);
            QVERIFY(line.isValid());
            const QTextBlock block = shown.edit->document()->findBlock(position);
            QVERIFY(isLoneEmbed(block, line));
            // The card fills its line: no room above it for a taller neighbour.
            QVERIFY2(closeTo(line.height(), shown.cardHeight(position)),
                     qPrintable(QStringLiteral("%1 / %2").arg(line.height()).arg(shown.cardHeight(position))));
            const std::optional<QRectF> card = shown.edit->embedRect(position);
            QVERIFY(card);
            // The block's position plus the line's offset in it is a document coordinate; taking
            // off the scroll value gives the viewport coordinate that embedRect() is compared
            // with. A block at 30 with a line at 20, scrolled by 10, gives 40.
            const double lineTop = block.layout()->position().y() + line.y() - shown.edit->verticalScrollBar()->value();
            QVERIFY2(closeTo(card->top(), lineTop), qPrintable(QStringLiteral("%1 / %2").arg(card->top()).arg(lineTop)));
        }
        // Text lines keep the height of their text.
        for (QTextBlock block = shown.edit->document()->begin(); block.isValid(); block = block.next())
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                // This pass visits the lines of every block, including those without a card. The
                // limit of 40 is a ceiling rather than an exact height, so no font metrics are
                // needed.
                const QTextLine line = block.layout()->lineAt(i);
                if (!isLoneEmbed(block, line))
                    QVERIFY2(line.height() < 40, qPrintable(block.text()));
            }
    }

    void cardsFollowEachOtherWithoutAGap()
    {
        ShownEditor shown(Json::array({test::deltaInsert("Intro\n"), shortCard(), tallCard(), test::deltaInsert("After\n")}));
        QVERIFY(shown.ready());
        const QList<int> embeds = shown.embedPositions();
        QCOMPARE(embeds.size(), 2);
        const QRectF first = *shown.edit->embedRect(embeds[0]);
        const QRectF second = *shown.edit->embedRect(embeds[1]);
        // Both cards stand in one block, so one block format serves for the gap between them. Its
        // line height is taken as pixels added between lines: a first card ending at 100 with a
        // spacing of 4 puts the second at 104.
        const double spacing = shown.edit->document()->findBlock(embeds[0]).blockFormat().lineHeight();
        QVERIFY2(closeTo(second.top(), first.bottom() + spacing),
                 qPrintable(QStringLiteral("%1 / %2").arg(second.top()).arg(first.bottom() + spacing)));
        // The document is as tall as its lines, not a card taller.
        const double height = shown.edit->document()->documentLayout()->documentSize().height();
        // The 120 px leave room for the two text lines, spacing and margins. A card taller than
        // that, counted twice, would break the limit.
        QVERIFY2(height < first.height() + second.height() + 120, qPrintable(QString::number(height)));
    }

    // Clicks, the caret and the stored form still see one position per card.
    void positionsStayDeltaOffsets()
    {
        const Json delta = Json::array({test::deltaInsert("ab\n"), shortCard(), tallCard(), test::deltaInsert("cd\n")});
        ShownEditor shown(delta);
        QVERIFY(shown.ready());
        QCOMPARE(shown.edit->plainText(), QStringLiteral("ab\n\uFFFC\uFFFCcd\n"));
        // Both sides go through the same conversion, so the stored forms are compared and not the
        // way the operations happen to be split.
        QCOMPARE(contentFromQuillDocument(shown.edit->delta()), contentFromQuillDocument(delta));
        for (const int position : {3, 4}) {
            const QRectF card = *shown.edit->embedRect(position);
            QCOMPARE(shown.edit->embedAtPoint(card.center()), std::optional<int>(position));
            QTextCursor caret(shown.edit->document());
            caret.setPosition(position);
            // cursorRect() is in whole pixels while the card's rectangle is fractional, so a
            // difference of one pixel is accepted.
            QVERIFY(qAbs(shown.edit->cursorRect(caret).top() - card.top()) <= 1);
        }
        // Removing the second card leaves the first at 3, where its height is measured again after
        // the edit.
        shown.edit->removeEmbedAt(4);
        QCOMPARE(contentFromQuillDocument(shown.edit->delta()),
                 contentFromQuillDocument(Json::array({test::deltaInsert("ab\n"), shortCard(), test::deltaInsert("cd\n")})));
        QVERIFY(closeTo(shown.edit->embedRect(3)->height(), shown.cardHeight(3)));
    }

    void typingBeforeACardKeepsItsLine()
    {
        ShownEditor shown(Json::array({test::deltaInsert("Intro\n"), shortCard(), tallCard(), test::deltaInsert("\n")}));
        QVERIFY(shown.ready());
        QTextCursor caret(shown.edit->document());
        // "Intro\n" is six characters, so the cards start at 6 and 7. Three letters typed at 3
        // move them to 9 and 10, and their lines must still match their heights there.
        caret.setPosition(3);
        shown.edit->setTextCursor(caret);
        test::typeInto(shown.edit, QStringLiteral("xyz"));
        QCOMPARE(shown.edit->plainText(), QStringLiteral("Intxyzro\n\uFFFC\uFFFC\n"));
        for (const int position : {9, 10})
            QVERIFY(closeTo(shown.lineAt(position).height(), shown.cardHeight(position)));
        // Shows that the document still uses the custom layout after the edits, so the heights
        // above were not produced by another one.
        QVERIFY(qobject_cast<NoteDocumentLayout *>(shown.edit->document()->documentLayout()));
    }
};

LECTORIO_TEST(NoteDocumentLayoutTest)
#include "note_document_layout_test.moc"
