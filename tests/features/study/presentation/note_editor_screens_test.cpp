/*
 * Runs the whole note editor once with a rich note, takes pictures of the editor and of the sheet
 * for inserting a reference, and checks that looking changes nothing. The note is stored before
 * the screen is built, so the screen opens an existing note. Each picture is taken only after the
 * window has settled, and the stored content is compared with the original delta at the end.
 */
#include "services/study/notes/note_quill_codec.h"
#include "services/study/notes/note_ref_resolvers.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_ref_pickers.h"
#include "features/study/presentation/widgets/note_ref_typeahead.h"
#include "note_editor_rig.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLayout>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// The folder is a sibling of the one in LECTORIO_ASSETS: with /a/assets the picture goes to
// /a/screens. A later run overwrites the file of the same name.
QString saveScreen(QWidget &window, const QString &name)
{
    QDir screens(qEnvironmentVariable("LECTORIO_ASSETS"));
    screens.cdUp();
    screens.mkpath(QStringLiteral("screens"));
    const QString path = screens.filePath(QStringLiteral("screens/%1.png").arg(name));
    window.grab().save(path);
    return path;
}

} // namespace

class NoteEditorScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editorAndInsertSheet()
    {
        test::NoteEditorRig rig({1280, 800});
        const std::optional<NoteBlock> verse =
            test::runWithin(resolveBibleEmbed(QStringLiteral("john"), 3, QStringLiteral("kjv"), 16, 16), 10s);
        QVERIFY(verse);
        const NoteBlock picture = test::storedTestPicture(960, 540);
        // Line formats such as header and list are put on the "\n" insert that ends the line,
        // while bold and background go on the text itself. The two cards follow each other with no
        // line end between them.
        const Json delta = Json::array(
            {test::deltaInsert("Loved into life"), test::deltaInsert("\n", {{"header", 1}}), test::deltaInsert("What the verse gives"), test::deltaInsert("\n", {{"header", 2}}),
             test::deltaInsert("God "), test::deltaInsert("so loved", {{"bold", true}}), test::deltaInsert(" the "), test::deltaInsert("world", {{"background", "#f59e0b"}}),
             test::deltaInsert("\n"), test::deltaInsert("The gift is the Son"), test::deltaInsert("\n", {{"list", "bullet"}}), test::deltaInsert("Belief is the door"),
             test::deltaInsert("\n", {{"list", "bullet"}}), test::deltaInsert("Read John 3 aloud"), test::deltaInsert("\n", {{"list", "checked"}}),
             test::deltaInsert("Pray for a friend"), test::deltaInsert("\n", {{"list", "unchecked"}}), test::deltaEmbed(*verse), test::deltaEmbed(picture),
             test::deltaInsert("Whoever believes shall not perish.\n")});
        test::runWithin(rig.harness.store.saveOrCreatePassageNote(contentFromQuillDocument(delta),
                                                                  QStringLiteral("john_3_16"), QStringLiteral("Loved")),
                        5s);
        auto *screen = new AddNoteScreen(QStringLiteral("john_3_16"), rig.services(), {}, &rig.window);
        rig.window.layout()->addWidget(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QVERIFY(test::waitUntilSettled(rig.window));
        QVERIFY(screen->editor()->formatBar()->isVisible());
        const QString editorShot = saveScreen(rig.window, QStringLiteral("note-editor-1280x800"));
        // The saved picture is measured in device pixels, so this equals the window size only at a
        // scale factor of 1.
        QCOMPARE(QImage(editorShot).size(), QSize(1280, 800));

        // The task is kept, not awaited, because it ends only when the sheet closes; waiting for
        // it here would block the steps below.
        auto sheet = showInsertReferenceSheet(&rig.window, QStringLiteral("kjv"), std::nullopt, rig.services().insert);
        InsertReferenceSheet *content = nullptr;
        // The sheet may appear only after some turns of the event loop, so the search is repeated;
        // the assignment inside the check keeps the widget it finds.
        QTRY_VERIFY((content = rig.window.findChild<InsertReferenceSheet *>()));
        QTest::keyClicks(content->field(), QStringLiteral("John 3:16"));
        QVERIFY(content->preview()->isVisible());
        QVERIFY(test::waitUntilSettled(rig.window));
        const QString sheetShot = saveScreen(rig.window, QStringLiteral("note-insert-sheet-1280x800"));
        QCOMPARE(QImage(sheetShot).size(), QSize(1280, 800));
        rig.window.findChild<ModalSheet *>()->close();
        // Closing the sheet without choosing ends the task with an empty result.
        QVERIFY(!test::runWithin(std::move(sheet), 5s));
        // The untouched note stays as stored.
        QCOMPARE(rig.storedContent(QStringLiteral("john_3_16")), contentFromQuillDocument(delta));
    }
};

LECTORIO_TEST(NoteEditorScreensTest)
#include "note_editor_screens_test.moc"
