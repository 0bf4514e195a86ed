#pragma once

// The features' declared edges against the includes of the sources: which
// include crosses into a feature its folder does not declare, which lower
// layer reaches up into a feature, and which features form a circle.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lectorio::tools {

struct FeatureInclude final {
    QString file; // relative to the source folder
    int line = 0;
    QString feature; // the feature the file is in, empty below the features
    QString target;  // the feature it includes
    bool presentation = false; // into the target's presentation/
};

struct RootInclude final {
    QString file; // relative to the source folder, below the composition root
    int line = 0;
    QString target; // the included path, "bootstrap/…" or "routes/…"
};

struct FeatureGraph final {
    QMap<QString, QStringList> declared; // feature → the features it may include
    QMap<QString, int> lines;            // feature → lines of its sources
    QList<FeatureInclude> includes;      // every include of "features/…"
    QList<RootInclude> rootIncludes;     // every include of bootstrap/ or routes/ from below them
};

// The edges as the build read them: one "feature: dependency dependency" line each.
[[nodiscard]] QMap<QString, QStringList> parseFeatureEdges(const QString &text);
// Every feature folder's edges and lines, and every include of a feature under the source folder.
[[nodiscard]] FeatureGraph scanFeatureGraph(const QString &sourceDir, const QMap<QString, QStringList> &declared);

// What breaks the rules, one line each: an include of an undeclared feature, a
// lower layer including a feature or the composition root, a feature named in no declaration.
[[nodiscard]] QStringList featureGraphFaults(const FeatureGraph &graph);
// The features that reach each other through the declared edges, largest first;
// a feature on no circle is a set of its own.
[[nodiscard]] QList<QStringList> featureCircles(const QMap<QString, QStringList> &declared);
// Each feature's floor: 0 for one that includes no feature, else one above the
// highest floor it includes. A feature on or above a circle has none.
[[nodiscard]] QMap<QString, int> featureFloors(const QMap<QString, QStringList> &declared);
// The longest chain of declared edges, from its top feature down (the first in
// name order where several are as long); empty when a circle makes chains endless.
[[nodiscard]] QStringList longestFeatureChain(const QMap<QString, QStringList> &declared);
// The graph in markdown: its figures, the features floor by floor, a table of
// each feature's edges, and the circles.
[[nodiscard]] QString featureGraphMarkdown(const FeatureGraph &graph);

} // namespace lectorio::tools
