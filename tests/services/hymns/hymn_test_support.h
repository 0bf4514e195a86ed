#pragma once

// Installed hymnals and single downloads for the hymn library tests.

#include "services/hymns/downloaded_hymn_source.h"
#include "services/library/installed_content_env.h"

#include "utils/json.h"

#include <QList>
#include <QStringList>
#include <QString>

namespace lectorio::test {

// Writes the fixture "hymns/<fixture>" as the hymnal's data file and puts its
// manifest entry in the hymnal storage (which notifies).
void installHymnalFixture(InstalledContentEnv &env, const QString &id, const QString &name, const QString &fixture);
// As above with the document given.
void installHymnalDocument(InstalledContentEnv &env, const QString &id, const QString &name, const QByteArray &document);

// The fixture rows "hymns/<fixture>" seeded into a table.
void seedFixtureRows(InstalledContentEnv &env, const QString &table, const QString &fixture);

// The six public-domain test hymnals ("hymns/pd_<tradition>.json"), their
// "{recordings}" addresses pointing at the generated tunes published under
// "recordings/" of the bucket "hymnals". Installed one by one unless `install` is false; with
// `seedCatalogue` their rows also fill hymn_catalog. Gives every hymn row.
QList<Json> installPublicDomainHymnals(local::LocalBackend &server, const QString &documents, bool install = true,
                                       bool seedCatalogue = true);
inline QList<Json> installPublicDomainHymnals(InstalledContentEnv &env, bool install = true, bool seedCatalogue = true)
{
    return installPublicDomainHymnals(env.server(), env.documents(), install, seedCatalogue);
}
inline const QStringList kPublicDomainTraditions{"reformed", "lutheran", "methodist", "anglican", "african_american",
                                                 "roman_catholic"};

// Single downloads set by the test, newest first as given.
class ListedHymnDownloads final : public DownloadedHymnSource {
    Q_OBJECT
public:
    QCoro::Task<> initialize() override
    {
        ++initializations;
        co_return;
    }
    [[nodiscard]] QList<DownloadedHymn> all() const override { return hymns; }

    void replace(QList<DownloadedHymn> downloads)
    {
        hymns = std::move(downloads);
        Q_EMIT changed();
    }

    QList<DownloadedHymn> hymns;
    int initializations = 0;
};

} // namespace lectorio::test
