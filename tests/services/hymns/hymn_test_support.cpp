#include "hymn_test_support.h"

#include "services/library/hymn_storage_service.h"
#include "support/file_bytes.h"
#include "support/run_task.h"

namespace lectorio::test {

void installHymnalDocument(InstalledContentEnv &env, const QString &id, const QString &name, const QByteArray &document)
{
    const QString path = env.documentsPath(QStringLiteral("hymnals/") + id + QStringLiteral("/index.compact.json"));
    if (!writeFileBytes(path, document))
        qFatal("cannot write %s", qPrintable(path));
    runToEnd(HymnStorageService::instance().install(
        HymnalManifestEntry{.id = id, .name = name, .shortCode = id.toUpper(), .dataPath = path, .installedAt = 1}));
}

void installHymnalFixture(InstalledContentEnv &env, const QString &id, const QString &name, const QString &fixture)
{
    installHymnalDocument(env, id, name, InstalledContentEnv::fixtureFile(QStringLiteral("hymns/") + fixture));
}

void seedFixtureRows(InstalledContentEnv &env, const QString &table, const QString &fixture)
{
    env.server().seedRows(table, json::parse(InstalledContentEnv::fixtureFile(QStringLiteral("hymns/") + fixture)));
}

} // namespace lectorio::test
