/*
 * Opens the sheet that inserts a reference into a note and follows the ways through it: a typed
 * verse, a commentary, a Strong's number, and the cases that end in a message. SheetRig holds the
 * window, the sheet and the running task. A test acts on the sheet and then either takes the
 * chosen block from result() or leaves the sheet open for the destructor to dismiss. Tests that
 * use commentaries load them into the store before they click the row.
 */
#include "features/study/presentation/widgets/note_ref_pickers.h"
#include "features/study/presentation/widgets/note_ref_typeahead.h"
#include "models/commentary/commentary.h"
#include "note_editor_rig.h"
#include "services/lexicon/lexicon_strong_lookup.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace lectorio;
using namespace std::chrono_literals;

namespace {

// A lexicon with a single entry, so the tests know which number is found and need no lexicon data.
class OneEntryLexicon final : public LexiconStrongLookup {
public:
    QCoro::Task<std::optional<LexiconEntryRecord>> lookupByStrong(QString strong) override
    {
        // The number is compared in its padded form. A typed "g26" must therefore have become
        // "G0026" by the time it gets here.
        if (strong != QStringLiteral("G0026"))
            co_return std::nullopt;
        co_return LexiconEntryRecord{.sourceId = QStringLiteral("greek-strongs"),
                                     .sourceLabel = QStringLiteral("Strong's Greek"),
                                     .strongNumber = QStringLiteral("G0026"),
                                     .lemma = QStringLiteral("\u1F00\u03B3\u03AC\u03C0\u03B7"),
                                     .definition = QStringLiteral("love")};
    }
};

// The Concise Commentary the build imports as test data.
QList<CommentaryCompactIndex> conciseCommentary()
{
    // The path comes from the environment. Without the file the run is aborted, because an empty
    // commentary would make the later checks fail for a misleading reason.
    QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY");
    return {CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()))};
}

QCoro::Task<QList<CommentaryCompactIndex>> loadConcise() { co_return conciseCommentary(); }

// Keeps an open sheet together with the task that ends when the sheet does. The verse is fixed at
// construction, so a test has to know it before it makes the rig.
struct SheetRig {
    explicit SheetRig(std::optional<NoteVerseContext> verse = std::nullopt)
    {
        NoteInsertServices services = editor.services().insert;
        services.lexicon = &lexicon;
        // The task is kept rather than waited for: it ends only when something is chosen or the
        // sheet is closed, and the test has to act on the sheet in between.
        pending.emplace(showInsertReferenceSheet(&editor.window, QStringLiteral("kjv"), verse, services));
        // QTRY_VERIFY leaves the surrounding function when it fails. Inside the lambda it leaves
        // just the lambda, and the constructor goes on with a null sheet and the failure recorded.
        [&] { QTRY_VERIFY((sheet = editor.window.findChild<InsertReferenceSheet *>())); }();
    }

    // The snack bar's message once one shows.
    QString snack()
    {
        // The macro returns without a value, which a function returning a QString does not allow,
        // hence the lambda. After a failure the code still runs on, so the bar is checked for null
        // below.
        [&] { QTRY_VERIFY(SnackBar::shownOver(&editor.window)); }();
        SnackBar *bar = SnackBar::shownOver(&editor.window);
        return bar ? bar->message() : QString();
    }

    // Waits for the choice and hands it over. It may be called once per rig: the task is moved out
    // and pending is emptied, which also tells the destructor that nothing is left to dismiss.
    std::optional<NoteBlock> result()
    {
        auto task = std::move(*pending);
        pending.reset();
        return test::runWithin(std::move(task), 10s);
    }

    // A sheet left open is dismissed, so that its task ends before the window goes.
    ~SheetRig()
    {
        if (!pending)
            return;
        // Sheets and dialogs are both closed, since a picker's dialog may still be open above the
        // sheet and the task could not end while it waits there.
        for (ModalSheet *open : editor.window.findChildren<ModalSheet *>())
            open->close();
        for (BarrierDialog *open : editor.window.findChildren<BarrierDialog *>())
            open->close();
        test::runWithin(std::move(*pending), 10s);
    }

    // Members are destroyed in reverse order, so the task goes before the lexicon and the window
    // it works with. The sheet is a plain pointer to a child of the window and is not deleted
    // here.
    test::NoteEditorRig editor;
    OneEntryLexicon lexicon;
    std::optional<QCoro::Task<std::optional<NoteBlock>>> pending;
    InsertReferenceSheet *sheet = nullptr;
};

} // namespace

class NoteInsertSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The preview appears while typing and names the translation the sheet was opened with. The
    // Return key then inserts what the preview shows.
    void typedReferenceIsPreviewedAndInserted()
    {
        SheetRig rig;
        QVERIFY(rig.sheet->preview()->isHidden());
        QTest::keyClicks(rig.sheet->field(), QStringLiteral("John 3:16"));
        QVERIFY(rig.sheet->preview()->isVisible());
        QCOMPARE(rig.sheet->preview()->text(), QStringLiteral("Insert John 3:16 (KJV)"));
        QTest::keyClick(rig.sheet->field(), Qt::Key_Return);
        const std::optional<NoteBlock> block = rig.result();
        QVERIFY(block);
        QCOMPARE(block->label, QStringLiteral("John 3:16 (KJV)"));
        QVERIFY(block->snapshot.contains(QStringLiteral("For God so loved the world")));
    }

    void textThatIsNoReferenceDoesNothing()
    {
        SheetRig rig;
        QTest::keyClicks(rig.sheet->field(), QStringLiteral("grace"));
        QVERIFY(rig.sheet->preview()->isHidden());
        QTest::keyClick(rig.sheet->field(), Qt::Key_Return);
        // Whatever the key started has run and stopped moving.
        QVERIFY(test::waitUntilSettled(rig.editor.window));
        QVERIFY(!rig.sheet->isBusy());
        QVERIFY(!SnackBar::shownOver(&rig.editor.window));
        // The sheet must still be open: Return on a text that is no reference neither closes it
        // nor complains.
        QVERIFY(rig.editor.window.findChild<InsertReferenceSheet *>());
    }

    // John 3 ends at verse 36, so "John 3:99" has the form of a reference and gets a preview, but
    // the lookup finds no text. The typed reference stays in the field, ready to be corrected.
    void missingVerseExplainsAndStopsTheSpinner()
    {
        SheetRig rig;
        QTest::keyClicks(rig.sheet->field(), QStringLiteral("John 3:99"));
        QVERIFY(rig.sheet->preview()->isVisible());
        rig.sheet->preview()->click();
        QCOMPARE(rig.snack(), QStringLiteral("Couldn't find that reference."));
        QVERIFY(!rig.sheet->isBusy());
        QVERIFY(!rig.sheet->preview()->isBusy());
        QVERIFY(rig.sheet->field()->isEnabled());
        QCOMPARE(rig.sheet->field()->text(), QStringLiteral("John 3:99"));
    }

    void commentaryRow_data()
    {
        QTest::addColumn<bool>("withVerse");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("message");
        // The verse number is not used in this row, as no verse is handed to the sheet.
        QTest::newRow("no verse context") << false << 0 << QStringLiteral("Open a verse to insert its commentary.");
        QTest::newRow("verse without comments") << true << 99 << QStringLiteral("No commentaries for John 3:99.");
    }

    void commentaryRow()
    {
        QFETCH(bool, withVerse);
        QFETCH(int, verse);
        QFETCH(QString, message);
        SheetRig rig(withVerse ? std::optional(NoteVerseContext{QStringLiteral("John"), 3, verse}) : std::nullopt);
        rig.editor.harness.store.setCommentaryLoader(loadConcise);
        // With the commentary loaded, the message for verse 99 comes from a library that has
        // nothing on that verse, not from one that is still empty.
        test::runWithin(rig.editor.harness.store.hydrateCommentaries(), 10s);
        InsertSourceRow *row = rig.sheet->row(QStringLiteral("Commentaries"));
        // The row can be clicked even without a verse, so that the click can explain what is
        // needed.
        QVERIFY(row->isEnabled());
        QCOMPARE(row->subtitle(), withVerse ? QStringLiteral("On John 3:") + QString::number(verse)
                                            : QStringLiteral("Open a verse to attach its commentary"));
        row->click();
        QCOMPARE(rig.snack(), message);
        QVERIFY(rig.editor.window.findChild<InsertReferenceSheet *>());
    }

    void commentaryIsPickedFromTheVerse()
    {
        // The first verse of John 3 the commentary speaks to.
        int verse = 0;
        {
            // A separate rig finds the verse, because SheetRig wants it at construction. The block
            // ends the probe before the real rig is made.
            test::NoteEditorRig probe;
            probe.harness.store.setCommentaryLoader(loadConcise);
            test::runWithin(probe.harness.store.hydrateCommentaries(), 10s);
            // John 3 has 36 verses; the search stops at the first one with a comment, and zero
            // afterwards means that none was found.
            for (int candidate = 1; candidate <= 36 && !verse; ++candidate)
                if (!probe.harness.store.getCommentariesForVerse(QStringLiteral("John"), 3, candidate).isEmpty())
                    verse = candidate;
        }
        QVERIFY(verse > 0);
        SheetRig rig(NoteVerseContext{QStringLiteral("John"), 3, verse});
        rig.editor.harness.store.setCommentaryLoader(loadConcise);
        test::runWithin(rig.editor.harness.store.hydrateCommentaries(), 10s);
        const QList<CommentaryEntry> entries =
            rig.editor.harness.store.getCommentariesForVerse(QStringLiteral("John"), 3, verse);
        QVERIFY(!entries.isEmpty());
        rig.sheet->row(QStringLiteral("Commentaries"))->click();
        QAbstractButton *first = nullptr;
        QTRY_VERIFY((first = rig.editor.window.findChild<QAbstractButton *>(QStringLiteral("commentary-row-0"))));
        first->click();
        const std::optional<NoteBlock> block = rig.result();
        QVERIFY(block);
        QCOMPARE(block->source, NoteEmbedSource::commentary);
        QVERIFY(block->label.contains(entries.first().author));
    }

    // "g26" shows that case and missing zeros do not matter. "G9999" has the right form but no
    // entry, while "love" is no number at all; both end in the same message.
    void lexiconEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("known number") << QStringLiteral("g26") << true;
        QTest::newRow("unknown number") << QStringLiteral("G9999") << false;
        QTest::newRow("not a number") << QStringLiteral("love") << false;
    }

    void lexiconEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        SheetRig rig;
        rig.sheet->row(QStringLiteral("Lexicon"))->click();
        QLineEdit *field = nullptr;
        QTRY_VERIFY((field = rig.editor.window.findChild<QLineEdit *>(QStringLiteral("lexicon-ref-field"))));
        QTest::keyClicks(field, typed);
        // The field turns letters into capitals as they are typed, so "g26" already reads "G26"
        // before Return is pressed.
        QCOMPARE(field->text(), typed.toUpper());
        QTest::keyClick(field, Qt::Key_Return);
        if (!found) {
            QCOMPARE(rig.snack(), QStringLiteral("Couldn't find that Strong's number."));
            QVERIFY(!rig.sheet->isBusy());
            // The sheet is still open after a failed lookup, and the rig's destructor dismisses
            // it.
            return;
        }
        const std::optional<NoteBlock> block = rig.result();
        QVERIFY(block);
        QCOMPARE(block->source, NoteEmbedSource::lexicon);
    }

    // Cancelling the dialog is no failed lookup: the sheet shows no message and is ready for
    // another choice.
    void cancelledLexiconChangesNothing()
    {
        SheetRig rig;
        rig.sheet->row(QStringLiteral("Lexicon"))->click();
        QAbstractButton *cancel = nullptr;
        QTRY_VERIFY((cancel = rig.editor.window.findChild<QAbstractButton *>(QStringLiteral("lexicon-ref-cancel"))));
        cancel->click();
        QTRY_VERIFY(!rig.editor.window.findChild<QWidget *>(QStringLiteral("lexicon-ref-dialog")));
        QVERIFY(!SnackBar::shownOver(&rig.editor.window));
        QVERIFY(!rig.sheet->isBusy());
    }

    // SheetRig adds a lexicon to the services, so that row is active. Hymns and Letters stay
    // visible but cannot be clicked.
    void pickersWithoutTheirLibrariesAreInactive()
    {
        SheetRig rig;
        QVERIFY(!rig.sheet->row(QStringLiteral("Hymns"))->isEnabled());
        QVERIFY(!rig.sheet->row(QStringLiteral("Letters"))->isEnabled());
        QVERIFY(rig.sheet->row(QStringLiteral("Lexicon"))->isEnabled());
    }
};

LECTORIO_TEST(NoteInsertSheetTest)
#include "note_insert_sheet_test.moc"
