/*
 * Points the program's shared services at a local backend and temporary folders for the length of
 * one test, then restores the two environment variables it changed. Construction, a device move
 * and destruction go through the same reset, so nothing a service held for one installation
 * reaches the next. Documents and preferences belong to the newest device, while the backend and
 * its rows outlast a move. An observer on the server tallies requests into a shared record, and
 * the counting methods read from it.
 */
#include "installed_content_env.h"

#include "services/audio/bible_audio_storage_service.h"
#include "services/backend/session_vault.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/hymn_data_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/letters/letter_data_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_patch_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "services/library/library_recovery_service.h"
#include "services/library/local_library_wiper.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace lectorio::test {

namespace {

// Used for both the first sign-up and the sign-in after a device move, so the new device finds the
// same account and rows.
const QString kReaderEmail = QStringLiteral("reader@example.org");

} // namespace

InstalledContentEnv::InstalledContentEnv(bool signedIn)
    : _signedIn(signedIn), _previousUrl(qgetenv("SUPABASE_URL")), _previousDocuments(qgetenv("LECTORIO_DOCUMENTS_DIR"))
{
    // A device has to exist before startServices(), which reads the documents path from the last
    // one in the list.
    _devices.push_back(std::make_unique<Device>());
    resetServices();
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    startServices();
    if (signedIn)
        (void)runToEnd(SupabaseService::instance().client().auth().signUp(kReaderEmail, LocalBackendEnv::kPassword));
    // Attached after the sign-up, so requests made while setting up are not counted. The lambda
    // holds its own share of the record instead of pointing at this object.
    auto requests = _requests;
    server().setRequestObserver([requests](const local::HttpRequest &request) {
        // GET paths are listed one by one; a request of any other method on the table counts as a
        // write, so an insert and a delete each add one.
        if (request.method == "GET")
            requests->reads.push_back(request.path);
        else if (request.path.endsWith(QLatin1String("/user_installed_library")))
            ++requests->libraryWrites;
    });
}

// Replaces only the backend client; the content storages keep what they hold. The new client gets
// a fresh session vault and no sign-in follows, so a test that needs a user must sign in again.
void InstalledContentEnv::setReachable(bool reachable)
{
    BackendConfig config = _backend.config();
    if (!reachable)
        config.url = QUrl(QStringLiteral("http://127.0.0.1:1"));
    SupabaseService::instance().resetForTesting();
    runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
}

// Members are destroyed after this body, so the services are reset while the backend and the
// folders still exist.
InstalledContentEnv::~InstalledContentEnv()
{
    server().setRequestObserver({});
    resetServices();
    qputenv("SUPABASE_URL", _previousUrl);
    qputenv("LECTORIO_DOCUMENTS_DIR", _previousDocuments);
}

void InstalledContentEnv::startServices()
{
    qputenv("LECTORIO_DOCUMENTS_DIR", documents().toUtf8());
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
}

// The new device is appended, never swapped in, so paths taken from an earlier one stay valid. It
// signs in where the constructor signed up, because the account already exists on the backend. The
// request counts run on across the move.
void InstalledContentEnv::moveToNewDevice()
{
    resetServices();
    _devices.push_back(std::make_unique<Device>());
    startServices();
    if (_signedIn)
        (void)runToEnd(SupabaseService::instance().client().auth().signInWithPassword(kReaderEmail,
                                                                                     LocalBackendEnv::kPassword));
}

// The services are process-wide, so hooks, time limits and timings that one test sets would
// otherwise reach the next; the empty arguments take them back.
void InstalledContentEnv::resetServices()
{
    SupabaseService::instance().resetForTesting();
    HymnStorageService::instance().resetForTesting();
    LetterStorageService::instance().resetForTesting();
    ConfessionStorageService::instance().resetForTesting();
    CommentaryStorageService::instance().resetForTesting();
    CommentaryCatalogService::instance().resetForTesting();
    CommentaryPatchService::instance().setOperationsForTesting({});
    BibleAudioStorageService::instance().resetForTesting();
    ConfessionCatalogService::instance().resetForTesting();
    ConfessionLibraryService::instance().resetForTesting();
    HymnStorageService::setScoreRemoval({});
    LetterStorageService::setNarrationRemoval({});
    HymnCollectionCatalogService::setScorePrefetch({});
    BinaryDownloadClient::setTimeLimits({});
    HymnDataService::instance().resetForTesting();
    LetterDataService::instance().resetForTesting();
    LibraryRecoveryService::instance().setTimingForTesting(std::nullopt);
    LocalLibraryWiper::resetForTesting();
}

QString InstalledContentEnv::publish(const QString &bucket, const QString &name, const QByteArray &bytes)
{
    server().putObject(bucket, name, bytes, QStringLiteral("application/octet-stream"));
    return publicUrl(bucket, name);
}

// Matches by suffix and counts repeats: reads of "/a/x", "/b/x" and "/a/x" give 3 for "/x".
int InstalledContentEnv::readsOf(const QString &pathEnd) const
{
    int count = 0;
    for (const QString &path : _requests->reads)
        count += path.endsWith(pathEnd) ? 1 : 0;
    return count;
}

QString InstalledContentEnv::publicUrl(const QString &bucket, const QString &name)
{
    return server().url().toString() + QStringLiteral("/storage/v1/object/public/") + bucket
           + QLatin1Char('/') + name;
}

// Asks through the program's own client, so the call itself adds a GET to the reads but no write.
// Sorting frees comparisons from the order in which rows come back.
QStringList InstalledContentEnv::libraryRows()
{
    QStringList rows;
    const Json found = runToEnd(SupabaseService::instance().client().from("user_installed_library").select().execute());
    for (const Json &row : found)
        rows.push_back(QString::fromStdString(row["content_type"].get<std::string>() + "/"
                                              + row["item_id"].get<std::string>()));
    rows.sort();
    return rows;
}

QStringList InstalledContentEnv::leftovers() const
{
    QStringList found;
    // Hidden files are included because a plain QDir::Files listing would pass over names that
    // start with a dot.
    QDirIterator it(documents(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The last pattern is the suffix QSaveFile gives its temporary file: "index.json.aBcDeF"
        // matches, "index.json" does not.
        const QString name = it.fileName();
        if (name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String(".tmp"))
            || name.contains(QRegularExpression(QStringLiteral(R"(\.json\.[A-Za-z0-9]{6}$)"))))
            found.push_back(path);
    }
    return found;
}

QByteArray InstalledContentEnv::fixture(const QString &name) { return fixtureFile(QStringLiteral("catalog/") + name); }

// A file that cannot be opened ends the whole test program, so callers never receive empty bytes
// in place of a missing fixture.
QByteArray InstalledContentEnv::fixtureFile(const QString &relative)
{
    QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

} // namespace lectorio::test
