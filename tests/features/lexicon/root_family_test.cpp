/*
 * Checks word families built on a shared root: parsing them from JSON, finding a family by
 * Strong's number, following parents and wording the sentence that explains a word. One JSON
 * document, built in code, serves nearly every test. It mixes good rows with damaged ones, so the
 * same data shows both what is read and what is skipped. Most tests parse it from a string, while
 * the last one writes it to the fixture folder and goes through the asynchronous load.
 */
#include "features/lexicon/application/root_family_index.h"
#include "lexicon_fixtures.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace lectorio;
using namespace lectorio::test;

namespace {

using FamilyFixture = nlohmann::json;

// Builds one word as a positional array, so the order of the values is the format. In the expected
// sentences, words with flag 4 are called names, and flag 8 marks those that came from another
// word by borrowing.
FamilyFixture row(const std::string &strong, const std::string &lemma, int count, int flags, const std::string &parent = {})
{
    FamilyFixture out = {strong, lemma, lemma + "-t", lemma + "-g", count, flags};
    // The parent is left off, not written as an empty string, so a row without one has six
    // elements and the parsed parent is nullopt.
    if (!parent.empty())
        out.push_back(parent);
    return out;
}

// 0: a Hebrew family with a Greek form, names and a ring of unlisted words;
// 1: a skipped element; 2: a Greek root with one name; 3: a root never used
// alone; 4: thirty Greek words; 5: no members; 6: only borrowed members.
FamilyFixture familyFixture()
{
    // Starts as an explicit array so that push_back has the right type from the first row. The
    // counts run from 10 to 39, and each word but the first has G5000 as its parent.
    FamilyFixture thirty = FamilyFixture::array();
    for (int i = 0; i < 30; ++i)
        thirty.push_back(row("G" + std::to_string(5000 + i), "w" + std::to_string(i), 10 + i, 0, i ? "G5000" : ""));
    // The JSON library turns a brace list made only of pairs that start with a string into an
    // object, and any other list into an array. That is why each family becomes an object while
    // the outer list stays an array of seven elements, at positions 0 to 6.
    FamilyFixture families = {
        {{"r", "H1000"}, {"k", " אהב "},
         {"m", {row("H1000", "אָהַב", 100, 0), row("H1001", "אַהַב", 40, 0, "H1000"), row("G0100", "ἀγάπη", 116, 8, "H1000"),
                {"H1009", "five", "elements", "only", 1}}},
         {"u", {row("H1003", "name-a", 3, 4, "H1001"), row("H1004", "name-b", 2, 4, "H1000"),
                row("H1005", "name-c", 1, 4, "H1003"), row("H1006", "loan", 1, 8, "H1001"),
                row("H2001", "ring-a", 1, 0, "H2002"), row("H2002", "ring-b", 1, 0, "H2001")}}},
        "not an object",
        {{"r", "G3000"}, {"m", {row("G3000", "ῥῆμα", 68, 0)}}, {"u", {row("G3001", "Ῥήμ", 1, 4, "G3000")}}},
        {{"r", 4000}, {"m", {row("H4000", "one", 5, 0), row("H4001", "two", 9, 0, "H4000")}},
         {"u", {row("H4002", "named", 1, 4, "H4000")}}},
        {{"r", "G5000"}, {"k", ""}, {"m", thirty}},
        {{"r", "G6000"}, {"m", "not an array"}},
        {{"r", ""}, {"m", {row("G7000", "a", 1, 8), row("H7001", "b", 1, 8)}}},
    };
    // Maps a Strong's number to a position in the array above. Some values are odd on purpose: 3.7
    // is cut to 3, 7 is one past the end, 1 points at the plain string, and "2" is text and not a
    // number.
    FamilyFixture index = {{"H1000", 0}, {"H1001", 0}, {"G0100", 0}, {"H1003", 0}, {"H1004", 0}, {"H1005", 0},
                           {"H1006", 0}, {"H2001", 0}, {"G3000", 2}, {"G3001", 2}, {"H4000", 3.7}, {"H4001", 3},
                           {"H4002", 3}, {"G5010", 4}, {"G6000", 5}, {"G7000", 6}, {"G9000", 7}, {"G9001", 1},
                           {"G9002", "2"}};
    return {{"families", families}, {"index", index}};
}

// Dereferences without a check, which holds because dump() writes well-formed JSON and only text
// that cannot be parsed gives nullopt.
RootFamilyIndex parsedFamilies() { return *parseRootFamilies(QString::fromStdString(familyFixture().dump())); }

} // namespace

class RootFamilyTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsFamiliesAndKeepsTheirPositions()
    {
        const RootFamilyIndex index = parsedFamilies();
        // Seven elements went in. The plain string is dropped, but a family with no usable members
        // is still kept.
        QCOMPARE(index.families.size(), 6);
        const RootFamily *love = index.familyFor(QStringLiteral("H1001"));
        QVERIFY(love);
        QCOMPARE(love->members.size(), 3); // the row of five is skipped
        QCOMPARE(love->unlisted.size(), 6);
        QCOMPARE(love->root()->strong, QStringLiteral("H1000"));
        // The label comes from "k" with its outer spaces trimmed, and it is not the lemma of the
        // root word, which carries vowel points.
        QCOMPARE(love->rootLabel(), QStringLiteral("אהב"));
        QCOMPARE(love->members.front().parent, std::nullopt); // a row of six has no parent
        QCOMPARE(love->members.at(1).parent, QStringLiteral("H1000"));
        QCOMPARE(love->members.at(1).translit, QStringLiteral("אַהַב-t"));
        QVERIFY(love->isHebrew());
        QVERIFY(love->hasBorrowed());
        // The highest count belongs to the borrowed Greek member, 116 against 100 for the root
        // word, so borrowed members take part in the maximum.
        QCOMPARE(love->maxOccurrences(), 116);
        QVERIFY(love->contains(QStringLiteral("G0100")));
        // contains() looks at listed members only, while memberFor() on the next line also finds
        // the unlisted words.
        QVERIFY(!love->contains(QStringLiteral("H1003")));
        QCOMPARE(love->memberFor(QStringLiteral("H1003"))->lemma, QStringLiteral("name-a"));
        // The label follows the language of the number. This word is a name and not borrowed, and
        // it still gets one.
        QCOMPARE(love->memberFor(QStringLiteral("H1003"))->borrowedLabel(), QStringLiteral("Hebrew form"));
        QCOMPARE(love->memberFor(QStringLiteral("G0100"))->borrowedLabel(), QStringLiteral("Greek form"));

        // Positions count the skipped element: the Greek root is the file's third family.
        QCOMPARE(index.familyFor(QStringLiteral("G3000"))->root()->lemma, QStringLiteral("ῥῆμα"));
        // Compares pointers: both numbers lead to the very same family object, although one
        // position is written 3.7 and the other 3.
        QCOMPARE(index.familyFor(QStringLiteral("H4000")), index.familyFor(QStringLiteral("H4001")));
        QCOMPARE(index.familyFor(QStringLiteral("G5010"))->members.size(), 30);
        QCOMPARE(index.familyFor(QStringLiteral("G5010"))->maxOccurrences(), 39);
        // An empty "k" makes the label fall back to the root word's lemma, "w0".
        QCOMPARE(index.familyFor(QStringLiteral("G5010"))->rootLabel(), QStringLiteral("w0"));
        // Past the end, at the skipped element, or not a number: no family.
        QVERIFY(!index.familyFor(QStringLiteral("G9000")));
        QVERIFY(!index.familyFor(QStringLiteral("G9001")));
        QVERIFY(!index.familyFor(QStringLiteral("G9002")));
        // The lookup is exact, so a lower-case letter finds nothing. Callers have to pass a
        // normalized number.
        QVERIFY(!index.familyFor(QStringLiteral("h1001")));

        // "r" as a number and "k" missing: no root word and no label.
        const RootFamily *unused = index.familyFor(QStringLiteral("H4002"));
        QCOMPARE(unused->rootStrong, std::nullopt);
        QVERIFY(!unused->root());
        QCOMPARE(unused->rootLabel(), QString());

        const RootFamily *empty = index.familyFor(QStringLiteral("G6000"));
        QVERIFY(empty->members.isEmpty());
        QVERIFY(!empty->isHebrew());
        QCOMPARE(empty->maxOccurrences(), 0);
        // Every listed member borrowed: the first decides.
        QVERIFY(!index.familyFor(QStringLiteral("G7000"))->isHebrew());
        // An empty "r" is treated like one of the wrong type: the family has no root number, not
        // an empty one.
        QCOMPARE(index.familyFor(QStringLiteral("G7000"))->rootStrong, std::nullopt);
    }

    void rejectsOtherShapes()
    {
        // Broken JSON gives no index at all. Well-formed JSON of the wrong shape, as in the loop
        // below, gives an index that is present but empty.
        QVERIFY(!parseRootFamilies(QStringLiteral("{")));
        for (const char *text : {"[]", R"({"families": {}, "index": {}})", R"({"families": [], "index": []})",
                                 R"({"index": {"G1": 0}})"}) {
            const std::optional<RootFamilyIndex> index = parseRootFamilies(QString::fromLatin1(text));
            // Both parts must be empty. The last text has a usable "index" entry, yet without
            // families it is dropped too. The text is the failure message, since the loop has no
            // row names.
            QVERIFY2(index && index->families.isEmpty() && index->index.isEmpty(), text);
        }
    }

    void walksChainsIntoTheFamily()
    {
        const RootFamilyIndex index = parsedFamilies();
        const RootFamily &love = *index.familyFor(QStringLiteral("H1000"));
        // A chain leads from an unlisted word towards the family, so a listed member has none. An
        // unknown number gives an empty chain as well.
        QVERIFY(love.chainFor(QStringLiteral("H1001")).isEmpty());
        QVERIFY(love.chainFor(QStringLiteral("H7777")).isEmpty());
        QCOMPARE(strongsOf(love.chainFor(QStringLiteral("H1004"))), QStringList{"H1004"});
        // H1005 has the parent H1003, whose parent H1001 is a listed member. The walk stops there
        // and leaves that member out.
        QCOMPARE(strongsOf(love.chainFor(QStringLiteral("H1005"))), QStringList({"H1005", "H1003"}));
        // A ring of parents: each word once, then the walk stops.
        QCOMPARE(strongsOf(love.chainFor(QStringLiteral("H2001"))), QStringList({"H2001", "H2002"}));
        // The chain starts with the word asked for, so entering the ring at its other word
        // reverses the order.
        QCOMPARE(strongsOf(love.chainFor(QStringLiteral("H2002"))), QStringList({"H2002", "H2001"}));
    }

    void describesHowAWordSits_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("sentence");
        const QString separately = QStringLiteral("Strong's numbers each of them separately.");
        // U+200E is an invisible left-to-right mark that keeps the punctuation after the Hebrew
        // word in its place. Sentences built from this constant expect it, while the plain "share
        // the root" sentences expect the word without it.
        const QString root = QStringLiteral("אהב\u200E");
        // The three words are the listed members H1000, H1001 and G0100. Unlisted words and the
        // skipped five-element row do not count.
        QTest::newRow("the root word") << "H1000" << "H1000"
                                       << QStringLiteral("3 words share the root אהב. ") + separately;
        QTest::newRow("a plain member") << "H1000" << "H1001" << QStringLiteral("3 words share the root אהב. ") + separately;
        // A number outside the family gets the same sentence as a plain member, not an empty
        // string.
        QTest::newRow("an unknown word") << "H1000" << "H7777" << QStringLiteral("3 words share the root אהב. ") + separately;
        // Here the sentence names the parent's lemma, with vowel points, and not the family's
        // label.
        QTest::newRow("the other language's form")
            << "H1000" << "G0100" << QStringLiteral("ἀγάπη is the Greek form of אָהַב. 3 words share that root; ") + separately;
        QTest::newRow("a name on a derived word")
            << "H1000" << "H1003"
            << QStringLiteral("name-a is a name built on אַהַב, which Strong's traces to the root ") + root +
                   QStringLiteral(". 3 words share that root; ") + separately;
        QTest::newRow("a name on the root")
            << "H1000" << "H1004"
            << QStringLiteral("name-b is a name built on the root ") + root + QStringLiteral(". 3 words share that root; ") +
                   separately;
        // Two steps lie between this word and the family: name-c is built on name-a, which is
        // itself unlisted, so the sentence calls name-a a name too.
        QTest::newRow("a name on a name")
            << "H1000" << "H1005"
            << QStringLiteral("name-c is a name built on name-a, a name Strong's traces to the root ") + root +
                   QStringLiteral(". 3 words share that root; ") + separately;
        QTest::newRow("borrowed within one language")
            << "H1000" << "H1006"
            << QStringLiteral("loan was borrowed from the root ") + root + QStringLiteral(", which Strong's traces to the root ") +
                   root + QStringLiteral(". 3 words share that root; ") + separately;
        // With a single listed member there is nothing to count, so the closing sentence changes.
        // This family has no "k", and the root is named by its lemma.
        QTest::newRow("a lone root with a name")
            << "G3000" << "G3001" << "Ῥήμ is a name built on the root ῥῆμα. Scripture has no other word on that root.";
        QTest::newRow("an unused root") << "H4000" << "H4001"
                                        << QStringLiteral("2 words share a root Scripture never uses on its own. ") + separately;
        QTest::newRow("a name on an unused root")
            << "H4000" << "H4002" << QStringLiteral("named is a name built on one. 2 words share that unused root; ") + separately;
    }
    void describesHowAWordSits()
    {
        QFETCH(QString, family);
        QFETCH(QString, strong);
        QFETCH(QString, sentence);
        const RootFamilyIndex index = parsedFamilies();
        // The family is found by its own number and not by the word's, so a row can ask about a
        // word the family does not hold.
        QCOMPARE(index.familyFor(family)->describe(strong), sentence);
    }

    void loadsOnceAndRereadsAfterAFailure()
    {
        LexiconFixtures fixtures;
        // With no families file written yet, load() still gives a usable pointer to an empty
        // index. That result must not be kept, or the next load would come back empty as well.
        QVERIFY(runToEnd(RootFamilyIndex::load())->families.isEmpty());
        fixtures.write(QStringLiteral("lexicons/root_families.json"), QByteArray::fromStdString(familyFixture().dump()));
        const RootFamilyIndexPtr loaded = runToEnd(RootFamilyIndex::load());
        QCOMPARE(loaded->families.size(), 6);
        // The same pointer, not just equal content, shows that a successful load is shared and not
        // parsed again.
        QCOMPARE(runToEnd(RootFamilyIndex::load()).get(), loaded.get());
    }
};

LECTORIO_TEST(RootFamilyTest)
#include "root_family_test.moc"
