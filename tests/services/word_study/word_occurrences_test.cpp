/*
 * Checks how the verses of a word are found, counted and ordered, using a small USFM source
 * installed as a pack. The same searches are made in several ways: a limited list, the full list,
 * a stream of counts per book and a prebuilt index. Where two ways overlap, their results have to
 * match. parsedSourcePaths() shows which book files were parsed, and so whether a search stopped
 * as early as it could.
 */
#include "models/word_study/canon_distribution.h"
#include "services/word_study/word_study_service.h"
#include "study_pack_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kOccSource = QStringLiteral("occ");

WordStudyService &occurrenceStudy() { return WordStudyService::instance(); }

void installOccSource(StudyPackFixtures &fixtures)
{
    fixtures.install(QStringLiteral("word-study-sources"), QStringLiteral("sources/occ"),
                     QStringLiteral("assets/bible/sources/occ/"));
}

// Passing a number makes a Strong's search, passing nullopt a literal one; the flag is derived
// from it so that the two cannot disagree. The figures and lists keep their defaults, as in a
// result that has not been counted yet.
WordStudyResult occSearchFor(const QString &query, const std::optional<QString> &strong)
{
    return WordStudyResult{.word = query, .query = query, .strong = strong, .source = kOccSource, .isStrongSearch = strong.has_value()};
}

// Looks for the three-letter book code anywhere in the parsed paths, case included. The answer
// covers whatever the service has parsed so far, not just the last call.
bool occParsedBook(const char *code)
{
    const QStringList paths = occurrenceStudy().parsedSourcePaths();
    return std::any_of(paths.begin(), paths.end(), [code](const QString &path) { return path.contains(QLatin1String(code)); });
}

// Every map a stream emits, until it finishes or fails.
struct OccStreamRecord {
    // Each entry is a whole map as emitted, not the change since the one before.
    QList<BookCounts> maps;
    bool finished = false;
    QString failure;
};

// The lambdas write to `into` by reference, so the record has to outlive the stream. The tests
// declare the record first, which destroys it last. With cancelOnFirst, the stream is cancelled
// from inside its own signal.
void recordStream(OccurrenceCountStream *stream, OccStreamRecord &into, bool cancelOnFirst = false)
{
    QObject::connect(stream, &OccurrenceCountStream::counts, stream, [stream, &into, cancelOnFirst](const BookCounts &map) {
        into.maps.push_back(map);
        if (cancelOnFirst)
            stream->cancel();
    });
    QObject::connect(stream, &OccurrenceCountStream::finished, stream, [&into] { into.finished = true; });
    QObject::connect(stream, &OccurrenceCountStream::failed, stream, [&into](const QString &error) { into.failure = error; });
}

WordStudyOccurrence occAt(const char *book, const char *testament, int chapter, int verse)
{
    return {.bookId = QString::fromLatin1(book), .chapter = chapter, .verse = verse,
            .testament = QString::fromLatin1(testament)};
}

} // namespace

class WordOccurrencesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstOccurrencesStopInsideTheFirstBook()
    {
        StudyPackFixtures fixtures;
        installOccSource(fixtures);
        const QList<WordStudyOccurrence> first =
            runToEnd(occurrenceStudy().loadFirstOccurrences(occSearchFor(QStringLiteral("lamp"), QStringLiteral("G9100")), 50));
        // Genesis alone has 65 matching verses, so a limit of 50 is met before the next book is
        // needed. That is why EXO must not have been parsed below.
        QCOMPARE(first.size(), 50);
        QVERIFY(std::all_of(first.begin(), first.end(), [](const auto &o) { return o.bookId == QStringLiteral("genesis"); }));
        // Renderings keep the capitals of the verse; they are folded only when counted.
        QCOMPARE(first.first().renderings, (QStringList{QStringLiteral("Lamp"), QStringLiteral("lamps")}));
        QCOMPARE(first.first().bookName, QStringLiteral("Genesis"));
        QCOMPARE(first.first().text, QStringLiteral("Lamp and lamps."));
        QVERIFY(occParsedBook("GEN"));
        QVERIFY(!occParsedBook("EXO"));

        // With the full list cached, the first ones are cut from it.
        const QList<WordStudyOccurrence> all =
            runToEnd(occurrenceStudy()._loadOccurrencesByStrong(kOccSource, QStringLiteral("G9100")));
        QCOMPARE(all.size(), 66);
        QCOMPARE(all.last().bookId, QStringLiteral("exodus"));
        // The same call as above, now with the full list in the cache. Both ways must give equal
        // occurrences in the same order, or a list would change once the full one has loaded.
        QCOMPARE(runToEnd(occurrenceStudy().loadFirstOccurrences(occSearchFor(QStringLiteral("lamp"), QStringLiteral("G9100")), 50)),
                 all.mid(0, 50));
        // Case is folded before counting, so "Lamp" adds to "lamp". A verse can add to several
        // forms, which is why 66 and 60 together exceed the 66 verses.
        QCOMPARE(WordStudyService::_buildRenderingStats(all),
                 (QList<WordRenderingStat>{{QStringLiteral("lamp"), 66}, {QStringLiteral("lamps"), 60}}));
        // A testament without hits keeps its key with a count of 0.
        QCOMPARE(WordStudyService::_buildTestamentCounts(all),
                 (TestamentCounts{{QStringLiteral("OT"), 66}, {QStringLiteral("NT"), 0}}));
        // A limit of 0 or an empty query gives an empty list even though the number has hits and
        // its list is cached.
        QVERIFY(runToEnd(occurrenceStudy().loadFirstOccurrences(occSearchFor(QStringLiteral("lamp"), QStringLiteral("G9100")), 0)).isEmpty());
        QVERIFY(runToEnd(occurrenceStudy().loadFirstOccurrences(occSearchFor(QString(), QStringLiteral("G9100")), 5)).isEmpty());
    }

    void literalWordsMatchTheirExactForm()
    {
        StudyPackFixtures fixtures;
        installOccSource(fixtures);
        // "lamp" is not "lamps": 60 + 5 verses of Genesis and one of Exodus.
        const QList<WordStudyOccurrence> lamp = runToEnd(occurrenceStudy()._loadOccurrencesByLiteral(QStringLiteral("lamp"), kOccSource));
        QCOMPARE(lamp.size(), 66);
        // The first verse reads "Lamp and lamps.", but a literal search lists only the form it
        // matched, where the search by number listed both.
        QCOMPARE(lamp.first().renderings, QStringList{QStringLiteral("Lamp")});
        const QList<WordStudyOccurrence> light = runToEnd(occurrenceStudy()._loadOccurrencesByLiteral(QStringLiteral("light"), kOccSource));
        QCOMPARE(light.size(), 4);
        // Capitals make no difference to a literal match.
        QCOMPARE(light.at(2).renderings, QStringList{QStringLiteral("Light")});
        QCOMPARE(runToEnd(occurrenceStudy().loadFirstOccurrences(occSearchFor(QStringLiteral("light"), std::nullopt), 2)), light.mid(0, 2));

        const WordStudyResult full = runToEnd(occurrenceStudy().ensureFullOccurrences(occSearchFor(QStringLiteral("light"), std::nullopt)));
        QCOMPARE(full.occurrences, light);
        QCOMPARE(full.totalOccurrences, 4);
        QCOMPARE(full.renderings, (QList<WordRenderingStat>{{QStringLiteral("light"), 4}}));
        // A word found nowhere gives an empty list, not a failed task.
        QVERIFY(runToEnd(occurrenceStudy().ensureFullOccurrences(occSearchFor(QStringLiteral("nothing"), std::nullopt))).occurrences.isEmpty());
    }

    void countsByBookArriveBookByBook()
    {
        StudyPackFixtures fixtures;
        installOccSource(fixtures);
        OccStreamRecord shadow;
        const std::unique_ptr<OccurrenceCountStream> stream =
            occurrenceStudy().streamOccurrenceCountsByBook(occSearchFor(QStringLiteral("shadow"), QStringLiteral("G9300")));
        // The signals are connected after the stream is made, so it must not emit before control
        // returns to the event loop. QTRY_VERIFY then runs that loop until the stream finishes.
        recordStream(stream.get(), shadow);
        QTRY_VERIFY(shadow.finished);
        // The maps add up: the second repeats Genesis and adds Leviticus. Exodus lies between them
        // without a hit and brings no map of its own, so the last map is the complete one.
        QCOMPARE(shadow.maps, (QList<BookCounts>{{{QStringLiteral("genesis"), 1}},
                                                 {{QStringLiteral("genesis"), 1}, {QStringLiteral("leviticus"), 1}}}));
        QCOMPARE(CanonDistribution::fromCounts(shadow.maps.last()).totalOf(BibleCanonDivision::pentateuch), 2);

        // A literal search has no counts.
        OccStreamRecord literal;
        const auto none = occurrenceStudy().streamOccurrenceCountsByBook(occSearchFor(QStringLiteral("shadow"), std::nullopt));
        recordStream(none.get(), literal);
        // It still has to finish, or a listener would wait for good.
        QTRY_VERIFY(literal.finished);
        QVERIFY(literal.maps.isEmpty());
    }

    void aCancelledStreamParsesNoFurtherBook()
    {
        StudyPackFixtures fixtures;
        installOccSource(fixtures);
        OccStreamRecord light;
        const std::unique_ptr<OccurrenceCountStream> stream =
            occurrenceStudy().streamOccurrenceCountsByBook(occSearchFor(QStringLiteral("light"), QStringLiteral("G9200")));
        recordStream(stream.get(), light, true);
        // The word also occurs in Exodus and Leviticus, so without the cancel more maps would
        // follow. The paths checked below show that the later books were not even parsed.
        QTRY_COMPARE(light.maps.size(), 1);
        QCOMPARE(light.maps.first(), (BookCounts{{QStringLiteral("genesis"), 1}}));
        QVERIFY(occParsedBook("GEN"));
        QVERIFY(!occParsedBook("EXO"));
        QVERIFY(!occParsedBook("LEV"));
        // A cancelled stream has not reported itself finished, so a listener cannot count on that
        // signal for its clean-up.
        QVERIFY(!light.finished);
    }

    void aBuiltIndexGivesOneWholeMap()
    {
        StudyPackFixtures fixtures;
        installOccSource(fixtures);
        // Has to end before the stream is made: with the index in place, the counts of the three
        // books arrive as one map instead of growing book by book.
        runToEnd(occurrenceStudy()._ensureStrongIndexBuilt(kOccSource));
        OccStreamRecord light;
        const auto stream = occurrenceStudy().streamOccurrenceCountsByBook(occSearchFor(QStringLiteral("light"), QStringLiteral("G9200")));
        recordStream(stream.get(), light);
        QTRY_VERIFY(light.finished);
        QCOMPARE(light.maps, (QList<BookCounts>{{{QStringLiteral("genesis"), 1}, {QStringLiteral("exodus"), 2},
                                                 {QStringLiteral("leviticus"), 1}}}));
    }

    void sortsInCanonOrder()
    {
        // _compareOccurrences takes the position of a book from metadata that is already loaded,
        // so this call is made for its effect and its result dropped.
        runToEnd(occurrenceStudy()._loadBookMetaMap(QStringLiteral("kjv")));
        QList<WordStudyOccurrence> list{occAt("john", "NT", 3, 16), occAt("tobit", "AP", 1, 1), occAt("nowhere", "OT", 1, 1),
                                        occAt("malachi", "ot", 2, 1), occAt("genesis", "OT", 2, 3), occAt("genesis", "OT", 1, 9),
                                        occAt("strange", "XX", 1, 1)};
        std::stable_sort(list.begin(), list.end(),
                         [](const auto &a, const auto &b) { return occurrenceStudy()._compareOccurrences(a, b); });
        QStringList order;
        for (const WordStudyOccurrence &occurrence : list)
            order << occurrence.bookId + QLatin1Char(' ') + QString::number(occurrence.chapter);
        // The testament decides first, then the book, then the chapter. "nowhere" is in no index
        // and goes after the known books of its testament, "malachi" sorts as OT despite the small
        // letters, and the unknown testament XX comes last.
        QCOMPARE(order, (QStringList{"genesis 1", "genesis 2", "malachi 2", "nowhere 1", "tobit 1", "john 3", "strange 1"}));
        // The apocrypha rank between the testaments, and the case of the code does not matter.
        QVERIFY(WordStudyService::_testamentRank(QStringLiteral("ot")) < WordStudyService::_testamentRank(QStringLiteral("AP")));
        QVERIFY(WordStudyService::_testamentRank(QStringLiteral("AP")) < WordStudyService::_testamentRank(QStringLiteral("nt")));
    }
};

LECTORIO_TEST(WordOccurrencesTest)
#include "word_occurrences_test.moc"
