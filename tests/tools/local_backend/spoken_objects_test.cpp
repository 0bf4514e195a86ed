#include "raw_backend_fixture.h"
#include "speech_queue.h"
#include "spoken_bible_audio.h"
#include "spoken_audio.h"
#include "support/test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace lectorio;
using lectorio::test::RawBackend;

namespace {

// A public bucket whose objects a speaker makes: "<key>.mp3" and
// "<key>.timing.json" come from one recording of <key>, spoken only when the
// test lets the speaker go on.
struct SpeakingRig {
    explicit SpeakingRig(local::SpeechQueue::Limits limits) : queue(limits)
    {
        backend.server().registerBucket(QStringLiteral("spoken"), true);
        backend.server().registerObjectMaker(QStringLiteral("spoken"), [this](const QString &name) -> std::optional<local::ObjectMaking> {
            const QString key = name.section(u'.', 0, 0);
            return queue.ask(
                key,
                [this, key] {
                    go.acquire();
                    return local::SpokenRecording{key.toUtf8(), {}, 0};
                },
                [name](const local::SpokenRecording &recording) {
                    return name.endsWith(QLatin1String(".mp3")) ? recording.mp3 : "timing of " + recording.mp3;
                });
        });
    }
    ~SpeakingRig()
    {
        go.release(1000);
        queue.waitForIdle();
    }

    QByteArray request(const QString &name) const
    {
        return local::rawRequest("GET", "/storage/v1/object/public/spoken/" + name.toUtf8(), QString());
    }
    // A client that asks and waits.
    std::unique_ptr<QTcpSocket> asking(const QString &name) const
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), backend.port());
        socket->write(request(name));
        return socket;
    }

    // The queue outlives the server, whose connections tell it when they go.
    local::SpeechQueue queue;
    QSemaphore go;
    RawBackend backend;
};

void writeFile(const QString &path, qsizetype bytes, int ageSeconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// Stand-ins for espeak-ng and sox first on PATH: each verse spoken is logged
// with its chapter's folder and waits for a line the test writes to the gate.
class FakeSpeakers {
public:
    FakeSpeakers() : _path(qgetenv("PATH"))
    {
        const QString log = _folder.filePath(QStringLiteral("spoken.log"));
        const QString gate = _folder.filePath(QStringLiteral("gate"));
        ::mkfifo(QFile::encodeName(gate).constData(), 0600);
        // Held open for reading and writing, so that neither end waits to open.
        _gate = ::open(QFile::encodeName(gate).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        write(QStringLiteral("espeak-ng"), QStringLiteral("for a; do out=$a; done\ncat >/dev/null\necho \"$out\" >>'%1'\n"
                                                          "read line <'%2'\nprintf wav >\"$out\"\n").arg(log, gate));
        write(QStringLiteral("soxi"), QStringLiteral("echo 1.5\n"));
        write(QStringLiteral("sox"), QStringLiteral("for a; do out=$a; done\nprintf mp3 >\"$out\"\n"));
        qputenv("PATH", QFile::encodeName(_folder.path()) + ':' + _path);
        _log = log;
    }
    ~FakeSpeakers()
    {
        // Whatever still speaks finishes.
        open(100000);
        serverSpeechIdle();
        ::close(_gate);
        qputenv("PATH", _path);
    }
    void open(int verses) const
    {
        const QByteArray lines = QByteArray("go\n").repeated(verses);
        for (qsizetype at = 0; at < lines.size();) {
            const auto wrote = ::write(_gate, lines.constData() + at, size_t(lines.size() - at));
            if (wrote <= 0)
                break;
            at += wrote;
        }
    }
    // The chapter folder of every verse spoken so far ("psalms/117.work"), in order.
    [[nodiscard]] QStringList versesSpokenIn() const
    {
        QFile file(_log);
        QStringList chapters;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    chapters.append(QString::fromUtf8(line).section(u'/', -3, -2));
        return chapters;
    }
    [[nodiscard]] QStringList chaptersSpoken() const
    {
        QStringList chapters = versesSpokenIn();
        chapters.removeDuplicates();
        return chapters;
    }
    [[nodiscard]] int versesSpoken(const QString &chapter) const { return int(versesSpokenIn().count(chapter)); }

private:
    static void serverSpeechIdle() { local::serverSpeech().waitForIdle(); }
    void write(const QString &name, const QString &body) const
    {
        QFile file(_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body.toUtf8());
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QTemporaryDir _folder;
    QByteArray _path;
    QString _log;
    int _gate = -1;
};

int statusOf(const QByteArray &answer) { return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0; }

} // namespace

// The speakers of the server are few and bounded: a recording is made once
// for everyone who asks, a queue that is full says so, and a recording nobody
// waits for any more is not made.
class SpokenObjectsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyAskerOfARecordingWaitsForOneJob()
    {
        SpeakingRig rig({1, 4});
        std::vector<local::RawAnswer> answers;
        for (const QString &name : {QStringLiteral("psalm-117.mp3"), QStringLiteral("psalm-117.timing.json")})
            for (int i = 0; i < 4; ++i)
                local::sendRawAsync(rig.backend.port(), rig.request(name),
                                    [&answers](const local::RawAnswer &answer) { answers.push_back(answer); });
        QTRY_COMPARE(rig.backend.server().openConnections(), 8);
        // A connection is open before its request is read: all eight wait once each is read.
        QTRY_COMPARE(rig.queue.askers(), 8);
        QCOMPARE(rig.queue.jobs(), 1);
        rig.go.release(1);
        QTRY_COMPARE(answers.size(), size_t(8));
        for (const local::RawAnswer &answer : answers) {
            QCOMPARE(answer.status, 200);
            QVERIFY(answer.body.endsWith("psalm-117"));
        }
        QCOMPARE(rig.queue.spoken(), 1);
    }

    void aFullQueueAnswersBusy()
    {
        SpeakingRig rig({1, 2});
        std::vector<std::unique_ptr<QTcpSocket>> waiting;
        waiting.push_back(rig.asking(QStringLiteral("a.mp3")));
        QTRY_COMPARE(rig.queue.speaking(), 1);
        for (const char *name : {"b.mp3", "c.mp3"})
            waiting.push_back(rig.asking(QString::fromLatin1(name)));
        // One speaks, two wait: a fourth recording does not fit.
        QTRY_COMPARE(rig.queue.jobs(), 3);
        QCOMPARE(local::sendRaw(rig.backend.port(), rig.request(QStringLiteral("d.mp3"))).status, 503);
        // A recording already asked for still gets its asker.
        bool joined = false;
        local::sendRawAsync(rig.backend.port(), rig.request(QStringLiteral("b.timing.json")),
                            [&joined](const local::RawAnswer &answer) { joined = answer.status == 200; });
        QTRY_COMPARE(rig.queue.askers(), 4);
        rig.go.release(3);
        QTRY_VERIFY(joined);
        QTRY_COMPARE(rig.queue.spoken(), 3);
        QTRY_COMPARE(rig.queue.jobs(), 0);
        // With room again, the fourth is spoken.
        rig.go.release(1);
        QCOMPARE(local::sendRaw(rig.backend.port(), rig.request(QStringLiteral("d.mp3"))).body, QByteArray("d"));
    }

    void aRecordingNobodyWaitsForIsDropped()
    {
        SpeakingRig rig({1, 8});
        auto speaking = rig.asking(QStringLiteral("first.mp3"));
        std::vector<std::unique_ptr<QTcpSocket>> gone;
        for (int i = 0; i < 5; ++i)
            gone.push_back(rig.asking(QStringLiteral("gone-%1.mp3").arg(i)));
        auto stays = rig.asking(QStringLiteral("stays.mp3"));
        auto leaves = rig.asking(QStringLiteral("stays.timing.json"));
        QTRY_COMPARE(rig.queue.jobs(), 7);
        // The clients hang up; one of the two askers of "stays" stays.
        for (auto &socket : gone)
            socket->abort();
        leaves->abort();
        QTRY_COMPARE(rig.queue.jobs(), 2);
        QCOMPARE(rig.queue.askers(), 2);
        rig.go.release(2);
        QTRY_COMPARE(rig.queue.jobs(), 0);
        QCOMPARE(rig.queue.spoken(), 2);
        QByteArray answer;
        QTRY_VERIFY((answer += stays->readAll()).endsWith("stays"));
    }

    void theServersChaptersAreSpokenByFewBoundedJobs()
    {
        const FakeSpeakers speakers;
        QTemporaryDir cache;
        RawBackend backend;
        QCOMPARE(local::offerSpokenBibleAudio(backend.server(), qEnvironmentVariable("LECTORIO_ASSETS"), cache.path()),
                 (QStringList{"kjv", "web"}));
        auto chapter = [](int n) {
            return local::rawRequest("GET", "/storage/v1/object/public/bible-audio/kjv/psalms/" + QByteArray::number(n) + ".mp3",
                                     QString());
        };
        // 25 chapters at once: two are spoken, sixteen wait, the rest are told the server is busy.
        std::vector<std::unique_ptr<QTcpSocket>> asking;
        for (int n = 1; n <= 25; ++n) {
            asking.push_back(std::make_unique<QTcpSocket>());
            asking.back()->connectToHost(QStringLiteral("127.0.0.1"), backend.port());
            asking.back()->write(chapter(n));
        }
        // (A chapter asked before a speaker took the first ones may find the queue full too.)
        QTRY_VERIFY(([&] {
            int busy = 0;
            for (auto &socket : asking)
                busy += statusOf(socket->peek(16)) == 503;
            return busy >= 25 - 2 - 16;
        }()));
        // Everyone hangs up: the waiting chapters are not spoken.
        for (auto &socket : asking)
            socket->abort();
        QTRY_COMPARE(backend.server().openConnections(), 0);
        speakers.open(100000);
        QCOMPARE(local::sendRaw(backend.port(), chapter(150)).status, 200);
        QStringList spoken = speakers.chaptersSpoken();
        spoken.removeAll(QStringLiteral("psalms/150.work"));
        QVERIFY2(spoken.size() <= 2, qPrintable(spoken.join(u' ')));

        // One chapter asked five times, for its audio and its timing, is spoken once.
        int answered = 0;
        for (const char *object : {"117.mp3", "117.mp3", "117.mp3", "117.timing.json", "117.timing.json"})
            local::sendRawAsync(backend.port(),
                                local::rawRequest("GET", QByteArray("/storage/v1/object/public/bible-audio/kjv/psalms/") + object, QString()),
                                [&answered](const local::RawAnswer &answer) { answered += answer.status == 200; });
        QTRY_COMPARE(answered, 5);
        QCOMPARE(speakers.versesSpoken(QStringLiteral("psalms/117.work")), 2);
    }

    void theKeptRecordingsStayWithinTheirCap()
    {
        QTemporaryDir root;
        // Ten recordings of 100 KB (and their spans), the oldest first.
        for (int i = 0; i < 10; ++i) {
            const QString stem = root.filePath(QStringLiteral("bible-audio/kjv/book-%1/1").arg(i % 3));
            writeFile(QStringLiteral("%1-%2.mp3").arg(stem).arg(i), 100 * 1000, 1000 - i);
            writeFile(QStringLiteral("%1-%2.spans.json").arg(stem).arg(i), 1000, 1000 - i);
        }
        local::trimSpokenCache(root.path(), 505 * 1000);
        qint64 total = 0;
        QStringList left;
        for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QFileInfo file(it.next());
            total += file.size();
            left.append(file.fileName());
        }
        QVERIFY2(total <= 505 * 1000, qPrintable(QString::number(total)));
        QCOMPARE(left.size(), 10);
        for (int i = 5; i < 10; ++i) {
            QVERIFY(left.contains(QStringLiteral("1-%1.mp3").arg(i)));
            QVERIFY(left.contains(QStringLiteral("1-%1.spans.json").arg(i)));
        }
    }
};

LECTORIO_TEST(SpokenObjectsTest)
#include "spoken_objects_test.moc"
