/*
 * Starts a local backend on loopback, points the program's environment and service singletons at
 * it, and undoes this on destruction. An observer on the server records request paths and
 * "bible-audio" bodies in a shared record, which the counting methods read. Publishing methods put
 * objects and catalogue rows on the server, while installChapters writes to the documents folder
 * and registers the book. Chapter and verse counts for published books come from the built-in KJV.
 * Broken fixtures end the program through qFatal.
 */
#include "bible_audio_backend.h"

#include "services/audio/bible_audio_storage_service.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/online/api_bible_audio_service.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace lectorio::test {
namespace {

QByteArray readTone(const QString &name)
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test recording %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// The old environment values are read in the initialiser list, before the body overwrites them, so
// that the destructor can put them back.
BibleAudioBackend::BibleAudioBackend()
    : _server(std::make_unique<local::LocalBackend>()), _previousUrl(qgetenv("SUPABASE_URL")),
      _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
{
    resetServices();
    local::registerDefaultSchema(*_server);
    // Port 0 lets the system choose a free port, so the server's url can be used only after start
    // has succeeded.
    if (!_server->start(0))
        qFatal("the local backend could not listen on loopback");
    qputenv("SUPABASE_URL", _server->url().toString().toUtf8());
    qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
    // The client is set up before the observer is installed, so requests made while it initialises
    // are not counted.
    setReachable(true);
    // The observer holds its own share of the record, so the record lives as long as the callback
    // does, whatever becomes of this object.
    auto seen = _seen;
    _server->setRequestObserver([seen](const local::HttpRequest &request) {
        seen->paths.push_back(request.path);
        if (request.path.endsWith(QLatin1String("/functions/v1/bible-audio"))) {
            try {
                seen->audioCalls.push_back(Json::parse(request.body.toStdString()));
            } catch (const Json::exception &) {
                // A body that does not parse is stored as a null value, which keeps the number of
                // entries equal to the number of calls.
                seen->audioCalls.push_back(Json());
            }
        }
    });
}

BibleAudioBackend::~BibleAudioBackend()
{
    // The observer goes first, so nothing that happens during the reset is recorded. The server
    // itself is destroyed after this body, when the singletons have already been reset.
    _server->setRequestObserver({});
    resetServices();
    qputenv("SUPABASE_URL", _previousUrl);
    qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
}

void BibleAudioBackend::resetServices()
{
    SupabaseService::instance().resetForTesting();
    BibleAudioStorageService::instance().resetForTesting();
    ApiBibleAudioService::instance().resetForTesting();
}

void BibleAudioBackend::setReachable(bool reachable)
{
    const QUrl url = reachable ? _server->url() : QUrl(QStringLiteral("http://127.0.0.1:1"));
    const BackendConfig config{url, _server->options().publishableKey, std::chrono::milliseconds(10000)};
    // The client takes its address at initialisation, so each switch resets it and starts it
    // again. The new in-memory vault means that no session carries over.
    SupabaseService::instance().resetForTesting();
    runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
}

QString BibleAudioBackend::baseUrl(const QString &recording) const
{
    // The third part of the path after "object" is the bucket that publishChapter writes to.
    // Adding "/<book>/<chapter>.mp3" to the result gives the address of one published chapter.
    return _server->url().toString() + QStringLiteral("/storage/v1/object/public/bible-audio/") + recording;
}

int BibleAudioBackend::kjvChapterCount(const QString &bookId)
{
    auto &text = BibleJsonService::instance();
    // The text has to be loaded before its metadata is asked for, so the method can be called
    // without any preparation by the test.
    runToEnd(text.loadBibleData(QStringLiteral("kjv")));
    const auto book = text.getBookMeta(bookId, QStringLiteral("kjv"));
    if (!book)
        qFatal("no KJV book %s", qPrintable(bookId));
    return book->chapterCount;
}

void BibleAudioBackend::publishBook(const QString &recording, const QString &bookId)
{
    const int chapters = kjvChapterCount(bookId);
    const QList<int> verses
        = runToEnd(BibleJsonService::instance().getChapterVerseCounts(bookId, QStringLiteral("kjv")));
    // Chapters count from 1 and the list from 0, so chapter 1 takes entry 0. A missing entry reads
    // as 0 and gives a timing without verses.
    for (int chapter = 1; chapter <= chapters; ++chapter)
        publishChapter(recording, bookId, chapter, toneMp3(chapter), timingFor(verses.value(chapter - 1)));
}

void BibleAudioBackend::failBook(const QString &recording, const QString &bookId, int status)
{
    // The object name must match the one publishChapter builds. Only the recordings are made to
    // fail; the timing files keep answering as before.
    for (int chapter = 1; chapter <= kjvChapterCount(bookId); ++chapter)
        _server->failObject(QStringLiteral("bible-audio"),
                            recording + QLatin1Char('/') + bookId + QLatin1Char('/') + QString::number(chapter)
                                + QStringLiteral(".mp3"),
                            status);
}

void BibleAudioBackend::seedCatalogRow(const QString &id, const QString &translation, std::optional<int> sortOrder)
{
    Json row{{"id", id.toStdString()},
             {"translation", translation.toStdString()},
             {"name", (id + QStringLiteral(" read aloud")).toStdString()},
             {"base_url", baseUrl(id).toStdString()}};
    // Without a sort order the column is sent as an explicit null rather than left out of the row.
    row["sort_order"] = sortOrder ? Json(*sortOrder) : Json();
    _server->seedRows(QStringLiteral("bible_audio_catalog"), Json::array({row}));
}

void BibleAudioBackend::publishChapter(const QString &recording, const QString &bookId, int chapter,
                                       const QByteArray &mp3, const std::optional<QByteArray> &timing)
{
    const QString stem = recording + QLatin1Char('/') + bookId + QLatin1Char('/') + QString::number(chapter);
    _server->putObject(QStringLiteral("bible-audio"), stem + QStringLiteral(".mp3"), mp3, QStringLiteral("audio/mpeg"));
    if (timing)
        _server->putObject(QStringLiteral("bible-audio"), stem + QStringLiteral(".timing.json"), *timing);
}

void BibleAudioBackend::installChapters(const QString &translation, const QString &bookId,
                                        const QMap<int, QByteArray> &recordings, const QMap<int, QByteArray> &timings)
{
    const QString folder = BibleAudioStorageService::bookDir(translation, bookId);
    QDir().mkpath(folder);
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + QLatin1Char('/') + name);
        // A short write counts as a failure too. The file closes at the end of each call, so its
        // bytes are flushed before the book is registered.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    };
    for (auto it = recordings.begin(); it != recordings.end(); ++it)
        write(QString::number(it.key()) + QStringLiteral(".mp3"), it.value());
    for (auto it = timings.begin(); it != timings.end(); ++it)
        write(QString::number(it.key()) + QStringLiteral(".timing.json"), it.value());
    // The chapter count is the number of recordings given, not the length of the book: psalms
    // installed with 133 alone is registered with 1.
    BibleAudioManifestEntry entry{.id = BibleAudioStorageService::idFor(translation, bookId),
                                  .translation = translation,
                                  .bookId = bookId,
                                  .bookName = bookId,
                                  .chapterCount = int(recordings.size()),
                                  .dataDir = folder};
    // Registered last, because listeners told of the new book may look for its files at once.
    runToEnd(BibleAudioStorageService::instance().install(entry));
}

int BibleAudioBackend::requestsTo(const QString &pathEnd) const
{
    int count = 0;
    for (const QString &path : _seen->paths)
        count += path.endsWith(pathEnd) ? 1 : 0;
    return count;
}

QByteArray BibleAudioBackend::timingFor(int verses, int spanMs)
{
    Json list = Json::array();
    // Spans touch without a gap: three verses of 400 ms run 0 to 400, 400 to 800 and 800 to 1200.
    // With 0 verses the list stays empty.
    for (int verse = 1; verse <= verses; ++verse)
        list.push_back(Json{{"v", verse}, {"startMs", (verse - 1) * spanMs}, {"endMs", verse * spanMs}});
    return QByteArray::fromStdString(Json{{"format", "bible-verse-timing-v1"}, {"verses", list}}.dump());
}

QByteArray BibleAudioBackend::psalmMp3(int psalm) { return readTone(QStringLiteral("psalm%1.mp3").arg(psalm)); }

QByteArray BibleAudioBackend::toneMp3(int chapter)
{
    // The three files are read once, on the first call, and kept for the whole run. Chapters
    // beyond the third reuse them: chapter 4 gives (4 - 1) % 3 = 0, the first tone. The chapter
    // must be at least 1, or the index is negative.
    static const QList<QByteArray> tones{readTone(QStringLiteral("chapter1.mp3")), readTone(QStringLiteral("chapter2.mp3")),
                                         readTone(QStringLiteral("chapter3.mp3"))};
    return tones.at((chapter - 1) % tones.size());
}

} // namespace lectorio::test
