/*
 * Builds a throwaway setting for tests that work with process-wide singletons. The constructor
 * resets the services, points two environment variables at the temporary folder and local backend,
 * then runs the Supabase initialisation to its end; the destructor resets again and puts the
 * variables back. In between, a test seeds the backend through the publish methods or places a
 * collection on disk with installCollection. Two of those setups can't overlap, since the
 * singletons and the environment belong to the whole process. The fixture readers and letter
 * builders at the end are static or free, so they work without an instance.
 */
#include "letters_env.h"

#include "services/letters/downloads/downloaded_letter_audio_store.h"
#include "services/letters/downloads/downloaded_letters_store.h"
#include "services/letters/downloads/letter_audio_download_service.h"
#include "services/backend/session_vault.h"
#include "services/downloads/binary_download_client.h"
#include "services/letters/letter_data_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"

#include <QDir>
#include <QFileInfo>

namespace lectorio::test {

LettersEnv::LettersEnv()
    : _previousUrl(qgetenv("SUPABASE_URL")), _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
{
    // The backend and the documents folder are members, so they already exist here. State left by
    // an earlier test goes first, and both variables are set before the client is initialised
    // against the backend.
    resetServices();
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
}

LettersEnv::~LettersEnv()
{
    // Members are destroyed after this body, so the temporary folder and the backend still exist
    // while the services are reset, and the variables still name them.
    resetServices();
    qputenv("SUPABASE_URL", _previousUrl);
    qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
}

// Runs at both ends of an environment's life, because the singletons outlive it and would carry
// saved letters and client state into the next test.
void LettersEnv::resetServices()
{
    SupabaseService::instance().resetForTesting();
    DownloadedLettersStore::instance().resetForTesting();
    DownloadedLetterAudioStore::instance().resetForTesting();
    LetterStorageService::instance().resetForTesting();
    LetterDataService::instance().resetForTesting();
    // These settings are static rather than held by an instance, so a test that changed them would
    // affect later tests unless they are set back to an empty value here.
    BinaryDownloadClient::setTimeLimits({});
    LetterStorageService::setNarrationRemoval({});
    LocalLibraryWiper::resetForTesting();
}

void LettersEnv::publishNarration(const LetterBody &body)
{
    const QByteArray clip = clipBytes();
    // The paths and the bucket name come from the download service itself, so the objects sit
    // under the names it derives for this body. The same bytes serve for all of them.
    for (const LetterClip &item : LetterAudioDownloadService::_clips(body))
        server().putObject(LetterAudioDownloadService::kBucket, item.path, clip, QStringLiteral("audio/mpeg"));
}

void LettersEnv::publishCatalogCollection(const QString &id, const QByteArray &document)
{
    const QString name = id + QStringLiteral(".json");
    server().putObject(QStringLiteral("letters"), name, document);
    Json row = Json::object();
    row["id"] = id;
    row["author"] = "The Apostles";
    row["tradition"] = "Apostolic";
    // Must name the object stored above: the id "x" gives "x.json" in the letters bucket, and this
    // address ends in letters/x.json.
    row["data_url"] = server().url().toString() + QStringLiteral("/storage/v1/object/public/letters/") + name;
    row["portrait_url"] = "https://example.org/apostles.png";
    row["sort_order"] = 1;
    server().seedRows(QStringLiteral("letter_collection_catalog"), Json::array({row}));
}

QString LettersEnv::installCollection(const QString &id, const QByteArray &document, int letterCount)
{
    // The id "apostolic" gives letters/apostolic/index.compact.json under the documents folder.
    // The parent folders are created first because writing a file doesn't create them.
    const QString path = documentsPath(QStringLiteral("letters/") + id + QStringLiteral("/index.compact.json"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileBytes(path, document))
        qFatal("cannot write %s", qPrintable(path));
    // Recorded after the file is written, so the entry points at existing data. The letter count
    // is taken as passed, not counted from the document, while the size is the real one.
    runToEnd(LetterStorageService::instance().install(LetterCollectionManifestEntry{
        .id = id, .author = id, .tradition = QStringLiteral("Apostolic"), .dataPath = path,
        .letterCount = letterCount, .installedAt = 1, .fileSizeBytes = document.size()}));
    return path;
}

QByteArray LettersEnv::apostolicDocument()
{
    const QByteArray bytes =
        readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/apostolic.compact.json"));
    if (bytes.isEmpty())
        qFatal("the apostolic letters fixture is missing");
    return bytes;
}

// Parses the whole fixture on each call and returns a copy of the first letter with this id. An
// unknown id ends the process through qFatal, which doesn't return, so no value is needed after
// the loop.
Json LettersEnv::apostolicLetter(const QString &letterId)
{
    const Json document = json::parse(apostolicDocument());
    for (const Json &letter : document.at("letters"))
        if (letter.at("id") == letterId.toStdString())
            return letter;
    qFatal("no letter %s in the fixture", qPrintable(letterId));
}

LetterBody LettersEnv::apostolicBody(const QString &letterId)
{
    return LetterBody::fromJson(apostolicLetter(letterId).at("body"));
}

QByteArray LettersEnv::clipBytes()
{
    const QByteArray bytes =
        readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/clip_a.mp3"));
    if (bytes.isEmpty())
        qFatal("the narration clip fixture is missing");
    return bytes;
}

// Section ids and paragraph numbers count from one: {2, 0} gives "s1" with two paragraphs and "s2"
// with none. An empty list gives a body without sections.
LetterBody bodyWithSections(const QString &id, const QList<int> &paragraphs)
{
    LetterBody body{.id = id, .title = QStringLiteral("Letter ") + id, .author = QStringLiteral("Test Author")};
    for (qsizetype s = 0; s < paragraphs.size(); ++s) {
        LetterSection section{.id = QStringLiteral("s%1").arg(s + 1)};
        for (int p = 0; p < paragraphs[s]; ++p)
            section.paragraphs.push_back(QStringLiteral("Paragraph %1 of section %2.").arg(p + 1).arg(s + 1));
        body.sections.push_back(section);
    }
    return body;
}

Letter datedTestLetter(const QString &id, std::optional<int> year)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.author = QStringLiteral("A Writer");
    letter.tradition = QStringLiteral("Reformed");
    letter.yearWritten = year;
    return letter;
}

} // namespace lectorio::test
