/*
 * Runs the letter download service against a LettersEnv that publishes a catalogue collection and,
 * in the first test, narration clips, then checks what the text store and the audio store hold.
 * Text is kept under the letter's id and narration under its body id, so the two can be removed
 * separately or together. Downloads report failure by an empty or false result, which the second
 * test uses to show that nothing is left in either store.
 */
#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_download_service.h"
#include "letters_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFileInfo>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LetterDownloadServiceTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLetterIsSavedWholeAndItsNarrationUnderItsBodyId()
    {
        LettersEnv env;
        env.publishCatalogCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        env.publishNarration(LettersEnv::apostolicBody(QStringLiteral("kjv-jude")));
        LetterDownloadService &service = LetterDownloadService::instance();
        // Nothing is saved yet, so the lookup falls back to the letter id. Once the text is stored
        // the same call gives jude-body, the id its narration is filed under.
        QCOMPARE(service.bodyIdFor(QStringLiteral("kjv-jude")), QStringLiteral("kjv-jude"));

        const auto saved = runToEnd(service.downloadText(QStringLiteral("kjv-jude"), 1234));
        QVERIFY(saved);
        const Json raw = LettersEnv::apostolicLetter(QStringLiteral("kjv-jude"));
        QVERIFY(saved->raw == raw);
        // The size is the length of the letter's own JSON when dumped again, not that of the
        // collection document it came in.
        QCOMPARE(saved->sizeBytes, qint64(raw.dump().size()));
        QCOMPARE(saved->downloadedAtMs, 1234);
        QCOMPARE(saved->portraitUrl, std::optional<QString>(QStringLiteral("https://example.org/apostles.png")));
        QVERIFY(service.isTextDownloaded(QStringLiteral("kjv-jude")));
        QCOMPARE(saved->scriptureRefs().size(), 2);
        QCOMPARE(saved->scriptureRefs().front().letterId, QStringLiteral("kjv-jude"));
        QCOMPARE(saved->letter().yearWrittenQualifier, std::optional<QString>(QStringLiteral("circa")));
        QCOMPARE(service.bodyIdFor(QStringLiteral("kjv-jude")), QStringLiteral("jude-body"));

        QVERIFY(runToEnd(service.downloadAudio(QStringLiteral("kjv-jude"), 99)));
        QVERIFY(DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("jude-body")));
        QVERIFY(QFileInfo::exists(env.audioFolder(QStringLiteral("jude-body")) + QStringLiteral("/s1.25.mp3")));

        // Removing the text keeps the narration; removing the letter takes both.
        runToEnd(service.deleteText(QStringLiteral("kjv-jude")));
        QVERIFY(DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("jude-body")));
        // The text has to be back before deleteLetter runs, or the checks after it would show only
        // the narration being removed.
        QVERIFY(runToEnd(service.downloadText(QStringLiteral("kjv-jude"), 2000)));
        runToEnd(service.deleteLetter(QStringLiteral("kjv-jude")));
        QVERIFY(!service.isTextDownloaded(QStringLiteral("kjv-jude")));
        QVERIFY(!DownloadedLetterAudioStore::instance().isDownloaded(QStringLiteral("jude-body")));
        QVERIFY(!QFileInfo::exists(env.audioFolder(QStringLiteral("jude-body"))));
    }

    void aLetterTheLibraryLacksSavesNothing()
    {
        LettersEnv env;
        env.publishCatalogCollection(QStringLiteral("apostolic"), LettersEnv::apostolicDocument());
        LetterDownloadService &service = LetterDownloadService::instance();
        QCOMPARE(runToEnd(service.downloadText(QStringLiteral("kjv-romans"), 1)), std::nullopt);
        QCOMPARE(DownloadedLettersStore::instance().count(), 0);
        // No clip of Philemon was recorded.
        QVERIFY(!runToEnd(service.downloadAudio(QStringLiteral("kjv-philemon"), 1)));
        // Romans is not in the published collection at all, so this fails for want of a letter,
        // whereas Philemon above fails for want of clips.
        QVERIFY(!runToEnd(service.downloadAudio(QStringLiteral("kjv-romans"), 1)));
        QCOMPARE(DownloadedLetterAudioStore::instance().count(), 0);
    }
};

LECTORIO_TEST(LetterDownloadServiceTest)
#include "letter_download_service_test.moc"
