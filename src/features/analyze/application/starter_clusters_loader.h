/*
 * Joins a parser, an asset path and a reader into a shelf by passing all three to the inherited
 * AnalyzeAssetShelf.
 */
#pragma once

// Reads the "Starter clusters" shelf from its built-in asset.

#include "features/analyze/application/analyze_asset_json.h"
#include "features/analyze/application/starter_cluster.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline const QString kStarterClustersAsset = QStringLiteral("assets/analyze/starter_clusters.json");

class StarterClustersLoader final : public AnalyzeAssetShelf<StarterCluster> {
public:
    explicit StarterClustersLoader(QString path = kStarterClustersAsset,
                                   AnalyzeAssetReader reader = readBuiltInAnalyzeAsset)
        : AnalyzeAssetShelf(std::move(path), std::move(reader), "clusters", &_clusterFromJson)
    {
    }

    // Static, so that the constructor can hand its address to the base before this object is fully
    // built; it parses the refs of a cluster through _refFromJson.
    [[nodiscard]] static StarterCluster _clusterFromJson(const Json &object);
    [[nodiscard]] static PassageRef _refFromJson(const Json &object);
};

} // namespace lectorio
