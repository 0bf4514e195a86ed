/*
 * Checks the includes between feature folders against the edges each feature declares, and
 * describes the declared graph. Parsed declarations are handed to the scan, which stores them
 * beside the includes it reads from the sources; the fault list compares the two. The circles,
 * floors and longest chain are worked out from the declarations alone, and the Markdown text is
 * built from these, so it does not show what the sources really include.
 */
#include "feature_graph.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace lectorio::tools {
namespace {

// The folders above the features: they may include any of them.
const QStringList kUpperLayers{QStringLiteral("app"), QStringLiteral("bootstrap"), QStringLiteral("routes")};

bool isSource(const QString &name) { return name.endsWith(QLatin1String(".h")) || name.endsWith(QLatin1String(".cpp")); }

// The feature a path relative to the source folder lies in, else empty.
QString featureOf(const QString &relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    // At least three parts are needed, so "features/notes/a.cpp" gives "notes", while a file
    // directly in "features" belongs to none.
    return parts.size() > 2 && parts.first() == QLatin1String("features") ? parts.at(1) : QString();
}

} // namespace

// Reads one feature per line: "notes: search bible search" gives notes the targets bible and
// search, sorted and without duplicates. A line with no colon, or with nothing before it, is
// skipped. A name with no targets still becomes a key and so counts as declared; a name given
// twice keeps its last line.
QMap<QString, QStringList> parseFeatureEdges(const QString &text)
{
    QMap<QString, QStringList> edges;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        QStringList targets = line.mid(colon + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        targets.sort();
        targets.removeDuplicates();
        edges.insert(line.left(colon).trimmed(), targets);
    }
    return edges;
}

FeatureGraph scanFeatureGraph(const QString &sourceDir, const QMap<QString, QStringList> &declared)
{
    // Captures the feature and the rest of the path: "features/notes/data/store.h" gives "notes"
    // and "data/store.h".
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"features/([^/"]+)/([^"]*)")re"));
    static const QRegularExpression rootInclude(
        QStringLiteral(R"re(^\s*#\s*include\s*"((?:bootstrap|routes)/[^"]*)")re"));
    FeatureGraph graph;
    graph.declared = declared;
    const QDir root(QDir(sourceDir).absolutePath());
    QStringList files;
    QDirIterator it(root.absolutePath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (isSource(path))
            files << root.relativeFilePath(path);
    }
    // Directory iteration has no fixed order; sorting keeps the recorded includes, and the faults
    // made from them, in the same order on each run.
    files.sort();
    for (const QString &relative : files) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString feature = featureOf(relative);
        // main.cpp, beside the folders, is the program itself.
        const bool belowTheRoot = relative.contains(QLatin1Char('/')) &&
                                  !kUpperLayers.contains(relative.section(QLatin1Char('/'), 0, 0));
        QTextStream in(&file);
        int number = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++number;
            if (!feature.isEmpty())
                ++graph.lines[feature];
            if (belowTheRoot) {
                const QRegularExpressionMatch root = rootInclude.match(line);
                if (root.hasMatch())
                    graph.rootIncludes.append({relative, number, root.captured(1)});
            }
            const QRegularExpressionMatch match = include.match(line);
            // A feature may include itself freely. For a file outside the features the name is
            // empty, which never equals the captured one, so its include is recorded with an empty
            // feature.
            if (!match.hasMatch() || match.captured(1) == feature)
                continue;
            graph.includes.append({relative, number, feature, match.captured(1),
                                   match.captured(2).startsWith(QLatin1String("presentation/"))});
        }
    }
    return graph;
}

QStringList featureGraphFaults(const FeatureGraph &graph)
{
    QStringList faults;
    for (const QString &feature : graph.lines.keys())
        if (!graph.declared.contains(feature))
            faults << QStringLiteral("features/%1 declares no edges (add its DEPENDS file)").arg(feature);
    for (auto it = graph.declared.cbegin(); it != graph.declared.cend(); ++it)
        for (const QString &target : it.value())
            if (!graph.declared.contains(target))
                faults << QStringLiteral("features/%1 declares \"%2\", which is no feature").arg(it.key(), target);
    for (const FeatureInclude &include : graph.includes) {
        const QString where = QStringLiteral("%1:%2").arg(include.file).arg(include.line);
        // An empty feature means that the including file lies outside the features, where the top
        // folder decides instead of a declaration.
        if (include.feature.isEmpty()) {
            if (!kUpperLayers.contains(include.file.section(QLatin1Char('/'), 0, 0)))
                faults << QStringLiteral("%1: a lower layer includes features/%2").arg(where, include.target);
        } else if (!graph.declared.value(include.feature).contains(include.target)) {
            faults << QStringLiteral("%1: features/%2 includes features/%3, which it does not declare")
                          .arg(where, include.feature, include.target);
        }
    }
    for (const RootInclude &include : graph.rootIncludes)
        faults << QStringLiteral("%1:%2: a layer below the composition root includes %3")
                      .arg(include.file)
                      .arg(include.line)
                      .arg(include.target);
    return faults;
}

// Returns every declared feature in exactly one set, so a feature in no circle comes back as a set
// of one. With a → b and b → a, a gets index 0 and b index 1; b sees a on the stack and lowers its
// low to 0, a takes that over, and both leave the stack together as one set.
QList<QStringList> featureCircles(const QMap<QString, QStringList> &declared)
{
    // Tarjan's strongly connected sets.
    QMap<QString, int> index;
    // The smallest index a node is known to reach through nodes still on the stack.
    QMap<QString, int> low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> sets;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &node) {
        index[node] = low[node] = next++;
        stack << node;
        onStack.insert(node);
        for (const QString &target : declared.value(node)) {
            // declared.value() would give an undeclared name an empty list, and it would turn up
            // as a set of its own.
            if (!declared.contains(target))
                continue;
            if (!index.contains(target)) {
                visit(target);
                low[node] = std::min(low[node], low[target]);
            } else if (onStack.contains(target)) {
                // A visited target that has left the stack belongs to a finished set and must not
                // lower this node.
                low[node] = std::min(low[node], index[target]);
            }
        }
        // Only the first visited node of a set keeps low equal to its index; the others stay on
        // the stack until that node collects them.
        if (low[node] != index[node])
            return;
        QStringList set;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            set << member;
        } while (member != node);
        set.sort();
        sets << set;
    };
    for (const QString &node : declared.keys())
        if (!index.contains(node))
            visit(node);
    // Largest sets first, then by first name. No set is empty, so first() is valid.
    std::stable_sort(sets.begin(), sets.end(), [](const QStringList &a, const QStringList &b) {
        return a.size() != b.size() ? a.size() > b.size() : a.first() < b.first();
    });
    return sets;
}

// Puts a feature without declared targets on floor 0 and any other one above its highest target:
// with a: none, b: a and c: a b, the floors are 0, 1 and 2. Passes repeat until one places
// nothing. Features in a circle, and those that lead into one, are never ready and are missing
// from the result.
QMap<QString, int> featureFloors(const QMap<QString, QStringList> &declared)
{
    QMap<QString, int> floors;
    for (bool placed = true; placed;) {
        placed = false;
        for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
            if (floors.contains(it.key()))
                continue;
            int floor = 0;
            bool ready = true;
            for (const QString &target : it.value()) {
                if (!declared.contains(target))
                    continue;
                if (!floors.contains(target)) {
                    ready = false;
                    break;
                }
                floor = std::max(floor, floors.value(target) + 1);
            }
            if (ready) {
                floors.insert(it.key(), floor);
                placed = true;
            }
        }
    }
    return floors;
}

// Walks down from the highest floor, one floor per step; the result is empty when a circle leaves
// some feature without a floor.
QStringList longestFeatureChain(const QMap<QString, QStringList> &declared)
{
    const QMap<QString, int> floors = featureFloors(declared);
    if (floors.size() != declared.size())
        return {};
    QString at;
    for (auto it = floors.cbegin(); it != floors.cend(); ++it)
        if (at.isEmpty() || it.value() > floors.value(at))
            at = it.key();
    QStringList chain;
    while (!at.isEmpty()) {
        chain << at;
        // A floor is one more than that of the highest target, so above floor 0 some target lies
        // exactly one below. On floor 0 this is -1, no target matches, and the empty name ends the
        // walk.
        const int below = floors.value(at) - 1;
        QString next;
        for (const QString &target : declared.value(at))
            if (below >= 0 && floors.contains(target) && floors.value(target) == below) {
                next = target;
                break;
            }
        at = next;
    }
    return chain;
}

QString featureGraphMarkdown(const FeatureGraph &graph)
{
    QString text;
    QTextStream out(&text);
    qsizetype edges = 0;
    for (const QStringList &targets : graph.declared)
        edges += targets.size();
    const QStringList chain = longestFeatureChain(graph.declared);
    out << graph.declared.size() << " features, " << edges << " declared edges";
    if (!chain.isEmpty())
        out << "; the longest chain of edges passes " << chain.size() << " features: "
            << chain.join(QStringLiteral(" → "));
    out << ".\n\n";
    // The chain is also empty when nothing is declared; either way the table of floors is left
    // out.
    if (!chain.isEmpty()) {
        // Drawn top down: a feature includes only features on floors below its own.
        QMap<int, QStringList> byFloor;
        const QMap<QString, int> floors = featureFloors(graph.declared);
        for (auto it = floors.cbegin(); it != floors.cend(); ++it)
            byFloor[it.value()] << it.key();
        out << "| floor | features |\n|---|---|\n";
        // Walks the map backwards to put the highest floor first; cend() lies past the last entry,
        // hence the step before reading.
        for (auto it = byFloor.cend(); it != byFloor.cbegin();) {
            --it;
            out << "| " << it.key() << " | " << it.value().join(QStringLiteral(", ")) << " |\n";
        }
        out << "\n";
    }
    out << "| feature | may include |\n|---|---|\n";
    for (auto it = graph.declared.cbegin(); it != graph.declared.cend(); ++it)
        out << "| `" << it.key() << "` | " << (it.value().isEmpty() ? QStringLiteral("—") : it.value().join(QStringLiteral(", ")))
            << " |\n";
    const QList<QStringList> circles = featureCircles(graph.declared);
    QStringList joined;
    for (const QStringList &set : circles)
        if (set.size() > 1)
            joined << set.join(QStringLiteral(", "));
    out << "\n";
    if (joined.isEmpty())
        out << "No features reach each other: the graph has no circle.\n";
    else
        for (const QString &set : joined)
            out << "Features that reach each other (a circle to break): " << set << ".\n";
    return text;
}

} // namespace lectorio::tools
