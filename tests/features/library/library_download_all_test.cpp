// "Download all": the button's sizes, labels and question, and the bulk
// installer's walks over the local backend's catalogue rows (the imported
// Concise Commentary, hand-made letter collections and creeds), their
// version rule, an all-failed run and a reset that ends a walk.

#include "shared/widgets/catalog/library_download_all_button.h"
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "library_test_support.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/installed_content_env.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/mhcc_fixture.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Two letter collections that install, one of them already here at version 2
// while the catalogue lists version 3, and one whose data is missing.
void seedLetterCatalogue(InstalledContentEnv &env)
{
    // Both collections that install share the same fixture bytes, so only the catalogue fields
    // tell them apart.
    const QByteArray letters = InstalledContentEnv::fixture("letters_ignatius.json");
    // The rows differ in what they leave out. Polycarp has no version, and the walk later records
    // it as version 1. Clement's address is built with publicUrl and nothing is published there,
    // so its download fails while its row still counts towards the total of 3.
    env.server().seedRows(
        "letter_collection_catalog",
        Json::array({Json{{"id", "ignatius"},
                          {"author", "Ignatius of Antioch"},
                          {"version", 3},
                          {"sort_order", 3},
                          {"data_url", env.publish("letters", "ignatius/index.json", letters).toStdString()}},
                     Json{{"id", "polycarp"},
                          {"author", "Polycarp"},
                          {"sort_order", 2},
                          {"data_url", env.publish("letters", "polycarp/index.json", letters).toStdString()}},
                     Json{{"id", "clement"},
                          {"author", "Clement of Rome"},
                          {"sort_order", 1},
                          {"data_url", env.publicUrl("letters", "clement/missing.json").toStdString()}}}));
    // Goes straight through the storage service, not the catalogue, so the manifest starts with
    // Ignatius at version 2. A later ignatius@3 can then only come from the walk under test.
    runToEnd(LetterStorageService::instance().install(
        LetterCollectionManifestEntry{.id = "ignatius",
                                      .author = "Ignatius of Antioch",
                                      .dataPath = env.documentsPath("letters/ignatius/index.compact.json"),
                                      .version = 2}));
}

} // namespace

// Each function whose name ends in _data feeds rows to the test of the same name, which runs once
// per row. In the tests with a backend the environment is declared before the controller and the
// controller before the button, so they are destroyed in the opposite order and neither outlives
// what it works on.
class LibraryDownloadAllTest final : public QObject {
    Q_OBJECT
private slots:
    // The unit is chosen from the byte count before rounding: 1'048'575 is one byte short of a
    // mebibyte, so it stays in KB, and 1023.999 rounds up to "1024 KB". A gibibyte keeps one
    // decimal, five mebibytes show none. Zero and unknown both give an empty text, so no size is
    // claimed for either.
    void sizes_data()
    {
        // The column type has to match the QFETCH type exactly, optional included, or Qt Test
        // aborts the run.
        QTest::addColumn<std::optional<qint64>>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("a gibibyte") << std::optional<qint64>(1'073'741'824) << QStringLiteral("1.0 GB");
        QTest::newRow("just under a mebibyte") << std::optional<qint64>(1'048'575) << QStringLiteral("1024 KB");
        QTest::newRow("five mebibytes") << std::optional<qint64>(5'242'880) << QStringLiteral("5 MB");
        QTest::newRow("zero") << std::optional<qint64>(0) << QString();
        QTest::newRow("unknown") << std::optional<qint64>() << QString();
    }
    void sizes()
    {
        QFETCH(std::optional<qint64>, bytes);
        QFETCH(QString, text);
        QCOMPARE(LibraryDownloadAllButton::formatBytes(bytes), text);
        // A sum over nothing is unknown, not zero. Unknown sizes among known ones are skipped: 5
        // and 7 give 12 although two of the four entries have no size.
        QVERIFY(!LibraryDownloadAllButton::sumBytes({}));
        QCOMPARE(LibraryDownloadAllButton::sumBytes({std::nullopt, 5, std::nullopt, 7}), std::optional<qint64>(12));
    }

    // The limit is 25 × 1'048'576 = 26'214'400 bytes and is exclusive: that exact size starts at
    // once, one byte more asks first. An unknown size asks too, since it could be large.
    void asksOnlyAboveTwentyFiveMebibytes_data()
    {
        QTest::addColumn<std::optional<qint64>>("bytes");
        QTest::addColumn<bool>("asks");
        QTest::newRow("exactly 25 MiB") << std::optional<qint64>(26'214'400) << false;
        QTest::newRow("one byte more") << std::optional<qint64>(26'214'401) << true;
        QTest::newRow("unknown") << std::optional<qint64>() << true;
    }
    void asksOnlyAboveTwentyFiveMebibytes()
    {
        QFETCH(std::optional<qint64>, bytes);
        QFETCH(bool, asks);
        InstalledContentEnv env;
        // With an empty catalogue the walk that starts without a question has nothing to download
        // and ends quickly in done. The count of 2 in the question comes from the button's own
        // argument, not from these rows.
        env.server().seedRows("confession_catalog", Json::array());
        LibraryBulkInstallController controller;
        LibraryDownloadAllButton button(controller, LibraryCategory::confessions, 2, QStringLiteral("creeds"), bytes);
        button.resize(420, 80);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        button.press();
        if (asks) {
            AlertDialogPanel *dialog = nullptr;
            // The dialog comes up through the event loop, so it is looked for repeatedly; the
            // assignment inside the condition keeps the panel for the checks below.
            QTRY_VERIFY((dialog = shownLibraryAlert(&button)) != nullptr);
            QCOMPARE(dialog->title(), QStringLiteral("Download all creeds?"));
            // The size is rounded for the text, so 26'214'401 bytes still reads "about 25 MB".
            // Without a size the body warns of a slow connection instead.
            QCOMPARE(dialog->body(),
                     bytes ? QStringLiteral("This downloads 2 creeds — about 25 MB. Best done on Wi-Fi.")
                           : QStringLiteral(
                                 "This downloads 2 creeds for offline use. It may take a while on a slow connection."));
            tap(dialog->action(QStringLiteral("Cancel")));
            // Gives the code waiting on the dialog a chance to go on, so that a walk started in
            // spite of Cancel would show in the state below.
            QCoreApplication::processEvents();
            QCOMPARE(controller.stateOf(LibraryCategory::confessions), BulkInstallState::idle);
        } else {
            // Waiting for done first means the check for a dialog comes after the press has had
            // its full effect.
            QTRY_COMPARE(controller.stateOf(LibraryCategory::confessions), BulkInstallState::done);
            QVERIFY(!shownLibraryAlert(&button));
        }
    }

    void lettersWalkLabelsAndVersions()
    {
        InstalledContentEnv env;
        seedLetterCatalogue(env);
        LibraryBulkInstallController controller;
        LibraryDownloadAllButton button(controller, LibraryCategory::letters, 3, QStringLiteral("letter collections"),
                                        5'242'880);
        // Before a run the label is made from the count and size handed to the button; the
        // catalogue has not been fetched yet.
        QCOMPARE(button.label(), QStringLiteral("Download all (3 · 5 MB)"));
        QStringList labels;
        QList<std::optional<double>> bars;
        // The signal can come more often than the text changes, so a label is stored only when it
        // differs from the last. The bar value is stored in the same step, which keeps both lists
        // in line: bars.at(2) belongs to labels.at(2).
        connect(&controller, &LibraryBulkInstallController::changed, this, [&] {
            if (labels.isEmpty() || labels.last() != button.label()) {
                labels.push_back(button.label());
                bars.push_back(button.barValue());
            }
        });
        runToEnd(controller.run(LibraryCategory::letters));
        // Only the first three labels are pinned: the catalogue being fetched, its total known,
        // and one entry finished.
        QCOMPARE(labels.mid(0, 3), (QStringList{"Downloading…", "Downloading 0 of 3…", "Downloading 1 of 3…"}));
        // While the total is unknown the bar has no value at all, which is not the same as zero.
        // After one of three entries it stands at 1.0 / 3.
        QVERIFY(!bars.at(0));
        QCOMPARE(*bars.at(2), 1.0 / 3);
        QCOMPARE(controller.stateOf(LibraryCategory::letters), BulkInstallState::done);
        // Completed counts the entries gone through, not those installed: Clement failed and the
        // count still reaches 3. One failure among three also leaves the state at done, not
        // failed.
        QCOMPARE(controller.completedOf(LibraryCategory::letters), 3);
        // The skipped collection is told of, with its count.
        const std::optional<BulkInstallFailure> skipped = controller.failureOf(LibraryCategory::letters);
        QVERIFY(skipped);
        QCOMPARE(skipped->failed, 1);
        QCOMPARE(skipped->tried, 3);
        QVERIFY(!skipped->cause.isEmpty());
        // Once the walk has ended the button offers the download again with its first label, even
        // after a skipped entry.
        QCOMPARE(labels.last(), QStringLiteral("Download all (3 · 5 MB)"));
        QStringList versions;
        for (const LetterCollectionManifestEntry &entry : LetterStorageService::instance().manifest())
            versions.push_back(entry.id + QLatin1Char('@') + QString::number(entry.version));
        // Sorted so that the comparison does not depend on the order in which the manifest holds
        // its entries.
        versions.sort();
        // Ignatius came up to the catalogue's version; Clement's data was missing and is skipped.
        QCOMPARE(versions, (QStringList{"ignatius@3", "polycarp@1"}));
    }

    // Unlike letters, an installed commentary is not brought up to a newer catalogue version by
    // the walk. The test then runs the same controller twice more without a reset in between, so
    // each run has to replace the state and failure left by the one before.
    void commentariesKeepTheirVersionAndAllFailedEndsFailed()
    {
        InstalledContentEnv env;
        const QString url = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        env.server().seedRows("commentary_catalog", Json::array({mhccCatalogRow(url, 3)}));
        // Installs version 2 while the catalogue row says 3, which sets up the difference the walk
        // must leave alone.
        runToEnd(CommentaryCatalogService::instance().downloadAndInstall(mhccEntry(url, 2)));
        LibraryBulkInstallController controller;
        runToEnd(controller.run(LibraryCategory::commentaries));
        QCOMPARE(controller.stateOf(LibraryCategory::commentaries), BulkInstallState::done);
        // The installed commentary is left out before the total is taken, so the walk has 0
        // entries. An empty walk ends in done with no failure, and the manifest still says version
        // 2.
        QCOMPARE(controller.totalOf(LibraryCategory::commentaries), 0);
        QVERIFY(!controller.failureOf(LibraryCategory::commentaries));
        QCOMPARE(CommentaryStorageService::instance().manifest().at(0).version, 2);

        env.server().seedRows(
            "commentary_catalog",
            Json::array({Json{{"id", "gill"},
                              {"author", "John Gill"},
                              {"category", "Puritans"},
                              {"data_url", env.publicUrl("commentaries", "gill/none.json").toStdString()}}}));
        runToEnd(controller.run(LibraryCategory::commentaries));
        // Here every entry tried has failed, 1 of 1, and that turns the end state into failed; the
        // letters walk with 1 of 3 ended in done. The failed entry still counts as completed.
        QCOMPARE(controller.stateOf(LibraryCategory::commentaries), BulkInstallState::failed);
        QCOMPARE(controller.completedOf(LibraryCategory::commentaries), 1);
        const std::optional<BulkInstallFailure> all = controller.failureOf(LibraryCategory::commentaries);
        QVERIFY(all);
        QCOMPARE(all->failed, 1);
        QCOMPARE(all->tried, 1);

        // A catalogue that cannot be fetched.
        env.setReachable(false);
        runToEnd(controller.run(LibraryCategory::commentaries));
        QCOMPARE(controller.stateOf(LibraryCategory::commentaries), BulkInstallState::failed);
        const std::optional<BulkInstallFailure> unreached = controller.failureOf(LibraryCategory::commentaries);
        QVERIFY(unreached);
        // No entry was reached, so tried is 0. That is how a catalogue that could not be fetched
        // is told from a run whose entries failed; the cause is filled in either way.
        QCOMPARE(unreached->tried, 0);
        QVERIFY(!unreached->cause.isEmpty());
        // Reset also drops the kept failure, so the next look at the category finds nothing to
        // report.
        controller.reset();
        QVERIFY(!controller.failureOf(LibraryCategory::commentaries));
    }

    // The counts choose the wording. With tried at 0 the message speaks of the list as a whole,
    // otherwise it says "failed of tried". The cause follows a colon and gets a full stop only if
    // it lacks one: "Not found." is not doubled. An empty cause leaves out the colon as well.
    void aFailureIsToldWithItsCount_data()
    {
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("tried");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("every entry") << 2 << 2 << "Download incomplete: 0 of 900 bytes"
                                     << "2 of 2 commentaries could not be downloaded: Download incomplete: 0 of 900 bytes.";
        QTest::newRow("one of three") << 1 << 3 << "Not found." << "1 of 3 commentaries could not be downloaded: Not found.";
        QTest::newRow("no catalogue") << 0 << 0 << "Connection refused" << "Couldn't download the commentaries: Connection refused.";
        QTest::newRow("no cause") << 1 << 1 << "" << "1 of 1 commentaries could not be downloaded.";
    }
    void aFailureIsToldWithItsCount()
    {
        QFETCH(int, failed);
        QFETCH(int, tried);
        QFETCH(QString, cause);
        QTEST(LibraryDownloadAllButton::failureMessage(QStringLiteral("commentaries"),
                                                       {.failed = failed, .tried = tried, .cause = cause}),
              "message");
    }

    void resetEndsARunningWalk()
    {
        InstalledContentEnv env;
        seedLetterCatalogue(env);
        LibraryBulkInstallController controller;
        bool done = false;
        bool resetDone = false;
        // The reset is called from inside the controller's own signal, while the walk is still on
        // the stack or about to resume. The flag is set before the call, so a change signalled by
        // the reset itself cannot lead to a second one.
        connect(&controller, &LibraryBulkInstallController::changed, this, [&] {
            if (!resetDone && controller.completedOf(LibraryCategory::letters) == 1) {
                resetDone = true;
                controller.reset();
            }
        });
        // The lambda captures nothing and takes its references as parameters, because a
        // coroutine's parameters live in its frame while the captures of a temporary lambda would
        // be gone after the first suspension. The controller and the flag must outlive the walk,
        // hence the wait for done below.
        startDetached([](LibraryBulkInstallController &c, bool &d) -> QCoro::Task<> {
            co_await c.run(LibraryCategory::letters);
            d = true;
        }(controller, done));
        // A walk that was reset still returns to its caller; nobody awaiting run is left hanging.
        QTRY_VERIFY(done);
        QVERIFY(resetDone);
        // Checked after the walk has returned, so this also shows that its remaining steps did not
        // write their state or count over the reset.
        QCOMPARE(controller.stateOf(LibraryCategory::letters), BulkInstallState::idle);
        QCOMPARE(controller.completedOf(LibraryCategory::letters), 0);
        // Only the entry under way when the reset came was installed.
        QStringList ids;
        for (const LetterCollectionManifestEntry &entry : LetterStorageService::instance().manifest())
            ids.push_back(entry.id + QLatin1Char('@') + QString::number(entry.version));
        // Version 3 proves the walk itself installed Ignatius, since the seed left it at 2.
        // Polycarp could have been installed and is absent, which shows that the walk stopped.
        QCOMPARE(ids, QStringList{"ignatius@3"});
    }
};

// The .moc include below belongs to this file because the Q_OBJECT class is declared in a .cpp;
// without it the class's meta-object code would not be built in.
LECTORIO_TEST(LibraryDownloadAllTest)

#include "library_download_all_test.moc"
