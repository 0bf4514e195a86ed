// The theme index of the hub's pairs and the built-in browse topics.

#include "features/analyze/application/analyze_theme_index.h"
#include "features/analyze/application/browse_topic_groups.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Each pair has the same two references and link type, and only the themes differ. The counts
// below thus show that the index counts appearances and does not fold pairs with equal references
// into one.
AnalysisPair pairWith(std::initializer_list<ThemeShare> themes)
{
    return AnalysisPair{.a = PassageRef{.bookId = QStringLiteral("isaiah"), .book = QStringLiteral("Isaiah"), .chapter = 6, .verseStart = 1},
                        .b = PassageRef{.bookId = QStringLiteral("john"), .book = QStringLiteral("John"), .chapter = 12, .verseStart = 41},
                        .type = AnalyzeLinkType::samePerson,
                        .themes = themes};
}

// Puts name, count and hue into one string per entry, so a single list comparison also checks the
// order of the entries.
QStringList indexRows(const QList<ThemeIndexEntry> &entries)
{
    QStringList rows;
    for (const ThemeIndexEntry &entry : entries)
        rows.append(QStringLiteral("%1 %2 %3").arg(entry.name).arg(entry.count).arg(int(entry.hue)));
    return rows;
}

} // namespace

class AnalyzeThemeIndexTest final : public QObject {
    Q_OBJECT
private slots:
    void countsTheDaysPairsAndTheRecentOnes()
    {
        AnalyzeHomeData home;
        // These hues are the ones that stay, since this pair is read before the classic ones:
        // Christophany keeps sky although the first classic pair gives it amber.
        home.featuredPair = pairWith({{QStringLiteral("Covenant"), AnalyzeHue::amber, 40},
                                      {QStringLiteral("Christophany"), AnalyzeHue::sky, 35},
                                      {QStringLiteral("Divine Name"), AnalyzeHue::periwinkle, 25}});
        // Christophany and Covenant stand in the featured pair, in the first classic pair and in
        // the recent one, which makes 3 each. Divine Name reaches 3 through the second classic
        // pair. "kingship" and "Kingship" differ in case and stay two entries of 1. The share
        // numbers play no part: 60 for Kingship does not lift it above the themes counted three
        // times.
        home.classicPairs = {pairWith({{QStringLiteral("Christophany"), AnalyzeHue::amber, 50},
                                       {QStringLiteral("Covenant"), AnalyzeHue::sky, 30},
                                       {QStringLiteral("kingship"), AnalyzeHue::teal, 20}}),
                             pairWith({{QStringLiteral("Kingship"), AnalyzeHue::amber, 60},
                                       {QStringLiteral("Divine Name"), AnalyzeHue::sky, 40}})};
        // The pair of the day again among the recent analyses counts twice.
        home.recentPairs = {RecentAnalysis{.pair = home.featuredPair, .when = QStringLiteral("Today")}};
        // Equal counts by name in character-code order: capitals before lower case; the first hue stays.
        QCOMPARE(indexRows(analyzeThemeIndex(home)),
                 (QStringList{QStringLiteral("Christophany 3 %1").arg(int(AnalyzeHue::sky)),
                              QStringLiteral("Covenant 3 %1").arg(int(AnalyzeHue::amber)),
                              QStringLiteral("Divine Name 3 %1").arg(int(AnalyzeHue::periwinkle)),
                              QStringLiteral("Kingship 1 %1").arg(int(AnalyzeHue::amber)),
                              QStringLiteral("kingship 1 %1").arg(int(AnalyzeHue::teal))}));
    }

    // Home data as constructed has no theme in its featured pair and no other pairs, and the
    // result is an empty list, not entries with a count of zero.
    void noSharesGiveNoIndex()
    {
        AnalyzeHomeData home;
        QVERIFY(analyzeThemeIndex(home).isEmpty());
    }

    void browseTopicsHoldElevenGroupsOfThree()
    {
        const QList<BrowseTopicGroup> &groups = kBrowseTopicGroups();
        // Compares addresses, not contents: each call must return the same list, so a reference
        // kept by a caller does not point to a copy made for one call.
        QCOMPARE(&groups, &kBrowseTopicGroups());
        QStringList topics;
        for (const BrowseTopicGroup &group : groups) {
            topics.append(group.topic);
            // Also guards the indexing below, because a failed comparison returns from the test
            // before verses[1] is read.
            QCOMPARE(group.verses.size(), 3);
            for (const HeavyVerse &verse : group.verses) {
                QCOMPARE(verse.topic, group.topic);
                // Browse topics name single verses, so no range end may be set.
                QVERIFY(!verse.ref.verseEnd);
            }
            // The first verse must be strictly heavier than the second; equal weights fail. The
            // third weight is not compared here.
            QVERIFY(group.verses[0].weight > group.verses[1].weight);
        }
        // The order is part of the check, and the positions used below rest on it: index 1 is
        // Grace and index 10 is Assurance.
        QCOMPARE(topics, (QStringList{"Providence", "Grace", "Justification", "Atonement", "Faith", "Sanctification",
                                      "Predestination", "Resurrection", "Covenant", "Prayer", "Assurance"}));
        const HeavyVerse &titus = groups[1].verses[1];
        QCOMPARE(titus.ref.label(), QStringLiteral("Titus 2:11"));
        QCOMPARE(titus.weight, 53);
        QCOMPARE(groups[10].verses[2].ref.bookId, QStringLiteral("2-timothy"));
    }
};

LECTORIO_TEST(AnalyzeThemeIndexTest)

#include "analyze_theme_index_test.moc"
