/*
 * Runs the desktop updater's download step against loopback servers: a manifest of build 103 is
 * built and signed, handed to the staging service, and the outcome is read from the failure text,
 * the progress steps and the files on disk. Some tests go through the controller instead, with its
 * timers moved by hand. A test creates its environment object first, because the staging folder
 * lies under that object's temporary folder and the signatures come from its key. A manifest that
 * fails the trust check must cause no request at all, while a wrong size or hash may show only
 * during the download and must leave no installer behind.
 */
#include "services/desktop_update/desktop_update_installers.h"
#include "services/desktop_update/desktop_update_service.h"
#include "services/desktop_update/desktop_update_trust.h"
#include "support/desktop_update_env.h"
#include "shared/state/desktop_update_controller.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

using ProgressSteps = QList<std::pair<qint64, std::optional<qint64>>>;

// Gives each position a value from 0 to 250 that depends on its index: byte 0 is 7, byte 1 is 138,
// byte 2 is 269 % 251 = 18. The pattern repeats after 251 bytes, which does not divide a power of
// two, so a 64 KiB block written twice or out of place changes the content. The same size gives
// the same bytes, so a test can rebuild an expected file.
QByteArray installerBytes(qsizetype size)
{
    // The content is undefined at first, so the loop has to write every index before the array is
    // read.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return bytes;
}

// Lower-case hex, 64 characters. This text, not the raw digest, is what goes into the manifest and
// what gets signed.
QString sha256Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A manifest of build 103 whose hash, when it has one, is signed with the
// local backend's key.
DesktopUpdateManifest manifestFor(DesktopUpdateEnv &env, const QString &url, std::optional<qint64> size,
                                  std::optional<QString> sha256)
{
    DesktopUpdateManifest manifest;
    manifest.build = 103;
    manifest.version = QStringLiteral("1.3");
    manifest.url = url;
    manifest.sizeBytes = size;
    // The hash is moved in, so from here on it is read from the manifest and not from the
    // parameter. With no hash the signature stays unset too.
    manifest.sha256 = std::move(sha256);
    if (manifest.sha256)
        manifest.signature = env.sign(manifest.build, *manifest.sha256);
    return manifest;
}

// An https server on 127.0.0.1 answering every path with these bytes.
std::unique_ptr<LoopbackHttpServer> installerServer(const QByteArray &bytes)
{
    // The handler holds its own copy of the bytes, so the server can answer after the caller's
    // array has changed or gone.
    return std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::Transport::tls, [bytes](const HttpRequest &) {
        HttpAnswer answer;
        answer.body = bytes;
        return answer;
    });
}

// The text of the staging failure, or "" when it staged.
QString stagingFailure(const DesktopUpdateManifest &manifest, ProgressSteps *steps = nullptr)
{
    // Only a DesktopUpdateException turns into text; another exception leaves this helper and
    // reaches the test. Since "" means success, a test of a refusal compares with the exact
    // message expected.
    try {
        runWithin(DesktopUpdateService::instance().stage(manifest,
                                                         [steps](qint64 received, std::optional<qint64> total) {
                                                             if (steps)
                                                                 steps->append({received, total});
                                                         }),
                  30s);
    } catch (const DesktopUpdateException &error) {
        return error.message();
    }
    return {};
}

// Nothing of build 103 is left in the staging folder.
bool nothingStaged()
{
    // A download cut off midway could leave the .part file without the finished one, so both names
    // are checked. The folder itself may exist; a test that needs it absent has to ask about
    // stagingDir() as well.
    const QString path = DesktopUpdateInstallers::stagingPath(103);
    return !QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".part"));
}

// The controller over the live backend, its first check run by hand.
struct LiveUpdater {
    // The clock is a fixed instant plus the timers' own time, so advancing the timers by 4 s also
    // moves the controller's clock by 4,000 ms. The handler records a percent only if it is not
    // negative and differs from the last one: 10, 10, 11 is kept as 10, 11, while a step back from
    // 11 to 10 would be recorded and so be visible to a test.
    LiveUpdater()
        : controller({.clock = [this] { return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000 + timers.nowMs()); },
                      .timers = timers.factory()})
    {
        QObject::connect(&controller, &DesktopUpdateController::changed, &controller, [this] {
            if (controller.progressPercent() >= 0 && (percents.isEmpty() || percents.last() != controller.progressPercent()))
                percents.append(controller.progressPercent());
        });
    }

    // The start must have finished before the timers move, since the first check is set off by the
    // advance. The check and its download go on after this returns, so callers wait for a phase. A
    // QVERIFY that fails here leaves only this helper, and the calling test runs on.
    void checkAfterStart()
    {
        runWithin(controller.start(), 10s);
        QVERIFY(controller.isStarted());
        timers.advance(4s);
    }

    // Declared ahead of the controller, which takes its clock and timer factory from it; the
    // reverse order of destruction then keeps the timers alive until the controller is gone.
    ManualTimers timers;
    DesktopUpdateController controller;
    QList<int> percents;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a slot once per row when
// a slot of the same name ending in _data supplies rows. The tests share the build number and file
// name without meeting each other's files, because each one that stages makes its own environment.
class DesktopUpdateStagingTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stagesVerifiedInstaller()
    {
        DesktopUpdateEnv env;
        // The 17 extra bytes bring the size to 3,145,745, off any block boundary, so a short last
        // block has to be written and counted too.
        const QByteArray bytes = installerBytes(3 * 1024 * 1024 + 17);
        const auto files = installerServer(bytes);
        const DesktopUpdateManifest manifest = manifestFor(env, files->url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes));
        // An installer left by an earlier attempt is replaced.
        QVERIFY(writeFileBytes(DesktopUpdateInstallers::stagingPath(103), "old"));

        ProgressSteps steps;
        const StagedDesktopUpdate staged = runWithin(
            DesktopUpdateService::instance().stage(manifest, [&steps](qint64 received, std::optional<qint64> total) {
                steps.append({received, total});
            }),
            30s);
        QCOMPARE(staged.manifest, manifest);
        QCOMPARE(staged.path, QDir(env.temp.path()).filePath("lectorio-update/lectorio-update-103.exe"));
        QCOMPARE(readFileBytes(staged.path), bytes);
        QVERIFY(!QFileInfo::exists(staged.path + ".part"));
        QVERIFY(!steps.isEmpty());
        // The total has to be the manifest's size in each step, and the last step has to reach it;
        // a final block that went unreported would fail the comparison below.
        for (const auto &[received, total] : steps)
            QCOMPARE(total, std::optional<qint64>(bytes.size()));
        QCOMPARE(steps.last().first, qint64(bytes.size()));

        // Every start of the updater clears what earlier runs staged.
        LiveUpdater updater;
        // Only the start is run and the timers are not advanced, so it is the start itself, and
        // not a later check, that has to clear the folder.
        runWithin(updater.controller.start(), 10s);
        QVERIFY(!QFileInfo::exists(staged.path));
        QVERIFY(!QFileInfo::exists(DesktopUpdateInstallers::stagingDir()));
    }

    void controllerReportsWholePercentWithASize()
    {
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(5 * 1024 * 1024 + 3);
        env.publishBuild(103, QStringLiteral("1.3"), bytes);
        LiveUpdater updater;
        updater.checkAfterStart();
        // The timers are manual but the download runs over a real socket, so this waits in real
        // time for the phase to change.
        QTRY_COMPARE_WITH_TIMEOUT(updater.controller.phase(), DesktopUpdatePhase::ready, 30000);
        QCOMPARE(updater.controller.applyMode(), DesktopUpdateApply::silent);
        QCOMPARE(updater.controller.staged()->path, DesktopUpdateInstallers::stagingPath(103));
        QVERIFY(!updater.percents.isEmpty());
        QCOMPARE(updater.percents.last(), 100);
        // Equal neighbours were already dropped while recording, so a strict rise here proves that
        // the percent never went back.
        for (qsizetype i = 1; i < updater.percents.size(); ++i)
            QVERIFY(updater.percents[i] > updater.percents[i - 1]);
    }

    void noSizeHashOrLengthReportsMebibytesThenFailsVerification()
    {
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(3 * 1024 * 1024 + 5);
        // Neither the manifest nor the answer states a length, which leaves the updater no total
        // to report.
        LoopbackHttpServer files(LoopbackHttpServer::Transport::tls, [&bytes](const HttpRequest &) {
            HttpAnswer answer;
            answer.body = bytes;
            answer.withoutLength = true;
            return answer;
        });
        // A signed hash of other bytes: the download runs to its end, then fails its check.
        const QString otherHash = sha256Of("another build");
        ProgressSteps steps;
        QCOMPARE(stagingFailure(manifestFor(env, files.url("/lectorio-103.exe"), std::nullopt, otherHash), &steps),
                 DesktopUpdateException::verificationFailed());
        QVERIFY(!steps.isEmpty());
        for (const auto &[received, total] : steps)
            QVERIFY(!total);
        QCOMPARE(steps.last().first, qint64(bytes.size()));
        QVERIFY(nothingStaged());

        // Through the controller the same download counts whole mebibytes.
        env.publishManifest(QByteArray::fromStdString(Json{{"build", 103},
                                                           {"url", files.url("/lectorio-103.exe").toStdString()},
                                                           {"sha256", otherHash.toStdString()},
                                                           {"signature", env.sign(103, otherHash).toBase64().toStdString()}}
                                                          .dump()));
        LiveUpdater updater;
        updater.checkAfterStart();
        QTRY_COMPARE_WITH_TIMEOUT(updater.controller.phase(), DesktopUpdatePhase::failed, 30000);
        QCOMPARE(updater.controller.errorMessage(), std::optional<QString>(DesktopUpdateException::verificationFailed()));
        QVERIFY(!updater.percents.isEmpty());
        // The body is 3 MiB and 5 bytes, so the count of whole mebibytes ends at 3 and can pass
        // through no more than 0, 1, 2 and 3.
        QCOMPARE(updater.percents.last(), 3);
        QVERIFY(updater.percents.size() <= 4);
    }

    // A sizeBytes of 0 stands for a manifest without a size. In the first two rows the served
    // bytes miss the hash as well, yet the message expected is the incomplete one: 65,535 of
    // 65,536 bytes must count as a broken download and not as a forged one.
    void refusesDownloadsThatDoNotMatch_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<qint64>("sizeBytes");
        QTest::addColumn<bool>("rightHash");
        QTest::addColumn<QString>("message");
        const QByteArray bytes = installerBytes(64 * 1024);
        QTest::newRow("empty body, no size") << QByteArray() << qint64(0) << true << DesktopUpdateException::incomplete();
        QTest::newRow("one byte short") << bytes.left(bytes.size() - 1) << qint64(bytes.size()) << true
                                        << DesktopUpdateException::incomplete();
        QTest::newRow("hash differs, size right") << bytes << qint64(bytes.size()) << false
                                                  << DesktopUpdateException::verificationFailed();
        QTest::newRow("hash differs, no size") << bytes << qint64(0) << false << DesktopUpdateException::verificationFailed();
    }

    void refusesDownloadsThatDoNotMatch()
    {
        QFETCH(QByteArray, served);
        QFETCH(qint64, sizeBytes);
        QFETCH(bool, rightHash);
        DesktopUpdateEnv env;
        const auto files = installerServer(served);
        // The right hash is that of the full 64 KiB installer, whatever the row serves.
        const QString digest = rightHash ? sha256Of(installerBytes(64 * 1024)) : sha256Of("something else");
        const QString failure = stagingFailure(manifestFor(env, files->url("/lectorio-103.exe"),
                                                           sizeBytes > 0 ? std::optional<qint64>(sizeBytes) : std::nullopt,
                                                           digest));
        QTEST(failure, "message");
        QVERIFY(nothingStaged());
    }

    void aDownloadLongerThanItsStatedSizeStopsThere_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("with its length") << true;
        QTest::newRow("without a length") << false;
    }

    // A manifest says 1,000 bytes and the server sends 4 MiB: no byte past the
    // 1,000th reaches the disk, and nothing is staged.
    void aDownloadLongerThanItsStatedSizeStopsThere()
    {
        QFETCH(bool, withLength);
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(4 * 1024 * 1024);
        LoopbackHttpServer files(LoopbackHttpServer::Transport::tls, [&](const HttpRequest &) {
            HttpAnswer answer;
            answer.body = bytes;
            answer.withoutLength = !withLength;
            return answer;
        });
        ProgressSteps steps;
        // The hash is that of the first 1,000 bytes, so a file simply cut at the stated size would
        // pass the hash check. Only noticing that the server had more to send can lead to the
        // failure expected here.
        QCOMPARE(stagingFailure(manifestFor(env, files.url("/lectorio-103.exe"), 1000, sha256Of(bytes.left(1000))), &steps),
                 DesktopUpdateException::verificationFailed());
        // The list may be empty, as an answer that states its 4 MiB can be refused before any
        // progress is reported.
        for (const auto &[received, total] : steps)
            QVERIFY2(received <= 1000, qPrintable(QString::number(received)));
        QVERIFY(nothingStaged());
    }

    void networkFailuresRetryLater_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stalls");
        QTest::newRow("stall") << 200 << true;
        QTest::newRow("not found") << 404 << false;
        QTest::newRow("server error") << 503 << false;
    }

    // Size and hash fit the body in each row, so only the status or the stall can be the cause.
    // The message has to be the download failure, which sets a passing network fault apart from an
    // installer that must not be trusted.
    void networkFailuresRetryLater()
    {
        QFETCH(int, status);
        QFETCH(bool, stalls);
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(256 * 1024);
        LoopbackHttpServer files(LoopbackHttpServer::Transport::tls, [&](const HttpRequest &) {
            HttpAnswer answer;
            answer.status = status;
            answer.body = bytes;
            if (stalls)
                answer.stallAfter = 1000;
            return answer;
        });
        QCOMPARE(stagingFailure(manifestFor(env, files.url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes))),
                 DesktopUpdateException::downloadFailed());
        QVERIFY(nothingStaged());
        // One request and no more: staging does not try again by itself within the call.
        QCOMPARE(files.countFor("/lectorio-103.exe"), 1);
    }

    void unreachableServerRetriesLater()
    {
        DesktopUpdateEnv env;
        // The address is https on the trusted host and the hash is signed, so the manifest gets
        // past the trust check and the failure comes from the connection.
        QCOMPARE(stagingFailure(manifestFor(env, QStringLiteral("https://127.0.0.1:1/lectorio-103.exe"), std::nullopt,
                                            sha256Of("unreachable"))),
                 DesktopUpdateException::downloadFailed());
        QVERIFY(nothingStaged());
    }

    // The words in the change column select a branch in the test below. A word with no branch of
    // its own falls to the last else, which removes the hash, so a new row needs a new branch.
    void untrustedInstallersAreRefusedBeforeAnyByteIsWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("plain http") << "http";
        QTest::newRow("another host") << "host";
        QTest::newRow("a user name in the address") << "userinfo";
        QTest::newRow("signature of another hash") << "other hash";
        QTest::newRow("signature of another build") << "other build";
        QTest::newRow("signed with another key") << "other key";
        QTest::newRow("no signature") << "unsigned";
        QTest::newRow("no hash") << "no hash";
    }

    void untrustedInstallersAreRefusedBeforeAnyByteIsWritten()
    {
        QFETCH(QString, change);
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(64 * 1024);
        LoopbackHttpServer plain([&bytes](const HttpRequest &) { return HttpAnswer{200, bytes}; });
        const auto files = installerServer(bytes);
        // Starts out fully valid, and each row then spoils one thing, so a refusal can be put down
        // to that change alone. Both servers offer the right bytes, which means that a download
        // started by mistake would succeed.
        DesktopUpdateManifest manifest = manifestFor(env, files->url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes));
        if (change == "http")
            manifest.url = plain.url("/lectorio-103.exe");
        else if (change == "host")
            manifest.url.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        else if (change == "userinfo")
            manifest.url.replace(QStringLiteral("https://"), QStringLiteral("https://user@"));
        else if (change == "other hash")
            manifest.signature = env.sign(103, sha256Of("another build"));
        else if (change == "other build")
            manifest.signature = env.sign(104, *manifest.sha256);
        else if (change == "other key")
            manifest.signature = local::DesktopBuildSigner(QByteArray(32, '\x07')).sign(103, *manifest.sha256);
        else if (change == "unsigned")
            manifest.signature.reset();
        else
            manifest.sha256.reset();

        QCOMPARE(stagingFailure(manifest), DesktopUpdateException::verificationFailed());
        // The folder is not even created and neither server is asked, so the refusal comes from
        // the manifest alone.
        QVERIFY(!QFileInfo::exists(DesktopUpdateInstallers::stagingDir()));
        QVERIFY(files->requests().isEmpty());
        QVERIFY(plain.requests().isEmpty());

        // The same installer, trusted, stages.
        const DesktopUpdateManifest trusted = manifestFor(env, files->url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes));
        // Shows that the refusal above came from the changed field and not from the server, the
        // key or the environment.
        QCOMPARE(stagingFailure(trusted), QString());
        QCOMPARE(readFileBytes(DesktopUpdateInstallers::stagingPath(103)), bytes);
    }

    void aBuildWithoutAKeyTrustsNoUpdate()
    {
        DesktopUpdateEnv env;
        // Cleared after the environment is made, so the manifest below still gets a proper
        // signature but there is no key to check it with.
        setDesktopUpdatePublicKeyForTesting(std::nullopt);
        QVERIFY(desktopUpdatePublicKey().isEmpty());
        const QByteArray bytes = installerBytes(1024);
        const auto files = installerServer(bytes);
        QCOMPARE(stagingFailure(manifestFor(env, files->url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes))),
                 DesktopUpdateException::verificationFailed());
        QVERIFY(files->requests().isEmpty());
    }

    void aRedirectAwayFromTheUpdateHostIsNotFollowedIntoTheStagingFolder()
    {
        DesktopUpdateEnv env;
        const QByteArray bytes = installerBytes(64 * 1024);
        const auto elsewhere = installerServer(bytes);
        LoopbackHttpServer files(LoopbackHttpServer::Transport::tls, [&](const HttpRequest &) {
            HttpAnswer answer;
            answer.status = 301;
            QString target = elsewhere->url("/lectorio-103.exe");
            answer.headers = {{"Location", target.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")).toUtf8()}};
            return answer;
        });
        QCOMPARE(stagingFailure(manifestFor(env, files.url("/lectorio-103.exe"), bytes.size(), sha256Of(bytes))),
                 DesktopUpdateException::verificationFailed());
        QVERIFY(nothingStaged());
    }
};

// The moc output for a Q_OBJECT class defined in a .cpp file is included after the class, since it
// needs the full definition.
LECTORIO_TEST(DesktopUpdateStagingTest)
#include "desktop_update_staging_test.moc"
