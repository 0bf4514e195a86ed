#pragma once

// Reads the "Starter clusters" shelf from its built-in asset.

#include "features/analyze/application/analyze_asset_json.h"
#include "features/analyze/application/starter_cluster.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

inline const QString kStarterClustersAsset = QStringLiteral("assets/analyze/starter_clusters.json");

class StarterClustersLoader final {
public:
    explicit StarterClustersLoader(QString path = kStarterClustersAsset,
                                   AnalyzeAssetReader reader = readBuiltInAnalyzeAsset);

    [[nodiscard]] const QString &path() const { return _path; }
    // The clusters in asset order, read anew on every call; any bad part
    // fails the whole load with its error (no partial list).
    [[nodiscard]] QCoro::Task<QList<StarterCluster>> load() const;

    [[nodiscard]] static StarterCluster _clusterFromJson(const Json &object);
    [[nodiscard]] static PassageRef _refFromJson(const Json &object);

private:
    QString _path;
    AnalyzeAssetReader _reader;
};

} // namespace lectorio
