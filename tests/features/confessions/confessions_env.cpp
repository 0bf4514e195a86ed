/*
 * Sets up and tears down the surroundings of a confession test, and builds the documents and
 * server content it works with. The constructor clears the process-wide services, points two
 * environment variables at a local server and a temporary folder, and then starts the account
 * client; the destructor clears the services again and puts the variables back. The publish
 * methods fill the server's storage and its catalogue table, with JSON made by
 * confessionDocumentToJson. Since the services and variables belong to the whole process, two of
 * these environments must not overlap.
 */
#include "confessions_env.h"

#include "services/confessions/downloads/confession_audio_download_service.h"
#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/backend/session_vault.h"
#include "services/confessions/confession_library_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"

namespace lectorio::test {

// The old values are read in the initialiser list, before the body overwrites them; the destructor
// has no other record of them.
ConfessionsEnv::ConfessionsEnv()
    : _previousUrl(qgetenv("SUPABASE_URL")), _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
{
    // Whatever an earlier test left in the singletons goes before the client is started against
    // the new server.
    resetServices();
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    qputenv("LECTORIO_DOCUMENTS_DIR", _documents.path().toUtf8());
    // The task is run to its end here, so a test finds the client initialised as soon as the
    // constructor returns. Each environment brings its own vault, so no session passes from one to
    // the next.
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
}

ConfessionsEnv::~ConfessionsEnv()
{
    // A destructor's body runs before its members are destroyed, so the services are reset while
    // the server and the folder still exist.
    resetServices();
    qputenv("SUPABASE_URL", _previousUrl);
    qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
}

void ConfessionsEnv::resetServices()
{
    SupabaseService::instance().resetForTesting();
    DownloadedConfessionAudioStore::instance().resetForTesting();
    ConfessionStorageService::instance().resetForTesting();
    ConfessionCatalogService::instance().resetForTesting();
    ConfessionLibraryService::instance().resetForTesting();
    // The limits are static and would outlive the test that changed them; a default-built value
    // replaces them.
    BinaryDownloadClient::setTimeLimits({});
    LocalLibraryWiper::resetForTesting();
}

void ConfessionsEnv::publishNarration(const ConfessionDocument &document, bool modern)
{
    const QByteArray recording = recordingBytes();
    for (const ConfessionSection &section : document.sections()) {
        // The path comes from the download service's own objectPath, so the upload lands where the
        // program will look for it.
        server().putObject(ConfessionAudioDownloadService::kBucket,
                           ConfessionAudioDownloadService::objectPath(document.meta.id, section.id, false), recording,
                           QStringLiteral("audio/mpeg"));
        // The flag alone decides: a section without modern wording gets a modern recording too.
        if (modern)
            server().putObject(ConfessionAudioDownloadService::kBucket,
                               ConfessionAudioDownloadService::objectPath(document.meta.id, section.id, true), recording,
                               QStringLiteral("audio/mpeg"));
    }
}

void ConfessionsEnv::publishCatalog(const QList<ConfessionDocument> &documents)
{
    Json rows = Json::array();
    // Counts down from the list's size, so three documents get sort_order 3, 2 and 1 and the first
    // holds the highest.
    int order = int(documents.size());
    for (const ConfessionDocument &document : documents) {
        const QString name = document.meta.id + QStringLiteral(".json");
        // The same name goes into data_url below, so the row points at the object stored here.
        server().putObject(QStringLiteral("confessions"), name,
                           QByteArray::fromStdString(confessionDocumentToJson(document).dump()));
        rows.push_back(Json{{"id", document.meta.id.toStdString()},
                            {"title", document.meta.title.toStdString()},
                            {"abbreviation", document.meta.abbreviation.toStdString()},
                            {"kind", document.meta.kind.toStdString()},
                            {"description", document.meta.description.toStdString()},
                            {"data_url", (server().url().toString() + QStringLiteral("/storage/v1/object/public/confessions/")
                                          + name)
                                             .toStdString()},
                            {"section_count", document.sections().size()},
                            {"proof_text_count", 0},
                            {"version", 1},
                            {"sort_order", order--}});
        // An unset tradition or period leaves its key out of the row instead of writing a null.
        if (document.meta.tradition)
            rows.back()["tradition"] = document.meta.tradition->toStdString();
        if (document.meta.period)
            rows.back()["period"] = document.meta.period->toStdString();
    }
    server().seedRows(QStringLiteral("confession_catalog"), rows);
}

QByteArray ConfessionsEnv::recordingBytes()
{
    const QByteArray bytes =
        readFileBytes(qEnvironmentVariable("LECTORIO_TEST_LETTERS_DIR") + QStringLiteral("/clip_a.mp3"));
    // qFatal ends the run, so a missing clip or an unset folder variable can't turn into tests
    // over empty recordings.
    if (bytes.isEmpty())
        qFatal("the narration clip fixture is missing");
    return bytes;
}

ConfessionDocument markedTestDocument(const QString &id, int sections, bool modern, const QString &kind)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("Test Document ") + id;
    // "test-live" gives "TES", so documents whose ids start alike share an abbreviation.
    document.meta.abbreviation = id.left(3).toUpper();
    document.meta.kind = kind;
    ConfessionChapter chapter;
    chapter.title = QStringLiteral("Chapter of ") + id;
    // Numbering starts at 1: id "test-a" with two sections gives "test-a-1" and "test-a-2". With
    // zero sections the chapter is still added, empty.
    for (int n = 1; n <= sections; ++n) {
        ConfessionSection section;
        section.id = id + QLatin1Char('-') + QString::number(n);
        section.label = QString::number(n);
        section.title = QStringLiteral("Section %1").arg(n);
        section.text = QStringLiteral("Marked test text %1 of %2.").arg(n).arg(id);
        if (modern)
            section.modernText = QStringLiteral("Modern marked test text %1.").arg(n);
        chapter.sections.push_back(section);
    }
    document.chapters.push_back(chapter);
    return document;
}

Json confessionDocumentToJson(const ConfessionDocument &document)
{
    // Sections of all chapters are gathered into one list and written below as a single chapter
    // titled "Chapter"; the document's own chapter titles are not carried over.
    Json sections = Json::array();
    for (const ConfessionSection &section : document.sections()) {
        Json object{{"id", section.id.toStdString()},
                    {"label", section.label.toStdString()},
                    {"title", section.title.toStdString()},
                    {"text", section.text.toStdString()}};
        if (section.modernText)
            object["modernText"] = section.modernText->toStdString();
        sections.push_back(object);
    }
    Json meta{{"id", document.meta.id.toStdString()},
              {"title", document.meta.title.toStdString()},
              {"abbreviation", document.meta.abbreviation.toStdString()},
              {"kind", document.meta.kind.toStdString()},
              {"description", document.meta.description.toStdString()},
              {"version", 1}};
    if (document.meta.tradition)
        meta["tradition"] = document.meta.tradition->toStdString();
    if (document.meta.period)
        meta["period"] = document.meta.period->toStdString();
    return Json{{"meta", meta}, {"chapters", Json::array({Json{{"number", 1}, {"title", "Chapter"}, {"sections", sections}}})}};
}

} // namespace lectorio::test
