/*
 * Runs the feature graph tool on small made-up inputs and compares its faults, circles, floors and
 * markdown. The first two tests write source trees into temporary folders and scan them together
 * with declared edges. The other two need no files: they parse edges from text and fill only the
 * declared part of a FeatureGraph.
 */
#include "feature_graph.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio::tools;

namespace {

// A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
// caller runs on. The folders are made first because opening a file for writing does not create
// them, and the file is closed on return, before the scan reads it.
void writeSource(const QTemporaryDir &dir, const QString &relative, const QByteArray &text)
{
    const QString path = dir.filePath(relative);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

// The check the build runs on the sources: includes against the declared
// edges, lower layers kept below the features, and circles found.
class FeatureGraphTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findsWhatBreaksTheDeclarations()
    {
        QTemporaryDir src;
        writeSource(src, "features/reader/presentation/page.cpp",
                    "#include \"features/reader/application/text.h\"\n"
                    "#include \"features/notes/application/note.h\"\n"
                    "#include \"features/hymns/presentation/hymn_card.h\"\n");
        writeSource(src, "features/notes/application/note.h", "#pragma once\n");
        writeSource(src, "features/hymns/presentation/hymn_card.h", "#include \"features/notes/application/note.h\"\n");
        writeSource(src, "services/sync/sync.cpp", "#include \"features/notes/application/note.h\"\n");
        // Neither include here is a fault: this layer may reach into features and into itself.
        writeSource(src, "bootstrap/boot.cpp",
                    "#include \"features/hymns/presentation/hymn_card.h\"\n#include \"bootstrap/boot.h\"\n");
        writeSource(src, "shared/widgets/kit.cpp",
                    "#include \"shared/app/app_services.h\"\n#include \"routes/app_router.h\"\n");
        writeSource(src, "features/notes/application/note.cpp", "#include \"bootstrap/app_composition.h\"\n");
        writeSource(src, "main.cpp", "#include \"bootstrap/app_bootstrap.h\"\n");

        // A name with nothing after the colon is a feature declared to include no other. "ghost"
        // has no folder among the sources.
        const FeatureGraph graph = scanFeatureGraph(src.path(), parseFeatureEdges("reader: notes\nnotes:\nhymns: notes ghost\n"));
        QCOMPARE(graph.lines.value("reader"), 3);
        QCOMPARE(graph.includes.size(), 5); // a feature's own include is not an edge
        const QStringList faults = featureGraphFaults(graph);
        // The order counts in this comparison: the fault in the declarations first, then the
        // undeclared edge, the lower layer, and the includes of the composition root.
        QCOMPARE(faults,
                 QStringList({
                     "features/hymns declares \"ghost\", which is no feature",
                     "features/reader/presentation/page.cpp:3: features/reader includes features/hymns, which "
                     "it does not declare",
                     "services/sync/sync.cpp:1: a lower layer includes features/notes",
                     "features/notes/application/note.cpp:1: a layer below the composition root includes "
                     "bootstrap/app_composition.h",
                     "shared/widgets/kit.cpp:2: a layer below the composition root includes routes/app_router.h",
                 }));
        // Taken by path, the five are boot to hymns, hymn_card to notes, page to notes, page to
        // hymns and sync to notes. Index 3 thus points into a presentation folder and index 2 into
        // an application folder; the folder of the included file decides.
        QVERIFY(graph.includes.at(3).presentation && !graph.includes.at(2).presentation);
    }

    void aFeatureWithoutDeclarationIsAFault()
    {
        QTemporaryDir src;
        writeSource(src, "features/quiz/quiz.cpp", "int x;\n");
        const FeatureGraph graph = scanFeatureGraph(src.path(), {});
        // The feature includes nothing, yet its mere folder calls for a declaration.
        QCOMPARE(featureGraphFaults(graph), QStringList{"features/quiz declares no edges (add its DEPENDS file)"});
    }

    void findsTheCircles()
    {
        // c also leads to d, but nothing leads back from d or e, so the two circles stay apart.
        const QMap<QString, QStringList> edges = parseFeatureEdges("a: b\nb: c\nc: a d\nd: e\ne: d\nf: a\ng:\n");
        const QList<QStringList> circles = featureCircles(edges);
        QCOMPARE(circles.first(), QStringList({"a", "b", "c"}));
        QCOMPARE(circles.at(1), QStringList({"d", "e"}));
        // Features outside a circle are listed as groups of one, so a caller cannot take the size
        // of this list for the number of circles.
        QCOMPARE(circles.size(), 4); // f and g on their own

        FeatureGraph graph;
        graph.declared = edges;
        const QString markdown = featureGraphMarkdown(graph);
        QVERIFY(markdown.contains("| `c` | a, d |"));
        QVERIFY(markdown.contains("| `g` | — |"));
        QVERIFY(markdown.contains("(a circle to break): a, b, c."));
        graph.declared = parseFeatureEdges("a: b\nb:\n");
        QVERIFY(featureGraphMarkdown(graph).contains("the graph has no circle"));
    }

    // A feature stands one floor above the highest feature it includes; the longest chain walks
    // from the top floor down one floor per edge, and a circle leaves its features without floors.
    void placesTheFeaturesOnFloors()
    {
        // Traced: kit 0, lexicon and study 1, reader 1 + 1 = 2 because lexicon outranks kit, app 2
        // + 1 = 3. The edges are 3 + 2 + 1 + 1 = 7.
        const QMap<QString, QStringList> edges =
            parseFeatureEdges("app: kit reader study\nreader: kit lexicon\nstudy: kit\nlexicon: kit\nkit:\n");
        const QMap<QString, int> floors = featureFloors(edges);
        QCOMPARE(floors, (QMap<QString, int>{{"kit", 0}, {"lexicon", 1}, {"study", 1}, {"reader", 2}, {"app", 3}}));
        QCOMPARE(longestFeatureChain(edges), QStringList({"app", "reader", "lexicon", "kit"}));

        FeatureGraph graph;
        graph.declared = edges;
        const QString markdown = featureGraphMarkdown(graph);
        QVERIFY(markdown.startsWith("5 features, 7 declared edges; the longest chain of edges passes 4 features: "
                                    "app → reader → lexicon → kit.\n"));
        QVERIFY(markdown.indexOf("| 3 | app |") < markdown.indexOf("| 0 | kit |"));
        QVERIFY(markdown.contains("| 1 | lexicon, study |"));

        // c is in no circle itself but includes a, which has no floor to stand on, so c gets none
        // either. Only d is placed.
        const QMap<QString, QStringList> circle = parseFeatureEdges("a: b\nb: a\nc: a\nd:\n");
        QCOMPARE(featureFloors(circle), (QMap<QString, int>{{"d", 0}}));
        QVERIFY(longestFeatureChain(circle).isEmpty());
        graph.declared = circle;
        QVERIFY(featureGraphMarkdown(graph).startsWith("4 features, 3 declared edges.\n"));
        // One circle anywhere drops the chain and the floor table from the markdown, even though d
        // has a floor.
        QVERIFY(!featureGraphMarkdown(graph).contains("| floor |"));
    }
};

LECTORIO_TEST(FeatureGraphTest)
#include "feature_graph_test.moc"
