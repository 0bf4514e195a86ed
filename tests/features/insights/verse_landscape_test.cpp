// "Verses to Study": the ranking of a scope's verses with its tags, the card's
// paging and its one open row, the centuries strip of a verse and the
// voices of its commentators in the order they lived.

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/verse_landscape.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/century_strip.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "features/insights/presentation/widgets/verse_landscape_row.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "services/commentators/commentator_directory.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/console_capture.h"
#include "support/kit_fixtures.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// One verse of a made-up index. A verse with zero commentators gets no commentary entry but keeps
// its topic entry, even when its links are empty.
struct VerseSpec {
    int chapter = 1;
    int verse = 1;
    int commentators = 0;
    QList<VerseTopicLink> links;
};

// The ids differ from link to link, so count is also the number of topics. The source sets the
// weight of a link: "c" counts 1.0, "r" 0.7 and "l" 0.3.
QList<VerseTopicLink> linksOf(int count, const QString &source)
{
    QList<VerseTopicLink> links;
    for (int index = 0; index < count; ++index)
        links.push_back({QStringLiteral("topic-%1").arg(index), source});
    return links;
}

// Commentators counted in the index as 18th-century ones.
BookInsightsIndex indexOf(const QList<VerseSpec> &verses, int total = 0)
{
    BookInsightsIndex index;
    for (const VerseSpec &spec : verses) {
        index.topics[spec.chapter][spec.verse] = spec.links;
        if (spec.commentators > 0)
            index.commentary.byVerse[spec.chapter][spec.verse] = {{18, spec.commentators}};
    }
    // A total of zero stands for an index that names none; the landscape then takes the highest
    // count found on a verse, as the legend tests below show.
    index.commentary.total = total;
    return index;
}

VerseLandscape landscapeOf(const QList<VerseSpec> &verses, int total = 0)
{
    // The scope is the whole book. No installed commentaries are counted, and without a check for
    // existing verses no reference is dropped.
    return VerseLandscapeService::landscapeOf(indexOf(verses, total), InsightsScope(QStringLiteral("romans")), {},
                                              std::nullopt);
}

QStringList referencesOf(const VerseLandscape &landscape)
{
    QStringList references;
    for (const VerseHighlight &highlight : landscape.highlights)
        references.push_back(highlight.reference());
    return references;
}

// A reference that is not listed also gives none, so a test that relies on none should be sure its
// verse is in the landscape.
VerseTag tagAt(const VerseLandscape &landscape, const QString &reference)
{
    for (const VerseHighlight &highlight : landscape.highlights)
        if (highlight.reference() == reference)
            return highlight.tag;
    return VerseTag::none;
}

// Counts cycle through 1 to 5: verse 4 gets 5, verse 5 gets 1. The single "r" link weighs 0.7, too
// little for a tag, so no hidden gem is moved forward in these lists.
QList<VerseSpec> rankedVerses(int count, int chapter = 1)
{
    QList<VerseSpec> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.push_back({chapter, verse, 1 + verse % 5, linksOf(1, "r")});
    return verses;
}

// The built assets with the insight files the test writes in place of the
// built ones; the loads of the run are forgotten on both sides.
class BuiltAssetsWithInsights final {
public:
    // The old value is kept first because the constructor replaces the variable and the destructor
    // has to put it back.
    BuiltAssetsWithInsights() : _previous(qgetenv("LECTORIO_ASSETS"))
    {
        // Without the variable, the built assets are looked for beside the folder of the
        // executable.
        const QDir built(_previous.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../assets")
                                             : QString::fromUtf8(_previous));
        // Everything but the insights folder is linked rather than copied, so the Bible texts stay
        // readable through the temporary folder.
        for (const QFileInfo &entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry.fileName() != QLatin1String("insights"))
                QFile::link(entry.absoluteFilePath(), _dir.filePath(entry.fileName()));
        // The insights folder is a real one, so write() puts its files here and leaves the built
        // assets as they are.
        QDir().mkpath(_dir.filePath("insights"));
        qputenv("LECTORIO_ASSETS", _dir.path().toUtf8());
        // Loads are kept for the whole run; without these resets a book read by an earlier test
        // would be served in place of the files written here.
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
    }
    ~BuiltAssetsWithInsights()
    {
        // qgetenv() gives an empty value for an unset variable too, so empty is restored as unset.
        if (_previous.isEmpty())
            qunsetenv("LECTORIO_ASSETS");
        else
            qputenv("LECTORIO_ASSETS", _previous);
        // The resets come after the variable is restored, so the next load reads the restored
        // assets. The temporary folder itself goes last, when the members are destroyed.
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
    }
    // A copy would restore the variable a second time, at a moment of its own.
    BuiltAssetsWithInsights(const BuiltAssetsWithInsights &) = delete;
    BuiltAssetsWithInsights &operator=(const BuiltAssetsWithInsights &) = delete;

    // The path is relative to the temporary assets folder. The file is closed when it leaves
    // scope, so the text is on disk on return. Write before the first load of that file, since a
    // finished load is kept.
    void write(const QString &path, const QByteArray &text) const
    {
        QFile file(_dir.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private:
    QByteArray _previous;
    QTemporaryDir _dir;
};

// Chapter 1 holds 18 listed verses, chapter 2 seven and chapter 16 two that
// the King James text lacks.
QByteArray pagingIndex()
{
    // Of the 18 + 7 + 2 = 27 listed verses 25 remain in the King James text, enough for a first
    // page of 6, a second of 15 and a rest of 4.
    QStringList chapterOne;
    for (int verse = 1; verse <= 18; ++verse)
        chapterOne.push_back(QStringLiteral("\"%1\": [[\"faith\", \"r\"]]").arg(verse));
    QStringList chapterTwo;
    for (int verse = 1; verse <= 7; ++verse)
        chapterTwo.push_back(QStringLiteral("\"%1\": [[\"grace\", \"c\"]]").arg(verse));
    // Both lists are filled in by one arg() call. Verse 2:3 has three commentators and a "c" link,
    // which puts it at the head of the ranking; 1:1 also has three, two of them undated, but only
    // an "r" link.
    return QStringLiteral(R"({"topics": {"1": {%1}, "2": {%2}, "16": {"40": [["hope", "c"]], "41": [["hope", "c"]]}},
        "commentary": {"total": 3, "byAuthor": [["mhcc", 20], ["tod", 2], ["scofield", 1]],
                       "byVerse": {"1": {"1": {"18": 1, "0": 2}}, "2": {"3": {"18": 2, "20": 1}}}}})")
        .arg(chapterOne.join(", "), chapterTwo.join(", "))
        .toUtf8();
}

// Chapter 3: ten verses read by 6 to 10 of the book's ten commentators, a
// firmly linked one read by one (ranked eleventh) and an unread one.
QByteArray gemIndex()
{
    // Entry n - 1 belongs to verse n: verse 11 has one commentator and verse 12 none.
    const QList<int> counts{10, 10, 9, 9, 8, 8, 7, 7, 6, 6, 1, 0};
    QStringList topics;
    QStringList byVerse;
    for (int verse = 1; verse <= counts.size(); ++verse) {
        // The weights are 2.0 for verse 11 (two "c" links), 0.3 for verse 12 and 1.0 + 1.0 + 0.7 +
        // 1.0 = 3.7 for the rest.
        const QString links = verse == 11 ? QStringLiteral(R"([["grace", "c"], ["faith", "c"]])")
                              : verse == 12
                                  ? QStringLiteral(R"([["law", "l"]])")
                                  : QStringLiteral(R"([["sin", "c"], ["law", "c"], ["faith", "r"], ["grace", "c"]])");
        topics.push_back(QStringLiteral("\"%1\": %2").arg(verse).arg(links));
        // A verse read by nobody gets no entry. Otherwise one commentator belongs to the 4th
        // century and the rest to the 18th, so verse 1 has 1 + 9, while verse 11 has the 4th
        // century alone.
        if (counts[verse - 1] > 0)
            byVerse.push_back(
                counts[verse - 1] == 1
                    ? QStringLiteral("\"%1\": {\"4\": 1}").arg(verse)
                    : QStringLiteral("\"%1\": {\"4\": 1, \"18\": %2}").arg(verse).arg(counts[verse - 1] - 1));
    }
    return QStringLiteral(R"({"topics": {"3": {%1}}, "commentary": {"total": 10, "byAuthor": [["mhcc", 12]],
        "byVerse": {"3": {%2}}}})")
        .arg(topics.join(", "), byVerse.join(", "))
        .toUtf8();
}

// The index names commentators by id, installed entries by full name; this directory joins "mhcc"
// to "Matthew Henry". Two share the 4th century, which leaves their order to the name, and one has
// no century.
const QByteArray kVoicesDirectory = R"({"authors": {
    "mhcc": {"name": "Matthew Henry", "century": 18, "books": {"romans": 400}},
    "aug": {"name": "Augustine", "century": 4},
    "amb": {"name": "Ambrose", "century": 4},
    "anon": {"name": "An Undated Gloss"}}})";

// The entry carries Romans 8:28 whichever verse it is handed out for. Tests that return it for
// Genesis or Romans 2:5 therefore rest on the author and on the verse asked for, not on the
// entry's own reference.
CommentaryEntry entryOf(const QString &author, const QString &text)
{
    CommentaryEntry entry;
    entry.id = author + QStringLiteral("-Romans-8-28-1");
    entry.author = author;
    entry.text = text;
    entry.bookName = QStringLiteral("Romans");
    entry.chapter = 8;
    entry.verse = 28;
    return entry;
}

// One entry groups into one voice, so front() has something to return.
CommentaryVoice voiceOf(const QString &author)
{
    return groupCommentaryVoices({entryOf(author, "A remark.")}).front();
}

// The second route takes the directory's id of a commentator, which is where an "About" button
// leads.
Router::Config theologianRoutes()
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                     kitRoute(QStringLiteral("/theologian/:authorId"), QStringLiteral("theologian"))};
    return config;
}

} // namespace

// The first tests build a landscape in memory and check the ranking, the tags and the texts made
// from them; the later ones run the cards over files in a temporary assets folder and wait for
// their loads.
class VerseLandscapeTest final : public QObject {
    Q_OBJECT
private slots:
    void initialVisibleAvoidsALoneLastRow_data()
    {
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("initialVisible");
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("6") << 6 << 6;
        // Six rows would leave a single one behind the button, so seven are shown at once. With
        // eight, two are left over and the first page stays at six.
        QTest::newRow("7 all at once") << 7 << 7;
        QTest::newRow("8") << 8 << 6;
        QTest::newRow("25") << 25 << 6;
    }
    void initialVisibleAvoidsALoneLastRow()
    {
        QFETCH(int, verses);
        QFETCH(int, initialVisible);
        // The landscape holds the full ranking; initialVisible only says how many rows the card
        // begins with.
        const VerseLandscape landscape = landscapeOf(rankedVerses(verses));
        QCOMPARE(landscape.highlights.size(), verses);
        QCOMPARE(landscape.initialVisible, initialVisible);
    }

    void aGemRankedEleventhIsShownSixth()
    {
        QList<VerseSpec> verses;
        // Counted with the 1 and the 0 added below, the middle of these counts is 8.
        const QList<int> counts{10, 10, 9, 9, 8, 8, 7, 7, 6, 6};
        for (int verse = 1; verse <= counts.size(); ++verse)
            verses.push_back({1, verse, counts[verse - 1], linksOf(3, "c")});
        // Two "c" links weigh 2.0, just enough for a tag, while a single commentator puts the
        // verse behind the ten that come before it.
        verses.push_back({1, 11, 1, linksOf(2, "c")});
        verses.push_back({1, 12, 0, linksOf(1, "l")});
        const VerseLandscape landscape = landscapeOf(verses);
        // Median 8 allows at most 4 commentators; the rank would be 11th.
        QCOMPARE(referencesOf(landscape),
                 (QStringList{"1:1", "1:2", "1:3", "1:4", "1:5", "1:11", "1:6", "1:7", "1:8", "1:9", "1:10", "1:12"}));
        // Index 5 is the last row of the first page: the gem takes it and pushes 1:6 to seventh
        // place.
        QCOMPARE(landscape.highlights[5].tag, VerseTag::hiddenGem);
        // The bounds come from the tagged verses themselves: the lowest count among the most
        // commented ones (10, 10 and 9) and the count of the gem, 1. The index gives no total
        // here, so "of 10" is the highest count on a verse.
        QCOMPARE(
            VerseLandscapeCard::legendOf(landscape, landscape.initialVisible),
            QStringLiteral("Most commented = 9 or more of 10 commentators · Hidden gem = 1 or fewer, yet 2+ topics"));
    }

    void onlyTheThreeBestMostCommentedKeepTheTag()
    {
        // Five verses have 9 or 10 commentators and links enough for the tag; 1:6 has neither.
        QList<VerseSpec> verses{{1, 1, 9, linksOf(2, "c")},  {1, 2, 10, linksOf(2, "c")}, {1, 3, 9, linksOf(3, "c")},
                                {1, 4, 10, linksOf(3, "c")}, {1, 5, 10, linksOf(2, "c")}, {1, 6, 2, linksOf(1, "r")}};
        const VerseLandscape landscape = landscapeOf(verses, 12);
        // Links and counts both enter the score: 1:3 with 9 commentators and three links goes
        // ahead of 1:2 with 10 and two. With equal links the count decides, so 1:1 comes after
        // 1:5.
        QCOMPARE(referencesOf(landscape).mid(0, 5), (QStringList{"1:4", "1:3", "1:2", "1:5", "1:1"}));
        QStringList tagged;
        for (const VerseHighlight &highlight : landscape.highlights)
            if (highlight.tag == VerseTag::mostCommented)
                tagged.push_back(highlight.reference());
        QCOMPARE(tagged, (QStringList{"1:4", "1:3", "1:2"}));
        // 1:3 has 9: the two later 10s and 9s dropped their tag and do not count.
        QCOMPARE(VerseLandscapeCard::legendOf(landscape, 6),
                 QStringLiteral("Most commented = 9 or more of 12 commentators"));
        // A total named by the index wins over the highest count on a verse, which is 10 here.
        QCOMPARE(landscape.commentatorTotal, 12);
        // Without a tagged verse there is nothing to explain, and the legend is empty.
        QCOMPARE(VerseLandscapeCard::legendOf(landscapeOf({{1, 1, 3, linksOf(1, "r")}}), 1), QString());
    }

    void aLoneCommentatorIsCountedInTheSingular()
    {
        // The landscape is filled by hand, since legendOf() reads nothing but the total and the
        // tagged verses.
        VerseLandscape landscape;
        landscape.commentatorTotal = 1;
        VerseHighlight commented;
        commented.chapter = 51;
        commented.verse = 1;
        commented.commentators = 1;
        commented.tag = VerseTag::mostCommented;
        landscape.highlights = {commented};
        QCOMPARE(VerseLandscapeCard::legendOf(landscape, 1), QStringLiteral("Most commented = 1 or more of 1 commentator"));
        // The noun follows the total and not the bound: the bound is still 1, yet two commentators
        // make a plural.
        landscape.commentatorTotal = 2;
        QCOMPARE(VerseLandscapeCard::legendOf(landscape, 1), QStringLiteral("Most commented = 1 or more of 2 commentators"));
    }

    // "others" are the counts of the verses in chapter 3, which set the highest count and the
    // median; the remaining columns describe the verse under test, 2:1.
    void tagsNeedWeightAndTheRightCounts_data()
    {
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<int>("commentators");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("links");
        QTest::addColumn<VerseTag>("tag");
        // The count alone would do, as 12 is the highest. The weight decides: 1.0 and 1.4 are too
        // light, 2.0 and 2.1 are enough.
        QTest::newRow("12 of 12 at weight 1.0") << QList<int>{12, 3} << 12 << "c" << 1 << VerseTag::none;
        QTest::newRow("two confessional links weigh 2.0")
            << QList<int>{12, 3} << 12 << "c" << 2 << VerseTag::mostCommented;
        QTest::newRow("three citation links weigh 2.1")
            << QList<int>{12, 3} << 12 << "r" << 3 << VerseTag::mostCommented;
        QTest::newRow("two citation links weigh 1.4") << QList<int>{12, 3} << 12 << "r" << 2 << VerseTag::none;
        // Zero commentators and a weight of 2.0 would suit a gem, but where no verse has more than
        // 3 commentators, being little read says nothing.
        QTest::newRow("no gem when the most is 3") << QList<int>{3, 3, 3} << 0 << "c" << 2 << VerseTag::none;
        // With the verse's own 3 the counts are 3, 5, 5, 5, 6 and the median is 5. Half of it,
        // 2.5, is rounded up, so 3 still passes and 4 does not.
        QTest::newRow("median 5: 3 is a gem") << QList<int>{5, 5, 5, 6} << 3 << "c" << 2 << VerseTag::hiddenGem;
        QTest::newRow("median 5: 4 is none") << QList<int>{5, 5, 5, 6} << 4 << "c" << 2 << VerseTag::none;
        // Seven "l" links add up to 7 × 0.3 = 2.1 and would pass on weight; links of that source
        // alone do not make a gem.
        QTest::newRow("inferred links alone") << QList<int>{5, 5, 5, 6} << 1 << "l" << 7 << VerseTag::none;
    }
    void tagsNeedWeightAndTheRightCounts()
    {
        QFETCH(QList<int>, others);
        QFETCH(int, commentators);
        QFETCH(QString, source);
        QFETCH(int, links);
        QFETCH(VerseTag, tag);
        QList<VerseSpec> verses{{2, 1, commentators, linksOf(links, source)}};
        // The other verses carry one "l" link of 0.3, too light for a tag of their own, so they
        // serve only as a measure for the counts.
        for (int index = 0; index < others.size(); ++index)
            verses.push_back({3, index + 1, others[index], linksOf(1, "l")});
        QCOMPARE(tagAt(landscapeOf(verses), QStringLiteral("2:1")), tag);
    }

    void equalScoresGoByChapterThenVerse()
    {
        // Count and links are the same for the three, so their scores are too, and the order has
        // to come from the reference.
        const VerseLandscape landscape =
            landscapeOf({{2, 1, 3, linksOf(1, "c")}, {1, 5, 3, linksOf(1, "c")}, {1, 3, 3, linksOf(1, "c")}});
        QCOMPARE(referencesOf(landscape), (QStringList{"1:3", "1:5", "2:1"}));
    }

    void versesAreReadFromLinksCountsAndTheTranslation()
    {
        // The topics are given out of order on purpose of the sorting check below, and 4:3 has
        // commentary but an empty list of links.
        BookInsightsIndex index =
            indexOf({{4, 2, 0, {{"zeal", "l"}, {"hope", "r"}, {"faith", "c"}, {"awe", "r"}}}, {4, 3, 1, {}}});
        // Commentary without a link entry is no part of the landscape.
        index.commentary.byVerse[4][9] = {{18, 5}};
        // This replaces the empty count of 4:2. Key 0 holds the undated commentator, who counts
        // like the others: 1 + 2 = 3.
        index.commentary.byVerse[4][2] = {{0, 1}, {4, 2}};
        // The counts of the index and of the installed commentaries are not added up: 4:3 comes
        // out at 6 and not at 1 + 6, and 4:2 keeps its 3 although this function answers 0.
        VerseCommentatorCount installed = [](int chapter, int verse) { return chapter == 4 && verse == 3 ? 6 : 0; };
        const VerseLandscape landscape =
            VerseLandscapeService::landscapeOf(index, InsightsScope("romans", 4), installed, std::nullopt);
        QCOMPARE(referencesOf(landscape), (QStringList{"4:2", "4:3"}));
        const VerseHighlight &second = landscape.highlights[0];
        QCOMPARE(second.commentators, 3);
        QCOMPARE(second.centuries, (std::map<int, int>{{0, 1}, {4, 2}}));
        QStringList topics;
        for (const VerseTopicLink &link : second.topics)
            topics.push_back(link.topicId);
        // The stronger source comes first, "c" before "r" before "l"; within one source the ids go
        // by the alphabet, so awe precedes hope.
        QCOMPARE(topics, (QStringList{"faith", "awe", "hope", "zeal"}));
        QCOMPARE(second.weight, 1.0 + 0.7 + 0.7 + 0.3);
        QCOMPARE(landscape.highlights[1].commentators, 6);
        // The index names no total, so the highest count on a verse, the installed 6, takes its
        // place.
        QCOMPARE(landscape.commentatorTotal, 6);
        // A verse with neither links nor commentators is left out, even though the index has an
        // entry for it.
        QVERIFY(landscapeOf({{1, 1, 0, {}}}).isEmpty());
        QCOMPARE(landscapeOf({}), VerseLandscape::empty());
    }

    void versesTheTranslationLacksAreDroppedWithOneLogLine()
    {
        const BookInsightsIndex index =
            indexOf({{16, 40, 3, linksOf(2, "c")}, {16, 41, 0, linksOf(1, "c")}, {1, 1, 2, linksOf(1, "c")}});
        // Chapter 1 is taken as complete and other chapters as ending at verse 27, so 16:40 and
        // 16:41 do not exist.
        VerseExists exists = [](int chapter, int verse) { return chapter == 1 || verse <= 27; };
        // The capture has to be in place before the first landscape is built, because the line is
        // written during that call.
        ConsoleCapture console;
        QVERIFY(VerseLandscapeService::landscapeOf(index, InsightsScope("romans", 16), {}, exists).isEmpty());
        QCOMPARE(
            console.linesStartingWith("VerseLandscape:"),
            (QStringList{"VerseLandscape: dropped 2 reference(s) in romans pointing at verses the translation does "
                         "not have"}));
        // The whole book still holds the two bad references, so this call drops them again and
        // writes a line of its own; 1:1 is kept.
        const VerseLandscape book = VerseLandscapeService::landscapeOf(index, InsightsScope("romans"), {}, exists);
        QCOMPARE(referencesOf(book), (QStringList{"1:1"}));
        // Two calls, two lines: the message sums up a call and is not repeated for each verse.
        QCOMPARE(console.linesStartingWith("VerseLandscape:").size(), 2);
    }

    void statusLineCountsHiddenGemsFurtherDown()
    {
        VerseLandscape landscape;
        // More than a thousand verses are needed to see the thousands separator in the text.
        for (int verse = 1; verse <= 1200; ++verse)
            landscape.highlights.push_back({.chapter = 1, .verse = verse});
        // Index 20 is the 21st row. With 6 rows shown both gems lie further down, with 21 only the
        // one at index 30, and with 36 neither does.
        landscape.highlights[20].tag = VerseTag::hiddenGem;
        landscape.highlights[30].tag = VerseTag::hiddenGem;
        QCOMPARE(VerseLandscapeCard::statusOf(landscape, 6),
                 QStringLiteral("6 of 1,200 verses · 2 hidden gems further down"));
        QCOMPARE(VerseLandscapeCard::statusOf(landscape, 21),
                 QStringLiteral("21 of 1,200 verses · 1 hidden gem further down"));
        QCOMPARE(VerseLandscapeCard::statusOf(landscape, 36), QStringLiteral("36 of 1,200 verses"));
        // Once the last verse is shown, the count gives way to "All".
        QCOMPARE(VerseLandscapeCard::statusOf(landscape, 1200), QStringLiteral("All 1,200 verses shown"));
    }

    // Key 0 stands for undated commentators: they get no bar and no place in the title, only the
    // "+n" label.
    void centuryStripReadsWhenTheyLived_data()
    {
        QTest::addColumn<QList<int>>("centuries");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QString>("undated");
        QTest::newRow("one dated, two undated")
            << QList<int>{0, 4} << QList<int>{2, 1} << "Read in the 4th century" << QList<double>{16} << "+2";
        // One against ten would be 16 / 10 = 1.6 px, too thin to see, so the bar is raised to 4.
        QTest::newRow("a small century held to 4 px")
            << QList<int>{3, 4} << QList<int>{1, 10} << "Read across 2 centuries" << QList<double>{4, 16} << "";
        // Four against eight is half of 16, so 8 px.
        QTest::newRow("half the busiest")
            << QList<int>{2, 21} << QList<int>{4, 8} << "Read across 2 centuries" << QList<double>{8, 16} << "";
        // A century with a count of zero gets no bar and does not make the title a plural.
        QTest::newRow("a century of nobody")
            << QList<int>{4, 18} << QList<int>{1, 0} << "Read in the 4th century" << QList<double>{16} << "";
        // Without a dated commentator there is neither title nor bar; only the undated label is
        // filled.
        QTest::newRow("undated only") << QList<int>{0} << QList<int>{3} << "" << QList<double>{} << "+3";
    }
    void centuryStripReadsWhenTheyLived()
    {
        QFETCH(QList<int>, centuries);
        QFETCH(QList<int>, counts);
        QFETCH(QString, title);
        QFETCH(QList<double>, heights);
        QFETCH(QString, undated);
        // The map sorts by century, so bar 0 is the earliest one whatever order the row lists them
        // in.
        std::map<int, int> map;
        for (int index = 0; index < centuries.size(); ++index)
            map[centuries[index]] = counts[index];
        // The second argument is the height of the tallest bar; the others are scaled to it.
        const CenturyStrip strip(map, 16);
        QCOMPARE(strip.title(), title);
        // The number of bars is compared first, so that the loop asks for no bar that is missing.
        QCOMPARE(strip.centuries().size(), heights.size());
        for (int index = 0; index < heights.size(); ++index)
            QCOMPARE(strip.barHeight(index), heights[index]);
        QCOMPARE(strip.undatedLabel(), undated);
        // In these rows the last bar is also the busiest one, and the busiest is drawn at full
        // strength.
        if (!heights.isEmpty())
            QCOMPARE(strip.barOpacity(int(heights.size()) - 1), 1.0);
        QCOMPARE(strip.isVisibleTo(nullptr), !heights.isEmpty());
    }

    void voicesGoInTheOrderTheyLived()
    {
        // The directory is parsed straight from the text, so this test needs neither files nor an
        // event loop.
        const CommentatorDirectory directory(CommentatorDirectory::parse(kVoicesDirectory));
        QStringList order;
        for (const CommentaryVoice &voice : VerseCommentaryExpansion::chronological(
                 {voiceOf("Matthew Henry"), voiceOf("Nobody Listed"), voiceOf("Augustine"), voiceOf("Ambrose"),
                  voiceOf("An Undated Gloss")},
                 directory))
            order.push_back(voice.author);
        // The undated voice comes first, then the centuries in turn, with the name deciding
        // between the two of the 4th, and the author the directory does not know comes last.
        QCOMPARE(order, (QStringList{"An Undated Gloss", "Ambrose", "Augustine", "Matthew Henry", "Nobody Listed"}));
    }

    // Over the built Genesis index (the Concise Commentary), Verses to Study counts the
    // commentators Commentary Coverage lists, the bundled copy of the same commentary not
    // a second time; a commentary installed beside it, which the hosted index does not
    // hold, is counted and listed by both.
    void bothCardsCountTheCommentatorsTheyRead_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("listed");
        QTest::newRow("none installed") << QStringList{} << "1 commentator covers this book" << 1;
        QTest::newRow("the bundled Concise Commentary") << QStringList{"Matthew Henry"} << "1 commentator covers this book"
                                                        << 1;
        // Only the second author adds to the count: Matthew Henry is already in the hosted index,
        // so 1 + 1 = 2.
        QTest::newRow("and an installed one") << QStringList{"Matthew Henry", "C. I. Scofield"}
                                              << "2 commentators cover this book" << 2;
    }
    void bothCardsCountTheCommentatorsTheyRead()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, caption);
        QFETCH(int, listed);
        // This test reads the assets of the run as they are, so loads left by a test with other
        // files have to go first.
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        InsightsProviders providers({.text = &BibleJsonService::instance(),
                                     .installedCommentaries = [installed](const QString &book, int, int) {
                                         // The function keeps its own copy of the list and answers
                                         // for the whole of Genesis, whatever chapter and verse
                                         // are asked for.
                                         QList<CommentaryEntry> entries;
                                         if (book == "Genesis")
                                             for (const QString &author : installed)
                                                 entries << entryOf(author, "A remark.");
                                         return entries;
                                     }});
        VerseLandscapeCard verses({.providers = &providers}, InsightsScope("genesis"), "50 chapters");
        CommentaryCoverageCard coverage(providers, nullptr, "genesis", "Genesis", InsightsScope("genesis"), "50 chapters");
        verses.resize(700, 900);
        verses.show();
        coverage.resize(700, 600);
        coverage.show();
        // The two cards load separately, so the wait ends only when both have their content.
        QTRY_VERIFY_WITH_TIMEOUT(!verses.rows().isEmpty() && coverage.roster(), 10000);
        QCOMPARE(verses.card()->caption(), caption);
        QCOMPARE(coverage.roster()->rows().size(), listed);
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
    }

    // One book's commentators for both cards: the hosted index's, then the installed
    // commentaries it lacks, matched by author through the directory.
    void bothCardsListOneBooksCommentators_data()
    {
        // This column is the inside of the "commentary" object and is spliced into the file the
        // test writes.
        QTest::addColumn<QString>("hosted");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("listed");
        // One commentator, known by id only; the name "Matthew Henry" has to come from the
        // directory.
        const QString henry = R"("total": 1, "byAuthor": [["mhcc", 2]], "byVerse": {"1": {"1": {"18": 1}}})";
        const QString none = R"("total": 0)";
        QTest::newRow("the index only") << henry << QStringList{} << "1 commentator covers this book"
                                        << QStringList{"Matthew Henry"};
        QTest::newRow("installed only") << none << QStringList{"Augustine"} << "1 commentator covers this book"
                                        << QStringList{"Augustine"};
        // The id "mhcc" and the installed name meet in the directory, so the author is listed
        // once.
        QTest::newRow("both, the same author") << henry << QStringList{"Matthew Henry"}
                                               << "1 commentator covers this book" << QStringList{"Matthew Henry"};
        // Hosted commentators lead and the installed ones follow in the order they were given, so
        // Augustine stays ahead of Ambrose here.
        QTest::newRow("both, different authors") << henry << QStringList{"Augustine", "Ambrose"}
                                                 << "3 commentators cover this book"
                                                 << QStringList{"Matthew Henry", "Augustine", "Ambrose"};
        // An author the directory does not know cannot be matched, yet still counts and is listed
        // under the name in the entry.
        QTest::newRow("one outside the directory") << henry << QStringList{"C. I. Scofield"}
                                                   << "2 commentators cover this book"
                                                   << QStringList{"Matthew Henry", "C. I. Scofield"};
        QTest::newRow("nothing") << none << QStringList{} << "0 commentators cover this book" << QStringList{};
    }
    void bothCardsListOneBooksCommentators()
    {
        QFETCH(QString, hosted);
        QFETCH(QStringList, installed);
        QFETCH(QString, caption);
        QFETCH(QStringList, listed);
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        // Declared before the providers and the cards, so it is destroyed after them: the folder
        // and the variable stay in place as long as a card can read.
        const BuiltAssetsWithInsights assets;
        assets.write("insights/romans.json",
                     QStringLiteral(R"({"topics": {"1": {"1": [["faith", "c"]], "2": [["grace", "c"]]}},
                                       "commentary": {%1}})")
                         .arg(hosted)
                         .toUtf8());
        // The directory in the built assets is not linked in, as it lies in the insights folder;
        // this one takes its place.
        assets.write("insights/commentators.json", kVoicesDirectory);
        InsightsProviders providers({.text = &BibleJsonService::instance(),
                                     .installedCommentaries = [installed](const QString &book, int chapter, int verse) {
                                         QList<CommentaryEntry> entries;
                                         // Only the two verses with topic links in the file above
                                         // have installed commentary.
                                         if (book == "Romans" && chapter == 1 && verse <= 2)
                                             for (const QString &author : installed)
                                                 entries << entryOf(author, "A remark.");
                                         return entries;
                                     }});
        VerseLandscapeCard verses({.providers = &providers}, InsightsScope("romans"), "16 chapters");
        CommentaryCoverageCard coverage(providers, nullptr, "romans", "Romans", InsightsScope("romans"), "16 chapters");
        verses.resize(700, 900);
        verses.show();
        coverage.resize(700, 600);
        coverage.show();
        QTRY_VERIFY_WITH_TIMEOUT(!verses.rows().isEmpty(), 10000);
        // With nobody to list there is no roster to wait for; the card then shows a note as its
        // body.
        QTRY_VERIFY_WITH_TIMEOUT(listed.isEmpty() ? qobject_cast<InsightsCardNote *>(coverage.card()->body()) != nullptr
                                                  : coverage.roster() != nullptr,
                                 10000);
        QCOMPARE(verses.card()->caption(), caption);
        QStringList names;
        // chopped() takes off as many characters as the closing phrase has, which leaves the bare
        // name for the comparison.
        if (coverage.roster())
            for (PressableRow *row : coverage.roster()->rows())
                names << row->accessibleName().chopped(QStringLiteral(". Open their page.").size());
        QCOMPARE(names, listed);
        if (listed.isEmpty())
            QCOMPARE(qobject_cast<InsightsCardNote *>(coverage.card()->body())->text(),
                     QStringLiteral("No hosted commentary covers Romans yet."));
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
    }

    void theCardPagesAndClosesOnAScopeChange()
    {
        const BuiltAssetsWithInsights assets;
        assets.write("insights/romans.json", pagingIndex());
        assets.write("insights/commentators.json", kVoicesDirectory);
        // Three entries by two authors on one verse: they have to count as two commentators and
        // show as two voices.
        InsightsProviders providers({.text = &BibleJsonService::instance(),
                                     .installedCommentaries = [](const QString &book, int chapter, int verse) {
                                         return book == "Romans" && chapter == 2 && verse == 5
                                                    ? QList<CommentaryEntry>{entryOf("Augustine", "One."),
                                                                             entryOf("Ambrose", "Two."),
                                                                             entryOf("Augustine", "Three.")}
                                                    : QList<CommentaryEntry>();
                                     }});
        VerseLandscapeCard card({.providers = &providers}, InsightsScope("romans"), "16 chapters");
        card.resize(700, 900);
        card.show();
        // The rows arrive only after the index, the directory and the text have been read, hence
        // the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(card.rows().size(), 6, 10000);
        QCOMPARE(card.card()->title(), QStringLiteral("Verses to Study"));
        // The index's three and the two installed ones it lacks.
        QCOMPARE(card.card()->caption(), QStringLiteral("5 commentators cover this book"));
        QCOMPARE(card.card()->hint(), QStringLiteral("Tap a verse"));
        // Chapter 16's two verses lie past the King James text's 27.
        QCOMPARE(providers.verseLandscape(InsightsScope("romans")).value()->highlights.size(), 25);
        // The next page has 15 rows. From 6 it leads to 21, and since 25 - 21 = 4 are left, the
        // button then names the last 4.
        QCOMPARE(card.footerButtons(), (QStringList{"Show 15 more"}));
        QCOMPARE(card.statusText(), QStringLiteral("6 of 25 verses"));
        tap(card.footerButton("Show 15 more"));
        QTRY_COMPARE(card.rows().size(), 21);
        QCOMPARE(card.footerButtons(), (QStringList{"Show the last 4", "Show fewer"}));
        QCOMPARE(card.statusText(), QStringLiteral("21 of 25 verses"));
        tap(card.footerButton("Show the last 4"));
        QTRY_COMPARE(card.rows().size(), 25);
        // With nothing left to show, only the way back remains.
        QCOMPARE(card.footerButtons(), (QStringList{"Show fewer"}));
        QCOMPARE(card.statusText(), QStringLiteral("All 25 verses shown"));

        // One open row at a time; the installed voices count for the verse.
        QCOMPARE(card.rows().front()->highlight().reference(), QStringLiteral("2:3"));
        // The index has no commentary on 2:5, so the count of 2 comes from the installed entries
        // alone.
        QCOMPARE(card.rowOf("2:5")->highlight().commentators, 2);
        tap(card.rowOf("2:5")->block());
        // The row is looked up again after the tap instead of being held, so the check does not
        // depend on the row object surviving an update.
        QTRY_VERIFY(card.rowOf("2:5") && card.rowOf("2:5")->isExpanded());
        QCOMPARE(card.expandedKey(), std::optional<QString>("2:5"));
        VerseCommentaryExpansion *voices = card.rowOf("2:5")->expansion();
        // Augustine's entry comes first in the list, but both lived in the 4th century and the
        // name decides. His two remarks make one voice.
        QTRY_COMPARE_WITH_TIMEOUT(voices->voiceNames(), (QStringList{"Ambrose", "Augustine"}), 10000);
        QCOMPARE(card.rowOf("2:5")->openButton()->text(), QStringLiteral("Open 2:5 in the reader"));
        QTRY_VERIFY_WITH_TIMEOUT(
            card.rowOf("2:5")->snippet()->text().startsWith("But after thy hardness and impenitent heart"), 10000);
        // Opening a second row has to close the first.
        tap(card.rowOf("2:3")->block());
        QTRY_VERIFY(card.rowOf("2:3") && card.rowOf("2:3")->isExpanded());
        QVERIFY(!card.rowOf("2:5")->isExpanded());

        card.setScope(InsightsScope("romans", 2), "Romans 2");
        // Chapter 2 has seven verses, which fit at once by the rule against a lone last row; so
        // there are no buttons and no status line either.
        QTRY_COMPARE_WITH_TIMEOUT(card.rows().size(), 7, 10000);
        // The open row belonged to the old scope. Verse 2:3 is listed here as well, and still it
        // starts closed.
        QCOMPARE(card.expandedKey(), std::nullopt);
        QVERIFY(card.footerButtons().isEmpty());
        QCOMPARE(card.statusText(), QString());
        QCOMPARE(card.rowOf("2:3")->highlight().centuries, (std::map<int, int>{{18, 2}, {20, 1}}));

        card.setScope(InsightsScope("romans", 16), "Romans 16");
        // Both verses indexed for chapter 16 are missing from the translation, so the landscape is
        // empty and a note takes the place of the rows.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<InsightsCardNote *>(card.card()->body()), 10000);
        QCOMPARE(qobject_cast<InsightsCardNote *>(card.card()->body())->text(),
                 QStringLiteral("No topic links or commentary are indexed for this scope yet."));
        QCOMPARE(card.card()->caption(), QString());
    }

    // Rows come with their verse's text, so the footer below them does not move
    // away as the texts arrive, at first and after "Show 15 more".
    void rowsComeWithTheirTextsSoTheFooterStaysPut()
    {
        const BuiltAssetsWithInsights assets;
        assets.write("insights/romans.json", pagingIndex());
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        VerseLandscapeCard card({.providers = &providers}, InsightsScope("romans"), "16 chapters");
        card.resize(700, 2600);
        card.show();
        // Pending layout requests are carried out before the button is measured, otherwise its
        // position could be that of the layout before.
        const auto footerAt = [&card](const QString &text) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return card.footerButton(text)->mapTo(&card, QPoint());
        };
        // Returns the references of the rows whose text is missing or hidden, so an empty list
        // means that the texts are there.
        const auto textsShown = [&card] {
            QStringList missing;
            for (VerseLandscapeRow *row : card.rows())
                if (row->snippet()->text().isEmpty() || row->snippet()->isHidden())
                    missing << row->highlight().reference();
            return missing;
        };
        // The wait ends as soon as the button exists, and the texts are checked right after it. A
        // text that came in later than its row would show up here as missing.
        QVERIFY(QTest::qWaitFor([&card] { return card.footerButton("Show 15 more"); }, 10000));
        const QPoint first = footerAt("Show 15 more");
        QCOMPARE(textsShown(), QStringList());
        tap(card.footerButton("Show 15 more"));
        QVERIFY(QTest::qWaitFor([&card] { return card.rows().size() == 21; }, 10000));
        const QPoint paged = footerAt("Show the last 4");
        QCOMPARE(textsShown(), QStringList());
        QVERIFY(paged.y() > first.y());
        // A few turns of the event loop give late texts the chance to arrive and push the footer
        // down; it has to stay where it was.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(footerAt("Show the last 4"), paged);
    }

    void aHiddenGemIsShownInTheFirstScreenful()
    {
        const BuiltAssetsWithInsights assets;
        assets.write("insights/romans.json", gemIndex());
        assets.write("insights/commentators.json", kVoicesDirectory);
        // Declared before the scroll area, so the card in it, which holds the address of the
        // providers, is destroyed first.
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        // In a scrolling column as the dashboard holds its cards.
        QScrollArea scroll;
        // The page takes the width of the viewport, so the rows wrap as they would in a column of
        // that width.
        scroll.setWidgetResizable(true);
        makePlainVerticalScroll(scroll);
        // setWidget() hands the page to the scroll area, and the layout makes the card a child of
        // the page, so neither is deleted by hand.
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, AppColors::scaffold());
        page->setPalette(palette);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(20, 16, 20, 16);
        auto *card = new VerseLandscapeCard({.providers = &providers}, InsightsScope("romans", 3), "Romans 3");
        column->addWidget(card);
        // The stretch takes up spare height, so the card is not pulled taller than its content.
        column->addStretch(1);
        scroll.setWidget(page);
        scroll.resize(700, 1000);
        scroll.show();
        QTRY_COMPARE_WITH_TIMEOUT(card->rows().size(), 6, 10000);
        // By rank 3:11 would be eleventh and lie behind the button; as a gem it takes the last row
        // of the first page.
        QCOMPARE(card->rows()[5]->highlight().reference(), QStringLiteral("3:11"));
        QVERIFY(card->rows()[5]->chip() && card->rows()[5]->chip()->label() == QStringLiteral("Hidden gem"));
        QCOMPARE(card->rows()[0]->chip()->label(), QStringLiteral("Most commented"));
        QCOMPARE(card->legendText(), QStringLiteral("Most commented = 9 or more of 10 commentators · Hidden gem = 1 or "
                                                    "fewer, yet 2+ topics"));
        QCOMPARE(card->statusText(), QStringLiteral("6 of 12 verses"));
        // The single commentator of 3:11 was put in the 4th century, so the strip names one
        // century only.
        QCOMPARE(card->rows()[5]->block()->findChild<CenturyStrip *>()->title(),
                 QStringLiteral("Read in the 4th century"));
        QTRY_VERIFY_WITH_TIMEOUT(!card->rows()[0]->snippet()->text().isEmpty(), 10000);
        // Rows of two-line verses keep their topic legends whole once the text has been laid out.
        for (VerseLandscapeRow *row : card->rows())
            QTRY_VERIFY(row->block()->height() >= row->block()->heightForWidth(row->block()->width()));
        // The gem is the last row and may lie below the fold, so it is scrolled into view before
        // the picture is taken.
        scroll.ensureWidgetVisible(card->rows()[5], 0, 16);
        QVERIFY(saveSettledShot(scroll, QStringLiteral("insights-verses-gem-card-700x1000.png")));
    }

    void theCardFollowsTheReadingTranslation()
    {
        TempPreferences preferences;
        const BuiltAssetsWithInsights assets;
        assets.write("insights/romans.json", pagingIndex());
        // The card and the providers share this one store, so a change made here reaches both the
        // verse texts and the landscape.
        TranslationStore translations;
        InsightsProviders providers({.text = &BibleJsonService::instance(), .translations = &translations});
        VerseLandscapeCard card({.providers = &providers, .translations = &translations}, InsightsScope("romans", 2),
                                "Romans 2");
        // The card is never shown in this test; its rows have to load without that.
        QTRY_VERIFY_WITH_TIMEOUT(card.rowOf("2:5"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(card.rowOf("2:5")->snippet()->text().startsWith("But after thy hardness"), 10000);
        // The cell keeps the landscape of this scope and counts how often it was worked out, which
        // tells a new evaluation from a mere repaint.
        MemoCell<VerseLandscape> &cell = providers.verseLandscape(InsightsScope("romans", 2));
        QCOMPARE(cell.evaluations(), 1);
        // Which verses exist depends on the translation, so a new one calls for a second
        // evaluation as well as new texts.
        runToEnd(translations.setTranslationId(QStringLiteral("web")));
        QTRY_COMPARE_WITH_TIMEOUT(cell.evaluations(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(card.rowOf("2:5") &&
                                     card.rowOf("2:5")->snippet()->text().startsWith("But according to your hardness"),
                                 10000);
        // Another setting of the store keeps the landscape.
        runToEnd(translations.setParallel(true));
        // An evaluation set off by the change would be due in the event loop; one turn lets it
        // start before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(cell.evaluations(), 2);
    }

    void voicesOpenTogetherAndLeadToTheirPage()
    {
        const BuiltAssetsWithInsights assets;
        assets.write("insights/commentators.json", kVoicesDirectory);
        InsightsProviders providers({.text = &BibleJsonService::instance(),
                                     .installedCommentaries = [](const QString &book, int chapter, int verse) {
                                         // Only 8:28 has installed commentary; 8:29, used at the
                                         // end, has none.
                                         if (book != "Romans" || chapter != 8 || verse != 28)
                                             return QList<CommentaryEntry>();
                                         return QList<CommentaryEntry>{entryOf("Nobody Listed", "  Unlisted.  "),
                                                                       entryOf("Matthew Henry", "All things."),
                                                                       entryOf("Augustine", "Love.")};
                                     }});
        Router router(theologianRoutes());
        // The order of the voices and the "About" buttons depend on the directory, so it is loaded
        // before the expansion is made.
        providers.commentatorDirectory().prime();
        QTRY_VERIFY_WITH_TIMEOUT(providers.commentatorDirectory().value(), 10000);
        VerseCommentaryExpansion voices(providers, &router, "romans", 8, 28);
        voices.resize(600, 600);
        voices.show();
        QTRY_COMPARE_WITH_TIMEOUT(voices.voiceNames(), (QStringList{"Augustine", "Matthew Henry", "Nobody Listed"}),
                                  10000);
        QVERIFY(!voices.isOpen("Augustine"));
        // Unlike the rows of the card, voices do not close one another: three are open together,
        // and closing Augustine leaves Matthew Henry open.
        tap(voices.headerOf("Augustine"));
        tap(voices.headerOf("Matthew Henry"));
        tap(voices.headerOf("Nobody Listed"));
        QVERIFY(voices.isOpen("Augustine") && voices.isOpen("Matthew Henry") && voices.isOpen("Nobody Listed"));
        // Without a directory entry there is no id to build a page address from, so the voice has
        // no button.
        QVERIFY(!voices.aboutButtonOf("Nobody Listed"));
        QAbstractButton *about = voices.aboutButtonOf("Matthew Henry");
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("About Matthew Henry"));
        tap(voices.headerOf("Augustine"));
        QVERIFY(!voices.isOpen("Augustine") && voices.isOpen("Matthew Henry"));
        // The address carries the id from the directory, not the name, and passes the book on as a
        // query.
        tap(about);
        QTRY_COMPARE(router.location(), QStringLiteral("/theologian/mhcc?book=romans"));

        // Nothing installed and no backend: the hosted voices cannot be read here.
        VerseCommentaryExpansion hosted(providers, &router, "romans", 8, 29);
        QTRY_VERIFY_WITH_TIMEOUT(!hosted.noteText().isEmpty(), 10000);
        QCOMPARE(hosted.noteText(), QStringLiteral("The commentators indexed for this verse are hosted — connect, or "
                                                   "install them from the Library, to read them here."));
    }

    void aKeyThatDoesNotReadFailsTheVoices()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        // The bar inside the book id makes the key unreadable. The failure has to show as its own
        // note and not as the one about hosted voices.
        VerseCommentaryExpansion broken(providers, nullptr, "romans|x", 8, 28);
        QTRY_COMPARE_WITH_TIMEOUT(broken.noteText(), QStringLiteral("Commentary could not be loaded."), 10000);
    }
};

LECTORIO_TEST(VerseLandscapeTest)
#include "verse_landscape_test.moc"
