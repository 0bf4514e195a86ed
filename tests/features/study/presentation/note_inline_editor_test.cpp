/*
 * Drives an inline note editor inside a test window and checks what reaches the note store. The
 * rig supplies the window, the store and replaceable hooks for verse lookup and picture picking,
 * which a test sets before it opens the editor. Typed, pasted or clicked changes pass through the
 * editor into a delayed save; the test then reads the stored string back, polling while the save
 * is still on its way. Two tests leave the editor out and drive the save queue directly, one
 * checks picture cards alone and one builds the whole note screen.
 */
#include "services/study/notes/note_document.h"
#include "services/study/notes/note_document_text.h"
#include "services/study/notes/note_image_attachments.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "local_backend.h"
#include "services/study/notes/note_quill_codec.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/widgets/note_embed_builder.h"
#include "features/study/presentation/widgets/note_embed_card.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_icon_button.h"
#include "features/study/presentation/widgets/note_save_queue.h"
#include "note_editor_rig.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <qcoro/qcorotimer.h>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The picked bytes through the real check and copy, as the Image button's picker hands them on.
QCoro::Task<std::optional<NoteBlock>> checkedPicture(lectorio::BackendClient *client, QByteArray bytes)
{
    // The client is passed on by reference, so it must live until this task has ended. The bytes
    // are a by-value parameter kept in the coroutine's frame and can therefore be moved out.
    co_return co_await lectorio::attachNoteImage(*client, std::move(bytes), QStringLiteral("cross.png"));
}

} // namespace

namespace {

// The passage that the seeded notes and the opened editors share, so that an editor finds what
// seedNote stored.
const QString kPassage = QStringLiteral("john_3_16");

// The label of the first embed in the stored note.
QString storedEmbedLabel(const QString &content)
{
    for (const NoteBlock &block : NoteDocument::decode(content).blocks)
        if (block.isEmbed)
            return block.label;
    // An empty string stands for a note without any embed, which lets a test poll for a label to
    // appear or check that it has gone.
    return {};
}

// A complete verse card built by hand, so that a test can place one in a note without looking the
// verse up.
NoteBlock verseBlock()
{
    NoteBlock block;
    block.isEmbed = true;
    block.label = QStringLiteral("John 3:16 (KJV)");
    block.snapshot = QStringLiteral("For God so loved the world");
    block.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"translationId", "kjv"}};
    return block;
}

// The installed verse, once the timer fires.
QCoro::Task<std::optional<NoteBlock>> resolveAfter(QTimer *gate, bool *answered, QString bookId, int chapter,
                                                   QString translation, int from, int to)
{
    // Strings are taken by value because the coroutine outlives the call that started it. The gate
    // and the flag are pointers to locals of the test, which has to stay alive until the verse has
    // been answered.
    co_await qCoro(*gate).waitForTimeout();
    // The flag is set after the lookup and only if a verse was found. A test that waits for it
    // thus knows that a card could have been made, and not merely that the timer fired.
    std::optional<NoteBlock> block = co_await resolveBibleEmbed(bookId, chapter, translation, from, to);
    *answered = block.has_value();
    co_return block;
}

// Stores a note directly, without an editor or its delayed save. It belongs before
// openPassageEditor, so that the editor starts with this content.
void seedNote(test::NoteEditorRig &rig, const QString &content)
{
    test::runWithin(rig.harness.store.saveOrCreatePassageNote(content, kPassage, noteTitleFromContent(content)), 5s);
}

} // namespace

class NoteInlineEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The space after "Philemon 1:4" completes the reference and starts the lookup; the "x" is
    // typed while the lookup still waits. When the verse finally comes, the text has moved on and
    // must stay as typed.
    void typingOnBeforeTheVerseArrivesCancelsIt()
    {
        test::NoteEditorRig rig;
        QTimer verseArrives; // held back until the test lets it fire
        verseArrives.setSingleShot(true);
        // The timer has to be running when it is awaited: QCoro does not suspend on an inactive
        // timer, and the verse would then arrive before the "x". An hour is simply longer than the
        // test can last.
        verseArrives.start(std::chrono::hours(1));
        int asked = 0;
        bool answered = false;
        rig.resolveBible = [&](QString bookId, int chapter, QString translation, int from, int to) {
            ++asked;
            return resolveAfter(&verseArrives, &answered, bookId, chapter, translation, from, to);
        };
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        test::typeInto(editor->textEdit(), QStringLiteral("Philemon 1:4 x"));
        QCOMPARE(asked, 1);
        // Restarting with zero makes the timer fire on the next pass of the event loop, which
        // releases the waiting lookup.
        verseArrives.start(0);
        QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
        // The flag is set just before the lookup returns its block, so pending events get one more
        // turn. Otherwise a card inserted a moment later would go unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(test::embedCount(editor->textEdit()), 0);
        QCOMPARE(editor->textEdit()->plainText(), QStringLiteral("Philemon 1:4 x\n"));
    }

    // A style sheet forgets a view only when it hears the view destroyed.
    void closingTheEditorStillReportsItsViewDestroyed()
    {
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        QObject listener;
        bool heard = false;
        // The listener watches the text view while the test deletes the editor around it. A view
        // that survived the editor, or one whose signals were blocked during the closing, would
        // leave the flag false.
        connect(editor->textEdit(), &QObject::destroyed, &listener, [&heard] { heard = true; });
        delete editor;
        QVERIFY(heard);
    }

    // Follows one reference from the keys to the store: the text turns into a card, the caret
    // lands behind it, and the save comes after a pause.
    void typedVerseBecomesACardAndIsSaved()
    {
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        NoteTextEdit *edit = editor->textEdit();
        test::typeInto(edit, QStringLiteral("John 3:16 "));
        QTRY_COMPARE_WITH_TIMEOUT(test::embedCount(edit), 1, 5000);
        // The clock starts once polling has noticed the card, which can be slightly after its
        // insertion. The time measured below is therefore a little shorter than the real delay,
        // and the bound has to allow for that.
        QElapsedTimer sinceCard;
        sinceCard.start();
        // A card counts as one character, U+FFFC. The nine characters of the reference and the
        // space that set it off are all gone, leaving the card at position 0 and the caret at
        // position 1.
        QCOMPARE(edit->plainText(), QStringLiteral("\uFFFC\n"));
        QCOMPARE(edit->textCursor().position(), 1);
        // A cursor that selects from 0 to 1 reports the format of the character it covers, and the
        // embed builder finds the card through that format.
        QCOMPARE(edit->embedBuilder()->cardAt([&] {
                     QTextCursor at(edit->document());
                     at.setPosition(1, QTextCursor::KeepAnchor);
                     return at.charFormat();
                 }()).block().label,
                 QStringLiteral("John 3:16 (KJV)"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.storedContent(kPassage).isEmpty(), 3000);
        // A save that came right after the card would fail here, since the editor is meant to wait
        // for a pause before it stores anything.
        QVERIFY2(sinceCard.elapsed() >= 450, qPrintable(QString::number(sinceCard.elapsed())));
        QCOMPARE(storedEmbedLabel(rig.storedContent(kPassage)), QStringLiteral("John 3:16 (KJV)"));
        QCOMPARE(NoteDocument::decode(rig.storedContent(kPassage)).blocks.first().source, NoteEmbedSource::bible);
    }

    // Deleting the "x" leaves "John 3:16 " with the caret behind the space, the same text that
    // makes a card when it is typed. The difference lies only in how the text came about.
    void deletingNeverDetects()
    {
        test::NoteEditorRig rig;
        int lookups = 0;
        // Counts the calls and finds nothing. A wrongly started lookup shows in the counter even
        // though no card could follow from it.
        rig.resolveBible = [&lookups](QString, int, QString, int, int) -> QCoro::Task<std::optional<NoteBlock>> {
            ++lookups;
            co_return std::nullopt;
        };
        seedNote(rig, QStringLiteral("John 3:16 x"));
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        NoteTextEdit *edit = editor->textEdit();
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->plainText(), QStringLiteral("John 3:16 \n"));
        // A detection asks for the verse at once; none was asked for.
        test::drainQueuedWork();
        QCOMPARE(lookups, 0);
        QCOMPARE(test::embedCount(edit), 0);
    }

    // A paste delivers the reference and its closing space in one change, not key by key, and
    // detection has to work for that as well.
    void pastingAReferenceDetects()
    {
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        auto *data = new QMimeData;
        data->setText(QStringLiteral("John 3:16 "));
        // The clipboard takes ownership of the data, so the test must not delete it.
        QApplication::clipboard()->setMimeData(data);
        editor->textEdit()->setFocus();
        editor->textEdit()->paste();
        QTRY_COMPARE_WITH_TIMEOUT(test::embedCount(editor->textEdit()), 1, 5000);
    }

    // Offers the same clipboard in several formats and checks which one wins. Foreign content
    // comes in as bare text, while a fragment from a note editor keeps its formatting and its
    // cards.
    void pasteTakesOnlyPlainTextAndNoteFragments()
    {
        test::NoteEditorRig rig;
        QTemporaryDir outside;
        const QString picture = QDir(outside.path()).filePath(QStringLiteral("outside.png"));
        QImage(8, 8, QImage::Format_RGB32).save(picture);
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        NoteTextEdit *edit = editor->textEdit();
        auto *data = new QMimeData;
        // The HTML carries bold text and a picture from a folder outside the notes. If it were
        // used, the delta below would hold an attribute or an embed instead of a single plain "x".
        data->setHtml(QStringLiteral("<b>x</b><img src=\"file://") + picture + QStringLiteral("\">"));
        data->setText(QStringLiteral("x"));
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(data);
        edit->setFocus();
        edit->paste();
        QCOMPARE(edit->plainText(), QStringLiteral("x\n"));
        QCOMPARE(edit->delta(), Json::array({Json{{"insert", "x\n"}}}));
        // The document answers no file outside the note pictures, and a stored note picture.
        QVERIFY(!edit->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isValid());
        // The counterpart to the refused file: a picture kept among the note pictures is still
        // answered, so the check above does not pass merely because every picture is refused.
        const NoteBlock stored = test::storedTestPicture(40, 30);
        const QUrl own = QUrl::fromLocalFile(json::toQString(stored.ref["path"]));
        QVERIFY(edit->document()->resource(QTextDocument::ImageResource, own).isValid());

        // Our own fragment keeps its formats and cards.
        edit->selectAll();
        // Empties the note, so that the delta compared at the end holds nothing but the pasted
        // fragment and the closing newline.
        edit->textCursor().removeSelectedText();
        auto *fragment = new QMimeData;
        const Json ops = Json::array({Json{{"insert", "bold"}, {"attributes", {{"bold", true}}}},
                                      Json{{"insert", Json{{"note_embed", encodeNoteEmbed(verseBlock()).toStdString()}}}}});
        fragment->setData(QString::fromLatin1(kNoteFragmentMimeType), json::dumpUtf8(ops));
        // Plain text is offered beside the fragment and must lose to it. If "ignored" turned up in
        // the delta, the order of preference would be the wrong way round.
        fragment->setText(QStringLiteral("ignored"));
        QApplication::clipboard()->setMimeData(fragment);
        edit->paste();
        // Both operations come back unchanged. The third is the newline that ends the document,
        // which was there before the paste.
        QCOMPARE(edit->delta(), Json::array({ops[0], ops[1], Json{{"insert", "\n"}}}));
    }

    void refusedPictureShowsItsMessageAndChangesNothing()
    {
        test::NoteEditorRig rig;
        rig.refusal = QStringLiteral("Images must relate to Christian faith or Bible study.");
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        editor->toolButton(QStringLiteral("Image"))->click();
        QTRY_VERIFY(SnackBar::shownOver(&rig.window));
        QCOMPARE(SnackBar::shownOver(&rig.window)->message(), *rig.refusal);
        QCOMPARE(editor->textEdit()->plainText(), QStringLiteral("\n"));
        // A refused picture leaves no unsaved change behind, so a later closing has nothing to
        // store.
        QVERIFY(!editor->isDirty());
    }

    void aServerThatChecksNoImagesSaysSo()
    {
        // A signed-in user on a server without the image check: the picture is refused for that reason.
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        QVERIFY(server.start(0));
        // The server's address and key are read after it has started, and the client is given a
        // vault in memory, so the session is not kept on disk.
        BackendClient client(SupabaseEdgeHttp::client(),
                             BackendConfig{server.url(), server.options().publishableKey, std::chrono::milliseconds(10000)},
                             std::make_shared<MemorySessionVault>());
        client.auth().setAutoRefresh(false);
        test::runToEnd(client.auth().signUp(QStringLiteral("pictures@example.org"), QStringLiteral("secret-pass")));
        // The rig is declared after the server and the client and is therefore destroyed first.
        // The picker below refers to the client, which must still exist while the editor does.
        test::NoteEditorRig rig;
        rig.window.resize(1280, 800);
        QImage cross(64, 48, QImage::Format_RGB32);
        cross.fill(Qt::darkBlue);
        // The picker hands its bytes to the same check that the app uses, so the test encodes a
        // proper PNG in memory instead of passing filler.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        cross.save(&buffer, "PNG");
        // The bytes are captured by value, so each click on the button would get its own copy; the
        // client is captured by reference.
        rig.pickImage = [&client, png](QPointer<QWidget>) { return checkedPicture(&client, png); };
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        editor->toolButton(QStringLiteral("Image"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(SnackBar::shownOver(&rig.window), 10000);
        QCOMPARE(SnackBar::shownOver(&rig.window)->message(),
                 QStringLiteral("This server doesn't check images, so pictures can't be added to notes here."));
        // The message alone is not enough: the note must also still be empty, holding just its
        // closing newline.
        QCOMPARE(editor->textEdit()->plainText(), QStringLiteral("\n"));
        QVERIFY(test::saveSettledShot(rig.window, QStringLiteral("note-image-not-offered-editor-1280x800.png")));
    }

    // No caret is placed before the click. The picture must then go to the end of the text, giving
    // "abc", the card and the newline; inserting at the start would put the card before "abc".
    void pictureWithoutSelectionLandsBeforeTheFinalNewline()
    {
        test::NoteEditorRig rig;
        seedNote(rig, QStringLiteral("abc"));
        rig.pickedImage = test::storedTestPicture(300, 200);
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        editor->toolButton(QStringLiteral("Image"))->click();
        QTRY_COMPARE(test::embedCount(editor->textEdit()), 1);
        QCOMPARE(editor->textEdit()->plainText(), QStringLiteral("abc\uFFFC\n"));
        QTRY_COMPARE_WITH_TIMEOUT(storedEmbedLabel(rig.storedContent(kPassage)), QStringLiteral("hills.png"), 3000);
    }

    // Compares one card in both modes. While reading it offers no close button; while editing the
    // button is there, and a click on it removes the card and leads to a save.
    void cardCloseButtonOnlyWhileEditing()
    {
        test::NoteEditorRig rig;
        seedNote(rig, contentFromQuillDocument(Json::array(
                          {Json{{"insert", "before\n"}},
                           Json{{"insert", Json{{"note_embed", encodeNoteEmbed(verseBlock()).toStdString()}}}},
                           Json{{"insert", "after\n"}}})));
        NoteInlineEditorConfig config;
        config.showEditToggle = true;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage, config);
        NoteTextEdit *edit = editor->textEdit();
        QVERIFY(editor->isReading());
        QVERIFY(edit->isReadOnly());
        QVERIFY(editor->formatBar()->isHidden());
        QVERIFY(editor->toolButton(QStringLiteral("Insert"))->isHidden());
        QTRY_VERIFY(edit->embedRect(7).has_value());
        // "before" and its newline fill positions 0 to 6, so the card sits at position 7. The
        // cursor below selects 7 to 8 to read that card's format.
        const QRectF space = *edit->embedRect(7);
        QTextCursor at(edit->document());
        at.setPosition(7);
        at.setPosition(8, QTextCursor::KeepAnchor);
        QVERIFY(edit->embedBuilder()->cardAt(at.charFormat()).closeRect(space).isEmpty());
        const QString before = rig.storedContent(kPassage);

        editor->setReading(false);
        QVERIFY(!edit->isReadOnly());
        QVERIFY(editor->formatBar()->isVisible());
        // The card and its rectangle are asked for again, because the close button depends on the
        // mode and showing the format bar can change the layout.
        const QRectF close = edit->embedBuilder()->cardAt(at.charFormat()).closeRect(*edit->embedRect(7));
        QVERIFY(!close.isEmpty());
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, close.center().toPoint());
        QCOMPARE(test::embedCount(edit), 0);
        QCOMPARE(edit->plainText(), QStringLiteral("before\nafter\n"));
        // Directly after the click the store still holds the old note: the removal shows in the
        // editor at once, but its save waits. The next check then polls until the stored text
        // changes.
        QCOMPARE(rig.storedContent(kPassage), before);
        QTRY_VERIFY_WITH_TIMEOUT(rig.storedContent(kPassage) != before, 3000);
        QVERIFY(storedEmbedLabel(rig.storedContent(kPassage)).isEmpty());
    }

    // An empty path keeps the stored copy as it is and "-" removes the path altogether. The other
    // rows replace it, and of all rows only the untouched copy may be shown.
    void pictureCards_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        QTest::newRow("stored copy") << QString() << true;
        QTest::newRow("missing copy") << QStringLiteral("note-img-1.png") << false;
        QTest::newRow("foreign path") << QStringLiteral("/etc/hostname") << false;
        QTest::newRow("address") << QStringLiteral("https://example.org/a.png") << false;
        QTest::newRow("no path") << QStringLiteral("-") << false;
    }

    void pictureCards()
    {
        QFETCH(QString, path);
        QFETCH(bool, shown);
        test::TempDataDir data;
        NoteBlock block = test::storedTestPicture(200, 900);
        // A bare file name is placed in the note picture folder, so "note-img-1.png" tests a
        // missing file in the right place. A path with a leading slash or a colon is used as it
        // stands and tests a wrong place.
        if (path == QLatin1String("-"))
            block.ref = Json::object();
        else if (!path.isEmpty())
            block.ref = Json{{"path", (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'))
                                           ? path
                                           : QDir(noteImagesDir()).filePath(path))
                                          .toStdString()}};
        const NoteEmbedCard card(block, NoteTextStyles{}, true);
        QCOMPARE(card.image().isNull(), !shown);
        QCOMPARE(card.bodyText(), shown ? QString() : kNoteImageUnavailable);
        if (shown) {
            // The picture is 200 wide and 900 high. At width 40 it shrinks to a fifth, and 900 / 5
            // gives the 180 checked below; at width 600 its height would pass the limit, so the
            // limit applies.
            QCOMPARE(card.imageHeightAt(600), NoteEmbedCard::kMaxImageHeight);
            QCOMPARE(card.imageHeightAt(40), 180.0);
        }
    }

    // Opening, switching modes, expanding and closing are not edits. None of them may rewrite the
    // stored string, start a save or push anything.
    void untouchedNoteKeepsItsStoredString()
    {
        test::NoteEditorRig rig;
        // The second block holds a number where a text belongs. Decoding and encoding such a note
        // cannot be relied on to give the same string back, so an exact match shows that nothing
        // was written.
        const QString odd = QStringLiteral("{\"v\":1,\"blocks\":[{\"type\":\"text\",\"text\":\"Kept\\n\",\"ops\":[{\"insert\":\"Kept\\n\"}]},{\"type\":\"text\",\"text\":9}]}");
        seedNote(rig, odd);
        // Seeding the note may itself push, so the count is taken afterwards and only what the
        // editor adds would show.
        const auto pushes = rig.harness.pushes.size();
        {
            NoteInlineEditorConfig config;
            config.showEditToggle = true;
            bool expanded = false;
            config.onExpand = [&expanded]() -> QCoro::Task<> {
                expanded = true;
                co_return;
            };
            NoteInlineEditor *editor = rig.openPassageEditor(kPassage, config);
            editor->setReading(false);
            editor->setReading(true);
            editor->toolButton(QStringLiteral("Expand"))->click();
            QTRY_VERIFY(expanded);
            // An edit would have scheduled a save at once.
            test::drainQueuedWork();
            QVERIFY(!editor->isDirty());
            // The editor is deleted inside this block, before the flag that its expand callback
            // refers to goes out of scope.
            delete editor;
        }
        // Nor did the closing start one.
        QCOMPARE(NoteSaveQueue::runningQueues(), 0);
        test::drainQueuedWork();
        QCOMPARE(rig.storedContent(kPassage), odd);
        QCOMPARE(rig.harness.pushes.size(), pushes);
        // The note was seeded directly in the store, and the editor added none, so the first-note
        // callback must not have run.
        QCOMPARE(rig.firstNoteCalls, 0);
    }

    // The editor is deleted before its delay has passed. The text has to reach the store all the
    // same, so the save must be able to finish without the editor.
    void closingWithinTheDelayStillSaves()
    {
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        test::typeInto(editor->textEdit(), QStringLiteral("Quick thought"));
        delete editor;
        QTRY_COMPARE(plainTextProjection(rig.storedContent(kPassage)), QStringLiteral("Quick thought"));
        // This is the first text stored for the passage, so the callback runs, and exactly once.
        QCOMPARE(rig.firstNoteCalls, 1);
    }

    // An emptied note is removed rather than kept as a blank one, which is why the test counts
    // notes instead of reading the content.
    void clearingAllTextDeletesTheNote()
    {
        test::NoteEditorRig rig;
        seedNote(rig, QStringLiteral("something"));
        QCOMPARE(rig.noteCount(), 1);
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        NoteTextEdit *edit = editor->textEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTRY_COMPARE_WITH_TIMEOUT(rig.noteCount(), 0, 3000);
    }

    // The pointer over a note, empty or past its last character, looks for a card there without
    // asking the text for a place beyond its end.
    void thePointerOverTheTextWarnsOfNothing()
    {
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        NoteTextEdit *edit = editor->textEdit();
        // Set before the first mouse move, so that a matching Qt warning from any later step fails
        // the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("out of range")));
        QWidget *area = edit->viewport();
        QTest::mouseMove(area, QPoint(area->width() / 2, 8));
        QVERIFY(!edit->embedAtPoint(QPointF(area->width() / 2.0, 8)));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("Grace"));
        QTest::mouseMove(area, QPoint(area->width() - 4, area->height() - 4));
        // "Grace" has five characters and the document counts six with its closing paragraph mark.
        // Position 5 is that mark: it is the last valid position and holds no card.
        QVERIFY(!edit->embedRect(edit->document()->characterCount() - 1));
    }

    // The title is the first line with visible text, so lines that are empty or hold only spaces
    // are passed over. A line of 70 letters is cut to 60 and gets an ellipsis.
    void storedTitleFollowsTheFirstLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::newRow("first line") << QStringLiteral("Grace\nmore") << QStringLiteral("Grace");
        QTest::newRow("blank lines first") << QStringLiteral("\n   \nLater line") << QStringLiteral("Later line");
        const QString longLine = QString(70, QLatin1Char('a'));
        QTest::newRow("long line") << longLine << QString(60, QLatin1Char('a')) + QStringLiteral("\u2026");
    }

    void storedTitleFollowsTheFirstLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        test::NoteEditorRig rig;
        NoteInlineEditor *editor = rig.openPassageEditor(kPassage);
        test::typeInto(editor->textEdit(), typed);
        // Saving explicitly and waiting for the task avoids the delay, so the title can be read
        // straight afterwards.
        test::runWithin(editor->saveNow(), 5s);
        QCOMPARE(rig.harness.store.getNoteForPassage(kPassage)->title, title);
    }

    // A note on a range of verses needs a passage to hang on. Saving no text must not create one,
    // and two overlapping saves must create just one between them.
    void rangeNoteMakesItsPassageOnlyForText()
    {
        test::NoteEditorRig rig;
        test::runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")), 10s);
        auto source = std::make_shared<RangeNoteSource>(QStringLiteral("romans"), 8, 28, 30, QStringLiteral("kjv"));
        auto queue = std::make_shared<NoteSaveQueue>(source, &rig.harness.store);
        const auto passages = rig.harness.store.passages().size();
        test::runWithin(saveNoteThrough(queue, QString(), std::nullopt), 5s);
        QCOMPARE(rig.harness.store.passages().size(), passages);

        // Two saves while the chapter loads: the older never lands after the newer.
        auto first = saveNoteThrough(queue, QStringLiteral("older"), QStringLiteral("older"));
        auto second = saveNoteThrough(queue, QStringLiteral("newer"), QStringLiteral("newer"));
        test::runWithin(std::move(second), 10s);
        test::runWithin(std::move(first), 10s);
        QCOMPARE(rig.harness.store.passages().size(), passages + 1);
        const std::optional<QString> id = rig.harness.store.passageIdForRange(QStringLiteral("romans"), 8, 28, 30);
        QVERIFY(id);
        QCOMPARE(rig.harness.store.getPassageById(*id)->translationId, QStringLiteral("kjv"));
        QCOMPARE(rig.harness.store.getNoteForPassage(*id)->content, QStringLiteral("newer"));
        // The range source, which began without a passage, now has to find the note through the
        // one that was made.
        QCOMPARE(source->readContent(rig.harness.store), QStringLiteral("newer"));
    }

    // A verse without a note reads as an empty string, and saving an empty string removes the
    // note. The last check looks at the list itself, since a blank note left behind would read the
    // same.
    void verseNoteIsMadeAndRemoved()
    {
        test::NoteEditorRig rig;
        auto source = std::make_shared<VerseNoteSource>(QStringLiteral("john"), 3, 16);
        auto queue = std::make_shared<NoteSaveQueue>(source, &rig.harness.store);
        QCOMPARE(source->readContent(rig.harness.store), QString());
        test::runWithin(saveNoteThrough(queue, QStringLiteral("loved"), QStringLiteral("loved")), 5s);
        QCOMPARE(source->readContent(rig.harness.store), QStringLiteral("loved"));
        test::runWithin(saveNoteThrough(queue, QString(), std::nullopt), 5s);
        QCOMPARE(source->readContent(rig.harness.store), QString());
        QVERIFY(rig.harness.store.verseNotes().isEmpty());
    }

    void addNoteScreen()
    {
        test::NoteEditorRig rig;
        bool closed = false;
        // The window is the parent and owns this screen. The close callback refers to a local
        // flag, which the click below sets before it returns.
        auto *screen = new AddNoteScreen(kPassage, rig.services(), [&closed] { closed = true; }, &rig.window);
        rig.window.layout()->addWidget(screen);
        QVERIFY(screen->editor());
        QVERIFY(!screen->editor()->isReading());
        QCOMPARE(screen->editor()->textEdit()->placeholderText(),
                 QStringLiteral("Write anything \u2014 type a verse like \"John 3:16\" to embed it"));
        QStringList texts;
        for (KitText *text : screen->findChildren<KitText *>())
            texts << text->text();
        QVERIFY(texts.contains(QStringLiteral("Note")));
        screen->findChild<NoteIconButton *>(QStringLiteral("add-note-close"))->click();
        QVERIFY(closed);

        // Without a passage there is nothing to attach a note to, so the screen explains that
        // instead of offering an editor. It has no parent and is destroyed with the function.
        AddNoteScreen empty(std::nullopt, rig.services(), {});
        QVERIFY(!empty.editor());
        texts.clear();
        for (KitText *text : empty.findChildren<KitText *>())
            texts << text->text();
        QVERIFY(texts.contains(QStringLiteral("Open a passage to take notes on it.")));
    }
};

LECTORIO_TEST(NoteInlineEditorTest)
#include "note_inline_editor_test.moc"
