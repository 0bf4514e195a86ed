/*
 * Checks the lists of three-byte sequences that spare the Bible search from reading each verse.
 * The lists answer with verse positions, or with nothing at all when they cannot narrow a search
 * and the verses must be scanned. The first class builds them over small made-up forms whose
 * answers can be worked out by hand. The second loads the kjv and web indexes once, keeps them for
 * its other slots, and requires the search through the lists to equal the scan of every verse.
 */
#include "features/bible_search/application/bible_search_index.h"
#include "features/bible_search/application/bible_search_index_cache.h"
#include "features/bible_search/application/bible_search_trigrams.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <map>
#include <string>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Normal forms laid out as the index lays them: each form then its end mark,
// padded with verses of other words, since a sequence held by a quarter of
// the verses is left to the scan.
struct TrigramForms {
    std::string bytes;
    // Holds the offset of each form in bytes, plus one last entry for the end, so form i runs from
    // starts[i] up to starts[i + 1], end mark included.
    std::vector<qsizetype> starts;

    explicit TrigramForms(const std::vector<std::string> &forms)
    {
        // Padding goes after the given forms, so their positions stay 0, 1, 2 and so on. With 40
        // forms a quarter is 10, which the few forms of a small test stay below. A longer list is
        // left as it is.
        std::vector<std::string> padded = forms;
        while (padded.size() < 40)
            padded.emplace_back(" whither thou goest ");
        for (const std::string &form : padded) {
            starts.push_back(qsizetype(bytes.size()));
            // The end mark parts neighbouring forms. If the first form has 3 bytes, its mark is
            // byte 3 and the second form starts at 4.
            bytes += form + '\n';
        }
        starts.push_back(qsizetype(bytes.size()));
    }

    [[nodiscard]] BibleSearchTrigrams build() const { return BibleSearchTrigrams::build(bytes, starts); }
};

// Of 200 forms, four speak of the lamb (7, 57, 107, 157), twenty of the lord (the multiples of
// ten) and 176 of the people. The first two groups cannot meet, as no multiple of ten leaves 7
// when divided by 50.
std::vector<std::string> manyForms()
{
    std::vector<std::string> forms;
    for (int i = 0; i < 200; ++i)
        forms.push_back(i % 50 == 7 ? " the lamb of god " : i % 10 == 0 ? " the lord said " : " and the people went ");
    return forms;
}

// What the search panel derives from one answer: the positions kept under
// each scope and book filter, and the per-book counts of each scope.
struct SearchViews {
    // The keys are a scope such as "OT", or a scope and a book such as "OT/psalms".
    std::map<QString, QList<int>> positions;
    std::map<QString, QList<int>> perBook;

    friend bool operator==(const SearchViews &, const SearchViews &) = default;
};

// Derives the views from the hit positions alone, so two answers that agree here would fill the
// panel alike.
SearchViews viewsOf(const BibleSearchIndex &index, const BibleLocalHits &hits, const QStringList &bookFilters)
{
    SearchViews views;
    for (const QString &scope : {QStringLiteral("all"), QStringLiteral("OT"), QStringLiteral("NT")}) {
        // There is a counter for each book of the index, and books without a hit keep their zero.
        QList<int> counts(index.books().size(), 0);
        QList<int> &kept = views.positions[scope];
        for (const int position : hits.indices) {
            if (scope != QLatin1String("all") && index.bookAt(position).testament != scope)
                continue;
            kept.append(position);
            // The division drops the last six digits of the key and leaves the book's place in the
            // list: a key of 42003016 counts for slot 42. The quotient has to be below the number
            // of books.
            ++counts[index.keyAt(position) / 1000000];
        }
        views.perBook[scope] = counts;
        for (const QString &book : bookFilters) {
            // This may add an entry while kept still refers to another one; std::map leaves such
            // references valid. The entry is made even when no verse matches, so both sides
            // compare the same keys.
            QList<int> &inBook = views.positions[scope + u'/' + book];
            for (const int position : kept)
                if (index.bookAt(position).id == book)
                    inBook.append(position);
        }
    }
    return views;
}

QString described(const BibleLocalHits &hits)
{
    return QStringLiteral("%1 hits, %2 phrase verses").arg(hits.indices.size()).arg(hits.phraseIndices.size());
}

// Phrases carry their own quote marks, because the query parser decides by them. "strait gate" and
// "god so loved" stand here both with and without quotes, which takes them through both kinds of
// search.
const QStringList kComparedQueries{
    // single words, common and rare
    "the", "and", "lord", "god", "love", "faith", "grace", "jesus", "israel", "shepherd", "mahershalalhashbaz",
    "jehoshaphat", "abaddon", "tetrarch", "firkins", "lovingkindness",
    // words of one and two letters
    "a", "i", "o", "of", "to", "ye", "in", "be",
    // word starts
    "lov", "chari", "begot",
    // phrases
    "\"god so loved\"", "\"in the beginning\"", "\"strait gate\"", "\"the lord is my shepherd\"", "\"verily verily\"",
    "\"it is finished\"", "\"a b\"", "\"of the\"",
    // several words
    "faith hope charity", "loving kindness", "strait gate", "love one another", "bread of life", "son of man",
    "the lord", "a man", "o lord", "god so loved",
    // apostrophes and accents, as the normal form keeps them
    "lord's", "god\u2019s", "\"david's son\"", "J\u00e9sus", "na\u00efve", "\u00c9gypt", "\u05d0",
    // no hit
    "xylophone", "\"love god so\"", "quantum physics", "zzz", "qj"};

} // namespace

// The lists on small forms: which verses a needle's sequences name.
class BibleSearchTrigramsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void namesTheVersesHoldingEverySequence()
    {
        const TrigramForms forms({" the lord said ", " the lamb ", " lovely lord ", " and lo "});
        const BibleSearchTrigrams trigrams = forms.build();
        // The needle " lord" holds the sequences " lo", "lor" and "ord". Form 3, " and lo ", has
        // the first but not the others, so only 0 and 2 are named.
        QCOMPARE(trigrams.candidates({" lord"}), std::optional<std::vector<int>>(std::vector<int>{0, 2}));
        QCOMPARE(trigrams.candidates({" lamb"}), std::optional<std::vector<int>>(std::vector<int>{1}));
        // Several needles: the verses holding both.
        QCOMPARE(trigrams.candidates({" lord", " lov"}), std::optional<std::vector<int>>(std::vector<int>{2}));
        // An empty list is an answer: no verse can match. It differs from an empty optional, which
        // sends the search to the scan.
        QCOMPARE(trigrams.candidates({" lord", " lamb"}), std::optional<std::vector<int>>(std::vector<int>{}));
        // A sequence no verse holds, even across the end mark of two forms.
        QCOMPARE(trigrams.candidates({"d  t"}), std::optional<std::vector<int>>(std::vector<int>{}));
        QCOMPARE(trigrams.candidates({"xyz"}), std::optional<std::vector<int>>(std::vector<int>{}));
    }

    void leavesShortNeedlesToTheScan()
    {
        const TrigramForms forms({" a lord ", " o lord "});
        const BibleSearchTrigrams trigrams = forms.build();
        // " a" has two bytes and so holds no sequence of three. With no needles there is nothing
        // to narrow by either.
        QVERIFY(!trigrams.candidates({" a"}));
        QVERIFY(!trigrams.candidates({}));
        // A short needle beside a long one: the long one narrows.
        QCOMPARE(trigrams.candidates({" a", " lord"}), std::optional<std::vector<int>>(std::vector<int>{0, 1}));
    }

    void commonSequencesGoToTheScanAndRareOnesNarrow()
    {
        const std::vector<std::string> many = manyForms();
        // The forms are a temporary that is gone after this statement, so the lists must answer
        // without its bytes.
        const BibleSearchTrigrams trigrams = TrigramForms(many).build();
        // " the" stands in all 200 forms and " and" in 176, both far above a quarter, so not even
        // the pair gives a list.
        QVERIFY(!trigrams.candidates({" the"}));
        QVERIFY(!trigrams.candidates({" the", " and"}));
        QCOMPARE(trigrams.candidates({" lamb"}), std::optional<std::vector<int>>(std::vector<int>{7, 57, 107, 157}));
        // A common list (kept as a bitmap) thins a rare one.
        std::vector<int> lordAndLamb;
        // The expected list is left empty on purpose: the lamb and the lord never share a form.
        QCOMPARE(trigrams.candidates({" lamb", " lord"}), std::optional<std::vector<int>>(lordAndLamb));
        std::vector<int> saidVerses;
        for (int i = 0; i < 200; ++i)
            if (many[std::size_t(i)].find(" said") != std::string::npos)
                saidVerses.push_back(i);
        // The needle begins with the common " th" and "the", but rarer sequences such as "lor"
        // occur in just twenty forms, and those are enough to narrow it.
        QCOMPARE(trigrams.candidates({" the lord said"}), std::optional<std::vector<int>>(saidVerses));
        QVERIFY(trigrams.memoryBytes() > 0);
    }

    void bytesOutsideTheLettersStillFindTheirVerses()
    {
        // These letters take two bytes each in UTF-8, so a sequence can begin or end in the middle
        // of one.
        const TrigramForms forms({" \xC3\xA9gypt 12 ", " egypt ", " \xD7\x90 "});
        const BibleSearchTrigrams trigrams = forms.build();
        const std::optional<std::vector<int>> accented = trigrams.candidates({" \xC3\xA9gy"});
        QVERIFY(accented);
        // The checks ask whether a position is among the candidates, not for an exact list.
        // Leaving out a verse that holds the needle would lose a hit, so that is what must not
        // happen.
        QVERIFY(std::find(accented->begin(), accented->end(), 0) != accented->end());
        QVERIFY(std::find(accented->begin(), accented->end(), 1) == accented->end());
        const std::optional<std::vector<int>> digits = trigrams.candidates({" 12"});
        QVERIFY(digits && std::find(digits->begin(), digits->end(), 0) != digits->end());
        // This needle is two characters but three bytes, just long enough for one sequence, unlike
        // " a" above.
        const std::optional<std::vector<int>> hebrew = trigrams.candidates({" \xD7\x90"});
        QVERIFY(hebrew && std::find(hebrew->begin(), hebrew->end(), 2) != hebrew->end());
    }
};

// The index answers through the lists exactly as the scan over every verse
// does, on both imported translations.
class BibleSearchTrigramIndexTest final : public QObject {
    Q_OBJECT

    std::map<QString, BibleSearchIndexPtr> _indexes;

private Q_SLOTS:
    void initTestCase()
    {
        for (const QString &id : {QStringLiteral("kjv"), QStringLiteral("web")}) {
            // The load is a task, so it is run to its end here, and a null index stops the class
            // before a later slot could dereference it.
            _indexes[id] = runToEnd(BibleSearchIndexCache::instance().load(id));
            QVERIFY(_indexes[id]);
            // The size shows that a whole Bible was indexed; comparing two answers over a nearly
            // empty index would prove little.
            QCOMPARE(_indexes[id]->size() > 31000, true);
        }
    }

    void answersAsTheScanOfEveryVerse_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("text");
        for (const QString &translation : {QStringLiteral("kjv"), QStringLiteral("web")})
            for (const QString &text : kComparedQueries)
                QTest::newRow(qPrintable(translation + u' ' + text)) << translation << text;
    }

    void answersAsTheScanOfEveryVerse()
    {
        QFETCH(QString, translation);
        QFETCH(QString, text);
        // at() does not add an entry for an unknown id, whereas the subscript would add a null
        // pointer and dereference it.
        const BibleSearchIndex &index = *_indexes.at(translation);
        const BibleSearchQuery query = BibleSearchQuery::parse(text);
        const BibleLocalHits listed = index.scan(query);
        const BibleLocalHits scanned = index.scanEveryVerse(query);
        // The lists are compared element by element, so the order of the hits counts as well as
        // their number.
        QVERIFY2(listed.indices == scanned.indices, qPrintable(described(listed) + " against " + described(scanned)));
        QCOMPARE(listed.phraseIndices, scanned.phraseIndices);
        const QStringList books{"psalms", "john"};
        QVERIFY(viewsOf(index, listed, books) == viewsOf(index, scanned, books));
    }

    void knownQueriesFindTheirVerses()
    {
        const BibleSearchIndex &kjv = *_indexes.at("kjv");
        const BibleLocalHits loved = kjv.scan(BibleSearchQuery::parse("\"god so loved\""));
        // The phrase stands in John 3:16 and again in 1 John 4:11, and the hit from the earlier
        // book must come first.
        QCOMPARE(loved.indices.size(), 2);
        QCOMPARE(kjv.hitAt(loved.indices.first()).bookId, QStringLiteral("john"));
        // A lower bound is enough here, since words that merely begin with "love", such as
        // "loved", count as hits too.
        QVERIFY(kjv.scan(BibleSearchQuery::parse("love")).indices.size() > 400);
        QVERIFY(kjv.scan(BibleSearchQuery::parse("xylophone")).indices.isEmpty());
        QVERIFY(kjv.trigramMemoryBytes() > 0);
    }
};

LECTORIO_TEST(BibleSearchTrigramsTest)
LECTORIO_TEST(BibleSearchTrigramIndexTest)
#include "bible_search_trigram_test.moc"
