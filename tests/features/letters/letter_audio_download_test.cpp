/*
 * Checks how a letter body's narration is split into clips, downloaded, recorded, queued for
 * playback and deleted, using the server and documents folder of a LettersEnv. The body's sections
 * give the clip paths, and one path leads to the storage object, the file on disk and the queue
 * entry. A download leaves its clips on disk as it goes, but the store gets a record only once the
 * set is complete. The queue trusts local files only when that record exists. The service and the
 * store are reached through shared instances, so each test sets up its LettersEnv before using
 * them.
 */
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "services/hymns/playback/recording_refusal.h"
#include "letters_env.h"
#include "services/library/installed_content_files.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QStringList clipPathsOf(const LetterBody &body)
{
    QStringList paths;
    for (const LetterClip &clip : LetterAudioDownloadService::_clips(body))
        paths.push_back(clip.path);
    return paths;
}

QStringList publicReadsOf(QStringList reads)
{
    reads.sort();
    return reads;
}

// Every file below the folder, relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden files are listed too, so a leftover dot file would fail an exact comparison. Folders
    // are not listed, and a folder that does not exist gives an empty list.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.push_back(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

// The given time ends up as the record's downloadedAtMs. An empty result means the narration is
// not complete and nothing was recorded.
std::optional<DownloadedLetterAudio> downloadNarration(const LetterBody &body, qint64 nowMs = 0,
                                                       LetterAudioDownloadService::Progress progress = {})
{
    return runToEnd(LetterAudioDownloadService::instance().download(body, nowMs, std::move(progress)));
}

} // namespace

class LetterAudioDownloadTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A clip is named by its section's id and its paragraph's number, counted from 1. An empty
    // section gives no clip but keeps its place: {2, 0, 3} goes from s1.2 straight to s3.1.
    void clipsFollowTheParagraphsOfEachSection()
    {
        LettersEnv env;
        const LetterBody body = bodyWithSections(QStringLiteral("epistle-7"), {2, 0, 3});
        QCOMPARE(clipPathsOf(body), QStringList({"epistle-7/s1.1.mp3", "epistle-7/s1.2.mp3", "epistle-7/s3.1.mp3",
                                                 "epistle-7/s3.2.mp3", "epistle-7/s3.3.mp3"}));
        const LetterBody second = bodyWithSections(QStringLiteral("epistle-7"), {1, 3});
        // Sections of 1 and 3 paragraphs give s1.1, s2.1, s2.2, s2.3, so index 3 is the third
        // paragraph of the second section.
        const LetterClip third = LetterAudioDownloadService::_clips(second)[3];
        QCOMPARE(third.path, QStringLiteral("epistle-7/s2.3.mp3"));
        QCOMPARE(third.file(), QStringLiteral("s2.3.mp3"));
        // file() leaves out the body's id because the body's folder already carries it.
        QCOMPARE(LetterAudioDownloadService::bodyFolder(QStringLiteral("epistle-7")) + QLatin1Char('/') + third.file(),
                 env.documentsPath(QStringLiteral("letter_audio_downloads/epistle-7/s2.3.mp3")));
        QCOMPARE(LetterAudioDownloadService::publicAddress(third),
                 env.server().url().toString() + QStringLiteral("/storage/v1/object/public/letter-audio/epistle-7/s2.3.mp3"));
        // An unescaped question mark would end the path and start a query. The slash between
        // folder and file stays as it is.
        QCOMPARE(LetterAudioDownloadService::publicAddress(LetterClip{QStringLiteral("to Rome?/s1.1.mp3")}),
                 env.server().url().toString()
                     + QStringLiteral("/storage/v1/object/public/letter-audio/to%20Rome%3F/s1.1.mp3"));

        // Nothing is downloaded yet, so the five entries are public addresses, in reading order.
        const QStringList queue = runToEnd(LetterAudioDownloadService::instance().resolveQueue(body));
        QCOMPARE(queue.size(), 5);
        QVERIFY(queue[4].endsWith(QLatin1String("/letter-audio/epistle-7/s3.3.mp3")));
    }

    // Each row spoils one id and leaves the other harmless, so a failing row shows which of the
    // two was let through.
    void idsThatLeaveTheirFolderGetNoClips_data()
    {
        QTest::addColumn<QString>("bodyId");
        QTest::addColumn<QString>("sectionId");
        QTest::newRow("parent body") << ".." << "s1";
        QTest::newRow("empty body") << "" << "s1";
        QTest::newRow("dot body") << "." << "s1";
        QTest::newRow("nested body") << "a/b" << "s1";
        QTest::newRow("backslash body") << "a\\b" << "s1";
        QTest::newRow("drive body") << "c:evil" << "s1";
        QTest::newRow("parent section") << "epistle" << "..";
        QTest::newRow("nested section") << "epistle" << "../../x";
        QTest::newRow("empty section") << "epistle" << "";
        QTest::newRow("dots body") << "..." << "s1";
        // Windows reserves device names such as CON and LPT1 whatever their case, so they cannot
        // serve as ordinary folder or file names. One is tried in capitals and one in small
        // letters.
        QTest::newRow("device body") << "CON" << "s1";
        QTest::newRow("device section") << "epistle" << "lpt1";
    }

    void idsThatLeaveTheirFolderGetNoClips()
    {
        QFETCH(QString, bodyId);
        QFETCH(QString, sectionId);
        LettersEnv env;
        // The section has two paragraphs, so an empty clip list is due to the ids and not to a
        // body without text.
        LetterBody body = bodyWithSections(bodyId, {2});
        body.sections.front().id = sectionId;
        QVERIFY(LetterAudioDownloadService::_clips(body).isEmpty());
        QVERIFY(runToEnd(LetterAudioDownloadService::instance().resolveQueue(body)).isEmpty());
        QCOMPARE(downloadNarration(body), std::nullopt);
        // The delete takes only the body's id, so it needs its own check. Joined to the narration
        // folder, an empty id or "." would name that whole folder, and ".." its parent.
        runToEnd(LetterAudioDownloadService::instance().deleteAudio(bodyId));
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList());
        QVERIFY(env.server().takePublicReads().isEmpty());
    }

    void theDeleteRemovesOnlyAFolderInsideTheNarrationFolder()
    {
        LettersEnv env;
        QVERIFY(writeFileBytes(env.documentsPath(QStringLiteral("keep/s1.1.mp3")), "x"));
        QVERIFY(writeFileBytes(env.documentsPath(QStringLiteral("letter_audio_downloads/a/s1.1.mp3")), "x"));
        // Seen from the narration folder, "../keep" is the sibling folder written above, so
        // following the id would remove its file.
        runToEnd(LetterAudioDownloadService::instance().deleteAudio(QStringLiteral("../keep")));
        runToEnd(LetterAudioDownloadService::instance().deleteAudio(QStringLiteral("..")));
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList({"keep/s1.1.mp3", "letter_audio_downloads/a/s1.1.mp3"}));
        // A plain id does delete, which shows that the two calls before it were refused rather
        // than the delete doing nothing at all.
        runToEnd(LetterAudioDownloadService::instance().deleteAudio(QStringLiteral("a")));
        QCOMPARE(filesBelow(env.documentsPath(QString())), QStringList({"keep/s1.1.mp3"}));
        // The listing above shows files only, so an empty folder left behind would go unnoticed
        // without this.
        QVERIFY(!QFileInfo::exists(env.audioFolder(QStringLiteral("a"))));
    }

    void theQueueUsesLocalFilesOnlyForRecordedNarration()
    {
        LettersEnv env;
        const LetterBody body = bodyWithSections(QStringLiteral("epistle"), {2, 1});
        for (const LetterClip &clip : LetterAudioDownloadService::_clips(body))
            QVERIFY(writeFileBytes(env.audioFolder(QStringLiteral("epistle")) + QLatin1Char('/') + clip.file(), "mp3"));
        LetterAudioDownloadService &service = LetterAudioDownloadService::instance();
        // All three files are on disk but no record exists, as after a download that stopped
        // partway, so each entry still points to the server.
        for (const QString &source : runToEnd(service.resolveQueue(body)))
            QVERIFY2(source.startsWith(QLatin1String("http://127.0.0.1")), qPrintable(source));

        runToEnd(DownloadedLetterAudioStore::instance().put(DownloadedLetterAudio{.id = QStringLiteral("epistle"), .clipCount = 3}));
        // The file goes missing after the record is made. The queue must look at the disk clip by
        // clip: only s1.2 falls back to its public address, and its neighbours stay local.
        QVERIFY(QFile::remove(env.audioFolder(QStringLiteral("epistle")) + QStringLiteral("/s1.2.mp3")));
        const QStringList queue = runToEnd(service.resolveQueue(body));
        QCOMPARE(queue.size(), 3);
        QCOMPARE(queue[0], env.audioFolder(QStringLiteral("epistle")) + QStringLiteral("/s1.1.mp3"));
        QCOMPARE(queue[1], LetterAudioDownloadService::publicAddress(LetterClip{QStringLiteral("epistle/s1.2.mp3")}));
        QCOMPARE(queue[2], env.audioFolder(QStringLiteral("epistle")) + QStringLiteral("/s2.1.mp3"));
    }

    void aDownloadFetchesOnlyWhatIsMissingAndRecordsTheWhole()
    {
        LettersEnv env;
        const LetterBody body = LettersEnv::apostolicBody(QStringLiteral("kjv-titus"));
        env.publishNarration(body);
        const QStringList clips = clipPathsOf(body);
        QCOMPARE(clips.size(), 46);
        // One clip out of 46 fails, which is enough to withhold the record but not to stop the
        // other clips.
        env.server().failObject(LetterAudioDownloadService::kBucket, QStringLiteral("kjv-titus/c2.4.mp3"), 404);
        QList<double> reports;
        QCOMPARE(downloadNarration(body, 7, [&reports](double f) { reports.push_back(f); }), std::nullopt);
        // The failed clip is reported as well, so there are 46 reports and the last is 1.0 even
        // though the download returns nothing. Full progress therefore does not mean success.
        QCOMPARE(reports.size(), clips.size());
        QCOMPARE(reports.back(), 1.0);
        // Each report is the number of clips dealt with divided by the total, so the first is
        // 1/46.
        QCOMPARE(reports.front(), 1.0 / 46);
        QVERIFY(std::is_sorted(reports.cbegin(), reports.cend()));
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("kjv-titus")));
        // The 45 clips that arrived are kept for the next run. The filter counts finished .mp3
        // files only and passes over anything else in the folder.
        QCOMPARE(filesBelow(env.audioFolder(QStringLiteral("kjv-titus"))).filter(QRegularExpression(QStringLiteral("\\.mp3$"))).size(), 45);
        (void)env.server().takePublicReads();

        // Status 0 lifts the failure set above, so the object is served again.
        env.server().failObject(LetterAudioDownloadService::kBucket, QStringLiteral("kjv-titus/c2.4.mp3"), 0);
        const auto record = downloadNarration(body, 9);
        QVERIFY(record);
        // The earlier reads were taken off the server's list just before, so this holds only the
        // second run's requests: the one missing clip.
        QCOMPARE(env.server().takePublicReads(), QStringList({"letter-audio/kjv-titus/c2.4.mp3"}));
        QCOMPARE(record->clipCount, 46);
        // The size covers the whole narration, the 45 clips already on disk as well as the one
        // just fetched. It can be a plain product because the server gives the same bytes for each
        // clip.
        QCOMPARE(record->sizeBytes, 46 * LettersEnv::clipBytes().size());
        // The record carries the time of the run that completed the set, 9, not that of the failed
        // run, 7.
        QCOMPARE(record->downloadedAtMs, 9);
        QCOMPARE(DownloadedLetterAudioStore::instance().byId(QStringLiteral("kjv-titus")), record);
        QVERIFY(filesBelow(env.audioFolder(QStringLiteral("kjv-titus"))).contains(QStringLiteral("c3.15.mp3")));
    }

    // A clip is kept only when it is audio: an error page answered with status
    // 200 is refused, and one an earlier run kept is fetched again.
    void onlyAudioIsKeptAsAClip()
    {
        LettersEnv env;
        const LetterBody body = bodyWithSections(QStringLiteral("epistle"), {2});
        env.publishNarration(body);
        const QList<LetterClip> clips = LetterAudioDownloadService::_clips(body);
        const QString first = env.audioFolder(QStringLiteral("epistle")) + QLatin1Char('/') + clips.first().file();
        // This has to follow publishNarration, which would otherwise put the audio back over the
        // page.
        env.server().putObject(LetterAudioDownloadService::kBucket, clips.first().path,
                               "<html><body>Rate limited</body></html>", QStringLiteral("text/html"));
        QCOMPARE(downloadNarration(body), std::nullopt);
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("epistle")));

        env.publishNarration(body);
        // The file has the right name and is not empty, so finding it there is not enough: its
        // content has to be looked at before it counts as downloaded.
        QVERIFY(writeFileBytes(first, "<html>error</html>"));
        (void)env.server().takePublicReads();
        QVERIFY(downloadNarration(body));
        QCOMPARE(readFileBytes(first), LettersEnv::clipBytes());
        // Only the first clip is requested. The second was fetched and kept by the run that
        // failed, so one refused clip does not discard the good ones.
        QCOMPARE(env.server().takePublicReads(), QStringList{"letter-audio/" + clips.first().path});
    }

    void aDownloadWithEveryClipOnDiskMakesNoRequest()
    {
        LettersEnv env;
        const LetterBody body = bodyWithSections(QStringLiteral("epistle"), {2, 0, 1});
        qint64 expected = 0;
        int n = 0;
        for (const LetterClip &clip : LetterAudioDownloadService::_clips(body)) {
            // The files begin with "ID3", the mark of an MP3 tag, because content that is not
            // audio would be fetched again. Their sizes are 10, 15 and 20 bytes, 45 in all, so a
            // total worked out from one clip's size would not match.
            const QByteArray bytes = "ID3" + QByteArray(7 + 5 * n++, 'm');
            expected += bytes.size();
            QVERIFY(writeFileBytes(env.audioFolder(QStringLiteral("epistle")) + QLatin1Char('/') + clip.file(), bytes));
        }
        const auto record = downloadNarration(body);
        QVERIFY(record);
        QCOMPARE(record->sizeBytes, expected);
        QCOMPARE(record->clipCount, 3);
        // No narration was published in this test, so the record can only have come from the files
        // on disk.
        QVERIFY(env.server().takePublicReads().isEmpty());
    }

    void anUnconfiguredBackendDownloadsNothing()
    {
        LettersEnv env;
        const QByteArray previous = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        const LetterBody body = bodyWithSections(QStringLiteral("epistle"), {2});
        QCOMPARE(downloadNarration(body), std::nullopt);
        qputenv("SUPABASE_URL", previous);
        // Not even the narration folder is made, so the download gives up before it touches the
        // disk.
        QVERIFY(!QFileInfo::exists(env.documentsPath(QStringLiteral("letter_audio_downloads"))));
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 0);
    }

    // The letter's button and a collection bundle never write the same clips at once.
    void aSecondDownloadOfABodyWaitsForTheRunningOne()
    {
        LettersEnv env;
        const LetterBody body = LettersEnv::apostolicBody(QStringLiteral("kjv-philemon"));
        env.publishNarration(body);
        LetterAudioDownloadService &service = LetterAudioDownloadService::instance();
        using Outcome = lectorio::test::detail::TaskOutcome<std::optional<DownloadedLetterAudio>>;
        // The outcomes are shared pointers, held both by this test and by the tasks that fill them
        // in.
        auto first = std::make_shared<Outcome>();
        auto second = std::make_shared<Outcome>();
        // Both downloads are started before the event loop is polled below, so the second is asked
        // for while the first is still under way.
        auto firstRun = lectorio::test::detail::settleShared(service.download(body, 1), first);
        auto secondRun = lectorio::test::detail::settleShared(service.download(body, 2), second);
        QTRY_VERIFY(first->done && second->done);
        // The outer value says that the task finished with a result, the inner one that this
        // result is a record.
        QVERIFY(first->value && *first->value);
        QCOMPARE(*second->value, *first->value);
        // The second caller gets the first one's record, stamped 1 and not 2, so it did not
        // download again.
        QCOMPARE((*first->value)->downloadedAtMs, 1);
        // The body has 25 clips, so two separate downloads would have made 50 reads.
        QCOMPARE(publicReadsOf(env.server().takePublicReads()).size(), 25);
    }

    // Why a clip cannot play is told apart: missing on the server, no server, not on the device.
    void aClipSaysWhyItCannotPlay()
    {
        LettersEnv env;
        const LetterBody body = bodyWithSections(QStringLiteral("epistle"), {1});
        env.publishNarration(body);
        const QString address = LetterAudioDownloadService::publicAddress(LetterAudioDownloadService::_clips(body).front());
        // A single byte is enough here: for a local source the check asks whether the file is
        // there, not whether it is audio.
        QVERIFY(writeFileBytes(env.documentsPath(QStringLiteral("here.mp3")), "x"));
        // An empty block means that the clip can play. Port 1 on the local machine stands for a
        // server that does not answer, while the ".missing" address reaches one that answers
        // without the file. A local file is given both as a plain path and as a file URL.
        const struct {
            QString source;
            std::optional<RecordingBlock> block;
        } cases[] = {
            {address, std::nullopt},
            {address + QStringLiteral(".missing"), RecordingBlock::notOnServer},
            {QStringLiteral("http://127.0.0.1:1/letter-audio/s1.1.mp3"), RecordingBlock::noServer},
            {env.documentsPath(QStringLiteral("nothing.mp3")), RecordingBlock::notDownloaded},
            {QUrl::fromLocalFile(env.documentsPath(QStringLiteral("nothing.mp3"))).toString(), RecordingBlock::notDownloaded},
            {env.documentsPath(QStringLiteral("here.mp3")), std::nullopt},
        };
        for (const auto &c : cases)
            QVERIFY2(runToEnd(recordingSourceBlock(c.source)) == c.block, qPrintable(c.source));
    }
    // The clip served as every paragraph's narration lasts seconds, as a spoken
    // paragraph does: under one the players' scrubbers move while their clocks read 00:00 / 00:00.
    void theServedNarrationClipLastsSeconds()
    {
        LettersEnv env;
        const QString clip = env.documentsPath(QStringLiteral("served.mp3"));
        // The bytes are written to a file because sox is given a path to measure.
        QVERIFY(writeFileBytes(clip, LettersEnv::clipBytes()));
        const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
        // Without sox on the path the test fails instead of being skipped.
        QVERIFY2(!sox.isEmpty(), "sox makes the clip and reads its length");
        QProcess info;
        // With these options sox prints only the length in seconds and plays nothing.
        info.start(sox, {QStringLiteral("--i"), QStringLiteral("-D"), clip});
        QVERIFY(info.waitForFinished(30000));
        QCOMPARE(info.exitCode(), 0);
        bool ok = false;
        // Text that is not a number would also read as 0, so the flag separates unreadable output
        // from a clip that is too short.
        const double seconds = QString::fromLatin1(info.readAllStandardOutput()).trimmed().toDouble(&ok);
        QVERIFY(ok);
        QVERIFY2(seconds >= 2.0 && seconds <= 10.0, qPrintable(QStringLiteral("the clip lasts %1 s").arg(seconds)));
    }
};

// As the class is declared in this source file, its moc output is included below it.
LECTORIO_TEST(LetterAudioDownloadTest)
#include "letter_audio_download_test.moc"
