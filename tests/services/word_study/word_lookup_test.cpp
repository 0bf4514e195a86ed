/*
 * Follows one word through the stages of a lookup: lookupWord hands back a fast and an enriched
 * task, and ensureFullOccurrences turns either result into one with its verse list. The English
 * cases take their expected totals from the bundled Strong's index, the Latin case from three
 * small Vulgate books written for the test. The study service is a singleton shared by the test
 * functions, so init() resets it and both lexicon services before each one.
 */
#include "services/asset_packs/asset_pack_service.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "services/lexicon/lexicon_backend.h"
#include "support/fixture_assets.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QMap>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

WordStudyService &lookupStudy() { return WordStudyService::instance(); }

// Reads the expected verse total from the same asset the app ships, so the figures below follow
// the index when it changes. at() throws on an unknown key: a number missing from the index ends
// the test with an exception instead of comparing against 0.
int preparedVerses(const char *strong)
{
    const Json file =
        Json::parse(AssetPacks::loadBuiltIn(QStringLiteral("assets/word_study/strong_index_kjv.json")).toStdString());
    return file.at("strongs").at(strong).at("v").get<int>();
}

// Chapters not given hold one filler verse up to the last given one, so
// that a scan, which stops at the first empty chapter, walks up to it.
QByteArray vulgateBook(const char *id, const char *name, const QList<std::pair<int, QList<std::pair<int, const char *>>>> &chapters)
{
    // QMap keeps the chapters sorted, so lastKey() is the highest one given, whatever order the
    // caller lists them in. At least one chapter has to be given, since lastKey() needs a
    // non-empty map.
    QMap<int, QList<std::pair<int, const char *>>> given;
    for (const auto &[number, verses] : chapters)
        given.insert(number, verses);
    Json list = Json::array();
    // For John, given chapters 3 and 13, this writes chapters 1 to 13, with filler in 1, 2 and 4
    // to 12. The filler holds none of the forms searched for below, so it never adds a hit.
    for (int number = 1; number <= given.lastKey(); ++number) {
        Json items = Json::array();
        for (const auto &[verse, text] : given.value(number, {{1, "et dixit Deus"}}))
            items.push_back(Json{{"number", verse}, {"text", text}});
        list.push_back(Json{{"number", number}, {"verses", items}});
    }
    return QByteArray::fromStdString(Json{{"id", id}, {"name", name}, {"translation", "vulgate"}, {"chapters", list}}.dump());
}

// The chapter counts in the index are those of the whole books, while the book files hold far
// fewer chapters. A scan therefore has to end by what it finds in the file.
void writeVulgate(FixtureAssets &assets)
{
    assets.write(QStringLiteral("bible/translations/vulgate/index.json"),
                 QByteArray::fromStdString(Json{{"id", "vulgate"},
                                                {"translation", "Biblia Sacra Vulgata"},
                                                {"books", Json::array({Json{{"id", "genesis"}, {"name", "Genesis"}, {"testament", "OT"}, {"order", 1}, {"chapterCount", 50}},
                                                                       Json{{"id", "exodus"}, {"name", "Exodus"}, {"testament", "OT"}, {"order", 2}, {"chapterCount", 40}},
                                                                       Json{{"id", "john"}, {"name", "Ioannes"}, {"testament", "NT"}, {"order", 43}, {"chapterCount", 21}}})}}
                                               .dump()));
    // Three different forms of one verb: dilexit in 3:16, diligit in 3:35 and diligatis in 13:34.
    // The tests below rely on which of them a set of forms includes.
    assets.write(QStringLiteral("bible/translations/vulgate/books/john.json"),
                 vulgateBook("john", "Ioannes",
                             {{3, {{16, "sic enim dilexit Deus mundum ut Filium suum unigenitum daret"},
                                   {35, "Pater diligit Filium et omnia dedit in manu eius"}}},
                              {13, {{34, "mandatum novum do vobis ut diligatis invicem"}}}}));
    assets.write(QStringLiteral("bible/translations/vulgate/books/genesis.json"),
                 vulgateBook("genesis", "Genesis", {{22, {{1, "quae postquam gesta sunt"}, {2, "tolle filium tuum unigenitum quem diligis Isaac"}}}}));
    // Its first chapter is missing: a scan finds nothing past it.
    assets.write(QStringLiteral("bible/translations/vulgate/books/exodus.json"),
                 QByteArray::fromStdString(Json{{"id", "exodus"}, {"name", "Exodus"}, {"translation", "vulgate"},
                                                {"chapters", Json::array({Json{{"number", 20},
                                                                               {"verses", Json::array({Json{{"number", 6},
                                                                                                            {"text", "his qui diligis me"}}})}}})}}
                                               .dump()));
}

} // namespace

class WordLookupTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function. Without it, results loaded by one function
    // could answer the next, for instance when the Vulgate is replaced by fixture books.
    void init()
    {
        WordStudyService::resetForTesting();
        LexiconService::resetForTesting();
        LatinLexiconService::resetForTesting();
    }

    void answersFastThenEnriched()
    {
        // Asks for the first "loved" of John 3:16. The number after the word picks among repeats
        // and counts from 0; the verse comes last, after the translation.
        const WordLookup lookup = lookupStudy().lookupWord(QStringLiteral("john"), 3, QStringLiteral("loved"), 0, QStringLiteral("kjv"), 16);
        const WordStudyResult fast = runToEnd(lookup.fast.get());
        QCOMPARE(fast.strong, std::optional<QString>(QStringLiteral("G0025")));
        QCOMPARE(fast.language, QStringLiteral("Greek"));
        QCOMPARE(fast.alignmentOutcome, std::optional(WordAlignmentOutcome::exact));
        QVERIFY(fast.lexiconEntry);
        QCOMPARE(fast.lexiconEntry->lemma, std::optional<QString>(QStringLiteral("ἀγαπάω")));
        QVERIFY(fast.isStrongSearch);
        QCOMPARE(fast.source, QStringLiteral("kjv"));
        QVERIFY(fast.alignment && !fast.alignment->tokens.isEmpty());
        // The fast result names the word and its lexicon entry but leaves the figures at zero, so
        // a zero total here means "not counted yet", not "no occurrences".
        QCOMPARE(fast.totalOccurrences, 0);
        QVERIFY(fast.renderings.isEmpty() && fast.occurrences.isEmpty());
        QCOMPARE(fast.testamentCounts, zeroTestamentCounts());

        const WordStudyResult enriched = runToEnd(lookup.enriched.get());
        QCOMPARE(enriched.totalOccurrences, preparedVerses("G0025"));
        QVERIFY(!enriched.renderings.isEmpty());
        // The enriched figures come without a verse list. Code that needs the verses has to go
        // through ensureFullOccurrences, even when the total is already known.
        QVERIFY(enriched.occurrences.isEmpty());
        QCOMPARE(enriched.testamentCount(QStringLiteral("NT")), preparedVerses("G0025"));
        QCOMPARE(enriched.lexiconEntry, fast.lexiconEntry);

        const WordStudyResult full = runToEnd(lookupStudy().ensureFullOccurrences(enriched));
        // The list is collected verse by verse, yet has to be as long as the total in the prepared
        // index: the two ways of counting must agree.
        QCOMPARE(full.occurrences.size(), preparedVerses("G0025"));
        QCOMPARE(full.totalOccurrences, enriched.totalOccurrences);
        QCOMPARE(full.renderings, enriched.renderings);
        // The list starts at the first book with a hit, not at the verse the lookup came from.
        QCOMPARE(full.occurrences.first().bookId, QStringLiteral("matthew"));

        // From a fast result the list fills in the figures, the zero counts stay.
        const WordStudyResult filled = runToEnd(lookupStudy().ensureFullOccurrences(fast));
        QCOMPARE(filled.totalOccurrences, preparedVerses("G0025"));
        // The renderings are worked out from the list just loaded, while the testament counts are
        // passed on as they were. A caller that shows testament counts therefore has to start from
        // the enriched result.
        QCOMPARE(filled.renderings, WordStudyService::_buildRenderingStats(filled.occurrences));
        QCOMPARE(filled.testamentCounts, zeroTestamentCounts());
    }

    void punctuationIsALiteralWithNothingToAdd()
    {
        const WordLookup lookup = lookupStudy().lookupWord(QStringLiteral("john"), 3, QStringLiteral("…!"), 0, QStringLiteral("kjv"), 16);
        const WordStudyResult fast = runToEnd(lookup.fast.get());
        QCOMPARE(fast.language, QStringLiteral("Literal"));
        // Nothing of "…!" survives normalisation, so the query is empty. With no word to search,
        // the later stages must return a result equal to the fast one in every field.
        QCOMPARE(fast.query, QString());
        QVERIFY(!fast.isStrongSearch);
        QCOMPARE(runToEnd(lookup.enriched.get()), fast);
        QCOMPARE(runToEnd(lookupStudy().ensureFullOccurrences(fast)), fast);
    }

    void aVulgateWordGoesToTheLatinLexicon()
    {
        FixtureAssets assets;
        writeVulgate(assets);
        LexiconBackend backend;
        // The lexicon is asked with the word as written: the study form
        // drops the long i, the Latin form folds it.
        const WordLookup lookup = lookupStudy().lookupWord(QStringLiteral("john"), 3, QStringLiteral("dīlexit"), 0, QStringLiteral("vulgate"), 16);
        const WordStudyResult fast = runToEnd(lookup.fast.get());
        QCOMPARE(fast.query, QStringLiteral("dlexit"));
        QCOMPARE(fast.language, QStringLiteral("Latin"));
        QCOMPARE(fast.source, QStringLiteral("vulgate"));
        QVERIFY(!fast.isStrongSearch);
        QVERIFY(fast.lexiconEntry);
        QCOMPARE(fast.lexiconEntry->sourceId, QStringLiteral("latin-whitakers"));
        // Unset, not an empty map: the book counts only appear with the enriched result.
        QVERIFY(!fast.bookCounts);

        const WordStudyResult enriched = runToEnd(lookup.enriched.get());
        // The hits are John 3:16 and 3:35 and Genesis 22:2. John 13:34 is not among them, because
        // "diligatis" is not one of the three forms this lookup searches.
        QCOMPARE(enriched.totalOccurrences, 3);
        QCOMPARE(enriched.testamentCounts, (TestamentCounts{{QStringLiteral("OT"), 1}, {QStringLiteral("NT"), 2}}));
        QCOMPARE(enriched.bookCounts, std::optional(BookCounts{{QStringLiteral("john"), 2}, {QStringLiteral("genesis"), 1}}));
        QStringList references;
        for (const WordStudyOccurrence &occurrence : enriched.occurrences)
            references << QStringLiteral("%1 %2:%3 %4 %5").arg(occurrence.bookName).arg(occurrence.chapter).arg(occurrence.verse)
                              .arg(occurrence.testament, occurrence.renderings.join(QLatin1Char(',')));
        // The order is not that of the canon: John 3:35 comes before Genesis 22:2, and John 3:16
        // is last. Each occurrence also carries all three searched forms as its renderings,
        // although 3:35, for one, holds only "diligit".
        QCOMPARE(references, (QStringList{"Ioannes 3:35 NT dilexit,diligit,diligis", "Genesis 22:2 OT dilexit,diligit,diligis",
                                          "Ioannes 3:16 NT dilexit,diligit,diligis"}));
        QCOMPARE(enriched.occurrences.first().text, QStringLiteral("Pater diligit Filium et omnia dedit in manu eius"));

        QSet<QString> forms{QStringLiteral("diligis"), QStringLiteral("diligatis")};
        const QList<WordStudyOccurrence> genesis = runToEnd(lookupStudy().scanVulgateBook(QStringLiteral("genesis"), forms, {QStringLiteral("diligis")}));
        QCOMPARE(genesis.size(), 1);
        QCOMPARE(genesis.first().chapter, 22);
        QCOMPARE(genesis.first().verse, 2);
        QCOMPARE(genesis.first().testament, QStringLiteral("OT"));
        // Chapter 3 has "dilexit" and "diligit" but neither of these forms, so the first hit is
        // 13:34. Reaching it means the scan passed through the filler chapters 4 to 12.
        QCOMPARE(runToEnd(lookupStudy().scanVulgateBook(QStringLiteral("john"), forms, {})).first().chapter, 13);
        QVERIFY(runToEnd(lookupStudy().scanVulgateBook(QStringLiteral("exodus"), forms, {})).isEmpty());
    }

    void labelsTheLanguageOfANumber_data()
    {
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("label");
        QTest::newRow("greek") << "G0025" << "Greek";
        QTest::newRow("hebrew") << "H0430" << "Hebrew";
        // Only the leading letters G and H name a language. Any other text gets the general label,
        // and an empty one counts as no number at all.
        QTest::newRow("other") << "X1" << "Original";
        QTest::newRow("empty") << "" << "Literal";
    }
    void labelsTheLanguageOfANumber()
    {
        QFETCH(QString, strong);
        QFETCH(QString, label);
        QCOMPARE(WordStudyService::_languageLabelForStrong(strong), label);
        // A QString column cannot hold a missing value, so the null case is checked here, once per
        // row. It must read the same as the empty string.
        QCOMPARE(WordStudyService::_languageLabelForStrong(std::nullopt), QStringLiteral("Literal"));
    }
};

LECTORIO_TEST(WordLookupTest)
#include "word_lookup_test.moc"
