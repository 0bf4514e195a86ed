#include "raw_backend_fixture.h"
#include "speech_queue.h"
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
