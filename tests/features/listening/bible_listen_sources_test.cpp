/*
 * Checks where the sources of a chapter come from and in which order the places are tried.
 * Downloaded files win, then a catalogue recording that answers a probe, then the outside service.
 * Each test sets up the fake backend, runs resolve to its end and compares the paths or the reason
 * for having none. Several also count requests, to show that a later place is not asked once an
 * earlier one has answered.
 */
#include "bible_audio_backend.h"
#include "features/listening/application/bible_listen_sources.h"
#include "services/audio/bible_audio_storage_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// Lets the enum be a column of a data-driven test; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(lectorio::RecordingBlock)

namespace {

const QString kOutsideStream = QStringLiteral("https://audio.example.org/stream/PSA.%1.mp3");

// The outside service knows an audio Bible for every text and streams every chapter.
void answerOutsideAudio(BibleAudioBackend &backend)
{
    backend.server().setFunctionHandler("bible-audio", [](const Json &body) {
        if (body.value("action", "") == "audio-bibles")
            return Json{{"status", 200}, {"body", {{"audioBibles", Json::array({Json{{"id", "outside-audio"}}})}}}};
        // Takes what follows the first dot, so an id such as PSA.134 gives 134 and a stream ending
        // in PSA.134.mp3.
        const QString chapterId = QString::fromStdString(body.value("chapterId", ""));
        return Json{{"status", 200},
                    {"body", {{"resourceUrl", kOutsideStream.arg(chapterId.section('.', 1)).toStdString()}}}};
    });
}

QString downloadedChapter(const QString &translation, const QString &bookId, int chapter)
{
    return BibleAudioStorageService::bookDir(translation, bookId) + QStringLiteral("/%1.mp3").arg(chapter);
}

} // namespace

class BibleListenSourcesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void downloadedChaptersWinAndQueueUpToAGap()
    {
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        backend.publishChapter("kjv-read", "psalms", 133, BibleAudioBackend::psalmMp3(133), std::nullopt);
        answerOutsideAudio(backend);
        // 135 is left out on purpose. From 133 the queue holds 133 and 134 and stops at the gap,
        // although 136 is installed; from 136 it holds that one chapter.
        backend.installChapters("kjv", "psalms",
                                {{133, BibleAudioBackend::psalmMp3(133)},
                                 {134, BibleAudioBackend::psalmMp3(134)},
                                 {136, BibleAudioBackend::toneMp3(1)}});

        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 133, "kjv", true)).paths,
                 QStringList({downloadedChapter("kjv", "psalms", 133), downloadedChapter("kjv", "psalms", 134)}));
        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 133, "kjv", false)).paths,
                 QStringList({downloadedChapter("kjv", "psalms", 133)}));
        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 136, "kjv", true)).paths,
                 QStringList({downloadedChapter("kjv", "psalms", 136)}));
        // The catalogue and the outside service could both have answered, but a downloaded chapter
        // must play without asking either.
        QCOMPARE(backend.requestsTo("/bible_audio_catalog"), 0);
        QCOMPARE(backend.audioCalls().size(), 0);
    }

    void aCatalogueChapterThatAnswersTheProbeIsStreamed()
    {
        BibleAudioBackend backend;
        // Nothing is installed here, so the published recording is the first place with an answer,
        // and the outside service stays unasked.
        backend.seedCatalogRow("kjv-read", "kjv");
        backend.publishChapter("kjv-read", "psalms", 135, BibleAudioBackend::psalmMp3(135), std::nullopt);
        answerOutsideAudio(backend);
        const QString published = backend.baseUrl("kjv-read") + QStringLiteral("/psalms/135.mp3");

        // Streamed chapters are never queued with the ones after them.
        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 135, "kjv", true)).paths, QStringList({published}));
        QCOMPARE(backend.audioCalls().size(), 0);
        // Only probed: the recording itself is the player's to fetch.
        QCOMPARE(backend.takeReads(), QStringList());
    }

    void otherwiseTheOutsideServiceStreams_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("sources");
        // The catalogue row exists but Psalm 134 is not published under it, so the probe fails and
        // the search moves on.
        QTest::newRow("catalogue chapter missing") << "kjv" << QStringList({kOutsideStream.arg(134)});
        QTest::newRow("no catalogue entry") << "bsb" << QStringList({kOutsideStream.arg(134)});
        // The handler would answer for this text and the next as well; the empty list shows that
        // they are turned away earlier.
        QTest::newRow("barred from outside audio") << "nasb" << QStringList();
        QTest::newRow("unknown translation") << "xyz" << QStringList();
    }
    void otherwiseTheOutsideServiceStreams()
    {
        QFETCH(QString, translation);
        QFETCH(QStringList, sources);
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        answerOutsideAudio(backend);
        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 134, translation, true)).paths, sources);
        // Calls and sources go together: kjv and bsb reach the service and get a stream, nasb and
        // xyz do neither.
        QCOMPARE(backend.audioCalls().isEmpty(), sources.isEmpty());
    }

    void failuresEverywhereSayWhyThereIsNoSource_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<RecordingBlock>("block");
        QTest::newRow("no server has the chapter") << true << "kjv" << RecordingBlock::notOnServer;
        QTest::newRow("no server answers") << false << "kjv" << RecordingBlock::noServer;
        // An unreachable server is reported ahead of the bar on outside audio, so nasb gets the
        // same reason as kjv.
        QTest::newRow("no server answers, a text barred from outside audio") << false << "nasb"
                                                                             << RecordingBlock::noServer;
    }
    void failuresEverywhereSayWhyThereIsNoSource()
    {
        QFETCH(bool, reachable);
        QFETCH(QString, translation);
        QFETCH(RecordingBlock, block);
        BibleAudioBackend backend;
        backend.seedCatalogRow("kjv-read", "kjv");
        // The outside service fails too, so that no place is left to supply a source.
        backend.server().setFunctionHandler(
            "bible-audio", [](const Json &) { return Json{{"status", 502}, {"body", {{"error", "upstream down"}}}}; });
        backend.setReachable(reachable);
        // The expected value sets only the reason, so a result that also carried paths would not
        // match.
        QCOMPARE(runToEnd(BibleListenSources::resolve("psalms", 134, translation, true)),
                 (BibleChapterSources{.block = block}));
    }
};

LECTORIO_TEST(BibleListenSourcesTest)
#include "bible_listen_sources_test.moc"
