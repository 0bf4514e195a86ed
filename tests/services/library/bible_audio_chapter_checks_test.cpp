/*
 * Runs Genesis and Jude audio installs against loopback servers that answer wrongly in chosen
 * ways, then checks which chapter files end up on disk. The handler turns a request path into a
 * chapter number and picks the answer by it, so one install meets good and bad chapters side by
 * side. The number downloadAndInstallBook returns is compared with the chapters that should be
 * present, out of 50 for Genesis. Further cases tell a book without audio from a server that
 * cannot be reached, and try mp3EndsOnWholeFrame directly on real recordings.
 */
#include "installed_content_env.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/audio/mp3_answer.h"
#include "services/downloads/binary_download_client.h"
#include "services/downloads/unavailable_reason.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The length grows with the chapter, so no two chapters share the same bytes: chapter 6 gives 3 +
// 206 = 209. It holds no MP3 frames, yet it must be kept when it arrives in full.
QByteArray goodChapterAudio(int chapter) { return QByteArray("ID3") + QByteArray(200 + chapter, 'a'); }

// A chapter's answer while the server misbehaves; null for a good one.
std::optional<HttpAnswer> badChapterAnswer(int chapter)
{
    switch (chapter) {
    case 1: return HttpAnswer{200, "<!DOCTYPE html><html><body>Not found</body></html>", {{"Content-Type", "text/html"}}};
    case 2: return HttpAnswer{200, {}, {{"Content-Type", "audio/mpeg"}}};
    // Sends 50 bytes against 203 announced. Those 50 start with "ID3" and carry the right type, so
    // the length is what shows the cut.
    case 3: {
        // Announces more than it sends, then closes.
        HttpAnswer cut{200, goodChapterAudio(3).left(50), {{"Content-Type", "audio/mpeg"}, {"Content-Length", "203"}}};
        cut.withoutLength = true;
        return cut;
    }
    case 4: return HttpAnswer{200, R"({"error":"quota"})", {{"Content-Type", "application/json"}}};
    // The type does not say that this is a page; only the body does.
    case 5: return HttpAnswer{200, "<html>gateway</html>", {{"Content-Type", "application/octet-stream"}}};
    default: return std::nullopt;
    }
}

int chapterOfPath(const QString &path)
{
    // Anchored at the end: "/kjv/genesis/12.mp3" gives 12, while "/kjv/genesis/1.timing.json" does
    // not match and gives 0. No chapter has the number 0, so callers can read it as "not a
    // chapter".
    const auto match = QRegularExpression(QStringLiteral("/genesis/(\\d+)\\.mp3$")).match(path);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

// A chapter kept as ".mp3" is audio: error pages, empty and cut answers are
// not kept, and the next run fetches them again.
class BibleAudioChapterChecksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyAudioIsKeptAsAChapter()
    {
        InstalledContentEnv env;
        // The handler holds this by reference, so clearing it later makes the same server behave.
        // It is declared before the server and therefore outlives it.
        bool misbehaving = true;
        LoopbackHttpServer server([&misbehaving](const HttpRequest &request) {
            const int chapter = chapterOfPath(request.path);
            if (chapter == 0)
                return HttpAnswer{404, "no timing"};
            if (misbehaving)
                if (auto bad = badChapterAnswer(chapter))
                    return *bad;
            return HttpAnswer{200, goodChapterAudio(chapter), {{"Content-Type", "audio/mpeg"}}};
        });
        const BibleAudioCatalogEntry row{.id = "r", .translation = "kjv", .name = "R", .baseUrl = server.url("/kjv")};
        const QString folder = env.documentsPath("bible-audio/kjv/genesis");
        // Kept by an earlier run that did not look at what it got.
        QVERIFY(writeFileBytes(folder + "/6.mp3", "<html>error</html>"));

        // Genesis has 50 chapters and five answers are bad. Chapter 6 is among the 45, because the
        // page lying in its place is replaced by audio.
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(row, "genesis")), 45);
        for (int chapter = 1; chapter <= 5; ++chapter)
            QVERIFY2(!QFile::exists(folder + QStringLiteral("/%1.mp3").arg(chapter)), qPrintable(QString::number(chapter)));
        QCOMPARE(readFileBytes(folder + "/6.mp3"), goodChapterAudio(6));
        QCOMPARE(env.leftovers(), QStringList());

        misbehaving = false;
        // The server keeps the first run's requests, so the second run's are those from this index
        // on.
        const qsizetype before = server.requests().size();
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(row, "genesis")), 50);
        QStringList fetched;
        for (qsizetype i = before; i < server.requests().size(); ++i)
            if (const int chapter = chapterOfPath(server.requests().at(i).path))
                fetched.push_back(QString::number(chapter));
        // Removes any dependence on the order of fetching. Sorting as text is also numeric order
        // here, since the expected numbers have one digit.
        fetched.sort();
        QCOMPARE(fetched, QStringList({"1", "2", "3", "4", "5"}));
        for (int chapter = 1; chapter <= 5; ++chapter)
            QCOMPARE(readFileBytes(folder + QStringLiteral("/%1.mp3").arg(chapter)), goodChapterAudio(chapter));
    }

    // A book the server has no audio for stores nothing; a server that does not
    // answer is told as that, not as a book without audio.
    void noAudioIsToldApartFromNoServer()
    {
        InstalledContentEnv env;
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{404, "not found"}; });
        const BibleAudioCatalogEntry missing{.id = "r", .translation = "kjv", .name = "R", .baseUrl = server.url("/kjv")};
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(missing, "jude")), 0);
        const BibleAudioCatalogEntry down{
            .id = "r", .translation = "kjv", .name = "R", .baseUrl = QStringLiteral("http://127.0.0.1:1/kjv")};
        // Stays empty unless the install throws NetworkFailure, so an install that quietly
        // returned 0 would fail the comparison below.
        std::optional<UnavailableReason> reason;
        try {
            runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(down, "jude"));
        } catch (const NetworkFailure &) {
            reason = unavailableReasonOf(std::current_exception());
        }
        QCOMPARE(reason, std::optional(UnavailableReason::noConnection));
    }

    // Recordings made by an MP3 encoder end on a whole frame; cut anywhere
    // inside, they do not.
    void encodedRecordingsReadWholeAndCut_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"chapter1.mp3", "chapter2.mp3", "psalm133.mp3", "sermon.mp3"})
            QTest::newRow(name) << qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + QLatin1String(name);
    }
    void encodedRecordingsReadWholeAndCut()
    {
        QFETCH(QString, file);
        const QByteArray whole = readFileBytes(file);
        // Also keeps the cuts apart: the smallest size let through, 4001, gives cuts at 5, 1336,
        // 2007 and 3951 bytes, all shorter than the whole.
        QVERIFY(whole.size() > 4000);
        QVERIFY(mp3EndsOnWholeFrame(file));
        QTemporaryDir dir;
        const QString cut = dir.filePath(QStringLiteral("cut.mp3"));
        for (const qsizetype end : {qsizetype(5), whole.size() / 3 + 3, whole.size() / 2 + 7, whole.size() - 50}) {
            QVERIFY(writeFileBytes(cut, whole.left(end)));
            QVERIFY2(!mp3EndsOnWholeFrame(cut), qPrintable(QString::number(end)));
        }
    }

    // A chapter is no larger than the catalogue's size of the whole recording
    // (with a margin), and one sent without a length must end on a whole frame.
    void chaptersPastTheirBoundOrCutShortAreNotKept()
    {
        InstalledContentEnv env;
        const QByteArray recording = readFileBytes(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + "/chapter1.mp3");
        QVERIFY(!recording.isEmpty());
        LoopbackHttpServer server([&recording](const HttpRequest &request) {
            const int chapter = chapterOfPath(request.path);
            HttpAnswer answer{200, recording, {{"Content-Type", "audio/mpeg"}}};
            // Chapters 1 and 2 come without a length, so the frame check decides: 1 is whole and
            // kept, 2 is cut and dropped. Chapter 3 comes with its length and is dropped for its
            // size. From 4 on, the recording comes whole and with a length.
            answer.withoutLength = chapter <= 2;
            if (chapter == 0)
                return HttpAnswer{404, "no timing"};
            if (chapter == 2)
                answer.body = recording.left(recording.size() / 2 + 7);
            if (chapter == 3)
                answer.body = "ID3" + QByteArray(100000, 'a');
            return answer;
        });
        // The bound is worked out from these 1000 bytes. Chapter 3's 100003 bytes must fall
        // outside it, while the real recording must still fit within the margin.
        const BibleAudioCatalogEntry row{
            .id = "r", .translation = "kjv", .name = "R", .baseUrl = server.url("/kjv"), .fileSizeBytes = 1000};
        const QString folder = env.documentsPath("bible-audio/kjv/genesis");
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(row, "genesis")), 48);
        QCOMPARE(readFileBytes(folder + "/1.mp3"), recording);
        QVERIFY(!QFile::exists(folder + "/2.mp3"));
        QVERIFY(!QFile::exists(folder + "/3.mp3"));
        QCOMPARE(readFileBytes(folder + "/4.mp3"), recording);
        QCOMPARE(env.leftovers(), QStringList());
    }
};

LECTORIO_TEST(BibleAudioChapterChecksTest)
#include "bible_audio_chapter_checks_test.moc"
