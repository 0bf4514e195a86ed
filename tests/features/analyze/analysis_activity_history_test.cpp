/*
 * Builds stored activity entries by hand and checks the rows that activityVerses, activityPairs
 * and activityClusters make from them. The anonymous-namespace helpers supply passages, a fixed
 * clock and entries, so a test states just the kind, passage count, time, type or shares it cares
 * about. The same entry list can go to the three builders, and each picks out its own kinds. Qt
 * Test runs the slots, pairing a slot with the table from its _data twin. No state is shared
 * between slots.
 */
#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/presentation/widgets/analyze_history_list.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// The _data tables store the enum by its metatype, so addColumn and QFETCH need it declared. The
// macro specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(lectorio::AnalyzeLinkType)

namespace {

// Leaving out end gives a single verse: ("john", "John", 12, 41) reads as John 12:41, while Isaiah
// 6 with 1 and 5 reads as a range.
AnalysisActivityRef historyRef(const QString &id, const QString &book, int chapter, int verse,
                               std::optional<int> end = std::nullopt)
{
    return {.id = id, .b = book, .c = chapter, .v = verse, .e = end};
}

// Takes the first count passages in a fixed order, so expected titles can be written out: 2 gives
// Isaiah and John, 4 gives the whole list, 0 gives none. The first passage is a range, which lets
// the titles cover the dash as well.
QList<AnalysisActivityRef> historyRefs(int count)
{
    const QList<AnalysisActivityRef> all{historyRef("isaiah", "Isaiah", 6, 1, 5), historyRef("john", "John", 12, 41),
                                         historyRef("romans", "Romans", 8, 28),
                                         historyRef("1-peter", "1 Peter", 2, 24)};
    return all.mid(0, count);
}

// Noon on 12 March 2026, local time.
QDateTime historyNow()
{
    return QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::LocalTime);
}

// An omitted type stays nullopt, meaning that no type was stored, which differs from a stored but
// unknown name.
AnalysisActivityEntry historyEntry(const QString &kind, int refs, QDateTime at = historyNow(),
                                   std::optional<QString> type = std::nullopt, QList<AnalysisShare> shares = {})
{
    // Designated initialisers must follow the order in which the struct declares its fields. The
    // list and the type arrive by value, so they are moved on.
    return {.kind = kind, .refs = historyRefs(refs), .shares = std::move(shares), .type = std::move(type), .at = at};
}

QStringList historyShareNames(const QList<ThemeShare> &shares)
{
    QStringList names;
    // Flattens a share to name/hue number/percent, so one list comparison covers the three fields
    // and a failure prints them. A nameless share begins with the slash.
    for (const ThemeShare &share : shares)
        names.push_back(share.name + QLatin1Char('/') + QString::number(int(share.hue)) + QLatin1Char('/') +
                        QString::number(share.percent));
    return names;
}

} // namespace

class AnalysisActivityHistoryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachKindBecomesItsRowWhenItHasEnoughPassages()
    {
        // The mix puts passing entries beside near misses. A reference or synthesis entry with one
        // passage is too short, an interpretive entry with none has nothing to show, and
        // "Interpretive" and "devotional" match no kind because names are compared with case.
        const QList<AnalysisActivityEntry> entries{
            historyEntry("reference", 1),    historyEntry("synthesis", 1),    historyEntry("synthesis", 2),
            historyEntry("interpretive", 3), historyEntry("topic", 1),        historyEntry("reference", 3),
            historyEntry("interpretive", 0), historyEntry("Interpretive", 1), historyEntry("devotional", 2)};
        const QList<RecentVerse> verses = activityVerses(entries, false, historyNow());
        // Interpretive with 3 passages and topic with 1 are left, in input order. The first row
        // shows just the first of its three passages.
        QCOMPARE(verses.size(), 2);
        QCOMPARE(verses[0].passage.label(), QStringLiteral("Isaiah 6:1\u20135"));
        QCOMPARE(verses[0].passage.bookId, QStringLiteral("isaiah"));
        QCOMPARE(verses[0].kindLabel, QStringLiteral("Interpretive Analysis"));
        QCOMPARE(verses[1].kindLabel, QStringLiteral("Topic Analysis"));

        const QList<RecentAnalysis> pairs = activityPairs(entries, false, historyNow());
        // Of the reference entries, the one with 3 passages qualifies, and the pair takes its
        // first two: Isaiah and John, without Romans.
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs[0].pair.title(), QStringLiteral("Isa 6:1\u20135 \u22EF John 12:41"));
        QVERIFY(pairs[0].pair.hook.isEmpty());

        const QList<RecentCluster> clusters = activityClusters(entries, false, historyNow());
        QCOMPARE(clusters.size(), 1);
        QCOMPARE(clusters[0].passages.size(), 2);
        QCOMPARE(clusters[0].title(), QStringLiteral("Isa 6:1\u20135 + John 12:41"));
        // A cluster title joins all four passages, where a pair would stop at two.
        QCOMPARE(activityClusters({historyEntry("synthesis", 4)}, false, historyNow())[0].title(),
                 QStringLiteral("Isa 6:1\u20135 + John 12:41 + Rom 8:28 + 1 Pet 2:24"));

        QVERIFY(activityVerses({}, true).isEmpty());
        QVERIFY(activityPairs({}, true).isEmpty());
        QVERIFY(activityClusters({}, true).isEmpty());
    }

    void sharesKeepTheFirstThreeHuedByPosition()
    {
        // Five shares go in and three come out with their percents untouched: 40, 25 and 20 are
        // not rescaled to 100. The hue follows the position in the list, not the theme's name.
        const QList<AnalysisShare> five{{"Covenant", 40}, {"Kingship", 25}, {"Spirit", 20}, {"Law", 10}, {"Grace", 5}};
        const QList<RecentVerse> verses = activityVerses(
            {historyEntry("interpretive", 1, historyNow(), std::nullopt, five), historyEntry("interpretive", 1)}, false,
            historyNow());
        const auto sky = QString::number(int(AnalyzeHue::sky));
        const auto amber = QString::number(int(AnalyzeHue::amber));
        const auto periwinkle = QString::number(int(AnalyzeHue::periwinkle));
        QCOMPARE(historyShareNames(verses[0].themes),
                 (QStringList{"Covenant/" + sky + "/40", "Kingship/" + amber + "/25", "Spirit/" + periwinkle + "/20"}));
        // An entry without shares still yields three nameless shares at 0 percent, with the same
        // hues in the same order.
        QCOMPARE(historyShareNames(verses[1].themes),
                 (QStringList{"/" + sky + "/0", "/" + amber + "/0", "/" + periwinkle + "/0"}));
        const QList<RecentCluster> clusters = activityClusters(
            {historyEntry("synthesis", 2, historyNow(), std::nullopt, {{"Covenant", 60}, {"Kingship", 40}})}, false,
            historyNow());
        // Clusters are not padded that way: two shares give two hues.
        QCOMPARE(clusters[0].hues, (QList<AnalyzeHue>{AnalyzeHue::sky, AnalyzeHue::amber}));
    }

    void storedTypesMapToTheHubsFive_data()
    {
        QTest::addColumn<QString>("stored"); // null: no type stored
        QTest::addColumn<AnalyzeLinkType>("type");
        // Two stored names, "fulfillment" and "prophecy", share one hub type. Names without a hub
        // type of their own, such as "allusion", fall back to thematic, and so does a known name
        // in another case.
        QTest::newRow("fulfillment") << QString("fulfillment") << AnalyzeLinkType::prophecy;
        QTest::newRow("prophecy") << QString("prophecy") << AnalyzeLinkType::prophecy;
        QTest::newRow("typology") << QString("typology") << AnalyzeLinkType::typology;
        QTest::newRow("quotation") << QString("quotation") << AnalyzeLinkType::quotation;
        QTest::newRow("samePerson") << QString("samePerson") << AnalyzeLinkType::samePerson;
        QTest::newRow("allusion") << QString("allusion") << AnalyzeLinkType::thematic;
        QTest::newRow("other case") << QString("Typology") << AnalyzeLinkType::thematic;
        QTest::newRow("none") << QString() << AnalyzeLinkType::thematic;
    }

    void storedTypesMapToTheHubsFive()
    {
        QFETCH(QString, stored);
        QFETCH(AnalyzeLinkType, type);
        // The table column cannot hold an optional, so a null QString stands for nullopt and is
        // turned back here.
        const std::optional<QString> storedType = stored.isNull() ? std::nullopt : std::optional<QString>(stored);
        const QList<RecentAnalysis> pairs =
            activityPairs({historyEntry("reference", 2, historyNow(), storedType)}, false);
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs[0].pair.type, type);
    }

    void aPairIsFiledUnderTheTypeItWasSavedAs()
    {
        // Runs the full circle for the saved types: name to entry, entry to pair, pair back to the
        // same ReferenceType. The label must survive too, although several saved types may share
        // one hub type.
        for (ReferenceType saved : allReferenceTypes()) {
            const QList<RecentAnalysis> pairs =
                activityPairs({historyEntry("reference", 2, historyNow(), referenceTypeName(saved))}, true);
            // A failed QCOMPARE leaves the slot, so the indexing below it never meets an empty
            // list.
            QCOMPARE(pairs.size(), 1);
            QCOMPARE(pairs[0].pair.typeLabel(), referenceTypeLabel(saved).label);
            QCOMPARE(analyzeRecentEntry(pairs[0]).kicker, referenceTypeLabel(saved).label.toUpper());
            // Weighed again, it keeps its type.
            QCOMPARE(pairs[0].pair.referenceType(), saved);
        }
        // A pair of the hub's own, or of a type no build wrote, keeps the hub's label.
        const RecentAnalysis unknown =
            activityPairs({historyEntry("reference", 2, historyNow(), QString("Typology"))}, true)[0];
        QCOMPARE(unknown.pair.typeLabel(), QStringLiteral("Thematic"));
        QCOMPARE(unknown.pair.referenceType(), ReferenceType::related);
    }

    void dateLinesCountCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("when");
        const QDateTime now = historyNow();
        const QDateTime march5(QDate(2026, 3, 5), QTime(9, 30), Qt::LocalTime);
        const QDateTime beforeMidnight(QDate(2026, 3, 12), QTime(23, 59), Qt::LocalTime);
        // Saved rows carry the date even for today, while unsaved rows use relative words up to
        // six days.
        QTest::newRow("saved today") << now << now << true << "Saved Mar 12";
        QTest::newRow("saved a week ago") << march5 << now << true << "Saved Mar 5";
        // Times ahead of now, even a day ahead, count as today rather than as a negative number of
        // days.
        QTest::newRow("today") << now.addSecs(-3600) << now << false << "Today";
        QTest::newRow("later today") << now.addSecs(3600) << now << false << "Today";
        QTest::newRow("tomorrow") << now.addDays(1) << now << false << "Today";
        // March 11 at 23:00 is only 13 hours before noon on March 12, yet it is yesterday:
        // calendar dates are compared, not spans of 24 hours.
        QTest::newRow("yesterday late") << now.addDays(-1).addSecs(11 * 3600) << now << false << "Yesterday";
        QTest::newRow("three days") << now.addDays(-3) << now << false << "3 days ago";
        QTest::newRow("six days") << now.addDays(-6) << now << false << "6 days ago";
        // Six days back is March 6 and still relative; at seven the line changes to the date.
        QTest::newRow("seven days") << march5 << now << false << "Mar 5";
        // From 23:59, 30 seconds stay within the day, while 120 seconds reach 00:01 on the next.
        QTest::newRow("minute before midnight, before it")
            << beforeMidnight << beforeMidnight.addSecs(30) << false << "Today";
        QTest::newRow("minute before midnight, after it")
            << beforeMidnight << beforeMidnight.addSecs(120) << false << "Yesterday";
        // The stored time has to be brought to local time before its date is taken. At UTC+14,
        // local noon on March 10 is still March 9 in UTC, which would count one day too many.
        QTest::newRow("stored in UTC") << now.toUTC().addDays(-2) << now << false << "2 days ago";
    }

    void dateLinesCountCalendarDays()
    {
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, now);
        QFETCH(bool, saved);
        QFETCH(QString, when);
        const AnalysisActivityEntry entry = historyEntry("interpretive", 1, at);
        // The three builders must word the date alike, so one table serves them all.
        QCOMPARE(activityVerses({entry}, saved, now).at(0).when, when);
        QCOMPARE(activityPairs({historyEntry("reference", 2, at)}, saved, now).at(0).when, when);
        QCOMPARE(activityClusters({historyEntry("synthesis", 2, at)}, saved, now).at(0).when, when);
    }
};

LECTORIO_TEST(AnalysisActivityHistoryTest)
#include "analysis_activity_history_test.moc"
