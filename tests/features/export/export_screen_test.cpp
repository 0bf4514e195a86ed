/*
 * Drives the export screen by taps and a key press, then reads back the files it writes. Each test
 * gets a fresh store with a small seeded study, a router and a shown screen. An export passes
 * through a confirmation alert, then the scripted save dialog, which supplies a path or cancels,
 * and ends in a success alert, a failure alert or silence. The helpers at the end answer these
 * alerts, and they must be answered in that order.
 */
#include "features/export/application/export_selection.h"
#include "features/export/application/export_study_text.h"
#include "features/export/presentation/export_study_file.h"
#include "features/export/presentation/screens/export_screen.h"
#include "features/export/presentation/screens/export_screen_widgets.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "services/study/notes/note_document.h"
#include "shared/navigation/router.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/pdf_tools.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Answers the save dialog with a path, or cancels it.
class ScriptedExportDialog final : public ExportSaveDialog {
public:
    // Completes without suspending and keeps the suggested file name, so a test can check both
    // that the dialog was reached and what it was offered.
    QCoro::Task<std::optional<QString>> choosePath(QPointer<QWidget>, QString fileName, QString) override
    {
        offered = fileName;
        // A copy: the answer is the same for the next export.
        const std::optional<QString> answer = path;
        co_return answer;
    }
    // Empty by default, which makes a cancelled dialog the starting case; a test that wants a file
    // sets a path first.
    std::optional<QString> path;
    // Stays empty as long as the export has not asked for a path.
    QString offered;
};

// The tests rely on these amounts: two passages, two topics, one cross-reference and one note.
// Changing them changes the expected counts, such as 2 + 1 + 1 = 4 on the "all" chip.
BibleStudySnapshot seededStudy()
{
    BibleStudySnapshot study;
    BiblePassage john;
    john.id = QStringLiteral("john_3_16");
    john.reference = {.book = QStringLiteral("John"), .chapter = 3, .verseStart = 16};
    john.text = QStringLiteral("For God so loved the world.");
    BiblePassage romans;
    romans.id = QStringLiteral("romans_5_8");
    romans.reference = {.book = QStringLiteral("Romans"), .chapter = 5, .verseStart = 8};
    romans.text = QStringLiteral("But God commendeth his love toward us.");
    study.passages = {john, romans};
    study.topics = {Topic{.id = QStringLiteral("t-love"), .name = QStringLiteral("Love of God"),
                          .color = QStringLiteral("#aa3344"), .description = QStringLiteral("Given before deserved")},
                    Topic{.id = QStringLiteral("t-grace"), .name = QStringLiteral("Grace"),
                          .color = QStringLiteral("#3344aa")}};
    // "Love of God" tags both passages and "Grace" only the second, so the text export has to list
    // "John 3:16, Romans 5:8" for the first topic.
    study.passageTopics = {{QStringLiteral("john_3_16"), {QStringLiteral("t-love")}},
                           {QStringLiteral("romans_5_8"), {QStringLiteral("t-love"), QStringLiteral("t-grace")}}};
    study.references = {ReferenceLink{.id = QStringLiteral("l1"), .fromPassageId = QStringLiteral("john_3_16"),
                                      .toPassageId = QStringLiteral("romans_5_8"), .type = ReferenceType::parallel,
                                      .note = QStringLiteral("Love shown in the gift.")}};
    // Note content is stored as an encoded document, not as plain text; the exports are expected
    // to contain the decoded sentence.
    study.notes = {StudyNote{.id = QStringLiteral("n1"), .passageId = QStringLiteral("john_3_16"),
                             .title = QStringLiteral("The gift"),
                             .content = NoteDocument{{NoteBlock::textBlock(QStringLiteral("Whosoever means anyone."))}}
                                            .encode()}};
    return study;
}

// The seeded study beside a built-in catalogue of many definitions none of its passages is tagged with, and
// one topic of the user's own that tags nothing yet.
BibleStudySnapshot studyBesideTheCatalogue()
{
    BibleStudySnapshot study = seededStudy();
    // Every name contains "Built-in", so one text search shows whether any of the 533 leaked into
    // an export. None is marked custom or tagged to a passage.
    for (int index = 0; index < 533; ++index)
        study.topics << Topic{.id = QStringLiteral("builtin-%1").arg(index), .name = QStringLiteral("Built-in %1").arg(index),
                              .color = QStringLiteral("#556677"),
                              .description = QStringLiteral("A definition of the built-in catalogue, number %1.").arg(index)};
    // Marked as custom and tagged to nothing: it has to be counted and exported although no
    // passage uses it.
    study.topics << Topic{.id = QStringLiteral("t-mine"), .name = QStringLiteral("My Own Topic"),
                          .color = QStringLiteral("#778899"), .isCustom = true};
    return study;
}

// A file that cannot be opened gives empty bytes, so a missing export fails the caller's content
// check.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ExportScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so no selection, format or study carries
    // over from one to the next.
    void init()
    {
        _prefs = std::make_unique<TempPreferences>();
        _study = std::make_unique<BibleStudyStore>(std::function<QList<Topic>()>{});
        // The store is initialised before the seeded study is put into it.
        runToEnd(BibleStudyStoreLifecycle::initialize(_study.get()));
        runToEnd(_study->refreshFromSync(seededStudy()));
        Router::Config config;
        RouteEntry route;
        route.path = QStringLiteral("/export");
        route.name = QStringLiteral("export");
        // The route builds an empty widget: the screen under test is created directly below and
        // only needs a router to refer to.
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes << route;
        config.initialLocation = QStringLiteral("/export");
        _router = std::make_unique<Router>(std::move(config));
        _screen = std::make_unique<ExportScreen>(*_study, *_router);
        _screen->resize(600, 900);
        _screen->show();
        // Taps and key presses need a real, exposed window, and the Return test sends its key to
        // the window handle.
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
        ExportSaveDialog::setCurrentForTesting(&_dialog);
        // The test object is shared by all test functions, so a path or offered name from the
        // previous one would otherwise remain. Assigning keeps the object's address, and the
        // pointer registered above stays valid.
        _dialog = {};
    }

    // The screen was given references to the store and the router, so it is destroyed before them;
    // the preferences were created first and go last.
    void cleanup()
    {
        ExportSaveDialog::setCurrentForTesting(nullptr);
        _screen.reset();
        _router.reset();
        _study.reset();
        _prefs.reset();
    }

    void opensOnPdfWithEverything()
    {
        QCOMPARE(_screen->format(), QStringLiteral("pdf"));
        QVERIFY(_screen->formatOption("pdf")->isSelected() && !_screen->formatOption("text")->isSelected());
        // With "all" chosen the single chips show as selected too, unlike after tapping one of
        // them.
        for (const QString &key : {"all", "topics", "references", "notes"})
            QVERIFY2(_screen->contentChip(key)->isSelected(), qPrintable(key));
        // "All" counts topics, references and notes; passages only in the summary.
        QCOMPARE(_screen->contentChip("all")->count(), 4);
        QCOMPARE(_screen->summaryRow("Passages")->value(), QStringLiteral("2"));
        QCOMPARE(_screen->summaryRow("Topics tagged")->value(), QStringLiteral("2"));
        QCOMPARE(_screen->summaryRow("Cross-references")->value(), QStringLiteral("1"));
        QCOMPARE(_screen->summaryRow("Study notes")->value(), QStringLiteral("1"));
    }

    void theExportHoldsTheUsersTopicsNotTheCatalogue()
    {
        runToEnd(_study->refreshFromSync(studyBesideTheCatalogue()));
        // Three is the two tagged topics plus the user's own one; the 533 untagged definitions are
        // not counted. The retry allows the screen to catch up with the store.
        QTRY_COMPARE(_screen->summaryRow("Topics tagged")->value(), QStringLiteral("3"));
        QCOMPARE(_screen->contentChip("topics")->count(), 3);
        QTemporaryDir dir;
        _dialog.path = dir.filePath(QStringLiteral("lectorio-study.pdf"));
        exportAndAnswer("Export");
        QVERIFY(answered("Success", "Your study has been prepared for export!"));
        // The "-" makes pdftotext write to standard output instead of a file.
        const QString text = pdfToolOutput(QStringLiteral("pdftotext"), {*_dialog.path, QStringLiteral("-")});
        for (const QString &part : {"Love of God", "Grace", "My Own Topic", "Whosoever means anyone."})
            QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text.left(400)));
        QVERIFY2(!text.contains(QStringLiteral("Built-in")), qPrintable(text.left(400)));
        QCOMPARE(pdfPageCount(*_dialog.path), QStringLiteral("1"));
        // The renderer takes a path without its extension; the picture is then read back with
        // ".png" added.
        const QString stem = screenShotPath(QStringLiteral("export-study-pdf-beside-the-catalogue-1280x800"));
        renderPdfFirstPage(*_dialog.path, stem);
        QCOMPARE(QImage(stem + QStringLiteral(".png")).width(), 1280);
    }

    void returnAnswersTheConfirmationWithExport()
    {
        QTemporaryDir dir;
        _dialog.path = dir.filePath(QStringLiteral("lectorio-study.txt"));
        tap(_screen->formatOption("text"));
        tap(_screen->exportButton());
        QVERIFY(QTest::qWaitFor([this] { return shownWidgetOf<AlertDialogPanel>(*_screen) != nullptr; }, 5000));
        // The key goes to the window rather than to a button, so the alert itself has to turn
        // Return into "Export". The success alert and the written file prove that it did.
        QTest::keyClick(_screen->windowHandle(), Qt::Key_Return);
        QVERIFY(answered("Success", "Your study has been prepared for export!"));
        QVERIFY(QString::fromUtf8(fileBytes(*_dialog.path)).contains(QStringLiteral("Whosoever means anyone.")));
    }

    void theCountsFollowTheStore()
    {
        BibleStudySnapshot study = seededStudy();
        study.notes.clear();
        runToEnd(_study->refreshFromSync(study));
        QTRY_COMPARE(_screen->summaryRow("Study notes")->value(), QStringLiteral("0"));
        // Two topics, one reference and no notes: 2 + 1 + 0 = 3.
        QCOMPARE(_screen->contentChip("all")->count(), 3);
    }

    // Each row gives the taps, the keys that must result in that order, and the wording used in
    // the confirmation.
    void chipsToggleInTappingOrder_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("included");
        QTest::newRow("one key") << QStringList{"topics"} << QStringList{"topics"} << "topics";
        // The second tap removes the only key, and an empty selection falls back to "all".
        QTest::newRow("emptied back to all") << QStringList{"topics", "topics"} << QStringList{"all"} << "all content";
        QTest::newRow("tapping order") << QStringList{"notes", "topics"} << QStringList{"notes", "topics"}
                                       << "notes, topics";
        QTest::newRow("all clears") << QStringList{"notes", "topics", "all"} << QStringList{"all"} << "all content";
    }

    void chipsToggleInTappingOrder()
    {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, keys);
        QFETCH(QString, included);
        // The selection starts as "all", so the first tap replaces it instead of adding to it:
        // "notes" then "topics" gives exactly those two.
        for (const QString &key : taps)
            tap(_screen->contentChip(key));
        QCOMPARE(_screen->selection().keys(), keys);
        QCOMPARE(_screen->selection().includedText(), included);
        if (keys == QStringList{"topics"})
            QVERIFY(!_screen->contentChip("all")->isSelected() && !_screen->contentChip("notes")->isSelected());
    }

    void theConfirmationNamesFormatAndContent()
    {
        tap(_screen->contentChip("notes"));
        tap(_screen->contentChip("topics"));
        // Started detached because the export stops at the confirmation until the test answers it;
        // waiting for its end here would block.
        startDetached(_screen->handleExport());
        QTRY_VERIFY(shownWidgetOf<AlertDialogPanel>(*_screen));
        QCOMPARE(shownWidgetOf<AlertDialogPanel>(*_screen)->body(),
                 QStringLiteral("Your Bible study will be exported as PDF including notes, topics."));
        QCOMPARE(shownWidgetOf<AlertDialogPanel>(*_screen)->actionLabels(), (QStringList{"Cancel", "Export"}));
        tap(shownWidgetOf<AlertDialogPanel>(*_screen)->action("Cancel"));
        QTRY_VERIFY(!shownWidgetOf<AlertDialogPanel>(*_screen));
        // No name was offered, so cancelling the confirmation ended the export before the save
        // dialog.
        QVERIFY(_dialog.offered.isEmpty());

        tap(_screen->formatOption("image"));
        tap(_screen->contentChip("all"));
        // The message is built directly from the screen's state, which checks the wording for
        // another format without opening a second alert.
        QCOMPARE(exportConfirmationMessage(_screen->format(), _screen->selection()),
                 QStringLiteral("Your Bible study will be exported as IMAGE including all content."));
    }

    void exportWritesTheChosenFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("offered");
        QTest::newRow("pdf") << "pdf" << "lectorio-study.pdf";
        QTest::newRow("image") << "image" << "lectorio-study.png";
        QTest::newRow("text") << "text" << "lectorio-study.txt";
    }

    void exportWritesTheChosenFile()
    {
        QFETCH(QString, format);
        QFETCH(QString, offered);
        QTemporaryDir dir;
        _dialog.path = dir.filePath(offered);
        tap(_screen->formatOption(format));
        exportAndAnswer("Export");
        QVERIFY(answered("Success", "Your study has been prepared for export!"));
        QCOMPARE(_dialog.offered, offered);
        const QByteArray bytes = fileBytes(*_dialog.path);
        QVERIFY(!bytes.isEmpty());
        if (format == QLatin1String("pdf")) {
            QVERIFY(bytes.startsWith("%PDF-"));
        } else if (format == QLatin1String("image")) {
            // Data that is not a valid PNG decodes to a null image of width 0, so this checks the
            // format as well as the width.
            QCOMPARE(QImage::fromData(bytes, "PNG").width(), kExportImageWidth);
        } else {
            const QString text = QString::fromUtf8(bytes);
            // The parts cover topics with descriptions and tagged passages, the cross-reference
            // with its type and note, the study note, and the passage text.
            for (const QString &part : {"Love of God", "Given before deserved", "Grace", "John 3:16, Romans 5:8",
                                        "John 3:16 \u2192 Romans 5:8 \u00b7 Parallel", "Love shown in the gift.",
                                        "The gift", "Whosoever means anyone.", "For God so loved the world."})
                QVERIFY2(text.contains(part), qPrintable(part));
        }
        // The screen stays as it was.
        QCOMPARE(_screen->format(), format);
        QCOMPARE(_screen->selection().keys(), QStringList{"all"});
    }

    void onlyTheChosenContentIsWritten()
    {
        QTemporaryDir dir;
        _dialog.path = dir.filePath(QStringLiteral("notes.txt"));
        tap(_screen->formatOption("text"));
        tap(_screen->contentChip("notes"));
        exportAndAnswer("Export");
        QVERIFY(answered("Success", "Your study has been prepared for export!"));
        const QString text = QString::fromUtf8(fileBytes(*_dialog.path));
        QVERIFY(text.contains(QStringLiteral("Whosoever means anyone.")));
        // The arrow appears in cross-reference lines, so its absence shows that references were
        // left out along with the topics.
        QVERIFY(!text.contains(QStringLiteral("Love of God")) && !text.contains(QStringLiteral("\u2192")));
    }

    void aFailedWriteIsNoSuccess()
    {
        QTemporaryDir dir;
        // The temporary directory exists but the folders below it do not, so the file cannot be
        // created there.
        _dialog.path = dir.filePath(QStringLiteral("missing/folder/study.pdf"));
        exportAndAnswer("Export");
        QTRY_VERIFY(shownWidgetOf<AlertDialogPanel>(*_screen));
        AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(*_screen);
        QCOMPARE(alert->title(), QStringLiteral("Couldn't export your study."));
        QVERIFY(!alert->body().isEmpty());
        tap(alert->action("Close"));
        QTRY_VERIFY(!shownWidgetOf<AlertDialogPanel>(*_screen));
        QVERIFY(!QFile::exists(*_dialog.path));
    }

    void aCancelledDialogShowsNothing()
    {
        // Shared between the test and the detached task, so the outcome stays valid whichever of
        // them finishes first.
        auto done = std::make_shared<lectorio::test::detail::TaskOutcome<void>>();
        startDetached(lectorio::test::detail::settleShared(_screen->handleExport(), done));
        QTRY_VERIFY(shownWidgetOf<AlertDialogPanel>(*_screen));
        tap(shownWidgetOf<AlertDialogPanel>(*_screen)->action("Export"));
        // The export must have ended before the check for alerts; otherwise an alert that was
        // merely late would go unnoticed. The dialog has no path here, which counts as cancelling.
        QTRY_VERIFY(done->done);
        QCOMPARE(_dialog.offered, QStringLiteral("lectorio-study.pdf"));
        QVERIFY(!shownWidgetOf<AlertDialogPanel>(*_screen));
    }

private:
    // Handles the confirmation only; what follows is left to the caller. A failed check in here
    // returns from this helper, not from the calling test.
    void exportAndAnswer(const char *answer)
    {
        tap(_screen->exportButton());
        QVERIFY(QTest::qWaitFor([this] { return shownWidgetOf<AlertDialogPanel>(*_screen) != nullptr; }, 5000));
        QCOMPARE(shownWidgetOf<AlertDialogPanel>(*_screen)->title(), QStringLiteral("Export Study"));
        tap(shownWidgetOf<AlertDialogPanel>(*_screen)->action(QString::fromLatin1(answer)));
    }

    // Reports the result as a value so that the caller's QVERIFY can stop the test. True means the
    // alert had this title and body and has been closed.
    bool answered(const char *title, const char *body)
    {
        // Waits for the title and not just for any alert, because the confirmation may still be on
        // screen when this is called.
        const auto shows = [this, title] {
            AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(*_screen);
            return alert && alert->title() == QLatin1String(title);
        };
        if (!QTest::qWaitFor(shows, 5000))
            return false;
        AlertDialogPanel *alert = shownWidgetOf<AlertDialogPanel>(*_screen);
        // A wrong body returns at once and leaves the alert open.
        if (alert->body() != QString::fromUtf8(body))
            return false;
        tap(alert->action(QStringLiteral("Close")));
        // Waits until the alert has gone, so the checks that follow see the screen without it.
        return QTest::qWaitFor([this] { return !shownWidgetOf<AlertDialogPanel>(*_screen); }, 5000);
    }

    std::unique_ptr<TempPreferences> _prefs;
    std::unique_ptr<BibleStudyStore> _study;
    std::unique_ptr<Router> _router;
    std::unique_ptr<ExportScreen> _screen;
    // Held by value for the life of the test object; the save dialog's current instance points to
    // it between init and cleanup.
    ScriptedExportDialog _dialog;
};

LECTORIO_TEST(ExportScreenTest)
#include "export_screen_test.moc"
