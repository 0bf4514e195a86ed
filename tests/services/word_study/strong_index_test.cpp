/*
 * Holds the prepared figures for Strong's numbers against what WordStudyService works out from the
 * Bible text. The tests parse the strong_index JSON files themselves and compare them with the
 * built index, the verse listings and the rendering counts. All of them share the one service
 * instance, which is reset only before the first test and after the last, so a built index serves
 * the later tests as well. The prepared figures live shorter: they go once no StudyFilesHold keeps
 * them.
 */
#include "services/asset_packs/asset_pack_service.h"
#include "services/word_study/study_files_hold.h"
#include "services/word_study/word_study_service.h"
#include "study_pack_fixtures.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QTest>

#include <map>

using namespace lectorio;
using namespace lectorio::test;

namespace {

WordStudyService &indexStudy() { return WordStudyService::instance(); }

// Read once, into a sorted map: the keeping of key order makes an object of
// thousands of keys slow to read.
const nlohmann::json &aggregatesFileOf(const QString &translation)
{
    // A std::map keeps its elements in place when others are added, so the references handed out
    // stay valid after another translation is loaded.
    static std::map<QString, nlohmann::json> files;
    auto found = files.find(translation);
    // Malformed JSON makes parse throw before anything is stored, so no half-read file stays in
    // the map.
    if (found == files.end())
        found = files
                    .emplace(translation, nlohmann::json::parse(AssetPacks::loadBuiltIn(
                                                                    QStringLiteral("assets/word_study/strong_index_") +
                                                                    translation + QStringLiteral(".json"))
                                                                    .toStdString()))
                    .first;
    return found->second;
}

const nlohmann::json &kjvAggregatesFile() { return aggregatesFileOf(QStringLiteral("kjv")); }

// Gives at most count texts; a shorter list is returned whole, so a comparison with it fails
// instead of reading past the end.
QStringList indexRenderingTexts(const QList<WordRenderingStat> &stats, qsizetype count)
{
    QStringList texts;
    for (qsizetype i = 0; i < std::min(count, stats.size()); ++i)
        texts << stats.at(i).rendering;
    return texts;
}

} // namespace

class StrongIndexTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Building the real index reads every book: the class builds it once.
    void initTestCase() { WordStudyService::resetForTesting(); }
    void cleanupTestCase() { WordStudyService::resetForTesting(); }

    void preparedFiguresAgreeWithTheSourceItself()
    {
        // For each number the file holds t, the total of occurrences, v, the number of verses, o
        // and n, the Old and New Testament shares of those verses, and r, pairs of a rendering and
        // its count.
        const nlohmann::json &strongs = kjvAggregatesFile().at("strongs");
        // builtStrongIndex hands back a pointer and not a task, so the build has to be run to its
        // end first.
        runToEnd(indexStudy()._ensureStrongIndexBuilt(QStringLiteral("kjv")));
        const StrongIndex *index = indexStudy().builtStrongIndex(QStringLiteral("kjv"));
        QVERIFY(index);
        // The loop below walks the file's numbers only, so a number that stands in the index alone
        // would not be met there; the sizes give it away.
        QCOMPARE(index->entries.size(), strongs.size());
        // Keeps the loop from passing on a file that is empty or cut short.
        QVERIFY(strongs.size() > 10000);
        // Every number's verses in the index; the listing built from them for
        // one number in 25 (listing each verse's text for all of them takes minutes).
        int n = 0;
        for (const auto &[number, entry] : strongs.items()) {
            const QString strong = QString::fromStdString(number);
            const int verses = entry.at("v").get<int>();
            const auto indexed = index->entries.find(strong);
            // A number the index lacks counts as 0 verses, so it is reported by name below and
            // end() is never dereferenced.
            const qsizetype indexedVerses = indexed == index->entries.end() ? 0 : qsizetype(indexed->second.size());
            // Two checks in one: the index must have v verses, and the testament shares must add
            // up to v. QFAIL is used so that the message names the number.
            if (indexedVerses != verses || entry.at("o").get<int>() + entry.at("n").get<int>() != verses)
                QFAIL(qPrintable(strong + QStringLiteral(": %1 verses indexed, %2 prepared").arg(indexedVerses).arg(verses)));
            QVERIFY(entry.at("t").get<int>() >= 1);
            // Takes the numbers at positions 0, 25, 50 and so on. The counter moves on for each
            // number, whether it is listed or not.
            if (n++ % 25 == 0) {
                const QList<WordStudyOccurrence> list =
                    runToEnd(indexStudy()._loadOccurrencesByStrong(QStringLiteral("kjv"), strong));
                if (list.size() != verses)
                    QFAIL(qPrintable(strong + QStringLiteral(": %1 verses listed, %2 prepared").arg(list.size()).arg(verses)));
            }
        }
    }

    void listsLoveInCanonOrderWithItsRenderings()
    {
        const QList<WordStudyOccurrence> love = runToEnd(indexStudy()._loadOccurrencesByStrong(QStringLiteral("kjv"), QStringLiteral("G0026")));
        QVERIFY(love.size() > 100);
        QCOMPARE(love.first().bookId, QStringLiteral("matthew"));
        QCOMPARE(love.first().chapter, 24);
        QCOMPARE(love.first().verse, 12);
        QCOMPARE(love.first().testament, QStringLiteral("NT"));
        // The module tags "the love" as one word element: both words render it.
        QCOMPARE(love.first().renderings, (QStringList{QStringLiteral("love"), QStringLiteral("the")}));
        // A backslash would mean that a USFM marker was left in the text shown to the reader.
        QVERIFY(!love.first().text.contains(QLatin1Char('\\')));
        // Asks whether an occurrence sorts before the one ahead of it, so two that compare equal
        // pass.
        for (qsizetype i = 1; i < love.size(); ++i)
            QVERIFY(!indexStudy()._compareOccurrences(love.at(i), love.at(i - 1)));
        const QStringList top{QStringLiteral("love"), QStringLiteral("charity")};
        // The same two leading words must come from the prepared figures and, in the next check,
        // from counting the listed verses.
        QCOMPARE(indexRenderingTexts(runToEnd(indexStudy().renderingsForStrong(QStringLiteral("G0026"), QStringLiteral("kjv"))), 2), top);
        QCOMPARE(indexRenderingTexts(WordStudyService::_buildRenderingStats(love), 2), top);
        // The counted list is capped at eight renderings, so it may be shorter than the prepared
        // one.
        QVERIFY(WordStudyService::_buildRenderingStats(love).size() <= 8);
        QCOMPARE(runToEnd(indexStudy().renderingTotalForStrong(QStringLiteral("G0026"), QStringLiteral("kjv"))),
                 kjvAggregatesFile().at("strongs").at("G0026").at("t").get<int>());

        // The rendering is given with a capital although the list has "charity": the search
        // ignores case. The answers are keys of the form book:chapter:verse. Matthew 24:12 has the
        // same number but renders it "love", so it must be absent.
        const QStringList charity = runToEnd(
            indexStudy().versesForRendering(QStringLiteral("Charity"), QStringLiteral("G0026"), QStringLiteral("kjv")));
        QVERIFY(charity.contains(QStringLiteral("1-corinthians:13:4")));
        QVERIFY(!charity.contains(QStringLiteral("matthew:24:12")));
    }

    // A lemma's renderings count each of its occurrences once, under a word
    // tied to it, so they add up to its occurrences; no word beside it ("your
    // love") counts, and a name keeps its capital.
    void renderingsCountEachOccurrenceOnce_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("neighbours");
        // Common words that stand beside the lemmas in the text. None of them may be listed as a
        // rendering in any row.
        const QStringList small{QStringLiteral("your"), QStringLiteral("his"), QStringLiteral("is"),
                                QStringLiteral("and"), QStringLiteral("has")};
        for (const QString translation : {QStringLiteral("kjv"), QStringLiteral("web")}) {
            const bool kjv = translation == QStringLiteral("kjv");
            // Names each row after its translation and number, as in "kjv G0025", so a failure
            // shows which file is concerned.
            const auto row = [&](const char *strong, const QString &first) {
                QTest::addRow("%s %s", qPrintable(translation), strong) << translation << QString::fromLatin1(strong)
                                                                        << first << small;
            };
            row("G0025", QStringLiteral("love"));
            row("G0026", QStringLiteral("love"));
            row("G3962", QStringLiteral("father"));
            row("G2316", QStringLiteral("God"));
            row("G3779", QStringLiteral("so"));
            row("H0669", QStringLiteral("Ephraim"));
            // The translations differ in their leading word for these last two numbers, so the
            // expected word depends on the file.
            row("H3068", kjv ? QStringLiteral("LORD") : QStringLiteral("Yahweh"));
            row("H2617", kjv ? QStringLiteral("mercy") : QStringLiteral("kindness"));
        }
    }
    void renderingsCountEachOccurrenceOnce()
    {
        QFETCH(QString, translation);
        QFETCH(QString, strong);
        QFETCH(QString, first);
        QFETCH(QStringList, neighbours);
        // at() throws when the number is missing, so a gap in the file ends the test instead of
        // passing as zero.
        const nlohmann::json &entry = aggregatesFileOf(translation).at("strongs").at(strong.toStdString());
        int sum = 0;
        QStringList listed;
        for (const nlohmann::json &pair : entry.at("r")) {
            listed << QString::fromStdString(pair.at(0).get<std::string>());
            sum += pair.at(1).get<int>();
        }
        // A word counted beside the lemma, or an occurrence counted twice, would push the sum
        // above the total.
        QCOMPARE(sum, entry.at("t").get<int>());
        // value(0) gives an empty string for an empty list, so the comparison fails cleanly. The
        // file's first pair has to be the leading rendering.
        QCOMPARE(listed.value(0), first);
        for (const QString &neighbour : neighbours)
            QVERIFY2(!listed.contains(neighbour), qPrintable(listed.join(QLatin1Char(' '))));
        // The list the study builds from the verses themselves counts alike (the
        // WEB's listing reads a few verses from the KJV's numbering).
        const QList<WordStudyOccurrence> occurrences = runToEnd(indexStudy()._loadOccurrencesByStrong(translation, strong));
        const QList<WordRenderingStat> built = WordStudyService::_buildRenderingStats(occurrences);
        QVERIFY(!built.isEmpty());
        QCOMPARE(built.first().rendering, first);
        // For other translations only the leading word is compared; the exact counts below hold
        // for the KJV.
        if (translation != QStringLiteral("kjv"))
            return;
        // Goes from the built list to the file and not back, because the built list is capped and
        // may lack the rarer renderings.
        for (const WordRenderingStat &stat : built) {
            const auto at = std::find_if(entry.at("r").begin(), entry.at("r").end(), [&](const nlohmann::json &pair) {
                return QString::fromStdString(pair.at(0).get<std::string>()) == stat.rendering;
            });
            // Has to come before the count is read, since at may be end().
            QVERIFY2(at != entry.at("r").end(), qPrintable(stat.rendering));
            QCOMPARE(stat.count, (*at).at(1).get<int>());
        }
    }

    // Once no word study holds them the prepared figures go, and come back the same.
    void preparedFiguresGoWithTheLastStudyAndComeBackTheSame()
    {
        const QString love = QStringLiteral("G0026");
        // Declared outside the block so that the copy outlives the hold and can be compared after
        // the reload.
        std::optional<StrongAggregates> before;
        {
            const StudyFilesHold study;
            runToEnd(indexStudy()._ensureStrongAggregatesLoaded(QStringLiteral("kjv")));
            before = indexStudy()._strongAggregatesFor(QStringLiteral("kjv"), love);
            QVERIFY(before && before->total > 0);
        }
        // The hold is gone but the figures are still there: they are dropped on the next turn of
        // the event loop, which nextTurn lets pass.
        QVERIFY(indexStudy()._strongAggregatesFor(QStringLiteral("kjv"), love));
        runToEnd(nextTurn());
        QVERIFY(!indexStudy()._strongAggregatesFor(QStringLiteral("kjv"), love));
        // No explicit load comes first: asking for the total is enough to bring the file back.
        QCOMPARE(runToEnd(indexStudy().renderingTotalForStrong(love, QStringLiteral("kjv"))), before->total);
        QCOMPARE(runToEnd(indexStudy().renderingsForStrong(love, QStringLiteral("kjv"))), before->renderings);
        QCOMPARE(indexStudy()._strongAggregatesFor(QStringLiteral("kjv"), love), before);
    }

    void readsPreparedFiguresAsWrittenAndFailsForGood()
    {
        FixtureAssets assets;
        // The fractions show that counts are cut and not rounded: 12.9 is read as 12, 4.7 as 4 and
        // 2.9 as 2. G1 leaves out v, n and r to show what an absent field becomes.
        assets.write(QStringLiteral("word_study/strong_index_fixa.json"),
                     "{\"strongs\": {\"G1\": {\"t\": 12.9, \"o\": 3},"
                     " \"G2\": {\"t\": 5, \"v\": 4.7, \"n\": 2, \"r\": [[\"word\", 2.9], [\"other\", 1]]}}}");
        runToEnd(indexStudy()._ensureStrongAggregatesLoaded(QStringLiteral("fixa")));
        const std::optional<StrongAggregates> first = indexStudy()._strongAggregatesFor(QStringLiteral("fixa"), QStringLiteral("G1"));
        QVERIFY(first);
        QCOMPARE(first->total, 12);
        // An absent verse count stays empty, whereas an absent testament share is read as 0 below.
        QVERIFY(!first->verseCount);
        QCOMPARE(first->otCount, 3);
        QCOMPARE(first->ntCount, 0);
        QVERIFY(first->renderings.isEmpty());
        const std::optional<StrongAggregates> second = indexStudy()._strongAggregatesFor(QStringLiteral("fixa"), QStringLiteral("G2"));
        QCOMPARE(second->verseCount, std::optional<int>(4));
        QCOMPARE(second->renderings, (QList<WordRenderingStat>{{QStringLiteral("word"), 2}, {QStringLiteral("other"), 1}}));
        // The lookup is by exact key: "g1" does not find "G1".
        QVERIFY(!indexStudy()._strongAggregatesFor(QStringLiteral("fixa"), QStringLiteral("g1")));

        // A file that is missing (or malformed) is not looked for again.
        runToEnd(indexStudy()._ensureStrongAggregatesLoaded(QStringLiteral("fixb")));
        // This file is valid but arrives after the first look, so the figures staying absent
        // proves that the miss is remembered.
        assets.write(QStringLiteral("word_study/strong_index_fixb.json"), "{\"strongs\": {\"G1\": {\"t\": 1}}}");
        runToEnd(indexStudy()._ensureStrongAggregatesLoaded(QStringLiteral("fixb")));
        QVERIFY(!indexStudy()._strongAggregatesFor(QStringLiteral("fixb"), QStringLiteral("G1")));
        // Text where a number belongs makes the file count as malformed, and G1 gets no figures at
        // all.
        assets.write(QStringLiteral("word_study/strong_index_fixc.json"), "{\"strongs\": {\"G1\": {\"t\": \"many\"}}}");
        runToEnd(indexStudy()._ensureStrongAggregatesLoaded(QStringLiteral("fixc")));
        QVERIFY(!indexStudy()._strongAggregatesFor(QStringLiteral("fixc"), QStringLiteral("G1")));
        // The study source of a translation without a prepared file.
        QVERIFY(runToEnd(indexStudy().renderingsForStrong(QStringLiteral("G0026"), QStringLiteral("bsb"))).isEmpty());
        // Without a prepared file the total is 0 and the list above is empty; neither is an error.
        QCOMPARE(runToEnd(indexStudy().renderingTotalForStrong(QStringLiteral("G0026"), QStringLiteral("bsb"))), 0);
    }
};

LECTORIO_TEST(StrongIndexTest)
#include "strong_index_test.moc"
