/*
 * Exercises the bundling of a letter collection's narration and the controller that repeats it for
 * the installed collections. A test installs collection files in a fresh LettersEnv, publishes
 * clips on its local server where a download should succeed, drives the task with runToEnd, then
 * compares bytes, progress reports and stored records. The stores and the storage service are
 * singletons, so the tests read results from them, not from the return value alone. Clips must be
 * published, or a file deleted, before the run starts, because the run reads both.
 */
#include "bootstrap/letter_download_hooks.h"
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "features/letters/application/letter_collection_audio.h"
#include "features/letters/application/letter_narration_install_controller.h"
#include "letters_env.h"
#include "services/library/letter_storage_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Body ids in document order, which the comparison with _bodiesIn relies on. They are not letter
// ids: narration is filed under the body, as "jude-body" shows.
const QStringList kApostolicBodies{"kjv-philemon", "kjv-2john", "kjv-3john", "jude-body", "kjv-titus"};

void publishApostolicNarration(LettersEnv &env)
{
    const Json document = json::parse(LettersEnv::apostolicDocument());
    for (const Json &letter : document.at("letters"))
        env.publishNarration(LetterBody::fromJson(letter.at("body")));
}

// The fixture with its third letter's body made unreadable (a section without an id).
QByteArray apostolicWithBrokenThirdBody()
{
    Json document = json::parse(LettersEnv::apostolicDocument());
    // One missing section id is enough: the test expects no bodies at all from this document, not
    // the four that are still readable.
    document["letters"][2]["body"]["sections"][0].erase("id");
    return json::dumpUtf8(document);
}

// A collection of `count` letters of one one-paragraph section each.
QByteArray smallCollection(const QString &prefix, int count)
{
    Json letters = Json::array();
    for (int i = 1; i <= count; ++i) {
        // Letter and body share one id, so prefix "a" with a count of 2 gives a1 and a2, and
        // narration can be looked up under those same names.
        const std::string id = (prefix + QString::number(i)).toStdString();
        letters.push_back(Json{{"id", id},
                               {"title", "Letter " + id},
                               {"author", "Test Author"},
                               {"tradition", "Apostolic"},
                               {"body", Json{{"id", id},
                                             {"title", "Letter " + id},
                                             {"author", "Test Author"},
                                             {"sections", Json::array({Json{{"id", "s1"}, {"paragraphs", {"One."}}}})}}}});
    }
    return json::dumpUtf8(Json{{"letters", letters}});
}

QStringList bodyIdsOf(const QList<LetterBody> &bodies)
{
    QStringList ids;
    for (const LetterBody &body : bodies)
        ids.push_back(body.id);
    return ids;
}

// What a listener saw during a run. `completed` skips repeats of the same value, while `states`
// takes an entry for every signal.
struct ControllerTrace {
    QList<int> completed;
    QList<BulkInstallState> states;
};

} // namespace

class LetterCollectionAudioTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bodiesComeFromTheCollectionFileOrNotAtAll()
    {
        LettersEnv env;
        const QString good = env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        QCOMPARE(bodyIdsOf(LetterCollectionAudio::_bodiesIn(good)), kApostolicBodies);
        const QString broken = env.installCollection(QStringLiteral("broken"), apostolicWithBrokenThirdBody());
        QVERIFY(LetterCollectionAudio::_bodiesIn(broken).isEmpty());
        QVERIFY(LetterCollectionAudio::_bodiesIn(env.documentsPath(QStringLiteral("none.json"))).isEmpty());

        QList<double> reports;
        const qint64 bytes = runToEnd(
            LetterCollectionAudio::bundleCollectionAudio(broken, [&reports](double f) { reports.push_back(f); }));
        // With no bodies to fetch the bundle still ends normally: zero bytes, a single report of
        // 1.0 so that a progress bar completes, and no request to the server.
        QCOMPARE(bytes, 0);
        QCOMPARE(reports, QList<double>({1.0}));
        QVERIFY(env.server().takePublicReads().isEmpty());
    }

    void aBundleDownloadsEveryLetterAndRemovalDeletesIt()
    {
        LettersEnv env;
        // The uninstall at the end of this test is expected to delete narration too, so the hooks
        // are attached before anything is installed.
        attachLetterDownloadHooks();
        publishApostolicNarration(env);
        const QString path = env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument(), 5);
        QList<double> reports;
        const qint64 bytes = runToEnd(
            LetterCollectionAudio::bundleCollectionAudio(path, [&reports](double f) { reports.push_back(f); }));
        // The terms add up to 123 clips over the five letters. The fixture's clips share one size,
        // so the expected byte count is 123 times that size.
        const int clips = 25 + 13 + 14 + 25 + 46;
        QCOMPARE(bytes, clips * LettersEnv::clipBytes().size());
        QCOMPARE(reports.back(), 1.0);
        // Reports may repeat a value but must not go backwards, and the last one must be 1.0.
        QVERIFY(std::is_sorted(reports.cbegin(), reports.cend()));
        for (const QString &id : kApostolicBodies)
            QVERIFY2(DownloadedLetterAudioStore::instance().isDownloaded(id), qPrintable(id));
        // Narration bundled with a collection is recorded with a download time of 0. The loop
        // above has already proved that the record exists, so the result can be dereferenced.
        QCOMPARE(DownloadedLetterAudioStore::instance().byId(QStringLiteral("jude-body"))->downloadedAtMs, 0);

        // Uninstalling the collection takes its narration along.
        runToEnd(LetterStorageService::instance().uninstall(QStringLiteral("apostolic")));
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 0);
        QVERIFY(!QFileInfo::exists(env.audioFolder(QStringLiteral("jude-body"))));
        QVERIFY(!QFileInfo::exists(path));
    }

    void failedLettersPastTheBudgetSkipTheRestOfTheCollection()
    {
        LettersEnv env;
        const QString path = env.installCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        // A fake clock in microseconds: each reading moves it on by 50 s, so the budget runs out
        // after a fixed number of readings, however fast the test machine is.
        qint64 now = 0;
        LetterBundleControl control{.nowMicros = [&now] { return now += 50'000'000; }};
        QList<double> reports;
        const qint64 bytes = runToEnd(LetterCollectionAudio::bundleCollectionAudio(
            path, [&reports](double f) { reports.push_back(f); }, control));
        // No narration was published in this environment, so the letters that are tried fail and
        // add no bytes. Progress still ends at 1.0.
        QCOMPARE(bytes, 0);
        QCOMPARE(reports.back(), 1.0);
        // Each failed letter costs 50 s: the fourth takes the total past 180 s, the fifth is left untried.
        QStringList reads = env.server().takePublicReads();
        QVERIFY(!reads.isEmpty());
        // "jude-body" is fourth and "kjv-titus" fifth in document order, so these two lines mark
        // both sides of the cut. The trailing slash ties the match to a letter's folder.
        QVERIFY(reads.filter(QStringLiteral("jude-body/")).size() > 0);
        QCOMPARE(reads.filter(QStringLiteral("kjv-titus/")).size(), 0);
    }

    void theControllerRunsOverEveryInstalledCollection()
    {
        LettersEnv env;
        LetterNarrationInstallController controller;
        runToEnd(controller.run());
        // With nothing installed the run counts as done, not failed, and progress is 1.0 in spite
        // of a total of 0.
        QCOMPARE(controller.state(), BulkInstallState::done);
        QCOMPARE(controller.total(), 0);
        QCOMPARE(controller.progress(), 1.0);

        const QByteArray first = smallCollection(QStringLiteral("a"), 2);
        env.installCollection(QStringLiteral("a"), first, 2);
        env.installCollection(QStringLiteral("b"), smallCollection(QStringLiteral("b"), 3), 3);
        // Installed like the others so that the manifest lists it. Its file is removed before the
        // run, which makes it the one failure among three collections.
        const QString gone = env.installCollection(QStringLiteral("c"), smallCollection(QStringLiteral("c"), 1), 1);
        for (const QString &id : {"a1", "a2", "b1", "b2", "b3"})
            env.publishNarration(bodyWithSections(id, {1}));
        QVERIFY(QFile::remove(gone));

        ControllerTrace trace;
        connect(&controller, &LetterNarrationInstallController::changed, this, [&] {
            // The signal also comes when the count has not moved, so equal neighbours are dropped
            // and the list shows just the steps 0, 1, 2, 3.
            if (trace.completed.isEmpty() || trace.completed.back() != controller.completed())
                trace.completed.push_back(controller.completed());
            trace.states.push_back(controller.state());
        });
        runToEnd(controller.run());
        QCOMPARE(trace.completed, QList<int>({0, 1, 2, 3}));
        QCOMPARE(controller.total(), 3);
        // The collection without a file still counts as completed. One failure out of three leaves
        // the final state at done.
        QCOMPARE(controller.failures(), 1);
        QCOMPARE(controller.state(), BulkInstallState::done);
        QCOMPARE(trace.states.front(), BulkInstallState::downloading);
        const qint64 clip = LettersEnv::clipBytes().size();
        // The recorded size grows from the document alone to the document plus its narration: two
        // letters with one clip each.
        QCOMPARE(LetterStorageService::instance().getEntry(QStringLiteral("a"))->fileSizeBytes, first.size() + 2 * clip);
        QCOMPARE(LetterStorageService::instance().getEntry(QStringLiteral("a"))->letterCount, 2);
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 5);

        controller.reset();
        QCOMPARE(controller.state(), BulkInstallState::idle);
        QCOMPARE(controller.completed(), 0);
        QCOMPARE(controller.total(), 0);
    }

    void aRunWhereEveryCollectionFailsEndsFailed()
    {
        LettersEnv env;
        QVERIFY(QFile::remove(env.installCollection(QStringLiteral("a"), smallCollection(QStringLiteral("a"), 1), 1)));
        LetterNarrationInstallController controller;
        runToEnd(controller.run());
        // The counterpart of the mixed run above: when the sole collection fails, the state is
        // failed.
        QCOMPARE(controller.state(), BulkInstallState::failed);
        QCOMPARE(controller.failures(), 1);
    }

    // A wiped account gets nothing more downloaded or recorded.
    void aResetStopsTheRunningRun()
    {
        LettersEnv env;
        const QByteArray document = smallCollection(QStringLiteral("a"), 3);
        env.installCollection(QStringLiteral("a"), document, 3);
        env.installCollection(QStringLiteral("b"), smallCollection(QStringLiteral("b"), 1), 1);
        for (const QString &id : {"a1", "a2", "a3", "b1"})
            env.publishNarration(bodyWithSections(id, {1}));
        LetterNarrationInstallController controller;
        // Resets from inside the run, as soon as a1 is recorded and before a2. The controller is
        // the connection's context, so the singleton store cannot call the lambda once the
        // controller is gone.
        connect(&DownloadedLetterAudioStore::instance(), &DownloadedLetterAudioStore::changed, &controller, [&controller] {
            if (DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("a1")))
                controller.reset();
        });
        runToEnd(controller.run());
        // The interrupted run must not write done or a count over the reset state when it unwinds.
        QCOMPARE(controller.state(), BulkInstallState::idle);
        QCOMPARE(controller.completed(), 0);
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("a2")));
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("b1")));
        // Although a1 was fetched, its clip is not added to the entry: the size is still that of
        // the document.
        QCOMPARE(LetterStorageService::instance().getEntry(QStringLiteral("a"))->fileSizeBytes, document.size());
    }
};

LECTORIO_TEST(LetterCollectionAudioTest)
#include "letter_collection_audio_test.moc"
