/*
 * Checks that one process at a time owns a data folder and that later starts pass their deep link
 * to it over a local socket. Some tests run the server inside this process and spy on the signals
 * of a DeepLinkSource. Others start this executable again as a child on a temporary data folder
 * and follow it by its printed lines and exit code; they wait for "owner" before starting the next
 * child. The lock tests prepare what stands at the lock's path and then call claimDataFolder()
 * directly.
 */
#include "platform/data_folder_owner.h"
#include "platform/deep_link_source.h"
#include "platform/single_instance.h"
#include "support/odd_data_file.h"
#include "support/test_registry.h"

#include <QDirIterator>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <limits>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lectorio;

// Lets a QVariant hold the optional link, which the data column and QFETCH in
// secondStartHandsItsLinkOver rely on.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A new UUID per call keeps tests and parallel runs off each other's sockets. Id128 gives 32 hex
// digits without braces or dashes, so the name is 14 + 32 = 46 characters and has no slash.
QString uniqueSocketName() { return QStringLiteral("lectorio-test-") + QUuid::createUuid().toString(QUuid::Id128); }

// The hand-off waits for the owner's reply, so it runs off this thread while
// the owner here keeps serving.
bool handOffFromElsewhere(const QString &socketName, const std::optional<QString> &link, int timeoutMs = 5000)
{
    QFuture<bool> sent = QtConcurrent::run([socketName, link, timeoutMs] {
        return handOffToRunningInstance(socketName, link, timeoutMs);
    });
    // A server living on this thread can accept and answer only while events are processed. Going
    // straight to result() would block it, and the hand-off would run into its timeout.
    while (!sent.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return sent.result();
}

// A program start on the data folder in LECTORIO_DATA_DIR: prints "owner" and
// every link later starts hand over, or what it did instead, and exits.
int startOnDataFolder(const QStringList &args)
{
    // The list begins with the program path, as QCoreApplication::arguments() does, and the link,
    // if there is one, follows it.
    const InstanceClaim claim = claimSingleInstance(QStringList{QCoreApplication::applicationFilePath()} + args);
    if (claim == InstanceClaim::HandedOver) {
        std::printf("handed over\n");
        return 0;
    }
    // Neither owner nor handed over: secondStartWhileTheOwnerIsStoppedLeavesEverything checks for
    // this exit code.
    if (claim == InstanceClaim::AlreadyRunning)
        return 1;
    // Connected before "owner" is printed, because a test sends the next start as soon as it sees
    // that line.
    QObject::connect(&DeepLinkSource::instance(), &DeepLinkSource::linkReceived, [](const QString &link) {
        std::printf("link %s\n", qPrintable(link));
        // Standard output is a pipe here and is buffered in blocks. Without the flush the parent
        // would not see the line while this process stays in its event loop.
        std::fflush(stdout);
    });
    std::printf("owner\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Registered while static objects are initialised, so before main() runs. The name must match the
// one startProgram() passes after --child.
const bool _startChild = lectorio::test::registerChildMode("start-on-data-folder", startOnDataFolder);

// Every file under the folder with its size and time, to show nothing was touched.
QStringList folderState(const QString &dir)
{
    QStringList state;
    // Hidden brings in dot files, and System brings in sockets, FIFOs and broken links, which
    // AllEntries alone would leave out.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        state.append(QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    // The iterator promises no order, so two lists of the same folder compare equal only when
    // sorted.
    state.sort();
    return state;
}

// A start of this executable as the program, on `dataDir`.
std::unique_ptr<QProcess> startProgram(const QString &dataDir, const QStringList &arguments = {},
                                       QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
{
    // The caller owns the process. Destroying a QProcess kills a child that still runs, so a check
    // that returns early from a test leaves no owner behind.
    auto process = std::make_unique<QProcess>();
    // env came in by value, so the caller can pass the same one to several starts. The folder set
    // here replaces an inherited LECTORIO_DATA_DIR.
    env.insert(QStringLiteral("LECTORIO_DATA_DIR"), dataDir);
    process->setProcessEnvironment(env);
    process->start(QCoreApplication::applicationFilePath(), QStringList{"--child", "start-on-data-folder"} + arguments);
    return process;
}

// Output read so far is kept in the process's "seen" property, so a line that arrived together
// with an earlier one is still found by a later call. The search covers everything seen, which
// means a line already waited for matches again at once.
bool waitForLine(QProcess &process, const QByteArray &line, int timeoutMs = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (process.property("seen").toByteArray().contains(line))
            return true;
        if (process.waitForReadyRead(100))
            process.setProperty("seen", process.property("seen").toByteArray() + process.readAllStandardOutput());
        // A child that has ended is not waited for until the timeout; what was seen decides.
        if (process.state() == QProcess::NotRunning)
            return process.property("seen").toByteArray().contains(line);
    }
    return false;
}

// Writes raw bytes as another program on this machine could.
void sendRaw(const QString &socketName, const QByteArray &bytes)
{
    QLocalSocket socket;
    // The server of the calling test lives on this same thread and does not run meanwhile. The
    // system holds the connection and the bytes until the test processes events again.
    socket.connectToServer(socketName);
    // A failing QVERIFY returns from this helper only: the test is marked as failed, but its slot
    // goes on.
    QVERIFY(socket.waitForConnected(1000));
    socket.write(bytes);
    // One wait may cover just part of a long message, so it repeats until nothing is left to
    // write.
    while (socket.bytesToWrite() > 0)
        QVERIFY(socket.waitForBytesWritten(1000));
    socket.disconnectFromServer();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with _data after a test's name fills that
// test's rows first. The class has no members, so tests share no state through it; fresh socket
// names and temporary folders keep them apart.
class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartHandsItsLinkOver_data()
    {
        QTest::addColumn<std::optional<QString>>("link");
        QTest::newRow("a link") << std::optional<QString>(QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16"));
        QTest::newRow("no link: just come to the front") << std::optional<QString>();
    }
    void secondStartHandsItsLinkOver()
    {
        QFETCH(std::optional<QString>, link);
        // Declared before the server that is given it, so the server is destroyed first.
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QSignalSpy activations(&source, &DeepLinkSource::activationRequested);

        QVERIFY(handOffFromElsewhere(name, link));
        QTRY_COMPARE(activations.count(), 1);
        // One more turn of the event loop lets a linkReceived that follows the activation, wanted
        // or not, arrive before the count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(links.count(), link ? 1 : 0);
        if (link)
            QCOMPARE(links.first().first().toString(), *link);
    }

    void severalStartsEachDeliver()
    {
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QVERIFY(handOffFromElsewhere(name, QStringLiteral("lectorio://topics?id=grace")));
        QVERIFY(handOffFromElsewhere(name, QStringLiteral("lectorio://topics?id=hope")));
        QTRY_COMPARE(links.count(), 2);
        QStringList received{links.at(0).first().toString(), links.at(1).first().toString()};
        // Only the arrival of both links is required, not their order. Sorted, "grace" comes
        // before "hope".
        received.sort();
        QCOMPARE(received, (QStringList{QStringLiteral("lectorio://topics?id=grace"), QStringLiteral("lectorio://topics?id=hope")}));
    }

    void anythingButADeepLinkIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a link") << QByteArray("--delete-everything\n");
        QTest::newRow("a link of no known kind") << QByteArray("lectorio://hymns?id=1\n");
        QTest::newRow("another scheme") << QByteArray("file:///etc/passwd\n");
        // The text is the same valid link that the test sends afterwards. Only the line end is
        // missing, so accepting it would show up as a second link.
        QTest::newRow("no line end") << QByteArray("lectorio://topics?id=grace");
        // This one starts like a known link and does end its line, so only its size rules it out:
        // 21 + 10 + 1 makes it 32 bytes longer than kMaxMessageBytes.
        QTest::newRow("oversized") << QByteArray("lectorio://topics?id=") + QByteArray(SingleInstanceServer::kMaxMessageBytes + 10, 'a')
                                          + '\n';
        // With no line end to wait for, only the size limit or the sender's closing can end this
        // message.
        QTest::newRow("oversized without line end") << QByteArray(SingleInstanceServer::kMaxMessageBytes * 2, 'a');
    }
    void anythingButADeepLinkIsIgnored()
    {
        QFETCH(QByteArray, bytes);
        DeepLinkSource source;
        SingleInstanceServer running(source);
        const QString name = uniqueSocketName();
        QVERIFY(running.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QSignalSpy activations(&source, &DeepLinkSource::activationRequested);
        sendRaw(name, bytes);
        // A valid link afterwards still gets through, so the server is alive and the bad one was dropped.
        QVERIFY(handOffFromElsewhere(name, QStringLiteral("lectorio://topics?id=grace")));
        QTRY_COMPARE(links.count(), 1);
        // Every connection the server took is read to its end and closed.
        QTRY_VERIFY(running.findChildren<QLocalSocket *>().isEmpty());
        // Counted again now that the bad connection is closed too, since a late link from it would
        // raise the count.
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().first().toString(), QStringLiteral("lectorio://topics?id=grace"));
        // The one activation belongs to the valid link: a dropped message must not bring the
        // program forward either.
        QCOMPARE(activations.count(), 1);
    }

    void withoutARunningInstanceNothingIsHandedOver()
    {
        // Called directly on this thread, because there is no server here that would need its
        // events processed.
        QVERIFY(!handOffToRunningInstance(uniqueSocketName(), QStringLiteral("lectorio://topics?id=grace"), 200));
    }

    void aLiveInstanceKeepsItsName()
    {
        DeepLinkSource source;
        SingleInstanceServer first(source);
        const QString name = uniqueSocketName();
        QVERIFY(first.listen(name));
        SingleInstanceServer second(source);
        // The refused listen() must also leave the first server's socket in place, as the hand-off
        // below has to reach it under the same name.
        QVERIFY(!second.listen(name));
        QSignalSpy links(&source, &DeepLinkSource::linkReceived);
        QVERIFY(handOffFromElsewhere(name, QStringLiteral("lectorio://topics?id=grace")));
        QTRY_COMPARE(links.count(), 1);
    }

    void aSilentOwnerIsNotAHandOff()
    {
        // Connections queue while the owner does not read; without its reply nothing was handed over.
        const QString name = uniqueSocketName();
        // Nothing is connected to newConnection, so connecting succeeds but no one reads or
        // answers, even though this thread processes events. The 500 ms limit ends the wait.
        QLocalServer mute;
        QVERIFY(mute.listen(name));
        QVERIFY(!handOffFromElsewhere(name, QStringLiteral("lectorio://topics?id=grace"), 500));
    }

    void secondStartWhileTheOwnerIsStoppedLeavesEverything()
    {
        QTemporaryDir data;
        auto owner = startProgram(data.path());
        QVERIFY(waitForLine(*owner, "owner\n"));
        const QString socketPath = QDir(QDir::tempPath()).filePath(singleInstanceSocketName(qEnvironmentVariable("USER"), data.path()));
        QVERIFY(QFileInfo::exists(singleInstanceLockPath(data.path())));
        const QStringList before = folderState(data.path());
        // Recorded rather than required, since the owner may keep its socket in another folder,
        // such as the runtime folder. The test asks only that the answer is the same afterwards.
        const bool hadSocket = QFileInfo::exists(socketPath);

        ::kill(pid_t(owner->processId()), SIGSTOP);
        // The stopped owner still holds its lock but cannot answer. This start therefore has to
        // give up with exit code 1 and must not treat the silence as a dead owner whose folder is
        // free.
        auto second = startProgram(data.path(), {QStringLiteral("lectorio://topics?id=grace")});
        QVERIFY(second->waitForFinished(20000));
        ::kill(pid_t(owner->processId()), SIGCONT);
        QCOMPARE(second->exitCode(), 1);
        QVERIFY(second->readAllStandardError().contains("Lectorio is already running\n"));
        QCOMPARE(folderState(data.path()), before);
        QCOMPARE(QFileInfo::exists(socketPath), hadSocket);

        // The owner still listens on its socket once it runs again.
        auto third = startProgram(data.path(), {QStringLiteral("lectorio://topics?id=hope")});
        QVERIFY(third->waitForFinished(20000));
        QCOMPARE(third->exitCode(), 0);
        QVERIFY(waitForLine(*owner, "link lectorio://topics?id=hope\n"));
        owner->kill();
        owner->waitForFinished();
    }

    void aStartAfterTheOwnerWasKilledTakesTheFolderOver()
    {
        QTemporaryDir data;
        auto first = startProgram(data.path());
        QVERIFY(waitForLine(*first, "owner\n"));
        ::kill(pid_t(first->processId()), SIGKILL);
        // Waiting also reaps the child. Until then its process id still exists as a zombie, and a
        // check by id would find it.
        QVERIFY(first->waitForFinished());
        // The lock file and the socket of the dead owner are left behind.
        QVERIFY(QFileInfo::exists(singleInstanceLockPath(data.path())));

        auto next = startProgram(data.path());
        QVERIFY(waitForLine(*next, "owner\n"));
        auto later = startProgram(data.path(), {QStringLiteral("lectorio://topics?id=grace")});
        QVERIFY(later->waitForFinished(20000));
        // Exit code 0 means handed over, so the new owner must have a working socket despite what
        // the killed one left behind.
        QCOMPARE(later->exitCode(), 0);
        QVERIFY(waitForLine(*next, "link lectorio://topics?id=grace\n"));
        next->kill();
        next->waitForFinished();
    }

    // A lock file no live owner can hold is taken over at once, as one left
    // by a killed owner is; nothing else of the folder is touched.
    void aLockNoOwnerCanHoldIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the text holds a zero byte, where the constructor without a
        // length would stop.
        QTest::newRow("garbage") << QByteArray("\x01\xfe not a lock \x00 at all", 20);
        QTest::newRow("cut short") << QByteArray("12");
        QTest::newRow("another machine") << QByteArray("4242\nlectorio\nsome-other-machine.example\n");
        // The host matches, so only the process id can show that the owner is gone: 2147483646
        // lies above 4194304, the highest limit for process ids on Linux.
        QTest::newRow("process gone on this machine")
            << (QByteArray::number(std::numeric_limits<int>::max() - 1) + "\nlectorio\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    void aLockNoOwnerCanHoldIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir data;
        QFile stale(singleInstanceLockPath(data.path()));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        QCOMPARE(stale.write(content), content.size());
        stale.close();
        QFile kept(data.filePath(QStringLiteral("preferences.sqlite")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("data");
        kept.close();

        // The claim lasts as long as result.lock does, so the result is kept while the checks
        // below try to get past it.
        InstanceClaimResult result = claimDataFolder(data.path(), uniqueSocketName(), std::nullopt, 0);
        QCOMPARE(result.claim, InstanceClaim::Owner);
        QVERIFY(result.lock);
        // An older start reads the owner as its own lock file names one, and cannot take it.
        QLockFile older(singleInstanceLockPath(data.path()));
        qint64 pid = 0;
        QString host;
        QString app;
        QVERIFY(older.getLockInfo(&pid, &host, &app));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QCOMPARE(host, QSysInfo::machineHostName());
        // The note names this very process as the holder, and a second lock object within it must
        // be refused all the same.
        QVERIFY(!older.tryLock(0));
        QVERIFY(!claimDataFolder(data.path(), uniqueSocketName(), std::nullopt, 0).lock);
        QVERIFY(QFileInfo::exists(kept.fileName()));

        // Let go, the folder is free again.
        result.lock.reset();
        QVERIFY(claimDataFolder(data.path(), uniqueSocketName(), std::nullopt, 0).lock);
    }

    // A FIFO or a folder at the lock's name is no lock and is never waited on: the folder is
    // not claimed, and what stands there stays. A file with an overlong note is a lock like any other.
    void aLockThatIsNoRegularFileIsNotTaken_data()
    {
        QTest::addColumn<OddDataFile>("kind");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a FIFO") << OddDataFile::fifo << false;
        QTest::newRow("a folder") << OddDataFile::folder << false;
        QTest::newRow("an overlong note") << OddDataFile::oversized << true;
    }
    void aLockThatIsNoRegularFileIsNotTaken()
    {
        QFETCH(OddDataFile, kind);
        QFETCH(bool, taken);
        QTemporaryDir data;
        const QString lockPath = singleInstanceLockPath(data.path());
        // ignoreMessage() also demands the message: the test fails if the warning never comes. It
        // has to be set up before the claim that logs it.
        if (!taken)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^\\[deeplink\\] cannot take the single-instance lock: .+"));
        InstanceClaimResult result;
        {
            // The object lives only for the claim; the checks after the block look at what remains
            // at the lock's path.
            const OddDataFileAt odd(kind, lockPath, 4096, "4242\nlectorio\nsome-other-machine.example\n");
            QVERIFY(odd.made());
            result = claimDataFolder(data.path(), uniqueSocketName(), std::nullopt, 0);
        }
        QCOMPARE(bool(result.lock), taken);
        QVERIFY(QFileInfo::exists(lockPath));
        // Here taken has a second use: the overlong note must still be a regular file, while a
        // FIFO or folder must not have been replaced by one.
        QCOMPARE(QFileInfo(lockPath).isFile(), taken);
        if (!taken)
            return;
        // Taken, the note names this process.
        QLockFile older(lockPath);
        qint64 pid = 0;
        QString host;
        QString app;
        QVERIFY(older.getLockInfo(&pid, &host, &app));
        QCOMPARE(pid, QCoreApplication::applicationPid());
    }

    void aLockOfALiveOwnerIsNotTakenOver()
    {
        QTemporaryDir data;
        // The holder is a bare lock with no server behind it, and the claim gets a socket name no
        // one listens on. Handing over is impossible, which leaves AlreadyRunning as the answer.
        QLockFile owner(singleInstanceLockPath(data.path()));
        QVERIFY(owner.tryLock(0));
        const InstanceClaimResult result = claimDataFolder(data.path(), uniqueSocketName(), std::nullopt, 0);
        QCOMPARE(result.claim, InstanceClaim::AlreadyRunning);
        QVERIFY(!result.lock);
        QVERIFY(owner.isLocked());
        QVERIFY(QFileInfo::exists(singleInstanceLockPath(data.path())));
    }

    // The socket is made where only its user may enter: another local user cannot take its name
    // first and receive the owner's links.
    void theSocketLivesInAFolderOnlyItsUserEnters_data()
    {
        QTest::addColumn<int>("runtimeMode"); // of $XDG_RUNTIME_DIR, or -1 for none
        QTest::addColumn<bool>("used");
        QTest::newRow("a private runtime folder") << 0700 << true;
        // 0755 lets others enter and list but not write, and that is already enough for the folder
        // to be passed over.
        QTest::newRow("a runtime folder others may enter") << 0755 << false;
        QTest::newRow("a runtime folder anyone may write") << 0777 << false;
        QTest::newRow("no runtime folder") << -1 << false;
    }
    void theSocketLivesInAFolderOnlyItsUserEnters()
    {
        QFETCH(int, runtimeMode);
        QFETCH(bool, used);
        // The variable is put back right after the two calls and before their results are checked,
        // since a failing check returns from the slot and would leave later tests with the changed
        // value. hadRuntime tells an unset variable from an empty one, which qgetenv() returns
        // alike.
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        QTemporaryDir runtime;
        if (runtimeMode >= 0) {
            QCOMPARE(::chmod(QFile::encodeName(runtime.path()).constData(), mode_t(runtimeMode)), 0);
            qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        const QString folder = singleInstanceSocketFolder();
        const QString socket = singleInstanceSocketName();
        if (hadRuntime)
            qputenv("XDG_RUNTIME_DIR", before);
        else
            qunsetenv("XDG_RUNTIME_DIR");

        QCOMPARE(folder == runtime.path(), used);
        QVERIFY(!folder.isEmpty());
        struct stat info {};
        // lstat() looks at the entry itself, so a link to a private folder would fail the S_ISDIR
        // check.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        // 077 selects the group and other bits: 0700 & 077 is 0, while 0755 & 077 would leave 055.
        QCOMPARE(info.st_mode & 077, 0u);
        QVERIFY2(socket.startsWith(folder + QLatin1Char('/')), qPrintable(socket));
    }

    // Without a runtime folder, what another may have put first at the temporary folder's
    // name of ours (or we left open) does not keep a later start from handing its link over:
    // the socket lives in a folder of the data folder that only its user enters.
    void aTakenTemporaryFolderLeavesTheHandOverWorking_data()
    {
        QTest::addColumn<QString>("squat");
        QTest::addColumn<int>("ownFolderMode"); // of the data folder's socket folder made before, or -1 for none
        QTest::newRow("a file at its name") << "file" << -1;
        QTest::newRow("a link to a folder") << "link" << -1;
        QTest::newRow("a folder anyone may write") << "open folder" << -1;
        QTest::newRow("a folder of another user") << "another user's" << -1;
        // Both places are spoiled in this row. The handover folder exists with 0755 and must have
        // no group or other bits by the end.
        QTest::newRow("the data folder's own open to others") << "file" << 0755;
    }
    void aTakenTemporaryFolderLeavesTheHandOverWorking()
    {
        QFETCH(QString, squat);
        QFETCH(int, ownFolderMode);
        if (squat == QLatin1String("another user's") && ::geteuid() != 0)
            QSKIP("a folder of another local user needs root");
        QTemporaryDir temp; // the shared temporary folder, as this user finds it
        QTemporaryDir elsewhere;
        // This must be the name the program itself uses in the temporary folder, or the rows would
        // block nothing. For user id 1000 it is lectorio-1000.
        const QString ours = temp.filePath(QStringLiteral("lectorio-%1").arg(::geteuid()));
        const QByteArray oursName = QFile::encodeName(ours);
        // Both folder rows go through mkdir() in the last branch; afterwards one gets its mode
        // opened and the other its owner changed.
        if (squat == QLatin1String("file"))
            QVERIFY(QFile(ours).open(QIODevice::WriteOnly));
        else if (squat == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere.path(), ours));
        else
            QCOMPARE(::mkdir(oursName.constData(), 0700), 0);
        // A separate chmod(), because the umask cuts the mode given to mkdir(): with 022, 0777
        // would become 0755.
        if (squat == QLatin1String("open folder"))
            QCOMPARE(::chmod(oursName.constData(), 0777), 0);
        if (squat == QLatin1String("another user's"))
            QCOMPARE(::chown(oursName.constData(), 65534, 65534), 0);
        QTemporaryDir data;
        const QString socketFolder = data.filePath(QStringLiteral("handover"));
        if (ownFolderMode >= 0)
            QCOMPARE(::mkdir(QFile::encodeName(socketFolder).constData(), mode_t(ownFolderMode)), 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // QDir::tempPath() follows TMPDIR on Unix, so the children see temp as the shared
        // temporary folder while this process keeps its own environment.
        env.insert(QStringLiteral("TMPDIR"), temp.path());

        auto owner = startProgram(data.path(), {}, env);
        QVERIFY(waitForLine(*owner, "owner\n"));
        // Given the same env as the owner, because both starts must arrive at the same socket
        // path.
        auto later = startProgram(data.path(), {QStringLiteral("lectorio://topics?id=grace")}, env);
        QVERIFY(later->waitForFinished(20000));
        QCOMPARE(later->exitCode(), 0);
        QVERIFY(waitForLine(*owner, "link lectorio://topics?id=grace\n"));
        owner->kill();
        owner->waitForFinished();

        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(socketFolder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 077, 0u);
        // What stood at the temporary folder's name is as it was.
        QCOMPARE(::lstat(oursName.constData(), &info), 0);
        QCOMPARE(S_ISLNK(info.st_mode), squat == QLatin1String("link"));
    }

    // A socket's path holds at most 107 bytes: a deep data folder, or a deep
    // runtime folder, still hands a later start's link over.
    void aDeepFolderLeavesTheHandOverWorking_data()
    {
        QTest::addColumn<bool>("deepRuntimeFolder");
        QTest::newRow("a deep data folder, no runtime folder") << false;
        QTest::newRow("a deep runtime folder") << true;
    }
    void aDeepFolderLeavesTheHandOverWorking()
    {
        QFETCH(bool, deepRuntimeFolder);
        QTemporaryDir temp;
        const QString deep = temp.filePath(QStringLiteral("a-folder-whose-name-is-long/") + QString(60, QLatin1Char('d')));
        QVERIFY(QDir().mkpath(deep));
        // Open to its owner only, so that in the runtime folder row the length of the path is the
        // one thing that could stand in the way.
        QVERIFY(QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QTemporaryDir shallow;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (deepRuntimeFolder)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), deep);
        // Only one of the two folders is deep in a row. The data folder below deep does not exist
        // yet, so the first start has to make it.
        const QString data = deepRuntimeFolder ? shallow.path() : deep + QStringLiteral("/data");
        // Guards the test itself. The fixed part has 19 characters and the check allows 24 more,
        // so a folder of more than 107 - 43 = 64 bytes is too deep for a socket. The two names
        // alone give 28 + 60 = 88.
        QVERIFY(QFile::encodeName(deep).size() > 107 - int(std::strlen("/handover/lectorio-") + 24));

        auto owner = startProgram(data, {}, env);
        QVERIFY(waitForLine(*owner, "owner\n"));
        auto later = startProgram(data, {QStringLiteral("lectorio://topics?id=grace")}, env);
        QVERIFY(later->waitForFinished(20000));
        QCOMPARE(later->exitCode(), 0);
        QVERIFY(waitForLine(*owner, "link lectorio://topics?id=grace\n"));
        owner->kill();
        owner->waitForFinished();
    }

    // A listener of another user on the socket's path gets no link, and its "ok" is no hand-off.
    void aListenerOfAnotherUserIsSentNothing()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another local user needs root");
        QTemporaryDir shared;
        // Open to everyone, so that the child can still create its socket here after giving up
        // root.
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
        const QByteArray path = QFile::encodeName(shared.filePath(QStringLiteral("impostor")));
        // ready tells this process that the child is listening; received brings back how many
        // bytes the child was sent.
        int ready[2];
        int received[2];
        QCOMPARE(::pipe(ready), 0);
        QCOMPARE(::pipe(received), 0);
        // The child leaves through _exit() on every path, so no test or Qt cleanup runs a second
        // time in the copy. Codes 3 and 4 tell a failed change of user from a failed bind or
        // listen.
        const pid_t impostor = ::fork();
        QVERIFY(impostor >= 0);
        if (impostor == 0) {
            // Another user's listener: it reads what comes and answers "ok".
            ::signal(SIGPIPE, SIG_IGN);
            // The group goes first, because after setuid() the process would no longer be allowed
            // to change it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The address starts zeroed and the last byte is never copied to, so the path ends in
            // a zero byte whatever its length.
            std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
            if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0)
                ::_exit(4);
            (void)!::write(ready[1], "r", 1);
            // This blocks until someone connects. If the hand-off then closes without sending,
            // read() returns 0 and total stays 0.
            const int client = ::accept(listener, nullptr, nullptr);
            char buffer[256];
            long total = 0;
            for (ssize_t got; (got = ::read(client, buffer, sizeof buffer)) > 0;) {
                total += got;
                // A sender waits for its answer after the line end, so reading on would leave both
                // sides waiting for each other.
                if (std::memchr(buffer, '\n', size_t(got)))
                    break;
            }
            (void)!::write(client, "ok\n", 3);
            (void)!::write(received[1], &total, sizeof total);
            ::_exit(0);
        }
        // Only the impostor writes: its end, should it die, reads as the end of the pipe here.
        ::close(ready[1]);
        ::close(received[1]);
        char byte = 0;
        // Waits until the child listens. An earlier hand-off would fail merely because nothing was
        // there, which would prove nothing.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        QVERIFY(!handOffToRunningInstance(QString::fromLocal8Bit(path),
                                          QStringLiteral("lectorio://bible?book=john&chapter=3&verse=16"), 5000));
        // Starts at -1, so a 0 can only be the count the child wrote.
        long total = -1;
        QCOMPARE(::read(received[0], &total, sizeof total), ssize_t(sizeof total));
        int status = 0;
        QCOMPARE(::waitpid(impostor, &status, 0), impostor);
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(total, 0L);
        ::close(ready[0]);
        ::close(received[0]);
    }

    void socketNameIsPerUserAndDataFolder()
    {
        const QString name = singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/home/ann/.local/share/Lectorio"));
        // A slash at the end names the same folder. If it changed the name, two starts on one
        // folder would miss each other.
        QCOMPARE(name, singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/home/ann/.local/share/Lectorio/")));
        // This line changes only the user and the next only the folder, so each is shown to count
        // by itself.
        QVERIFY(name != singleInstanceSocketName(QStringLiteral("bob"), QStringLiteral("/home/ann/.local/share/Lectorio")));
        QVERIFY(name != singleInstanceSocketName(QStringLiteral("ann"), QStringLiteral("/tmp/other")));
        QVERIFY(name.startsWith(QStringLiteral("lectorio-")));
        // A slash would turn the name into a path, so the data folder's own path cannot appear in
        // it as it stands.
        QVERIFY(!name.contains(QLatin1Char('/')));
    }
};

LECTORIO_TEST(SingleInstanceTest)
#include "single_instance_test.moc"
