#pragma once

// The program's backend, documents folder and preferences pointed at a local
// backend and temporary folders while it lives, with the Bible audio library
// and the outside audio look-ups emptied before and after. Also makes the
// recordings: sox tones as chapters, timings matching the KJV's verses.

#include "local_backend.h"
#include "support/temp_preferences.h"
#include "utils/json.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace lectorio::test {

class BibleAudioBackend final {
public:
    BibleAudioBackend();
    ~BibleAudioBackend();
    BibleAudioBackend(const BibleAudioBackend &) = delete;
    BibleAudioBackend &operator=(const BibleAudioBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    [[nodiscard]] QString documentsPath(const QString &relative) const { return _documents.filePath(relative); }
    // The address under which the recording's chapter files lie.
    [[nodiscard]] QString baseUrl(const QString &recording) const;
    // Publishes every chapter of the book (KJV chapter counts) with its timing.
    void publishBook(const QString &recording, const QString &bookId);
    // Every chapter of the book answers `status` (0: served again).
    void failBook(const QString &recording, const QString &bookId, int status);
    // A catalogue row of bible_audio_catalog.
    void seedCatalogRow(const QString &id, const QString &translation, std::optional<int> sortOrder = std::nullopt);
    // The program's backend client pointed at a closed loopback port (a
    // refused connection) or back at this backend.
    void setReachable(bool reachable);
    // Requests so far whose path ends with pathEnd ("/bible_audio_catalog", "/bible-audio").
    [[nodiscard]] int requestsTo(const QString &pathEnd) const;
    // The bodies sent to "bible-audio", in order.
    [[nodiscard]] QList<Json> audioCalls() const { return _seen->audioCalls; }
    // Objects of the "bible-audio" bucket fetched since the last call.
    [[nodiscard]] QStringList takeReads() { return _server->takePublicReads(); }

    // One chapter's recording (and timing, when given) on the backend.
    void publishChapter(const QString &recording, const QString &bookId, int chapter, const QByteArray &mp3,
                        const std::optional<QByteArray> &timing);
    // Writes chapter files (number -> bytes) into the documents' book folder,
    // timings beside them, and records the book through the library, which
    // tells its listeners.
    void installChapters(const QString &translation, const QString &bookId, const QMap<int, QByteArray> &recordings,
                         const QMap<int, QByteArray> &timings = {});

    // A "bible-verse-timing-v1" document for a chapter of `verses` verses of `spanMs` each.
    [[nodiscard]] static QByteArray timingFor(int verses, int spanMs = 400);
    // The sox recording of Psalm 133, 134 or 135: a 0.4 s tone per verse.
    [[nodiscard]] static QByteArray psalmMp3(int psalm);
    // One of the sox-made MP3 tones of the test fixtures.
    [[nodiscard]] static QByteArray toneMp3(int chapter);
    // Chapter counts and verse counts come from the built-in KJV.
    [[nodiscard]] static int kjvChapterCount(const QString &bookId);

private:
    static void resetServices();

    TempPreferences _preferences;
    std::unique_ptr<local::LocalBackend> _server;
    QTemporaryDir _documents;
    struct Seen {
        QStringList paths;
        QList<Json> audioCalls;
    };
    std::shared_ptr<Seen> _seen = std::make_shared<Seen>();
    QByteArray _previousUrl;
    QByteArray _previousDocuments;
};

} // namespace lectorio::test
