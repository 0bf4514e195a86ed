/*
 * Prepares the process-wide hymn stores and connectivity service for a test and puts them back
 * afterwards. Published scores go into the content environment's bucket, with catalog rows naming
 * their addresses, and the recorded reads later show which score files were fetched.
 */
#include "hymn_score_catalog_env.h"

namespace lectorio::test {

QString smallScoreMap(int verses)
{
    return QStringLiteral(R"({"format": "hymn-scoremap-v1", "w": 1000, "h": 500, "verseCount": %1,
        "systems": [{"y": 0, "h": 400}], "cursor": [{"f": 0, "x": 10, "sys": 0}, {"f": 0.5, "x": 200, "sys": 0}]})")
        .arg(verses);
}

HymnScoreCatalogEnv::HymnScoreCatalogEnv()
{
    // The singletons outlive each test, so leftovers are dropped before the scripted connection
    // goes in. Reads made during set-up are then discarded, so a test counts only its own.
    DownloadedHymnsStore::instance().resetForTesting();
    HymnScores::resetForTesting();
    ConnectivityService::instance().setSourceForTesting(_network);
    (void)_content.takeReads();
}

HymnScoreCatalogEnv::~HymnScoreCatalogEnv()
{
    ConnectivityService::instance().setSourceForTesting(nullptr);
    DownloadedHymnsStore::instance().resetForTesting();
    HymnScores::resetForTesting();
}

QString HymnScoreCatalogEnv::publishScore(const QString &hymnId, const QByteArray &svg, const QByteArray &mapJson,
                                          const Json &lyrics)
{
    // Both files are published first because the row needs their addresses.
    const QString svgUrl = _content.publish("hymnals", "scores/" + hymnId + ".svg", svg);
    const QString mapUrl = _content.publish("hymnals", "scores/" + hymnId + ".map.json", mapJson);
    seedRow(hymnId, Json{{"score_svg_url", svgUrl}, {"score_map_url", mapUrl}, {"lyrics", lyrics}});
    return svgUrl;
}

void HymnScoreCatalogEnv::seedRow(const QString &hymnId, Json columns)
{
    Json row = Json{{"id", hymnId}, {"title", "Hymn " + hymnId}, {"status", "approved"}};
    // The given columns win over the defaults: passing "status" replaces "approved".
    row.update(columns);
    _content.server().seedRows(QStringLiteral("hymn_catalog"), Json::array({row}));
}

void HymnScoreCatalogEnv::setOnline(bool online)
{
    _network->setCurrent({online ? ConnectionKind::wifi : ConnectionKind::none});
}

void HymnScoreCatalogEnv::announceOnline(bool online)
{
    _network->deliver({online ? ConnectionKind::wifi : ConnectionKind::none});
}

// Empties the whole read log, so reads of other files are lost too. A read ending in
// "/scores/h1.svg" is returned as "h1.svg".
QStringList HymnScoreCatalogEnv::takeScoreReads()
{
    QStringList scores;
    for (const QString &read : _content.takeReads())
        if (read.contains(QLatin1String("/scores/")))
            scores.push_back(read.mid(read.lastIndexOf(QLatin1Char('/')) + 1));
    return scores;
}

} // namespace lectorio::test
