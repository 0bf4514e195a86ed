/*
 * Checks the bundled classic verses, starter clusters and classic pairs against the loaded KJV
 * text. The Bible data is loaded once before the tests, and the helpers then look up books, verse
 * counts and wording in it. Passages go through verifyInKjv, which turns the reason returned by
 * kjvProblem into a test failure. Verse hooks are compared with the text itself, and pairs with
 * the testaments of their books.
 */
#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/application/classic_verses_loader.h"
#include "features/analyze/application/starter_clusters_loader.h"
#include "services/bible/bible_json_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kKjv = QStringLiteral("kjv");

// Why the passage does not lie in the KJV, or "" when it does.
QString kjvProblem(const PassageRef &passage)
{
    // The checks run from book to chapter to verse, since each later one relies on the earlier:
    // without a book there is no chapter count to compare with.
    const std::optional<BibleBookMeta> book = BibleJsonService::instance().getBookMeta(passage.bookId, kKjv);
    if (!book)
        return QStringLiteral("no book ") + passage.bookId;
    if (passage.chapter < 1 || passage.chapter > book->chapterCount)
        return QStringLiteral("no chapter ") + passage.label();
    const QList<int> counts = runToEnd(BibleJsonService::instance().getChapterVerseCounts(passage.bookId, kKjv));
    // The counts are indexed from zero, so chapter 3 is read at index 2. value() gives 0 for a
    // missing index, which makes the verse check below fail instead of reading past the list.
    const int verses = counts.value(passage.chapter - 1);
    // Both ends must lie in the chapter and in order. In a chapter of 31 verses, 30 to 31 passes,
    // while 31 to 32 and 5 to 4 do not.
    if (passage.verseStart < 1 || passage.lastVerse() > verses || passage.lastVerse() < passage.verseStart)
        return QStringLiteral("no verses ") + passage.label();
    return {};
}

// A failing QVERIFY2 returns from this helper, not from its caller. The test is marked failed, but
// the calling loop goes on and can report further passages.
void verifyInKjv(const PassageRef &passage)
{
    const QString problem = kjvProblem(passage);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QString kjvTestament(const PassageRef &passage)
{
    // An unknown book gives an empty string, which equals neither "OT" nor "NT", so the pair check
    // fails without touching an empty optional.
    const std::optional<BibleBookMeta> book = BibleJsonService::instance().getBookMeta(passage.bookId, kKjv);
    return book ? book->testament : QString();
}

// The verse's words without a psalm's title ("[A Psalm of David.] The LORD is my shepherd").
QString plainVerseText(const QString &text)
{
    // Whitespace is collapsed first, so the search for "] " also works where a line break followed
    // the bracket. The 2 skips the bracket and the space.
    QString words = text.simplified();
    if (words.startsWith(QLatin1Char('[')) && words.contains(QStringLiteral("] ")))
        words = words.mid(words.indexOf(QStringLiteral("] ")) + 2);
    return words;
}

QSet<QString> poolThemeNames()
{
    // The pool's theme names serve as the vocabulary for the verse shares; a name spelled
    // otherwise in the asset fails the test.
    QSet<QString> names;
    for (const AnalysisPair &pair : kClassicPairsPool())
        for (const ThemeShare &share : pair.themes)
            names.insert(share.name);
    return names;
}

} // namespace

class AnalyzeClassicsKjvTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot once before the others. The book lookups return directly instead of
    // waiting for a task, so the data has to be there first.
    void initTestCase() { runWithin(BibleJsonService::instance().loadBibleData(kKjv), std::chrono::seconds(60)); }

    void everyClassicVerseHookIsItsKjvWording()
    {
        const QList<FeaturedVerse> verses = runToEnd(ClassicVersesLoader().load());
        QCOMPARE(verses.size(), 12);
        const QSet<QString> themes = poolThemeNames();
        QStringList labels;
        for (const FeaturedVerse &verse : verses) {
            labels.push_back(verse.ref.label());
            verifyInKjv(verse.ref);
            const QString text = plainVerseText(runToEnd(BibleJsonService::instance().getVerse(
                verse.ref.bookId, verse.ref.chapter, verse.ref.verseStart, kKjv)));
            // A hook may be just the opening words of its verse. The empty case is tested apart,
            // because any text starts with an empty string.
            QVERIFY2(!verse.hook.isEmpty() && text.startsWith(verse.hook),
                     qPrintable(verse.ref.label() + ": \"" + verse.hook + "\" against \"" + text + "\""));
            QCOMPARE(verse.kindLabel, QStringLiteral("Interpretive Analysis"));
            // Three whole percents must add up to exactly 100, so a rounding gap such as 33 + 33 +
            // 33 = 99 fails.
            QCOMPARE(verse.distribution.size(), 3);
            int total = 0;
            for (const ThemeShare &share : verse.distribution) {
                QVERIFY2(themes.contains(share.name), qPrintable(share.name));
                total += share.percent;
            }
            QCOMPARE(total, 100);
        }
        // Fixes the order as well as the choice of verses; reordering the asset means changing
        // this list.
        QCOMPARE(labels, (QStringList{"Genesis 1:1", "Psalm 23:1", "Isaiah 53:5", "Micah 6:8", "John 1:1", "John 3:16",
                                      "Romans 3:23", "Romans 8:28", "Ephesians 2:8", "Philippians 4:13", "Hebrews 11:1",
                                      "1 John 4:8"}));
    }

    void everyStarterClusterLiesInTheKjv()
    {
        const QList<StarterCluster> clusters = runToEnd(StarterClustersLoader().load());
        QStringList labels;
        for (const StarterCluster &cluster : clusters) {
            labels.push_back(cluster.label);
            QVERIFY2(cluster.refs.size() >= 2 && cluster.refs.size() <= 6, qPrintable(cluster.label));
            QVERIFY(!cluster.hook.isEmpty());
            QVERIFY(!cluster.hues.isEmpty());
            for (const PassageRef &passage : cluster.refs)
                verifyInKjv(passage);
        }
        // The number in a label is the count of the cluster's passages, so adding one to the asset
        // changes the label expected here.
        QCOMPARE(labels,
                 (QStringList{QStringLiteral("Creation \u00B7 4 TEXTS"), QStringLiteral("Covenant \u00B7 5 TEXTS"),
                              QStringLiteral("Servant \u00B7 6 TEXTS"), QStringLiteral("Kingship \u00B7 3 TEXTS"),
                              QStringLiteral("Resurrection \u00B7 2 TEXTS"), QStringLiteral("Spirit \u00B7 4 TEXTS")}));
        // The fallback clusters do not come from the asset loaded above, so their passages are
        // checked separately.
        for (const StarterCluster &cluster : kFallbackStarterClusters())
            for (const PassageRef &passage : cluster.refs)
                verifyInKjv(passage);
    }

    void everyClassicPairLeadsFromTheOldTestamentToTheNew()
    {
        for (const AnalysisPair &pair : kClassicPairsPool()) {
            verifyInKjv(pair.a);
            verifyInKjv(pair.b);
            // The direction matters: a must be the Old Testament side and b the New, so a swapped
            // pair fails although both passages exist.
            QVERIFY2(kjvTestament(pair.a) == QLatin1String("OT") && kjvTestament(pair.b) == QLatin1String("NT"),
                     qPrintable(pair.title()));
        }
    }
};

LECTORIO_TEST(AnalyzeClassicsKjvTest)
#include "analyze_classics_kjv_test.moc"
