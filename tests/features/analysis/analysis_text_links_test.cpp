/*
 * Checks how plain analysis text is turned into links to confessions, Bible passages, lexicon
 * entries and letter authors. Each finder returns spans into the text it was given, and the tests
 * cut those spans out again to compare the visible words together with the route. Confession and
 * passage links come back at once, while lexeme and theologian links are tasks that have to be run
 * to their end. The finders share caches, which are emptied before each test function but kept
 * within one.
 */
#include "features/analysis/application/analysis_text_links.h"
#include "services/bible/bible_json_service.h"
#include "services/library/installed_content_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The defaulted comparison covers both strings, so comparing two lists checks wording, target and
// order in one step.
struct LinkSeen {
    QString text;
    QString route;
    friend bool operator==(const LinkSeen &, const LinkSeen &) = default;
};

// The end of a span is exclusive, so its length is end minus start: in "Compare WCF 21.8." the
// link runs from 8 to 16 and gives the eight characters "WCF 21.8". A link without a route shows
// its verse label, and one with neither shows an empty string.
QList<LinkSeen> seen(const QString &text, const QList<AnalysisLink> &links)
{
    QList<LinkSeen> out;
    for (const AnalysisLink &link : links)
        out.append({text.mid(link.start, link.end - link.start), link.route.value_or(link.verse ? link.verse->label : "")});
    return out;
}

// Two authors share the surname Calvin, and one "John Calvin" has stray spaces around it. With
// those trimmed he has two letters to Pierre's one, and the theologian test expects a bare
// "Calvin" to lead to John.
QByteArray theologianDocument()
{
    return R"({"letters": [
      {"id": "cal-1", "title": "On Prayer", "author": "John Calvin", "tradition": "Reformed"},
      {"id": "cal-2", "title": "On Psalms", "author": "Pierre Calvin", "tradition": "Reformed"},
      {"id": "bez-1", "title": "To a Friend", "author": "  John Calvin ", "tradition": "Reformed"},
      {"id": "luk-1", "title": "A Gospel Note", "author": "Saint Luke", "tradition": "Apostolic"},
      {"id": "knx-1", "title": "To the Faithful", "author": "John Knox", "tradition": "Reformed"}
    ]})";
}

} // namespace

QDebug operator<<(QDebug debug, const LinkSeen &link)
{
    return debug << link.text << "->" << link.route;
}

class AnalysisTextLinksTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the verse data is loaded before any finder is called.
    void initTestCase() { runWithin(BibleJsonService::instance().loadBibleData("kjv"), 60s); }
    // Runs before each test function and each data row, so no result depends on what an earlier
    // one left in the caches.
    void init() { resetAnalysisLinkCachesForTesting(); }

    // Qt Test pairs this table with confessionLinks by name and runs that function once per row.
    // An empty "linked" column means that the text must give no link.
    void confessionLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("route");
        QTest::newRow("longest alias") << "As the Westminster Confession of Faith teaches." << "Westminster Confession of Faith"
                                       << "/confessions/westminster-confession";
        QTest::newRow("flat") << "See the Heidelberg Catechism, Q&A 1 on comfort." << "Heidelberg Catechism, Q&A 1"
                              << "/confessions/heidelberg-catechism?section=heidelberg-1";
        // A lone number is completed with a second part: "1" becomes section dort-1.1.
        QTest::newRow("dotted default") << "Canons of Dort 1" << "Canons of Dort 1" << "/confessions/canons-of-dort?section=dort-1.1";
        QTest::newRow("hyphenated") << "Luther's Small Catechism 2:4 says" << "Luther's Small Catechism 2:4"
                                    << "/confessions/luthers-small-catechism?section=lsc-2-4";
        QTest::newRow("wcf section") << "Compare WCF 21.8." << "WCF 21.8" << "/confessions/westminster-confession?section=wcf-21.8";
        // Without a number the route has no section, and a name that ends the text still counts as
        // a whole word.
        QTest::newRow("last word") << "as in the WCF" << "WCF" << "/confessions/westminster-confession";
        QTest::newRow("chapter word") << "Belgic Confession, article 37" << "Belgic Confession, article 37"
                                      << "/confessions/belgic-confession?section=belgic-37";
        // U+0130 lower-cases to two code units, so positions in the lowered text run ahead of the
        // original. "WCF" stands at 11 here but at 13 once lowered, and the span has to be given
        // in original positions.
        QTest::newRow("lower-casing lengthens the text") << "\u0130\u0130 and the WCF 1.1" << "WCF 1.1"
                                                         << "/confessions/westminster-confession?section=wcf-1.1";
        QTest::newRow("curly apostrophe") << "The Apostles\u2019 Creed" << "" << "";
        QTest::newRow("not a whole word") << "The WCFs differ" << "" << "";
        QTest::newRow("no trigger") << "Westminster Abbey" << "" << "";
    }

    void confessionLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, linked);
        QFETCH(QString, route);
        const QList<LinkSeen> links = seen(text, analysisConfessionLinks(text));
        // The extra parentheses in the second branch keep the preprocessor from splitting the
        // braced list at its comma.
        if (linked.isEmpty())
            QCOMPARE(links, QList<LinkSeen>{});
        else
            QCOMPARE(links, (QList<LinkSeen>{{linked, route}}));
    }

    void passageLinksKeepTheirSpans()
    {
        const QString text = "Compare John 3:14 with Num 21:8-9.";
        const QList<AnalysisLink> links = analysisPassageLinks(text);
        // A failed QCOMPARE returns from the test, so links[0] and links[1] exist below.
        QCOMPARE(links.size(), 2);
        QCOMPARE(text.mid(links[0].start, links[0].end - links[0].start), QString("John 3:14"));
        // The short form "Num" resolves to the full book id, and the range 8-9 is kept as one link
        // that ends at verse 9.
        QCOMPARE(links[1].verse->bookId, QString("numbers"));
        QCOMPARE(links[1].verse->verseEnd, 9);
    }

    // The two numbers are a start and an exclusive end. The edges of the text count as word
    // boundaries and so does punctuation, but a lower-case letter on either side does not.
    void wholeWords()
    {
        QVERIFY(analysisIsWholeWord("wcf", 0, 3));
        QVERIFY(!analysisIsWholeWord("wcfs", 0, 3));
        QVERIFY(!analysisIsWholeWord("awcf", 1, 4));
        QVERIFY(analysisIsWholeWord("(wcf)", 1, 4));
        QVERIFY(analysisIsWholeWord("Xwcf", 1, 4)); // capitals do not count: the finders pass folded text
    }

    void lexemeLinksFromTheFinderIndex()
    {
        // Of the three places that name a language, only the first is followed by a word in that
        // script; "Hebrew 7:14" and "Greek x" must stay plain.
        const QString text = "The Greek \u1F00\u03B3\u03AC\u03C0\u03B7, the Hebrew 7:14 and Greek x.";
        const QList<AnalysisLink> links = runWithin(analysisLexemeLinks(text), 60s);
        QCOMPARE(seen(text, links), (QList<LinkSeen>{{"\u1F00\u03B3\u03AC\u03C0\u03B7", "/lexicon/G0026"}}));
        QCOMPARE(links[0].kind, AnalysisLinkKind::lexeme);
        // The second scan answers from the cache, the same.
        QCOMPARE(runWithin(analysisLexemeLinks(text), 10s), links);
        const QString hebrew = "Aramaic \u05D0\u05DC\u05D4\u05D9\u05DD;";
        const QList<AnalysisLink> aramaic = runWithin(analysisLexemeLinks(hebrew), 60s);
        QCOMPARE(aramaic.size(), 1);
        QVERIFY(aramaic[0].route->startsWith("/lexicon/H"));
        QCOMPARE(aramaic[0].route, std::optional<QString>("/lexicon/H0430"));
        // Five Hebrew letters, so the semicolon after them is outside the span.
        QCOMPARE(aramaic[0].end - aramaic[0].start, 5);
    }

    void theologianLinksFromTheLetterCatalogue()
    {
        InstalledContentEnv env;
        // publish returns the string that the catalogue rows below carry as data_url, so both
        // documents are published before the rows are seeded.
        const QString polycarp = env.publish("letters", "polycarp.json", InstalledContentEnv::fixtureFile("letters/polycarp.json"));
        const QString reformers = env.publish("letters", "reformers.json", theologianDocument());
        env.server().seedRows("letter_collection_catalog",
                              Json::array({Json{{"id", "polycarp"}, {"author", "Polycarp of Smyrna"}, {"tradition", "Patristic"},
                                                {"data_url", polycarp.toStdString()}, {"letter_count", 2}, {"sort_order", 1}},
                                           Json{{"id", "reformers"}, {"author", "Reformers"}, {"tradition", "Reformed"},
                                                {"data_url", reformers.toStdString()}, {"letter_count", 5}, {"sort_order", 2}}}));

        const QString text = "As Polycarp of Smyrna and Calvin held, John Knox and Pierre Calvin agreed; Luke and Smyrna too.";
        // Links come in text order. "Pierre Calvin" gives one link and no second one for the
        // surname inside it. "Smyrna" alone reaches Polycarp, while "Luke" gets nothing although
        // the document has a Saint Luke.
        const QList<LinkSeen> links = seen(text, runWithin(analysisTheologianLinks(text), 30s));
        QCOMPARE(links, (QList<LinkSeen>{{"Polycarp of Smyrna", "/letters/author/polycarp_of_smyrna"},
                                         {"Calvin", "/letters/author/john_calvin"},
                                         {"John Knox", "/letters/author/john_knox"},
                                         {"Pierre Calvin", "/letters/author/pierre_calvin"},
                                         {"Smyrna", "/letters/author/polycarp_of_smyrna"}}));

        // A surname only at the start or after a full stop does not look like a name.
        QVERIFY(runWithin(analysisTheologianLinks("Calvin wrote it. Calvin again."), 10s).isEmpty());
        // Here a capitalised "Calvin" stands in mid-sentence, and two links are expected where the
        // text above gave none.
        QCOMPARE(runWithin(analysisTheologianLinks("so said calvin to Pierre Calvin"), 10s).size(), 2);
    }
};

LECTORIO_TEST(AnalysisTextLinksTest)

#include "analysis_text_links_test.moc"
