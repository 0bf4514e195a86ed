/*
 * Covers the two sides of the AI readings about a word: parsing an answer's JSON into history,
 * chart and comparison insights, and turning measured figures into rows of text. The parsing cases
 * check what is trimmed, skipped, put in order or counted as empty. The digest cases build small
 * statistics, author shares, collocations and root families by hand and mostly compare exact text,
 * so a change to the wording, rounding or order of a row shows up here.
 */
#include "features/lexeme_analysis/application/lexeme_insight.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// A Greek corpus of the 27 books, each of 10,000 words, with the word in the books given.
LexemeStats digestGreekStats(const LexemeBookCounts &counts, int verses)
{
    LexemeCorpus corpus;
    corpus.name = QStringLiteral("TAGNT");
    // The ids run from b01 to b27, padded to two digits. Equal book sizes keep the rates easy to
    // work out: 10 occurrences in 10,000 words are 1.00 per thousand, and the corpus totals
    // 270,000 words.
    for (int n = 1; n <= 27; ++n) {
        const QString id = QStringLiteral("b%1").arg(n, 2, 10, QLatin1Char('0'));
        corpus.order << id;
        corpus.books.insert(id, 10000);
        corpus.totalWords += 10000;
    }
    LexemeRecord record;
    record.strong = QStringLiteral("G0026");
    record.verses = verses;
    // The count is summed from the books, so the two cannot disagree; verses is passed in because
    // it cannot be derived from them.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        record.books.insert(it.key(), it.value());
        record.count += it.value();
    }
    return LexemeStats::from(corpus, record);
}

// Names only b04, so that the other books can be seen to fall back to their ids.
LexiconBookNames digestBookNames() { return LexiconBookNames{{CanonBook{QStringLiteral("b04"), QStringLiteral("John")}}}; }

// The texts are the Strong's number behind a one-letter prefix (λ, t, g), so an expected row shows
// which field landed where.
RootFamilyMember familyMember(const QString &strong, int count, int flags = 0, std::optional<QString> parent = std::nullopt)
{
    return RootFamilyMember{strong, QStringLiteral("λ") + strong, QStringLiteral("t") + strong, QStringLiteral("g") + strong,
                            count, flags, std::move(parent)};
}

} // namespace

// The AI readings read from their answers, and the measured figures they are asked about.
class LexemeInsightDigestsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void historyErasComeInTheirOrder()
    {
        // The answer lists nt before classical, yet classical comes out first. The unknown era,
        // the blank text and the entry that is not an object are dropped, which leaves two.
        const LexemeHistoryInsight insight = LexemeHistoryInsight::fromJson(Json::parse(R"({
            "eras": [{"era": "nt", "text": " In the letters. ", "refs": ["1 John 4:8", " ", 3]},
                     {"era": "classical", "text": "Rare before.", "beyond_corpus": false},
                     {"era": "patristic", "text": "Not one of the four."},
                     {"era": "septuagint", "text": "  "},
                     "not an object"],
            "summary": "  A word made new. "})"));
        QCOMPARE(insight.eras.size(), 2);
        QCOMPARE(insight.eras[0].era, QStringLiteral("classical"));
        // The answer says false here, but the classical era is marked as beyond the corpus
        // regardless.
        QVERIFY(insight.eras[0].beyondCorpus);
        QCOMPARE(insight.eras[1].era, QStringLiteral("nt"));
        QVERIFY(!insight.eras[1].beyondCorpus);
        QCOMPARE(insight.eras[1].text, QStringLiteral("In the letters."));
        // The blank reference and the number are dropped from refs, leaving the one real text.
        QCOMPARE(insight.eras[1].refs, QStringList{QStringLiteral("1 John 4:8")});
        QCOMPARE(insight.summary, QStringLiteral("A word made new."));
        // A later answer for an era replaces the earlier; the New Testament is beyond the corpus only when flagged.
        const LexemeHistoryInsight flagged = LexemeHistoryInsight::fromJson(Json::parse(R"({"eras": [
            {"era": "reception", "text": "First."}, {"era": "reception", "text": "Second.", "beyond_corpus": true},
            {"era": "nt", "text": "Flag of another type.", "beyond_corpus": "true"}]})"));
        // Three entries give two eras, since reception occurs twice. The flag given as the text
        // "true" is not a boolean and leaves nt unflagged.
        QCOMPARE(flagged.eras.size(), 2);
        QCOMPARE(flagged.eras[0].era, QStringLiteral("nt"));
        QVERIFY(!flagged.eras[0].beyondCorpus);
        QCOMPARE(flagged.eras[1].text, QStringLiteral("Second."));
        QVERIFY(flagged.eras[1].beyondCorpus);
    }

    void whatCountsAsAReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("empty");
        // A summary alone does not make a history, while a single era with text is enough.
        QTest::newRow("history summary only") << "history" << R"({"summary": "Only a summary."})" << true;
        QTest::newRow("history one era") << "history" << R"({"eras": [{"era": "nt", "text": "Used."}]})" << false;
        // A caution only qualifies a reading, so on its own it leaves the chart insight empty; a
        // headline alone fills it.
        QTest::newRow("chart caution only") << "chart" << R"({"caution": "Small numbers."})" << true;
        QTest::newRow("chart headline") << "chart" << R"({"headline": "Mostly John."})" << false;
        QTest::newRow("chart points without text") << "chart" << R"({"reading": [{"point": " "}, {"x": 1}]})" << true;
        // A comparison counts as a reading on its divergence alone, while a word that has a lemma
        // but no line adds nothing.
        QTest::newRow("compare divergence only") << "compare" << R"({"divergence": "One is warmer."})" << false;
        QTest::newRow("compare words without lines") << "compare" << R"({"words": [{"lemma": "ἀγάπη"}]})" << true;
        // An array is valid JSON, so fromJson has to cope with a value that is not an object and
        // treat it as empty.
        QTest::newRow("compare not an object") << "compare" << R"([1, 2])" << true;
    }

    void whatCountsAsAReading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(bool, empty);
        const Json map = Json::parse(answer.toStdString());
        // The last branch takes every other kind, so a misspelt kind in a row would be read as a
        // comparison.
        const bool isEmpty = kind == QLatin1String("history") ? LexemeHistoryInsight::fromJson(map).isEmpty()
                             : kind == QLatin1String("chart") ? LexemeChartInsight::fromJson(map).isEmpty()
                                                              : LexemeCompareInsight::fromJson(map).isEmpty();
        QCOMPARE(isEmpty, empty);
    }

    void compareAndChartFields()
    {
        const LexemeCompareInsight compare = LexemeCompareInsight::fromJson(Json::parse(R"({
            "words": [{"lemma": " ἀγαπάω ", "line": " Chosen love. "}, {"line": "No lemma."}, {"lemma": "skipped"}],
            "key_passage": {"ref": " John 21:15 ", "note": " Both in one exchange. "}})"));
        // A word needs a line but not a lemma: the second is kept with an empty lemma, and the
        // third, which has no line, is dropped.
        QCOMPARE(compare.words, (QList<LexemeCompareWord>{{QStringLiteral("ἀγαπάω"), QStringLiteral("Chosen love.")},
                                                          {QString(), QStringLiteral("No lemma.")}}));
        QCOMPARE(compare.keyPassageRef, QStringLiteral("John 21:15"));
        QCOMPARE(compare.keyPassageNote, QStringLiteral("Both in one exchange."));
        const LexemeChartInsight chart = LexemeChartInsight::fromJson(
            Json::parse(R"({"headline": 4, "reading": [{"point": " a "}, {"point": ""}, {"point": "b"}], "caution": " c "})"));
        // A headline of the wrong type reads as empty, and the empty point disappears while the
        // others keep their order.
        QCOMPARE(chart.headline, QString());
        QCOMPARE(chart.points, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(chart.caution, QStringLiteral("c"));
    }

    void historyRowsOfAWordInTwoBooks()
    {
        // 30 in John (3.00/1k) and 10 in the first book (1.00/1k): the denser book first.
        const LexemeStats stats = digestGreekStats({{QStringLiteral("b01"), 10}, {QStringLiteral("b04"), 30}}, 35);
        // 40 occurrences in 270,000 words are 0.148 per thousand, shown as 0.15. b01 is not in the
        // list of names and appears by its id.
        QCOMPARE(historyRows(stats, digestBookNames()),
                 QStringLiteral("corpus: Greek New Testament; 40 occurrences in 2 of 27 books (35 verses); overall rate "
                                "0.15/1k words\ndensest books: John 3.00/1k, b01 1.00/1k"));
        // Seven books: only the five densest are named.
        LexemeBookCounts seven;
        for (int n = 1; n <= 7; ++n)
            seven.insert(QStringLiteral("b%1").arg(n, 2, 10, QLatin1Char('0')), n);
        // Section 1 is the text after the first line break, the line of densest books. Book n
        // holds n occurrences, so b07 leads with 7 in 10,000 words, or 0.70 per thousand.
        const QString densest = historyRows(digestGreekStats(seven, 7), {}).section(QLatin1Char('\n'), 1);
        QCOMPARE(densest, QStringLiteral("densest books: b07 0.70/1k, b06 0.60/1k, b05 0.50/1k, b04 0.40/1k, b03 0.30/1k"));
    }

    void canonDistributionRows()
    {
        const LexemeStats stats = digestGreekStats({{QStringLiteral("b04"), 5}}, 5);
        // 5 in 270,000 words are 0.0185 per thousand, rounded to 0.02, while John's own 10,000
        // words give 0.50. The 26 books without the word are counted in one line, not listed.
        QCOMPARE(lectorio::canonDistributionRows(stats, digestBookNames()),
                 QStringLiteral("corpus: Greek New Testament; total 5 occurrences in 1 of 27 books; overall rate 0.02/1k "
                                "words\nJohn: 5 occ, 0.50/1k\nabsent from 26 books"));
        LexemeBookCounts everywhere;
        for (int n = 1; n <= 27; ++n)
            everywhere.insert(QStringLiteral("b%1").arg(n, 2, 10, QLatin1Char('0')), 1);
        // With the word in all 27 books the line about absent books is left out rather than
        // written with a zero.
        QVERIFY(!lectorio::canonDistributionRows(digestGreekStats(everywhere, 27), {}).contains(QStringLiteral("absent from")));
    }

    void authorShareRows()
    {
        // A share without groups gives an empty text, so no heading is left standing without rows.
        QCOMPARE(lectorio::authorShareRows(AuthorShare{}), QString());
        const LexemeAuthorGroup john{QStringLiteral("John"), {}, 0};
        const LexemeAuthorGroup paul{QStringLiteral("Paul"), {}, 1};
        // Paul has no occurrences and gets no row. Of the 3 in total, John's 2 are 67% and Luke's
        // 1 is 33%. Luke's group has 0 words, and its density is given as 0.00 instead of being
        // divided by zero.
        AuthorShare share{{AuthorGroupStat{john, 2, 1000, 3}, AuthorGroupStat{paul, 0, 5000, 3},
                           AuthorGroupStat{LexemeAuthorGroup{QStringLiteral("Luke"), {}, 2}, 1, 0, 3}}};
        QCOMPARE(lectorio::authorShareRows(share),
                 QStringLiteral("John: 2 occ, 67% of share, density 2.00/1k words\nLuke: 1 occ, 33% of share, density "
                                "0.00/1k words"));
    }

    void collocationRows()
    {
        CollocationField field;
        // The total is set apart from the list, so the heading can say that 2 of 9 are shown.
        field.total = 9;
        field.collocates = {Collocate{QStringLiteral("G2316"), QStringLiteral("θεός"), QStringLiteral("theós"),
                                      QStringLiteral("God"), MorphPos::noun, 12},
                            Collocate{QStringLiteral("G0025"), QStringLiteral("ἀγαπάω"), QStringLiteral("agapáō"),
                                      QStringLiteral("to love"), MorphPos::verb, 4}};
        QCOMPARE(lectorio::collocationRows(field),
                 QStringLiteral("content words within ±5 words, by count (2 of 9 distinct shown):\nθεός (theós, \"God\", "
                                "noun): 12x\nἀγαπάω (agapáō, \"to love\", verb): 4x"));
    }

    void rootFamilyRowsOfThirtyMembers()
    {
        RootFamily family;
        // Member n occurs n times, so the family totals 30 × 31 / 2 = 465, and G0001 with its
        // single occurrence has 1 / 465, or 0.2%.
        for (int n = 1; n <= 30; ++n)
            family.members << familyMember(QStringLiteral("G%1").arg(n, 4, 10, QLatin1Char('0')), n);
        const QStringList lines = rootFamilyRows(family).split(QLatin1Char('\n'));
        // Three heading lines, 24 members, and one closing line for those beyond the limit.
        QCOMPARE(lines.size(), 3 + 24 + 1);
        QCOMPARE(lines[0], QStringLiteral("chart shows: the words one root family holds, grouped from Strong's derivation "
                                          "notes; each word's gloss, the entry it derives from, and its occurrences"));
        QCOMPARE(lines[1], QStringLiteral("root: never used on its own in Scripture"));
        QCOMPARE(lines[2], QStringLiteral("family: 30 words, 465 occurrences in the tagged Greek New Testament"));
        QCOMPARE(lines[3], QStringLiteral("G0001 λG0001 (tG0001) \"gG0001\" — from the root — 1 occ (0.2%)"));
        // Members 25 to 30: 25 + 26 + … + 30 = 165 occurrences.
        QCOMPARE(lines.last(), QStringLiteral("+ 6 more words, 165 occurrences"));
        // With no root number, the first member anchors the family.
        QCOMPARE(rootFamilyAnchor(family), std::optional<QString>(QStringLiteral("G0001")));
    }

    void rootFamilyMemberParts()
    {
        RootFamily family;
        family.rootStrong = QStringLiteral("H0157");
        // The root is listed second, and the rows keep the order given. Flags joined with | each
        // add their own part to a row. The shares come from a total of 4: 1 is 25.0% and 3 are
        // 75.0%.
        family.members = {familyMember(QStringLiteral("H0160"), 1, RootFamilyMember::kCompound | RootFamilyMember::kBorrowed,
                                 QStringLiteral("H0157")),
                          familyMember(QStringLiteral("H0157"), 3, RootFamilyMember::kAramaic | RootFamilyMember::kName)};
        family.unlisted = {familyMember(QStringLiteral("H0158"), 0), familyMember(QStringLiteral("H0159"), 0)};
        const QStringList lines = rootFamilyRows(family).split(QLatin1Char('\n'));
        // The Hebrew family names a second source for its grouping; the Greek one above names
        // Strong's notes alone.
        QVERIFY(lines[0].contains(QStringLiteral(" and BDB's TWOT root numbers; ")));
        QCOMPARE(lines[1], QStringLiteral("root: λH0157 — used on its own as H0157"));
        QCOMPARE(lines[3], QStringLiteral("H0160 λH0160 (tH0160) \"gH0160\" — compound, filed under its head — borrowed from "
                                          "the other language — from H0157 — 1 occ (25.0%)"));
        QCOMPARE(lines[4], QStringLiteral("H0157 λH0157 (tH0157) \"gH0157\" — root — Aramaic — a name — 3 occ (75.0%)"));
        QCOMPARE(lines[5], QStringLiteral("names built on this root, not listed: 2, e.g. λH0158 (tH0158), λH0159 (tH0159)"));
        // The root anchors the family wherever it is listed.
        QCOMPARE(rootFamilyAnchor(family), std::optional<QString>(QStringLiteral("H0157")));
        QCOMPARE(rootFamilyIdentity(family), std::optional<QString>(QStringLiteral("H0157 λH0157 (tH0157) — gloss: gH0157")));
    }

    void aFamilyWithoutMembersHasNoAnchor()
    {
        RootFamily family;
        family.rootStrong = QStringLiteral("G5368");
        // The unlisted member's 9 occurrences stay out of the family's figures. Neither it nor the
        // root number, which no member carries, can serve as the anchor.
        family.unlisted = {familyMember(QStringLiteral("G5384"), 9)};
        QVERIFY(!rootFamilyAnchor(family));
        QVERIFY(!rootFamilyIdentity(family));
        QVERIFY(rootFamilyRows(family).contains(QStringLiteral("family: 0 words, 0 occurrences")));
    }
};

LECTORIO_TEST(LexemeInsightDigestsTest)
#include "lexeme_insight_digests_test.moc"
