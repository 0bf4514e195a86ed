/*
 * Tests the built-in pair pool and fallback clusters, and how the two JSON loaders read good,
 * sparse and broken text. ClassicsAssetStub replaces the asset reader, so a test hands a loader
 * its JSON directly and can count the reads. The stub's reader goes into a loader, load() returns
 * a task, and runToEnd or failureTextOf turns that task into a list or an error text. Numbers are
 * truncated and optional keys get defaults, but one bad part makes the whole load fail.
 */
#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/application/classic_verses_loader.h"
#include "features/analyze/application/starter_clusters_loader.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/reference_format.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Serves one text for every path and counts the reads; a null text fails like a missing asset.
struct ClassicsAssetStub {
    QString text;
    // The counter is shared because the reader copies the stub's members. A plain int would be
    // counted up in the copy, and the test would still see 0.
    std::shared_ptr<int> reads = std::make_shared<int>(0);

    [[nodiscard]] AnalyzeAssetReader reader() const
    {
        // The lambda is no coroutine itself but passes its captures to a static one. Captures live
        // in the closure and would dangle if it were destroyed while a coroutine was suspended;
        // by-value parameters are kept in the coroutine's own frame.
        return [text = text, reads = reads](QString path) -> QCoro::Task<QString> {
            return serveClassicsAsset(text, reads, std::move(path));
        };
    }

    static QCoro::Task<QString> serveClassicsAsset(QString text, std::shared_ptr<int> reads, QString path)
    {
        // Counted before the null check, so a failing read counts too.
        ++*reads;
        // Null and empty differ here: QString() throws, while an empty but non-null text would be
        // served to the loader.
        if (text.isNull())
            throw std::runtime_error("Unable to load asset: " + path.toStdString());
        co_return text;
    }
};

QList<FeaturedVerse> loadVersesFrom(const QString &text)
{
    // The temporary loader lives until the full expression ends, so it is still there while
    // runToEnd drives the task its load() returned.
    return runToEnd(ClassicVersesLoader(kClassicVersesAsset, ClassicsAssetStub{text}.reader()).load());
}

QList<StarterCluster> loadClustersFrom(const QString &text)
{
    return runToEnd(StarterClustersLoader(kStarterClustersAsset, ClassicsAssetStub{text}.reader()).load());
}

// Left open after the required keys, with no closing brace, so that verseWith can append more keys
// to the same object.
const char *const kVerseHead = R"({"verses": [{"bookId": "romans", "book": "Romans", "chapter": 8, "verseStart": 28)";

QString verseWith(const QString &rest)
{
    // The rest must begin with a comma. With `, "verseEnd": 30` the result is one complete verse,
    // Romans 8:28 to 30, inside the closed list and root.
    return QString::fromUtf8(kVerseHead) + rest + QStringLiteral("}]}");
}

} // namespace

class AnalyzeClassicsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePoolHoldsTwentyFourBalancedPairsBuiltOnce()
    {
        const QList<AnalysisPair> &pool = kClassicPairsPool();
        QCOMPARE(pool.size(), 24);
        // Compares addresses, not contents: a second call must return the same list rather than
        // build another.
        QCOMPARE(&kClassicPairsPool(), &pool);
        int ranges = 0;
        for (const AnalysisPair &pair : pool) {
            QCOMPARE(pair.themes.size(), 3);
            QCOMPARE(pair.themes[0].percent + pair.themes[1].percent + pair.themes[2].percent, 100);
            // Shares run from largest to smallest, and ties are allowed: 40, 30, 30 passes, while
            // 30, 40, 30 does not, though both add up to 100.
            QVERIFY2(pair.themes[0].percent >= pair.themes[1].percent &&
                         pair.themes[1].percent >= pair.themes[2].percent,
                     qPrintable(pair.title()));
            QVERIFY(!pair.hook.isEmpty());
            // Counts the passages that have an end verse. Two per pair make 48 passages, of which
            // 9 are ranges, so a lost or added end shows up here.
            ranges += int(pair.a.verseEnd.has_value()) + int(pair.b.verseEnd.has_value());
        }
        QCOMPARE(ranges, 9);
        // Rows are counted from one in the name and from zero in the index. The book id is
        // compared separately because the abbreviated label does not show it.
        const AnalysisPair &row4 = pool[3];
        QCOMPARE(abbreviateReferenceLabel(row4.a.label()), QStringLiteral("Ps 110:1"));
        QCOMPARE(row4.a.bookId, QStringLiteral("psalms"));
        QCOMPARE(row4.type, AnalyzeLinkType::quotation);
        QCOMPARE(pool[0].title(), QStringLiteral("Isa 6:1\u20135 \u22EF John 12:41"));
        QCOMPARE(pool[1].hook, QStringLiteral("The burning bush and Jesus' \u201CI am\u201D"));
        QCOMPARE(pool[23].title(), QStringLiteral("Dan 7:13\u201314 \u22EF Mark 14:62"));
        QCOMPARE(pool[23].themes[2].name, QStringLiteral("Divine Name"));
        // The third theme is sky here, whereas history rows give sky to the first position: in the
        // pool, a hue belongs to the theme's own entry.
        QCOMPARE(pool[23].themes[2].hue, AnalyzeHue::sky);
    }

    void aVerseReadsItsKeysWithTruncationAndDefaults()
    {
        // The first verse carries fractions, an unknown hue spelling and a negative share, the
        // second nulls and an extra key, and the third the optional texts filled in.
        const QList<FeaturedVerse> verses = loadVersesFrom(QStringLiteral(R"({"verses": [
            {"bookId": "isaiah", "book": "Isaiah", "chapter": 3.9, "verseStart": 4.99, "verseEnd": 6.2,
             "distribution": [{"name": "Covenant", "hue": "sky", "percent": 50.7},
                              {"name": "Kingship", "hue": "Amber", "percent": 30},
                              {"name": "Spirit", "hue": "teal", "percent": 20},
                              {"name": "Grace", "hue": "periwinkle", "percent": 0},
                              {"name": "Law", "hue": "amber", "percent": -1.5}]},
            {"bookId": "romans", "book": "Romans", "chapter": 8, "verseStart": 28, "verseEnd": null,
             "kindLabel": null, "hook": null, "distribution": null, "extra": [1, 2]},
            {"bookId": "john", "book": "John", "chapter": 3, "verseStart": 16,
             "kindLabel": "Topic Analysis", "hook": "For God so loved the world"}]})"));
        QCOMPARE(verses.size(), 3);
        // Fractions are cut, not rounded: 3.9 gives 3 and 4.99 gives 4.
        QCOMPARE(verses[0].ref.chapter, 3);
        QCOMPARE(verses[0].ref.verseStart, 4);
        QCOMPARE(verses[0].ref.verseEnd, std::optional<int>(6));
        // A missing kindLabel gets the default, and the second verse shows that an explicit null
        // is treated the same way.
        QCOMPARE(verses[0].kindLabel, QStringLiteral("Interpretive Analysis"));
        QVERIFY(verses[0].hook.isEmpty());
        QCOMPARE(verses[0].distribution.size(), 5);
        QCOMPARE(verses[0].distribution[0].percent, 50);
        QCOMPARE(verses[0].distribution[0].hue, AnalyzeHue::sky);
        // "Amber" with a capital is no known hue name and falls back to sky; the lower-case
        // "amber" further down is recognised.
        QCOMPARE(verses[0].distribution[1].hue, AnalyzeHue::sky);
        QCOMPARE(verses[0].distribution[2].hue, AnalyzeHue::teal);
        QCOMPARE(verses[0].distribution[3].hue, AnalyzeHue::periwinkle);
        QCOMPARE(verses[0].distribution[4].hue, AnalyzeHue::amber);
        // Truncation goes towards zero, so -1.5 becomes -1, where rounding down would give -2. The
        // loader accepts a negative share and a sum other than 100.
        QCOMPARE(verses[0].distribution[4].percent, -1);
        QCOMPARE(verses[1].ref.verseEnd, std::nullopt);
        QCOMPARE(verses[1].ref.label(), QStringLiteral("Romans 8:28"));
        QCOMPARE(verses[1].kindLabel, QStringLiteral("Interpretive Analysis"));
        QVERIFY(verses[1].hook.isEmpty());
        QVERIFY(verses[1].distribution.isEmpty());
        QCOMPARE(verses[2].kindLabel, QStringLiteral("Topic Analysis"));
        QCOMPARE(verses[2].hook, QStringLiteral("For God so loved the world"));
        for (const FeaturedVerse &verse : verses) {
            // A classic verse is a single passage even when it spans several verses, as 3:4 to 6
            // does.
            QCOMPARE(verse.kind, FeaturedAnalysisKind::verse);
            QVERIFY(!verse.isMultiPassage());
            QCOMPARE(verse.allPassages().size(), 1);
        }
    }

    void aClusterBuildsItsLabelFromTheTrimmedTheme()
    {
        const QList<StarterCluster> clusters = loadClustersFrom(QStringLiteral(R"({"clusters": [
            {"theme": "  Covenant  ", "hook": "Promise kept",
             "refs": [{"bookId": "genesis", "book": "Genesis", "chapter": 15, "verseStart": 6},
                      {"bookId": "romans", "book": "Romans", "chapter": 4, "verseStart": 3, "verseEnd": 5}],
             "hues": ["sky", "Amber", "teal", "periwinkle"]},
            {"refs": null, "theme": null, "hues": null},
            {"theme": "creation", "refs": [{"bookId": "genesis", "book": "Genesis", "chapter": 1, "verseStart": 1}]}]})"));
        QCOMPARE(clusters.size(), 3);
        QCOMPARE(clusters[0].label, QStringLiteral("Covenant \u00B7 2 TEXTS"));
        QCOMPARE(clusters[0].title(), QStringLiteral("Gen 15:6 + Rom 4:3\u20135"));
        QCOMPARE(clusters[0].hook, QStringLiteral("Promise kept"));
        // The unknown "Amber" is replaced in place by sky and not dropped, so four names still
        // give four hues.
        QCOMPARE(clusters[0].hues,
                 (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::sky, AnalyzeHue::teal, AnalyzeHue::periwinkle}));
        // An absent theme leaves the part before the separator empty, so the label starts with the
        // space that precedes the dot.
        QVERIFY(clusters[1].label.startsWith(QStringLiteral(" \u00B7 ")));
        QCOMPARE(clusters[1].label, QStringLiteral(" \u00B7 0 TEXTS"));
        QVERIFY(clusters[1].refs.isEmpty());
        QVERIFY(clusters[1].hues.isEmpty());
        QVERIFY(clusters[1].hook.isEmpty());
        // The theme keeps its lower-case spelling, and the word after the count stays the same for
        // 1.
        QCOMPARE(clusters[2].label, QStringLiteral("creation \u00B7 1 TEXTS"));
    }

    void anyBadPartFailsTheWholeLoad_data()
    {
        // Selects the loader: true reads the text as clusters, false as verses.
        QTest::addColumn<bool>("clusters");
        QTest::addColumn<QString>("text");
        QTest::newRow("a number among the hues") << true << QStringLiteral(R"({"clusters": [{"hues": [1]}]})");
        // The head already holds a numeric chapter, so it is cut out, leaving the string "3" as
        // the sole chapter key. The replaced text must match kVerseHead exactly, including the
        // comma and the space after it.
        QTest::newRow("a string chapter")
            << false
            << verseWith(QStringLiteral(R"(, "chapter": "3")")).replace(QStringLiteral(R"("chapter": 8, )"), QString());
        QTest::newRow("a missing book") << false
                                        << QStringLiteral(
                                               R"({"verses": [{"bookId": "x", "chapter": 1, "verseStart": 1}]})");
        // A null is no default for a required number, while a null verseEnd simply means that
        // there is no range.
        QTest::newRow("a null verse start")
            << true
            << QStringLiteral(
                   R"({"clusters": [{"refs": [{"bookId": "x", "book": "X", "chapter": 1, "verseStart": null}]}]})");
        QTest::newRow("a string verse end") << false << verseWith(QStringLiteral(R"(, "verseEnd": "30")"));
        QTest::newRow("a share without a percent")
            << false << verseWith(QStringLiteral(R"(, "distribution": [{"name": "Covenant", "hue": "sky"}])"));
        // A hue of the wrong JSON type is an error, unlike an unknown hue name, which falls back
        // to sky.
        QTest::newRow("a numeric hue") << false
                                       << verseWith(QStringLiteral(
                                              R"(, "distribution": [{"name": "C", "hue": 2, "percent": 1}])"));
        // 1e12 is a valid JSON number but exceeds the 2147483647 that a 32-bit int can hold, so it
        // must be rejected before conversion.
        QTest::newRow("a verse end beyond int") << false << verseWith(QStringLiteral(R"(, "verseEnd": 1e12)"));
        QTest::newRow("an element that is no object") << true << QStringLiteral(R"({"clusters": [3]})");
        QTest::newRow("verses that are no array") << false << QStringLiteral(R"({"verses": {"bookId": "x"}})");
        QTest::newRow("a root that is no object") << true << QStringLiteral("[]");
        QTest::newRow("text that is no JSON") << false << QStringLiteral("{\"verses\": [");
        // A null text makes the stub throw, so this row shows that a reader's error reaches the
        // caller instead of becoming an empty list.
        QTest::newRow("a missing asset") << true << QString();
    }

    void anyBadPartFailsTheWholeLoad()
    {
        QFETCH(bool, clusters);
        QFETCH(QString, text);
        const ClassicsAssetStub stub{text};
        // Either branch yields the error text, which is empty when the load went through. On a
        // miss, the JSON itself is printed.
        const QString failure = clusters
                                    ? failureTextOf(StarterClustersLoader(kStarterClustersAsset, stub.reader()).load())
                                    : failureTextOf(ClassicVersesLoader(kClassicVersesAsset, stub.reader()).load());
        QVERIFY2(!failure.isEmpty(), qPrintable(text));
    }

    void aRootWithoutItsListLoadsEmptyAndEveryLoadReadsAgain()
    {
        // A root object without the expected key, or with null under it, counts as an empty list;
        // a value of another type, such as an object, is a failure.
        const ClassicsAssetStub stub{QStringLiteral(R"({"other": 1})")};
        const ClassicVersesLoader verses(kClassicVersesAsset, stub.reader());
        QVERIFY(runToEnd(verses.load()).isEmpty());
        QVERIFY(runToEnd(verses.load()).isEmpty());
        // Two loads make two reads, so nothing is cached. The check has to come before the cluster
        // load below, which uses the same counter and would raise it to 3.
        QCOMPARE(*stub.reads, 2);
        QVERIFY(runToEnd(StarterClustersLoader(kStarterClustersAsset, stub.reader()).load()).isEmpty());
        QVERIFY(loadVersesFrom(QStringLiteral(R"({"verses": null})")).isEmpty());
        QCOMPARE(ClassicVersesLoader().path(), QStringLiteral("assets/analyze/classic_verses.json"));
        QCOMPARE(StarterClustersLoader().path(), QStringLiteral("assets/analyze/starter_clusters.json"));
    }

    void theFallbackClustersAreTheBuiltInTwo()
    {
        const QList<StarterCluster> &fallback = kFallbackStarterClusters();
        QCOMPARE(fallback.size(), 2);
        QCOMPARE(fallback[0].label, QStringLiteral("CREATION \u00B7 3 TEXTS"));
        // Titles follow the order in which the passages are listed, not the order of the canon:
        // the second cluster ends with Matthew, after 1 Peter.
        QCOMPARE(fallback[0].title(), QStringLiteral("Gen 1:2 + Jer 4:23 + Ps 104:30"));
        QCOMPARE(fallback[0].hues, (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::teal}));
        QCOMPARE(fallback[1].label, QStringLiteral("SERVANT \u00B7 4 TEXTS"));
        QCOMPARE(fallback[1].title(), QStringLiteral("Isa 53:4\u20136 + Acts 8:32 + 1 Pet 2:24 + Matt 8:17"));
        QCOMPARE(fallback[1].hook, QStringLiteral("The Servant Songs across the canon"));
        // Four passages but three hues: the two lists need not be equally long, so a hue must not
        // be looked up by passage index without a bound.
        QCOMPARE(fallback[1].hues, (QList<AnalyzeHue>{AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::sky}));
    }
};

LECTORIO_TEST(AnalyzeClassicsTest)
#include "analyze_classics_test.moc"
