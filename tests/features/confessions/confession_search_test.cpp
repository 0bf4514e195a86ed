/*
 * Checks how confessions are searched, sorted and counted, and which catalogue rows, proposals and
 * size texts are shown. The search tests build small documents from plain texts, construct a
 * ConfessionSearch from documents, query, tab and sort, and then ask it for section or document
 * hits. Those hits are reduced to texts or ids in their given order, so the comparisons cover
 * sorting as well as matching. The count label is static and works on hit lists handed to it,
 * which lets a test pair lists that no single search produced. The catalogue tests call free
 * functions and need no search.
 */
#include "confessions_env.h"
#include "features/confessions/application/confession_catalog_proposals.h"
#include "features/confessions/application/confession_search.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

ConfessionDocument documentWith(const QString &id, const QStringList &texts, std::optional<QString> period = {},
                                std::optional<QString> tradition = {})
{
    // One section is requested per text, all in the first chapter, so the loop below has a slot
    // for each text to overwrite.
    ConfessionDocument document = markedTestDocument(id, int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        document.chapters[0].sections[i].text = texts[i];
    document.meta.period = std::move(period);
    document.meta.tradition = std::move(tradition);
    return document;
}

QStringList hitTexts(const QList<ConfessionSavedSection> &hits)
{
    QStringList texts;
    for (const ConfessionSavedSection &hit : hits)
        texts.push_back(hit.section.text);
    return texts;
}

QStringList documentIds(const QList<ConfessionDocument> &documents)
{
    QStringList ids;
    for (const ConfessionDocument &document : documents)
        ids.push_back(document.meta.id);
    return ids;
}

} // namespace

class ConfessionSearchTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactMatchesWholeWordsLiterally_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // A letter after the word rules a text out, as in "graced", but a digit does not. The
        // usual regex \b treats digits as word characters and would lose "grace1 and 2".
        QTest::newRow("word and possessive") << "grace" << QStringList({"By grace alone.", "The grace's reach.", "grace1 and 2"});
        QTest::newRow("blanks trimmed") << "  GRACE " << QStringList({"By grace alone.", "The grace's reach.", "grace1 and 2"});
        // Read as a regex group, the query would also match the bare letter in "Point a holds."
        QTest::newRow("parenthesis literal") << "(a)" << QStringList({"Point (a) holds."});
        // An unescaped dot would let "vx1" through.
        QTest::newRow("dot literal") << "v.1" << QStringList({"See v.1 here."});
    }

    void exactMatchesWholeWordsLiterally()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        // All rows search this one list, which mixes hits with near misses such as "gracious" and
        // "vx1". A text added here has to be checked against every query above.
        const QList<ConfessionDocument> documents{documentWith(
            "d", {"By grace alone.", "The grace's reach.", "He is gracious.", "She graced it.", "grace1 and 2",
                  "Point (a) holds.", "Point a holds.", "See v.1 here.", "See vx1 here."})};
        const ConfessionSearch search(documents, query, ConfessionSearchTab::exact, ConfessionSearchSort::relevance);
        QCOMPARE(hitTexts(search.sectionHitsFor()), found);
    }

    void topicsSearchTitlesAndAllSearchesEverything()
    {
        QList<ConfessionDocument> documents{documentWith("d", {"Of prayer we speak.", "Nothing here."})};
        // The word is in the text of the first section and in the title of the second, so each tab
        // can be told apart by what it returns.
        documents[0].chapters[0].sections[1].title = QStringLiteral("Of Prayer");
        const auto hits = [&](ConfessionSearchTab tab) {
            return hitTexts(ConfessionSearch(documents, "prayer", tab, ConfessionSearchSort::relevance).sectionHitsFor());
        };
        // Hits are shown by their text, so the section found through its title appears as "Nothing
        // here."
        QCOMPARE(hits(ConfessionSearchTab::topics), QStringList({"Nothing here."}));
        QCOMPARE(hits(ConfessionSearchTab::all), QStringList({"Of prayer we speak.", "Nothing here."}));
    }

    void countLineNamesResultsAndDocuments()
    {
        QList<ConfessionDocument> documents;
        for (const QString &id : {"a", "b", "c"})
            documents.push_back(documentWith(id, {"grace", "grace", "grace", "grace"}));
        const ConfessionSearch search(documents, "grace", ConfessionSearchTab::all, ConfessionSearchSort::relevance);
        const QList<ConfessionSavedSection> hits = search.sectionHitsFor();
        QCOMPARE(hits.size(), 12);
        // Three documents with four matching sections each make 12 results; the second number
        // counts distinct documents, not hits.
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::all, hits, {}), QStringLiteral("12 RESULTS IN 3 DOCUMENTS"));
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::exact, hits.mid(0, 1), {}),
                 QStringLiteral("1 RESULT IN 1 DOCUMENT"));
        // With nothing found, the part naming the documents is left out altogether.
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::all, {}, {}), QStringLiteral("0 RESULTS"));
        // The documents tab counts only the third argument; the 12 section hits passed along have
        // no effect.
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::documents, hits, documents.mid(0, 1)),
                 QStringLiteral("1 DOCUMENT"));
        // "All" counts the documents found by their header beside the sections; the other tabs do not.
        ConfessionDocument named = documentWith("d", {"text"});
        // Two sections of one document plus one document found by its header make 3 results,
        // spread over 2 documents.
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::all, hits.mid(0, 2), {named}),
                 QStringLiteral("3 RESULTS IN 2 DOCUMENTS"));
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::all, {}, {named}), QStringLiteral("1 RESULT IN 1 DOCUMENT"));
        QCOMPARE(ConfessionSearch::countLabel(ConfessionSearchTab::exact, {}, {named}), QStringLiteral("0 RESULTS"));
    }

    void documentsTabFindsTraditionLabels()
    {
        const QList<ConfessionDocument> documents{documentWith("x", {"t"}, std::nullopt, QStringLiteral("Reformed")),
                                                  documentWith("y", {"t"}, std::nullopt, QStringLiteral("Lutheran")),
                                                  documentWith("heidelberg-catechism", {"t"})};
        // The third document is given no tradition, yet it is expected under "Reformed", so the
        // search cannot rely on meta.tradition alone.
        const ConfessionSearch search(documents, "Reformed", ConfessionSearchTab::documents, ConfessionSearchSort::relevance);
        QCOMPARE(documentIds(search.documentHitsFor()), QStringList({"x", "heidelberg-catechism"}));
    }

    void yearSortsPutUndatedLastAndKeepSectionsTogether()
    {
        // The input order differs from both year orders, so a sort that did nothing would fail.
        // The two sections of "old" show whether a document's hits stay together.
        const QList<ConfessionDocument> documents{documentWith("undated", {"grace"}),
                                                  documentWith("old", {"grace", "grace"}, QStringLiteral("1530")),
                                                  documentWith("new", {"grace"}, QStringLiteral("1647"))};
        const auto order = [&](ConfessionSearchSort sort) {
            QStringList ids;
            for (const ConfessionSavedSection &hit :
                 ConfessionSearch(documents, "grace", ConfessionSearchTab::all, sort).sectionHitsFor())
                ids.push_back(hit.section.id);
            return ids;
        };
        QCOMPARE(order(ConfessionSearchSort::newest), QStringList({"new-1", "old-1", "old-2", "undated-1"}));
        // This is not the reverse of the newest order: the undated document stays last both ways,
        // and old-1 stays ahead of old-2.
        QCOMPARE(order(ConfessionSearchSort::oldest), QStringList({"old-1", "old-2", "new-1", "undated-1"}));
        // The matching texts are all alike, so relevance leaves the documents in the order they
        // were passed.
        QCOMPARE(order(ConfessionSearchSort::relevance), QStringList({"undated-1", "old-1", "old-2", "new-1"}));
        QList<ConfessionDocument> titled = documents;
        // The lower-case title checks that case is ignored: by character code "beta" would come
        // after "Gamma". All three titles contain the query "a", so none drops out.
        titled[0].meta.title = QStringLiteral("beta");
        titled[1].meta.title = QStringLiteral("Alpha");
        titled[2].meta.title = QStringLiteral("Gamma");
        QCOMPARE(documentIds(ConfessionSearch(titled, "a", ConfessionSearchTab::documents, ConfessionSearchSort::title)
                                 .documentHitsFor()),
                 QStringList({"old", "undated", "new"}));
    }
};

class ConfessionCatalogRulesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesReadInKilobytesMegabytesAndGigabytes_data()
    {
        // The column is qint64, so the rows cast their numbers; a plain int would not match the
        // column's type.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // Units step by 1024: 3000 / 1024 is about 2.93, rounded to 3.
        QTest::newRow("3000") << qint64(3000) << "3 KB";
        QTest::newRow("5 million") << qint64(5'000'000) << "5 MB";
        // The unit is chosen before rounding. One byte short of 1,048,576 is still kilobytes, and
        // 1023.999 then rounds up to 1024 instead of turning into 1 MB.
        QTest::newRow("just below a MiB") << qint64(1'048'575) << "1024 KB";
        // Gigabytes keep a decimal, whereas 5,000,000 bytes, about 4.77 MB, reads as a whole 5.
        QTest::newRow("a GiB and a half") << qint64(1'610'612'736) << "1.5 GB";
    }
    void sizesReadInKilobytesMegabytesAndGigabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatCatalogSize(bytes), text);
    }

    void hiddenRowsAndLiveOrBuiltInProposalsDropOut()
    {
        // Only the ids are set, and they alone decide the outcome: two of the three rows drop out
        // and "remote" stays.
        const QList<ConfessionCatalogEntry> rows{{.id = "nicaea-i-creed"}, {.id = "remote"}, {.id = "second-london-baptist-confession"}};
        const QList<ConfessionCatalogEntry> live = visibleCatalogEntries(rows);
        QCOMPARE(live.size(), 1);
        QCOMPARE(live[0].id, QStringLiteral("remote"));
        QCOMPARE(visibleCatalogProposals(live).size(), 1);
        QCOMPARE(visibleCatalogProposals(live)[0].id, QStringLiteral("belhar-confession"));
        // A proposal disappears once a live row carries its id, which here empties the list.
        QVERIFY(visibleCatalogProposals({{.id = "belhar-confession"}}).isEmpty());
        // The unfiltered list still begins with a creed that the visible proposals above leave
        // out. The apostrophe is the typographic one and has to match exactly.
        QCOMPARE(confessionCatalogProposals()[0].title, QStringLiteral("Apostles’ Creed"));
    }
};

// Each class is registered by itself, while the single .moc include below serves both.
LECTORIO_TEST(ConfessionSearchTest)
LECTORIO_TEST(ConfessionCatalogRulesTest)

#include "confession_search_test.moc"
