/*
 * Turns one JSON object of the asset into a StarterCluster, composing the label from the theme and
 * the number of parsed refs.
 */
#include "features/analyze/application/starter_clusters_loader.h"

namespace lectorio {

StarterCluster StarterClustersLoader::_clusterFromJson(const Json &object)
{
    json::requireObject(object, "cluster");
    QList<PassageRef> refs = json::optionalList(object, "refs", &StarterClustersLoader::_refFromJson);
    QList<AnalyzeHue> hues;
    for (const QString &name : json::stringListOr(object, "hues"))
        hues.push_back(analyzeHueNamed(name));
    // Made before the return moves refs away, so the count is still that of the full list.
    const QString label = starterClusterLabel(json::stringOr(object, "theme"), refs.size());
    return {.label = label, .refs = std::move(refs), .hook = json::stringOr(object, "hook"), .hues = std::move(hues)};
}

PassageRef StarterClustersLoader::_refFromJson(const Json &object)
{
    return passageRefFromJson(object);
}

} // namespace lectorio
