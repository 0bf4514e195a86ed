/*
 * Checks how the day's verse, its kind of analysis and its companion passages are chosen from a
 * date, a salt, a reading plan and cross references. Most tests go through analysisOn(), which
 * runs the whole asynchronous choice to its end for a fixed time. The rig supplies the cross
 * references and records reads of them, so tests set those rows before they resolve a day. The
 * date functions are also tested on their own, because the expected kinds of the larger tests rest
 * on them. A last test covers the local source, which works without the rig.
 */
#include "analyze_day_rig.h"
#include "features/analyze/application/analysis_of_day.h"
#include "features/analyze/application/analyze_day_sources.h"
#include "services/bible/bible_canon.h"
#include "services/bible/bible_json_service.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rail_pick.h"
#include "support/fixture_assets.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// Lets the enum be the type of a test data column. The macro specialises a Qt template, so it has
// to stand outside every namespace, including the unnamed one below.
Q_DECLARE_METATYPE(FeaturedAnalysisKind)

namespace {

// The curated pool with a salt and a reading plan's chapter, as a user's profile gives them.
class FixedVotdProfile final : public AnalyzeVotdProfile {
public:
    FixedVotdProfile(std::optional<qint64> salt, std::optional<DailyChapter> chapter) : _salt(salt), _chapter(chapter) {}
    // Gives the same salt and chapter whatever the date. chapterOfDay stays unset when the profile
    // has no chapter.
    QCoro::Task<AnalyzeVotdSettings> settings(QDate) const override
    {
        AnalyzeVotdSettings settings;
        settings.shuffleSalt = _salt;
        // The chapter is copied into a local and captured by value, so the callback does not hold
        // the profile and still works after the profile is gone.
        if (const std::optional<DailyChapter> chapter = _chapter)
            settings.chapterOfDay = [chapter](const QDate &) { return chapter; };
        co_return settings;
    }

private:
    std::optional<qint64> _salt;
    std::optional<DailyChapter> _chapter;
};

// Waits up to 30 seconds for the result. With the defaults there are no curated entries and the
// curated verse pool decides the verse. The fixed now keeps the outcome independent of the day the
// tests run.
FeaturedVerse analysisOn(const QDateTime &now, QList<FeaturedVerse> curated = {},
                         std::shared_ptr<const AnalyzeVotdProfile> profile = curatedVotdProfile())
{
    return runWithin(resolveAnalysisOfDay(&BibleJsonService::instance(), std::move(curated), QStringLiteral("kjv"),
                                          std::move(profile), now),
                     30s);
}

// Joins the book id with the label, so the comparison also catches a wrong spelling of the id,
// such as ROMANS left in capitals.
QStringList labelsOf(const QList<PassageRef> &passages)
{
    QStringList labels;
    for (const PassageRef &passage : passages)
        labels.append(passage.bookId + QLatin1Char('|') + passage.label());
    return labels;
}

// Reads the expected text from the Bible data itself, so the tests need not repeat the verse.
QString kjvText(const char *book, int chapter, int verse)
{
    return runWithin(BibleJsonService::instance().getVerse(book, chapter, verse, "kjv"), 30s);
}

} // namespace

class AnalyzeDailyPicksTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected windows start at the day's ordinal times the count, modulo the length. For
    // 2026-12-14 the ordinal is 754058: 754058 * 5 mod 24 = 10, and 754058 * 4 mod 10 = 2. The
    // third row starts at 4 of 7 and wraps past the end to 0 and 1.
    void railPickWindowsOfTheDay_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("24 by 5") << 24 << 5 << QDate(2026, 12, 14) << QList<int>{10, 11, 12, 13, 14};
        QTest::newRow("10 by 4 starts at 2") << 10 << 4 << QDate(2026, 12, 14) << QList<int>{2, 3, 4, 5};
        QTest::newRow("7 by 5 wraps from 4") << 7 << 5 << QDate(2026, 12, 8) << QList<int>{4, 5, 6, 0, 1};
        QTest::newRow("next day moves on by the count") << 24 << 5 << QDate(2026, 12, 15) << QList<int>{15, 16, 17, 18, 19};
    }
    void railPickWindowsOfTheDay()
    {
        QFETCH(int, length);
        QFETCH(int, count);
        QFETCH(QDate, day);
        // Each item equals its own index, so the picked values are the positions themselves.
        QList<int> items;
        for (int i = 0; i < length; ++i)
            items.append(i);
        // Pins the ordinal on which the expected positions were worked out; if the day count
        // moved, this fails before the windows do.
        QCOMPARE(DailyContentService::dayOrdinal(QDate(2026, 12, 14)), 754058);
        QTEST(dailyRailPick(items, count, QDateTime(day, QTime(9, 30))), "positions");
    }

    void railPickOfAShortListIsTheListItself()
    {
        const QList<int> five{1, 2, 3, 4, 5};
        const QList<int> picked = dailyRailPick(five, 5, analyzeNoonOf(2026, 12, 14));
        // Compares the data pointers, not the values: a list no longer than the count must come
        // back sharing the same buffer, without a copy of its items. Both lists are const, so
        // reading them does not detach them.
        QCOMPARE(picked.constData(), five.constData());
        // A length of zero cannot serve as a modulus, so the empty list needs its own way out.
        QVERIFY(dailyRailPick(QList<int>{}, 4).isEmpty());
        // Far past and future days still give non-negative starts.
        QCOMPARE(dailyRailPick(QList<int>{0, 1, 2}, 2, QDateTime(QDate(-4000, 1, 1), QTime(12, 0))).size(), 2);
    }

    // With salt 0 these rows cover parts of three cycles. 2026-12-13 lies 2538 days after
    // 2020-01-01, and 2538 = 3 * 846, so it opens a cycle. The second day is a reference there but
    // a verse in the first cycle of 2020, which shows that the order changes between cycles.
    void kindsRotateInShuffledCycles_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<FeaturedAnalysisKind>("kind");
        QTest::newRow("2026-12-13") << QDate(2026, 12, 13) << FeaturedAnalysisKind::multiReference;
        QTest::newRow("2026-12-14") << QDate(2026, 12, 14) << FeaturedAnalysisKind::reference;
        QTest::newRow("2026-12-15") << QDate(2026, 12, 15) << FeaturedAnalysisKind::verse;
        QTest::newRow("2026-12-16") << QDate(2026, 12, 16) << FeaturedAnalysisKind::multiReference;
        QTest::newRow("2026-12-17") << QDate(2026, 12, 17) << FeaturedAnalysisKind::reference;
        QTest::newRow("2026-12-18") << QDate(2026, 12, 18) << FeaturedAnalysisKind::verse;
        QTest::newRow("2020-01-01") << QDate(2020, 1, 1) << FeaturedAnalysisKind::multiReference;
        QTest::newRow("2020-01-02") << QDate(2020, 1, 2) << FeaturedAnalysisKind::verse;
    }
    void kindsRotateInShuffledCycles()
    {
        QFETCH(QDate, day);
        QTEST(analysisOfDayKind(day, 0), "kind");
    }

    // Cycles are counted from 2020-01-01, so the three days must be taken from that anchor; a
    // window shifted by a day would span two cycles and could repeat a kind. Three distinct values
    // mean that each kind came up once.
    void everyCycleAsksForEachKindOnce()
    {
        for (qint64 salt : {0, 7, 123456789}) {
            for (int cycle = 0; cycle < 20; ++cycle) {
                QSet<int> kinds;
                for (int day = 0; day < 3; ++day)
                    kinds.insert(int(analysisOfDayKind(QDate(2020, 1, 1).addDays(cycle * 3 + day), salt)));
                QCOMPARE(kinds.size(), 3);
            }
        }
    }

    // The rotation only proposes a kind; the companions found can lower it. A multi-reference
    // analysis takes three companions and a reference one, and a day with none falls back to a
    // verse analysis.
    void companionsLowerTheKind()
    {
        AnalyzeDayRig rig;
        // The next to last argument is the end verse of the target: 1 and 2 for 1 John give the
        // label 1 John 1:1–2.
        rig.crossReferences(Json::array({
            // Isaiah 40:31 (the verse of 2026-12-13): itself, one target twice (once in capitals), another.
            analyzeCrossReference("isaiah", 40, 31, "isaiah", 40, 31, 31, 90),
            analyzeCrossReference("isaiah", 40, 31, "ROMANS", 8, 28, 28, 50),
            analyzeCrossReference("isaiah", 40, 31, "romans", 8, 28, 29, 40),
            analyzeCrossReference("isaiah", 40, 31, "psalms", 103, 5, 5, 30),
            // Isaiah 53:5 (2026-12-14) and John 1:1 (2020-01-01).
            analyzeCrossReference("isaiah", 53, 5, "1-peter", 2, 24, 24, 70),
            analyzeCrossReference("isaiah", 53, 5, "matthew", 8, 17, 17, 20),
            analyzeCrossReference("john", 1, 1, "genesis", 1, 1, 1, 80),
            analyzeCrossReference("john", 1, 1, "1-john", 1, 1, 2, 70),
            analyzeCrossReference("john", 1, 1, "revelation", 19, 13, 13, 60),
            analyzeCrossReference("john", 1, 1, "colossians", 1, 17, 17, 50),
        }));

        const FeaturedVerse lowered = analysisOn(analyzeNoonOf(2026, 12, 13));
        QCOMPARE(lowered.ref.label(), QString("Isaiah 40:31"));
        // The rotation gives multi-reference for this day. Of its four rows the verse itself drops
        // out and the two Romans rows count once, which leaves Romans and Psalms. Two are too few,
        // so the kind drops to reference and keeps only the first.
        QCOMPARE(lowered.kind, FeaturedAnalysisKind::reference);
        QCOMPARE(lowered.kindLabel, QString("Reference Weight"));
        QCOMPARE(labelsOf(lowered.companions), QStringList{"romans|Romans 8:28"});
        QCOMPARE(lowered.hook, kjvText("isaiah", 40, 31));
        QVERIFY(lowered.distribution.isEmpty());

        const FeaturedVerse reference = analysisOn(analyzeNoonOf(2026, 12, 14));
        QCOMPARE(reference.kind, FeaturedAnalysisKind::reference);
        // Matthew 8:17 is available too, but a reference analysis takes one companion.
        QCOMPARE(labelsOf(reference.companions), QStringList{"1-peter|1 Peter 2:24"});

        const FeaturedVerse multi = analysisOn(analyzeNoonOf(2020, 1, 1));
        QCOMPARE(multi.kind, FeaturedAnalysisKind::multiReference);
        QCOMPARE(multi.kindLabel, QString("Multi-Reference Analysis"));
        // Four targets exist and three are kept, in the order of the rows; Colossians is left out.
        QCOMPARE(labelsOf(multi.companions),
                 (QStringList{"genesis|Genesis 1:1", "1-john|1 John 1:1–2", "revelation|Revelation 19:13"}));

        // Micah 6:8 (2026-12-16) has no cross references: a verse analysis without shares.
        const FeaturedVerse alone = analysisOn(analyzeNoonOf(2026, 12, 16));
        QCOMPARE(alone.ref.label(), QString("Micah 6:8"));
        QCOMPARE(alone.kind, FeaturedAnalysisKind::verse);
        QCOMPARE(alone.kindLabel, QString("Interpretive Analysis"));
        QVERIFY(alone.companions.isEmpty());
        QVERIFY(alone.distribution.isEmpty());

        // A verse day asks for no cross references.
        (void)rig.backend.takeReads("cross_references"); // the reads so far, for the count below
        const FeaturedVerse verseDay = analysisOn(analyzeNoonOf(2026, 12, 15));
        QCOMPARE(verseDay.kind, FeaturedAnalysisKind::verse);
        QVERIFY(rig.backend.takeReads("cross_references").isEmpty());
        // John 1:1 has four rows above, yet a limit of zero has to return empty without reading
        // them, as the next check confirms.
        QVERIFY(runWithin(_companionsFor(analyzePassage("john", "John", 1, 1), 0), 5s).isEmpty());
        QVERIFY(rig.backend.takeReads("cross_references").isEmpty());
    }

    // The pool holds a single verse, Isaiah 53:4, so the date cannot change which verse comes up.
    // The curated entry covers 53:4–6 and still matches it, bringing its own passage, hook and
    // shares.
    void aCuratedEntryStandsForTheDailyVerse()
    {
        AnalyzeDayRig rig;
        FixtureAssets assets;
        assets.write(QStringLiteral("widgets/votd_curated.json"),
                     R"({"entries": [{"bookId": "isaiah", "chapter": 53, "verseStart": 4, "verseEnd": 4, "citation": "Isaiah 53:4"}]})");
        FeaturedVerse curated;
        curated.ref = analyzePassage("isaiah", "Isaiah", 53, 4, 6);
        curated.kindLabel = QStringLiteral("Topic Analysis");
        curated.hook = QStringLiteral("Surely he hath borne our griefs");
        curated.distribution = {{QStringLiteral("Substitution"), AnalyzeHue::periwinkle, 60},
                                {QStringLiteral("Suffering"), AnalyzeHue::amber, 40}};
        const FeaturedVerse other = [] {
            FeaturedVerse verse;
            verse.ref = analyzePassage("john", "John", 3, 16);
            return verse;
        }();
        // The John entry stands first, so simply taking the head of the list would give the wrong
        // passage.
        const FeaturedVerse picked = analysisOn(analyzeNoonOf(2026, 12, 15), {other, curated});
        QCOMPARE(picked.ref.label(), QString("Isaiah 53:4–6"));
        // The label follows the kind of the day, a verse day, and replaces the curated entry's own
        // "Topic Analysis".
        QCOMPARE(picked.kindLabel, QString("Interpretive Analysis"));
        QCOMPARE(picked.hook, curated.hook);
        QCOMPARE(picked.distribution.size(), 2);
        QCOMPARE(picked.distribution.first().name, QString("Substitution"));
    }

    void theProfileDecidesTheVerse()
    {
        AnalyzeDayRig rig;
        // A reading plan's chapter gives its key verse; a salt reorders the kinds.
        rig.crossReferences(Json::array({analyzeCrossReference("psalms", 23, 1, "john", 10, 11, 11, 9),
                                         analyzeCrossReference("psalms", 23, 1, "isaiah", 40, 11, 11, 8),
                                         analyzeCrossReference("psalms", 23, 1, "1-peter", 2, 25, 25, 7)}));
        const auto profile = std::make_shared<const FixedVotdProfile>(7, DailyChapter{QStringLiteral("psalms"), 23});
        // These days form one whole cycle, so each kind is asked for once. Psalm 23:1 has three
        // cross references, enough for the largest kind, so nothing is lowered and the result must
        // equal the plain rotation at salt 7.
        for (const QDate &day : {QDate(2026, 12, 13), QDate(2026, 12, 14), QDate(2026, 12, 15)}) {
            const FeaturedVerse verse = analysisOn(QDateTime(day, QTime(12, 0)), {}, profile);
            QCOMPARE(verse.ref.label(), QString("Psalms 23:1"));
            QCOMPARE(verse.ref.bookId, QString("psalms"));
            QCOMPARE(verse.kind, analysisOfDayKind(day, 7));
        }
        // The salt reorders the cycle.
        bool differs = false;
        // Some cycles may come out alike under both salts, so one differing day within thirty is
        // enough, and the loop stops there.
        for (int d = 0; d < 30 && !differs; ++d)
            differs = analysisOfDayKind(QDate(2026, 1, 1).addDays(d), 7) != analysisOfDayKind(QDate(2026, 1, 1).addDays(d), 0);
        QVERIFY(differs);
    }

    // A book outside the canon gets its name from the citation, cut at the last blank: "Odes of
    // Solomon 1:1" gives "Odes of Solomon". Without a blank, or with one only at the very start,
    // there is no name to cut out and the citation is kept whole.
    void bookNamesOfTheDailyVerse_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<QString>("citation");
        QTest::addColumn<QString>("name");
        QTest::newRow("canon") << "1-corinthians" << "1 Corinthians 13:4-7" << "1 Corinthians";
        QTest::newRow("unknown book word") << "enoch" << "Enoch 1:9" << "Enoch";
        QTest::newRow("unknown, several words") << "odes" << "Odes of Solomon 1:1" << "Odes of Solomon";
        QTest::newRow("no blank") << "wisdom" << "Wisdom" << "Wisdom";
        QTest::newRow("only blank first") << "sirach" << " 1:9" << " 1:9";
    }
    void bookNamesOfTheDailyVerse()
    {
        QFETCH(QString, bookId);
        QFETCH(QString, citation);
        (void)runToEnd(BibleCanon::instance().books());
        QTEST(_bookName(DailyVerseRef{bookId, 1, 1, 1, citation}), "name");
    }

    // No rig is built here and the waits are short, since this source has to answer from what it
    // is given. With no curated entries it falls back to John 1:1 with three shares.
    void theLocalSourceNeedsNothing()
    {
        const LocalAnalyzeVerseOfDaySource local;
        const FeaturedVerse fallback = runWithin(local.resolve({}, QStringLiteral("kjv"), analyzeNoonOf(2026, 12, 14)), 5s);
        QCOMPARE(fallback.ref.label(), QString("John 1:1"));
        QCOMPARE(fallback.kindLabel, QString("Topic Analysis"));
        QCOMPARE(fallback.distribution.size(), 3);
        QCOMPARE(fallback.distribution.first().name, QString("The Word"));
        QList<FeaturedVerse> curated;
        // The entries differ only in their verse, which is the index plus one, so verseStart tells
        // which was picked: index 2 gives verse 3.
        for (int verse = 1; verse <= 3; ++verse) {
            FeaturedVerse entry;
            entry.ref = analyzePassage("psalms", "Psalm", 1, verse);
            curated.append(entry);
        }
        // 754058 mod 3 = 2.
        QCOMPARE(runWithin(local.resolve(curated, QStringLiteral("kjv"), analyzeNoonOf(2026, 12, 14)), 5s).ref.verseStart, 3);
    }
};

LECTORIO_TEST(AnalyzeDailyPicksTest)
#include "analyze_daily_picks_test.moc"
