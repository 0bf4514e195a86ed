/*
 * Fills a test environment with hymn data, on disk, in the hymnal storage and in server tables.
 * Installs from a fixture, from a given document and for the public-domain set all end in one
 * helper that writes the file and then registers its manifest entry. The public-domain set first
 * uploads its recordings, because the documents installed and seeded afterwards carry their
 * addresses.
 */
#include "hymn_test_support.h"

#include "services/library/hymn_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"

namespace lectorio::test {

namespace {

void installHymnalIn(const QString &documents, const QString &id, const QString &name, const QByteArray &document)
{
    // The document is on disk before the entry that names its path is installed. A failed write
    // ends the whole test program through qFatal, so no entry is registered for it.
    const QString path = documents + QStringLiteral("/hymnals/") + id + QStringLiteral("/index.compact.json");
    if (!writeFileBytes(path, document))
        qFatal("cannot write %s", qPrintable(path));
    runToEnd(HymnStorageService::instance().install(
        HymnalManifestEntry{.id = id, .name = name, .shortCode = id.toUpper(), .dataPath = path, .installedAt = 1}));
}

} // namespace

void installHymnalDocument(InstalledContentEnv &env, const QString &id, const QString &name, const QByteArray &document)
{
    installHymnalIn(env.documents(), id, name, document);
}

void installHymnalFixture(InstalledContentEnv &env, const QString &id, const QString &name, const QString &fixture)
{
    installHymnalDocument(env, id, name, InstalledContentEnv::fixtureFile(QStringLiteral("hymns/") + fixture));
}

void seedFixtureRows(InstalledContentEnv &env, const QString &table, const QString &fixture)
{
    env.server().seedRows(table, json::parse(InstalledContentEnv::fixtureFile(QStringLiteral("hymns/") + fixture)));
}

QList<Json> installPublicDomainHymnals(local::LocalBackend &server, const QString &documents, bool install,
                                       bool seedCatalogue)
{
    const QString generated = qEnvironmentVariable("LECTORIO_HYMN_SCORES");
    QString recordings;
    for (const QString tune : {QStringLiteral("old-hundredth"), QStringLiteral("our-help"), QStringLiteral("holy-holy-holy")})
        for (const QString file : {QStringLiteral("piano.mp3"), QStringLiteral("organ.mp3")}) {
            const QByteArray bytes = readFileBytes(generated + QLatin1Char('/') + tune + QLatin1Char('/') + file);
            if (bytes.isEmpty())
                qFatal("no generated recording %s/%s", qPrintable(tune), qPrintable(file));
            const QString name = QStringLiteral("recordings/") + tune + QLatin1Char('/') + file;
            server.putObject(QStringLiteral("hymnals"), name, bytes, QStringLiteral("audio/mpeg"));
            const QString url = server.url().toString() + QStringLiteral("/storage/v1/object/public/hymnals/") + name;
            // Cuts "/tune/file" off the end, the 2 being the two slashes:
            // "/old-hundredth/piano.mp3" is 13 + 9 + 2 = 24 characters. What stays ends in
            // "/recordings" without a slash and is the same on each pass.
            recordings = url.left(url.size() - (tune.size() + file.size() + 2));
        }
    QList<Json> rows;
    Json catalogue = Json::array();
    for (const QString &tradition : kPublicDomainTraditions) {
        QByteArray document = InstalledContentEnv::fixtureFile(QStringLiteral("hymns/pd_") + tradition + ".json");
        // Replaced in the bytes before parsing, so the installed file, the returned rows and the
        // catalogue rows all carry the same addresses.
        document.replace("{recordings}", recordings.toUtf8());
        const Json parsed = json::parse(document);
        for (const Json &hymn : parsed["hymns"]) {
            rows.append(hymn);
            // The status goes on a copy, so the returned rows stay as the document has them.
            Json row = hymn;
            row["status"] = "approved";
            catalogue.push_back(row);
        }
        if (install)
            installHymnalIn(documents, json::toQString(parsed["meta"]["id"]), json::toQString(parsed["meta"]["name"]),
                            document);
    }
    if (seedCatalogue)
        server.seedRows(QStringLiteral("hymn_catalog"), catalogue);
    return rows;
}

} // namespace lectorio::test
