/*
 * Checks what LocalAnalyzeRepository::loadHome() gathers for the Analyze hub: the day's analysis,
 * topic and pair, the shelves, the starter clusters and the activity history. A test builds a
 * repository from loaders, day sources, an activity store and a fixed clock, runs the load to its
 * end through load(), then compares the fields of the AnalyzeHomeData. Sources that throw or read
 * an empty list stand in for the real ones to show which fallback takes over. Activity has to be
 * recorded and backend rows seeded before the load, because the result is a snapshot. Expected
 * warnings have to be announced before the load too.
 */
#include "analyze_day_rig.h"
#include "features/analyze/application/analyze_hub_texts.h"
#include "features/analyze/application/classic_pairs_pool.h"
#include "features/analyze/application/local_analyze_repository.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_json_service.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A verse source that fails on every call, which sends the repository to its own choice for the
// day.
class FailingVerseOfDay final : public AnalyzeVerseOfDaySource {
public:
    QCoro::Task<FeaturedVerse> resolve(QList<FeaturedVerse>, QString, QDateTime) const override
    {
        // The co_return below is never reached, yet it makes this function a coroutine. The
        // exception is therefore kept in the returned task and surfaces where the task is awaited,
        // not at the call.
        throw std::runtime_error("no verse pool");
        co_return FeaturedVerse{};
    }
};

// The topic counterpart of FailingVerseOfDay. An exception here leaves the day's topic empty, and
// the rest of the home data still loads.
class FailingTopicOfDay final : public AnalyzeTopicOfDaySource {
public:
    QCoro::Task<std::optional<FeaturedTopicVerse>> resolve(FeaturedVerse) const override
    {
        // As above, the unreachable co_return keeps the throw inside the task.
        throw std::runtime_error("no topics");
        co_return std::nullopt;
    }
};

// An asset reader for a file that cannot be read. It takes the place of the reader in either the
// clusters loader or the classic verses loader.
QCoro::Task<QString> missingAnalyzeAsset(QString path)
{
    // The path goes into the message, so the logged warning tells which asset was asked for.
    throw std::runtime_error(("cannot read " + path).toStdString());
    co_return QString();
}

// The asset can be read and is valid JSON but holds no clusters. This is a different case from
// missingAnalyzeAsset, where the read itself throws.
QCoro::Task<QString> emptyClustersAsset(QString) { co_return QStringLiteral(R"({"clusters": []})"); }

// Builds an activity record of the given kind and time. The two shares are the same in every
// record, so the tests tell records apart by kind, refs and time. The type matters for a reference
// analysis, where it decides the link type shown later.
AnalysisActivityEntry homeEntry(const char *kind, QList<AnalysisActivityRef> refs, const QDateTime &at,
                                std::optional<QString> type = std::nullopt)
{
    return AnalysisActivityEntry{QString::fromLatin1(kind), std::move(refs),
                                 {{QStringLiteral("Covenant"), 50}, {QStringLiteral("Grace"), 30}}, type, at};
}

// A reference to a single verse: the last field, left empty, gives it no further verse.
AnalysisActivityRef homeRef(const char *id, const char *book, int chapter, int verse)
{
    return AnalysisActivityRef{QString::fromLatin1(id), QString::fromLatin1(book), chapter, verse, std::nullopt};
}

// A clock that stands still at the given moment, so that "Today", "Yesterday" and the day's picks
// do not depend on when the test runs.
LocalAnalyzeRepository::Clock clockAt(const QDateTime &now)
{
    // Captured by value, because the repository calls the clock after this function has returned.
    return [now] { return now; };
}

// Pairs are compared by title, which lets a test ask whether a shelf holds the featured pair.
QStringList titlesOf(const QList<AnalysisPair> &pairs)
{
    QStringList titles;
    for (const AnalysisPair &pair : pairs)
        titles.append(pair.title());
    return titles;
}

// Blocks until the load has ended, for at most 60 seconds. The repository is taken by reference,
// and even a temporary one lives until this call returns, so it outlasts its own task.
AnalyzeHomeData load(const LocalAnalyzeRepository &repository) { return runWithin(repository.loadHome(), 60s); }

} // namespace

class AnalyzeHomeDataTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One full load for 2026-12-14 with seeded backend rows and four activity records, checked
    // field by field. The shared day sources are used here, so the verse and topic come from the
    // rig's backend and the loaded KJV.
    void theSharedDayOnTheRealAssets()
    {
        // The rig comes first: its constructor loads the KJV and resets the process-wide cross
        // reference and verse pool services, so nothing cached by an earlier test can answer here.
        AnalyzeDayRig rig;
        // The single cross reference of Isaiah 53:5. It is what gives the day's reference analysis
        // its one companion, 1 Peter 2:24.
        rig.crossReferences(Json::array({analyzeCrossReference("isaiah", 53, 5, "1-peter", 2, 24, 24, 70)}));
        Json row = topicVerseRow("isaiah", 53, 5, "confessional", 0, 3, 4);
        // The helper's row is pointed at the topic that the test expects to come first.
        row["topic_id"] = "atonement";
        rig.backend.seed("topic_verse_sources", Json::array({row}));
        // Declared before the store that works on it, so it is destroyed after the store.
        TempPreferences prefs;
        AnalysisActivityStore activity(&prefs.store());
        const QDateTime now = analyzeNoonOf(2026, 12, 14);
        // One minute before noon is still the same date, so the history has to say "Today".
        runWithin(activity.recordRecent(homeEntry("interpretive", {homeRef("romans", "Romans", 8, 28)}, now.addSecs(-60))), 5s);
        // A day earlier gives "Yesterday". The stored type "fulfillment" has to come back as the
        // hub's prophecy link.
        runWithin(activity.recordRecent(homeEntry("reference", {homeRef("isaiah", "Isaiah", 6, 1), homeRef("john", "John", 12, 41)},
                                                  now.addDays(-1), QStringLiteral("fulfillment"))), 5s);
        // The kind chooses the list: an interpretive or topic analysis is filed under verses, a
        // reference analysis under pairs and a synthesis under clusters.
        runWithin(activity.recordSaved(homeEntry("topic", {homeRef("john", "John", 3, 16)}, now.addDays(-3))), 5s);
        // Nine days before December 14 is December 5, which is where the label "Saved Dec 5" comes
        // from.
        runWithin(activity.recordSaved(homeEntry("synthesis", {homeRef("genesis", "Genesis", 1, 1), homeRef("john", "John", 1, 1),
                                                               homeRef("hebrews", "Hebrews", 11, 3)}, now.addDays(-9))), 5s);

        // The clusters asset is made unreadable while the classic verses come from the real asset,
        // so one broken source is seen next to working ones in the same load.
        const LocalAnalyzeRepository repository(
            StarterClustersLoader(kStarterClustersAsset, missingAnalyzeAsset), ClassicVersesLoader(),
            std::make_shared<const SharedAnalyzeVerseOfDaySource>(&BibleJsonService::instance(), curatedVotdProfile()),
            std::make_shared<const SharedAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"), &activity, clockAt(now));
        // The day number picks by remainder. 754058 = 24 × 31419 + 2, so the featured pair is the
        // one at index 2 of the pool.
        QCOMPARE(repository._todayOrdinal(), 754058);
        // QTest fails the test if an announced message never arrives, so this line also proves
        // that the clusters failure was logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AnalyzeHome: starter clusters failed: "));
        const AnalyzeHomeData home = load(repository);

        // The verse of 2026-12-14 is Isaiah 53:5, a classic verse, on a reference day.
        QCOMPARE(home.analysisOfDay.ref.label(), QString("Isaiah 53:5"));
        // The kind depends on the day as well as on the verse, so another date can give another
        // kind for the same verse.
        QCOMPARE(home.analysisOfDay.kind, FeaturedAnalysisKind::reference);
        QCOMPARE(home.analysisOfDay.companions.size(), 1);
        QVERIFY(home.topicOfDay);
        QCOMPARE(home.topicOfDay->topics.first().id, QString("atonement"));

        const QList<AnalysisPair> &pool = kClassicPairsPool();
        // The pool size is written out as 24, so adding or removing a classic pair changes this
        // remainder and the total checked below.
        QCOMPARE(home.featuredPair.title(), pool.at(754058 % 24).title());
        QCOMPARE(home.classicPairsTotal, 24);
        QCOMPARE(home.classicPairs.size(), 5);
        // The shelf shows five of the 24 pairs and has to leave out the one already featured above
        // it.
        QVERIFY(!titlesOf(home.classicPairs).contains(home.featuredPair.title()));

        // The total counts the whole catalogue of 12, today's verse included, while the shelf
        // holds four of the others.
        QCOMPARE(home.classicVersesTotal, 12);
        QCOMPARE(home.classicVerses.size(), 4);
        for (const FeaturedVerse &verse : home.classicVerses)
            QVERIFY(verse.ref.label() != QLatin1String("Isaiah 53:5"));

        // With the asset unreadable the two built-in clusters remain. They serve as both the total
        // and the shelf.
        QCOMPARE(home.starterClustersTotal, 2);
        QCOMPARE(home.starterClusters.size(), 2);
        QCOMPARE(home.starterClusters[0].label, QString("CREATION · 3 TEXTS"));
        QCOMPARE(home.starterClusters[1].label, QString("SERVANT · 4 TEXTS"));

        QCOMPARE(home.recentVerses.size(), 1);
        QCOMPARE(home.recentVerses.first().when, QString("Today"));
        QCOMPARE(home.recentPairs.size(), 1);
        QCOMPARE(home.recentPairs.first().when, QString("Yesterday"));
        QCOMPARE(home.recentPairs.first().pair.type, AnalyzeLinkType::prophecy);
        // The only synthesis was recorded as saved, so it must not turn up among the recent
        // clusters. The reference analysis was recorded as recent, so the saved pairs stay empty
        // in the same way.
        QVERIFY(home.recentClusters.isEmpty());
        QCOMPARE(home.savedVerses.size(), 1);
        QCOMPARE(home.savedVerses.first().kindLabel, QString("Topic Analysis"));
        QCOMPARE(home.savedClusters.size(), 1);
        QCOMPARE(home.savedClusters.first().when, QString("Saved Dec 5"));
        QVERIFY(home.savedPairs.isEmpty());

        QCOMPARE(home.themeIndex.size(), 4);
        QCOMPARE(home.themeIndex[2].name, QString("Covenant"));
        QCOMPARE(home.themeIndex[2].count, 44);
        QCOMPARE(home.heavyVerses.size(), 2);
        QCOMPARE(home.heavyVerses[1].ref.label(), QString("Genesis 50:20"));
        QCOMPARE(home.threadChips.first().label, QString("Shared formless-void language"));
    }

    // Walks 40 days, from November 20 to December 29, and so over a month's end. On every one of
    // them the day's verse and the featured pair have to be missing from their shelves.
    void theDaysVerseIsNeverOnTheShelf()
    {
        TempPreferences prefs;
        // One store serves all 40 loads and nothing is ever recorded in it, so a load that wrote
        // to the history would show up on the next day.
        AnalysisActivityStore activity(&prefs.store());
        for (int day = 0; day < 40; ++day) {
            const QDateTime now = analyzeNoonOf(2026, 11, 20).addDays(day);
            // The repository is a temporary. It lives to the end of this full expression, by which
            // time load() has finished.
            const AnalyzeHomeData home = load(LocalAnalyzeRepository::local(&activity, clockAt(now)));
            for (const FeaturedVerse &verse : home.classicVerses)
                QVERIFY2(verse.ref.label() != home.analysisOfDay.ref.label(), qPrintable(now.toString()));
            QVERIFY(!titlesOf(home.classicPairs).contains(home.featuredPair.title()));
            // With the bundled asset the shelf holds four clusters out of at least six. The lower
            // bound lets the asset grow without breaking the test.
            QCOMPARE(home.starterClusters.size(), 4);
            QVERIFY(home.starterClustersTotal >= 6);
            // With no activity every history list is empty.
            QVERIFY(home.recentVerses.isEmpty() && home.recentPairs.isEmpty() && home.recentClusters.isEmpty());
            QVERIFY(home.savedVerses.isEmpty() && home.savedPairs.isEmpty() && home.savedClusters.isEmpty());
        }
    }

    // Two repositories with broken sources. In the first the classic verses can still be read and
    // supply the day's verse; in the second they are gone as well and a fixed analysis is left.
    void failingSourcesFallBack()
    {
        TempPreferences prefs;
        AnalysisActivityStore activity(&prefs.store());
        const QDateTime now = analyzeNoonOf(2026, 12, 14);
        // The clusters asset is readable but empty here, while both day sources throw.
        const LocalAnalyzeRepository failing(StarterClustersLoader(kStarterClustersAsset, emptyClustersAsset),
                                            ClassicVersesLoader(), std::make_shared<const FailingVerseOfDay>(),
                                            std::make_shared<const FailingTopicOfDay>(), QStringLiteral("kjv"),
                                            &activity, clockAt(now));
        // Announced before the load, since ignoreMessage works only on messages that come after
        // it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AnalyzeHome: analysis of the day failed: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AnalyzeHome: topic of the day failed: "));
        const AnalyzeHomeData home = load(failing);
        // The classic verse of the day ordinal: 754058 mod 12 = 2, Isaiah 53:5.
        QCOMPARE(home.analysisOfDay.ref.label(), QString("Isaiah 53:5"));
        // A failed topic source leaves the topic unset; there is no substitute as there is for the
        // verse.
        QVERIFY(!home.topicOfDay);
        // An empty cluster list counts like a missing one, so the two built-in clusters are used.
        QCOMPARE(home.starterClustersTotal, 2);

        // This time the classic verses cannot be read, so the choice by remainder has no list to
        // choose from. The topic source is a working local one, which keeps its result apart from
        // the two failures.
        const LocalAnalyzeRepository bare(StarterClustersLoader(), ClassicVersesLoader(kClassicVersesAsset, missingAnalyzeAsset),
                                         std::make_shared<const FailingVerseOfDay>(),
                                         std::make_shared<const LocalAnalyzeTopicOfDaySource>(), QStringLiteral("kjv"),
                                         &activity, clockAt(now));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AnalyzeHome: classic verses failed: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^AnalyzeHome: analysis of the day failed: "));
        const AnalyzeHomeData empty = load(bare);
        // The last resort is John 1:1 as a topic analysis, and the load still succeeds.
        QCOMPARE(empty.analysisOfDay.ref.label(), QString("John 1:1"));
        QCOMPARE(empty.analysisOfDay.kindLabel, QString("Topic Analysis"));
        // Nothing is invented for the shelf: an unreadable catalogue gives an empty list and a
        // total of 0.
        QVERIFY(empty.classicVerses.isEmpty());
        QCOMPARE(empty.classicVersesTotal, 0);
        QCOMPARE(empty.topicOfDay->totalTopics, 3);
    }

    // The shelf takes four verses. With a catalogue of exactly four, leaving out the day's verse
    // would fill only three places, so the verse stays on the shelf.
    void fewClassicVersesAllStayOnTheShelf()
    {
        TempPreferences prefs;
        AnalysisActivityStore activity(&prefs.store());
        // The lambda captures nothing, so its coroutine does not depend on the closure staying
        // alive.
        const auto fourVerses = [](QString) -> QCoro::Task<QString> {
            co_return QStringLiteral(R"({"verses": [
                {"bookId": "john", "book": "John", "chapter": 1, "verseStart": 1},
                {"bookId": "john", "book": "John", "chapter": 3, "verseStart": 16},
                {"bookId": "romans", "book": "Romans", "chapter": 8, "verseStart": 28},
                {"bookId": "genesis", "book": "Genesis", "chapter": 1, "verseStart": 1}]})");
        };
        const LocalAnalyzeRepository repository(StarterClustersLoader(), ClassicVersesLoader(kClassicVersesAsset, fourVerses),
                                               std::make_shared<const LocalAnalyzeVerseOfDaySource>(),
                                               std::make_shared<const LocalAnalyzeTopicOfDaySource>(),
                                               QStringLiteral("kjv"), &activity, clockAt(analyzeNoonOf(2026, 12, 14)));
        const AnalyzeHomeData home = load(repository);
        // Four shown out of four, where the 12-verse catalogue would have dropped today's.
        QCOMPARE(home.classicVerses.size(), 4);
        QStringList labels;
        for (const FeaturedVerse &verse : home.classicVerses)
            labels.append(verse.ref.label());
        // With all four shown, the day's verse has to be among them. This is the opposite of the
        // rule checked over the 40 days.
        QVERIFY(labels.contains(home.analysisOfDay.ref.label()));
    }

    // Wording that depends on a count or on a missing reference.
    void dateLabelAndDescriptions()
    {
        // The day has no leading zero and the year is left out.
        QCOMPARE(analyzeDateLabel(QDate(2026, 3, 5)), QString("March 5"));
        QCOMPARE(analyzeDateLabel(QDate(2026, 12, 25)), QString("December 25"));
        // Small counts are spelled out: 3 gives "all three" and 6 gives "all six", while 8 has
        // turned into "every text".
        QVERIFY(synthesisDescription(QStringLiteral("Gen 1:1"), 3).contains("across all three texts,"));
        QVERIFY(synthesisDescription(std::nullopt, 6).contains("anchored on your anchor verse, shared-language highlights across all six texts"));
        QVERIFY(synthesisDescription(std::nullopt, 8).contains("across every text,"));
        // A passage not yet chosen is named by its role, so the sentence stays whole with only one
        // reference known.
        QCOMPARE(referenceDescription(QStringLiteral("Isa 53:4"), std::nullopt),
                 QString("How Isa 53:4 and passage B connect — the reference type, shared-language highlights across "
                         "both passages, and a weighted map of the dimensions that link them."));
        QCOMPARE(verseWeightDescription(std::nullopt), QString("Key phrases of your passage tinted by their sense of Scripture:"));
    }
};

LECTORIO_TEST(AnalyzeHomeDataTest)
#include "analyze_home_data_test.moc"
