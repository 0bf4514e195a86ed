/*
 * Tests how the importer turns dictionary entries into the lexicon's finder index and root
 * families. Row-driven tests cover the functions that shorten a definition to a gloss and read a
 * parent from a derivation. The two last tests run the writers over one small Greek and Hebrew
 * dictionary, compare the JSON, then dump it and parse it with the program's own readers. A change
 * of format on one side alone therefore fails here.
 */
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/application/root_family_index.h"
#include "finder_index_writer.h"
#include "root_family_writer.h"
#include "strongs_gloss.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::bible_import;

namespace {

using Json = nlohmann::ordered_json;
using Written = nlohmann::json;

// Builds one entry in the shape the writers read: the definition on the entry itself, usage and
// derivation under metadata. An empty argument leaves its key out instead of storing an empty
// string, so the tests also cover absent fields. The "-p" suffix keeps pron distinct from
// translit, so a mix-up of the two would show.
Json dictionaryEntry(const std::string &strong, const std::string &lemma, const std::string &translit,
                     const std::string &derivation, const std::string &definition = {}, const std::string &usage = {})
{
    Json metadata = {{"translit", translit}, {"pron", translit + "-p"}};
    if (!usage.empty())
        metadata["kjv_usage"] = usage;
    if (!derivation.empty())
        metadata["derivation"] = derivation;
    Json entry = {{"strong_number", strong}, {"lemma", lemma}};
    if (!definition.empty())
        entry["definition"] = definition;
    entry["metadata"] = std::move(metadata);
    return entry;
}

// The keys are padded to four digits while the derivations write G18 or G25, so the writers have
// to normalise before they look up a parent. G0042 to G0044 form a chain through "the same as",
// G0100 and G0101 name each other, G0028 leads to a Hebrew word, and G0200 has no relative.
Json writerGreek()
{
    return {{"G0014", dictionaryEntry("G0014", "ἀγαθοεργέω", "agathoergéō", "from G18 and G2041", "to work good", "do good.")},
            {"G0018", dictionaryEntry("G0018", "ἀγαθός", "agathós", "a primary word", "good", "good.")},
            {"G0025", dictionaryEntry("G0025", "ἀγαπάω", "agapáō", "perhaps from ἄγαν (much) [or compare H5689]", "to love",
                                      "(be-)love(-ed).")},
            {"G0026", dictionaryEntry("G0026", "ἀγάπη", "agápē", "from G25", "love, i.e. affection; a love-feast",
                                      "(feast of) charity(-ably), dear, love.")},
            {"G0027", dictionaryEntry("G0027", "ἀγαπητός", "agapētós", "from G25", "beloved", "(dearly, well) beloved, dear.")},
            {"G0028", dictionaryEntry("G0028", "Ἄγαρ", "Ágar", "of Hebrew origin (H01904)", "Hagar, the concubine of Abraham",
                                      "Hagar.")},
            {"G0042", dictionaryEntry("G0042", "ἀ", "a", "a primary particle", "a")},
            {"G0043", dictionaryEntry("G0043", "ἀγκάλη", "ankálē", "from G42", "an arm")},
            {"G0044", dictionaryEntry("G0044", "ἄγκιστρον", "ánkistron", "from the same as G43", "a hook")},
            {"G0100", dictionaryEntry("G0100", "ringa", "ringa", "from G101", "ring one")},
            {"G0101", dictionaryEntry("G0101", "ringb", "ringb", "from G100", "ring two")},
            {"G0200", dictionaryEntry("G0200", "alone", "alone", "of uncertain affinity", "alone")}};
}

// Three entries share the spelling אב, and H0157 holds two spellings in one field, parted by
// several spaces. H0160 has no derivation; its definition names H158, a number this dictionary
// does not hold.
Json writerHebrew()
{
    return {{"H0001", dictionaryEntry("H0001", "אב", "ʼâb", "A primitive word", "father", "chief father.")},
            {"H0002", dictionaryEntry("H0002", "אב", "ʼab", "(Chaldee); corresponding to H1", {}, "father.")},
            {"H0003", dictionaryEntry("H0003", "אב", "ʼêb", "From the same as H24", "a green plant", "greenness fruit.")},
            {"H0024", dictionaryEntry("H0024", "אביב", "ʼâbîyb", "From an unused root (meaning to be tender)", "a young ear",
                                      "Abib ear green ears of corn.")},
            {"H0157", dictionaryEntry("H0157", "אהב    אהב", "ʼâhab  ʼâhêb", "A primitive root", "to have affection for",
                                      "love.")},
            {"H0160", dictionaryEntry("H0160", "אהבה", "ʼahăbâh", {}, "Feminine of H158 and meaning the same", "love.")},
            {"H1481", dictionaryEntry("H1481", "גור", "gûwr", "A primitive root", "to turn aside", "abide.")},
            {"H1904", dictionaryEntry("H1904", "הגר", "Hâgâr", "Of uncertain (perhaps foreign) derivation", "Hagar",
                                      "Hagar.")}};
}

// Occurrence counts, Greek under one corpus and Hebrew under the other. A word not listed here
// counts as 0.
Json writerLexemeIndex()
{
    return {{"corpora",
             {{"TAGNT", {{"lemmas", {{"G0025", {{"n", 143}}}, {"G0026", {{"n", 116}}}, {"G0027", {{"n", 61}}}, {"G0014", {{"n", 2}}}}}}},
              {"TAHOT", {{"lemmas", {{"H0157", {{"n", 208}}}, {"H0160", {{"n", 40}}}}}}}}}};
}

// [[rendering, count], …]: braces alone would make an object of the pairs.
Json renderingPairs(const std::vector<std::pair<std::string, int>> &pairs)
{
    // Starting from an explicit array keeps an empty list as [] where a default value would be
    // null.
    Json list = Json::array();
    for (const auto &[rendering, count] : pairs)
        list.push_back(Json::array({rendering, count}));
    return list;
}

// The argument is the leading rendering of G0026, which lets two translations differ in that one
// word. G9999 stands in neither dictionary and has the highest count, so it would head the list
// for "love" if the writer did not drop it. "Love" beside "love" tests the lower-casing.
Json writerStrongIndex(const std::string &top)
{
    return {{"strongs",
             {{"G0025", {{"r", renderingPairs({{"love", 70}, {"loved", 30}})}}},
              {"G0026", {{"r", renderingPairs({{top, 86}, {"charity", 27}})}}},
              {"G0027", {{"r", renderingPairs({{"beloved", 60}, {"Love", 1}})}}},
              {"H0157", {{"r", renderingPairs({{"love", 90}})}}},
              {"G9999", {{"r", renderingPairs({{"love", 500}})}}}}}};
}

// Flattens a word's family to one line to compare: the root, the listed members, a bar, then the
// unlisted ones. Each member is its number, a slash and the integer at index 5, followed by "<"
// and the parent where the row has one. G0026 gives "G0025: G0025/0 G0026/0<G0025 G0027/0<G0025 |
// ".
QString familyText(const Written &families, const std::string &strong)
{
    const Written &index = families.at("index");
    if (!index.contains(strong))
        return QStringLiteral("none");
    // The index holds a position in the families array, so all members of a family share one
    // record.
    const Written &family = families.at("families").at(index.at(strong).get<std::size_t>());
    QStringList members;
    // The parent at index 6 is optional, and the root's row ends without it; hence the size check
    // before reading.
    for (const Written &row : family.at("m"))
        members << QString::fromStdString(row.at(0).get<std::string>()) + QLatin1Char('/') + QString::number(row.at(5).get<int>()) +
                       (row.size() > 6 ? QLatin1Char('<') + QString::fromStdString(row.at(6).get<std::string>()) : QString());
    QStringList unlisted;
    for (const Written &row : family.at("u"))
        unlisted << QString::fromStdString(row.at(0).get<std::string>()) + QLatin1Char('/') + QString::number(row.at(5).get<int>());
    // The bar is written even when nothing is unlisted, which is why most expected strings end in
    // " | ".
    return QString::fromStdString(family.at("r").get<std::string>()) + QStringLiteral(": ") + members.join(u' ') +
           QStringLiteral(" | ") + unlisted.join(u' ');
}

} // namespace

// Keeps no members, so each test builds its own input from the helpers above and the slots do not
// depend on their order.
class LexiconIndexWritersTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with glossesTheDefinition by name, although another pair stands between
    // them.
    void glossesTheDefinition_data()
    {
        QTest::addColumn<QString>("derivation");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("gloss");
        // The cut falls at the semicolon; the comma inside the clause stays.
        QTest::newRow("the first clause") << "from G25" << "love, i.e. affection; a love-feast" << "" << "love, i.e. affection";
        // Brackets have to be counted by depth: stopping at the first closing one would leave
        // "otherwise)" in the gloss.
        QTest::newRow("nested asides") << "" << "to have affection for (sexually (or) otherwise); to like" << ""
                                       << "to have affection for";
        // The closing bracket after G34 has no opening one, so everything up to it goes. The
        // bracketed aside after it goes too, and the next clause is the first one with content.
        QTest::newRow("an aside opened before the definition")
            << "" << "compare G34) (to bring tidings); a messenger; especially an angel" << "angel, messenger." << "a messenger";
        QTest::newRow("a clause that repeats the derivation") << "from G25" << "from G25; love" << "" << "love";
        // "and G1160" carries on the derivation instead of giving a sense, so the clause after it
        // is taken.
        QTest::newRow("the derivation's tail") << "from G1 (as negative particle)" << "and G1160; costless, i.e. gratuitous"
                                               << "without expense." << "costless, i.e. gratuitous";
        // A definition that only refers to another number says nothing by itself, so the usage
        // supplies the word, without its full stop.
        QTest::newRow("a definition naming a number") << "" << "Feminine of H158 and meaning the same" << "love." << "love";
        // Both the leading aside and the suffix attached to the word are removed before the first
        // item is taken.
        QTest::newRow("no definition") << "" << "" << "(feast of) charity(-ably), dear, love." << "charity";
        QTest::newRow("a usage led by X") << "" << "" << "X exceedingly, God, god(-ly, -ward)." << "exceedingly";
        QTest::newRow("a quoted literal sense") << "" << "a \"father\" (literally or figuratively)" << "father."
                                                << "a father";
        // The usage opens with a capitalised word that the definition also names, in a later
        // clause; that name wins over the literal sense in the first clause.
        QTest::newRow("a name")
            << "future of H3254"
            << "let him add (or perhaps simply active participle adding); Joseph, the name of seven "
               "Israelites"
            << "Joseph. Compare H3084."
            << "Joseph";
        QTest::newRow("a name the KJV renders two ways")
            << ""
            << "(the) self Existent or eternal; Jehovah, Jewish national name of God"
            << "Jehovah, the Lord. Compare H3050, H3069."
            << "Jehovah";
        // "God" is capitalised too, but the definition does not contain it, so the first clause
        // stands.
        QTest::newRow("a capital the definition does not name")
            << ""
            << "strength; as adjective, mighty; especially the Almighty"
            << "God (god), X goodly, X great, idol."
            << "strength";
        QTest::newRow("nothing") << "" << "" << "" << "";
    }
    // A coined abstract noun ("luminousness") gives way to the KJV's commonest rendering
    // when the usage holds it; a plain noun, or one built on that very rendering, stays.
    void glossesACoinedAbstractByTheKjv_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("rendering");
        QTest::addColumn<QString>("gloss");
        QTest::newRow("φῶς") << "luminousness (in the widest application, natural or artificial)" << "fire, light."
                             << "light" << "light";
        QTest::newRow("ἀθανασία") << "deathlessness" << "immortality." << "immortality" << "immortality";
        // The rendering is the last item of the usage: it only has to occur there, not lead.
        QTest::newRow("ἰσχύς") << "forcefulness (literally or figuratively)" << "ability, might(-ily), power, strength."
                               << "strength" << "strength";
        QTest::newRow("εὐφροσύνη") << "joyfulness" << "gladness, joy." << "gladness" << "gladness";
        QTest::newRow("παλαιότης") << "antiquatedness" << "oldness." << "oldness" << "oldness";
        QTest::newRow("built on the rendering") << "rebelliousness" << "rebellious." << "rebellious"
                                                << "rebelliousness";
        QTest::newRow("a plain noun") << "darkness" << "dark." << "dark" << "darkness";
        // "light" in the usage does not vouch for "lights"; the rendering must be there as it is
        // written.
        QTest::newRow("a rendering the usage lacks") << "luminousness" << "light." << "lights" << "luminousness";
        // Words left after the noun make this a fuller definition, so it stays although the usage
        // holds "grace".
        QTest::newRow("more than the noun") << "graciousness, of manner or act" << "favour, grace." << "grace"
                                            << "graciousness, of manner or act";
        QTest::newRow("no rendering") << "luminousness" << "fire, light." << "" << "luminousness";
    }
    void glossesACoinedAbstractByTheKjv()
    {
        QFETCH(QString, definition);
        QFETCH(QString, usage);
        QFETCH(QString, rendering);
        QFETCH(QString, gloss);
        // Lemma and transliteration are a fixed "x", so only definition, usage and rendering can
        // decide the outcome.
        const Json entry = dictionaryEntry("G0001", "x", "x", "", definition.toStdString(), usage.toStdString());
        QCOMPARE(strongsGloss(entry, rendering), gloss);
    }
    void glossesTheDefinition()
    {
        QFETCH(QString, derivation);
        QFETCH(QString, definition);
        QFETCH(QString, usage);
        QFETCH(QString, gloss);
        const Json entry = dictionaryEntry("G0001", "x", "x", derivation.toStdString(), definition.toStdString(), usage.toStdString());
        // Without a rendering, the replacement of coined nouns does not come into play.
        QCOMPARE(strongsGloss(entry), gloss);
    }

    void readsTheParentFromTheDerivation_data()
    {
        QTest::addColumn<QString>("derivation");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("kind");
        // The number is padded to the dictionary's form, G25 to G0025, because it is used as a
        // key.
        QTest::newRow("from") << "from G25" << "G0025" << "";
        QTest::newRow("from, capitalised") << "From H157" << "H0157" << "";
        // The first number is the parent; a second one joined by "and" only marks the word as a
        // compound.
        QTest::newRow("a compound") << "from G1 (as a negative particle) and G922" << "G0001" << "compound";
        QTest::newRow("a number and a derivative") << "from G129 and a derivative of G1632" << "G0129" << "compound";
        QTest::newRow("a derivative of") << "adverb from a derivative of G315" << "G0315" << "";
        // A number under "compare" is a cross-reference, so it neither becomes a parent nor makes
        // a compound.
        QTest::newRow("compare after the parent") << "from G71 (compare G32)" << "G0071" << "";
        QTest::newRow("only after compare") << "perhaps from ἄγαν (much) [or compare H5689]" << "" << "";
        // Normalising works in both directions: five digits, H01904, shrink to the four of H1904.
        QTest::newRow("Hebrew origin") << "of Hebrew origin (H01904)" << "H1904" << "";
        QTest::newRow("Hebrew origin compared") << "probably of Hebrew origin (compare H05716)" << "" << "";
        QTest::newRow("the same as") << "from the same as G43" << "G0043" << "same";
        QTest::newRow("the same root as") << "Probably (by transmutation) from the same root as H1466 (abbreviated)" << "H1466"
                                          << "same";
        // "corresponding to" gives a parent here without any "from".
        QTest::newRow("Chaldee") << "(Chaldee); corresponding to H1" << "H0001" << "aramaic";
        QTest::newRow("a primitive root") << "A primitive root" << "" << "";
        QTest::newRow("no number") << "of uncertain derivation" << "" << "";
        // A number alone is not enough; "Plural of" is not among the phrases that lead to a
        // parent.
        QTest::newRow("a number without from") << "Plural of H433" << "" << "";
        QTest::newRow("past the clause") << "from a primary word; compare G55" << "" << "";
    }
    void readsTheParentFromTheDerivation()
    {
        QFETCH(QString, derivation);
        QFETCH(QString, parent);
        QFETCH(QString, kind);
        const DerivationParent found = derivationParentOf(derivation.toStdString());
        // A missing parent is read as an empty string, which is how the rows write "none". The
        // three flags below are checked for every row, so a kind that sets a second flag as well
        // fails.
        QCOMPARE(QString::fromStdString(found.parent.value_or("")), parent);
        QCOMPARE(found.compound, kind == QStringLiteral("compound"));
        QCOMPARE(found.fromTheSameAs, kind == QStringLiteral("same"));
        QCOMPARE(found.aramaic, kind == QStringLiteral("aramaic"));
    }

    // A leading X and square brackets do not hide a name. A capital further on, as in "exceeding
    // God", does not make the usage one, and an empty usage is none.
    void tellsProperNames()
    {
        QVERIFY(usageIsProperName("Aaron."));
        QVERIFY(usageIsProperName("X Abel-beth-maachah."));
        QVERIFY(usageIsProperName("[Abraham]."));
        QVERIFY(!usageIsProperName("(feast of) charity(-ably), dear, love."));
        QVERIFY(!usageIsProperName("angels X exceeding God (gods)."));
        QVERIFY(!usageIsProperName(""));
    }

    void writesTheFinderIndexTheProgramSearches()
    {
        // The inputs are named locals because the translations are handed over by address and must
        // live through the call.
        const Json greek = writerGreek();
        const Json hebrew = writerHebrew();
        const Json lexemeIndex = writerLexemeIndex();
        const Json kjv = writerStrongIndex("love");
        const Json web = writerStrongIndex("affection");
        const Written finder = finderIndexOf({greek, hebrew, lexemeIndex, {{"kjv", &kjv}, {"web", &web}}});

        const Written &fold = finder.at("fold");
        QCOMPARE(fold.at("á").get<std::string>(), std::string("a"));
        QCOMPARE(fold.at("ē").get<std::string>(), std::string("e"));
        QCOMPARE(fold.at("ă").get<std::string>(), std::string("a"));
        // The table lists only characters that change into a letter: the breathing mark and the
        // space have no letter to become, and a plain "a" needs no entry.
        QVERIFY(!fold.contains("ʼ") && !fold.contains(" ") && !fold.contains("a"));

        // Written sorts its keys, so the two dumps agree whatever order the fields are given in.
        // The count 116 comes from the lexeme index, and "e" holds the commonest rendering per
        // translation: in the KJV "love" with 86 against "charity" with 27.
        const Written &love = finder.at("lemmas").at("G0026");
        QCOMPARE(love.dump(), Written({{"l", "ἀγάπη"}, {"t", "agápē"}, {"a", ""}, {"p", "agápē-p"}, {"n", 116},
                                       {"g", "love, i.e. affection"}, {"e", {{"kjv", "love"}, {"web", "affection"}}}})
                                  .dump());
        // The definition refers to H158, so the gloss is taken from the usage.
        QCOMPARE(finder.at("lemmas").at("H0160").at("g").get<std::string>(), std::string("love"));
        QCOMPARE(finder.at("lemmas").at("G0200").at("n").get<int>(), 0);
        // Each dictionary word has exactly one entry, counted or not.
        QCOMPARE(finder.at("lemmas").size(), greek.size() + hebrew.size());

        const Written &keys = finder.at("keys");
        // The keys carry no accents, and a word is filed under its transliteration as well as its
        // own script.
        QCOMPARE(keys.at("agape").dump(), std::string(R"(["G0026"])"));
        QCOMPARE(keys.at("αγαπη").dump(), std::string(R"(["G0026"])"));
        // Both halves of the double transliteration become keys of their own; the doubled lemma is
        // the same word twice and lists its number once.
        QCOMPARE(keys.at("ahab").dump(), std::string(R"(["H0157"])"));
        QCOMPARE(keys.at("aheb").dump(), std::string(R"(["H0157"])"));
        QCOMPARE(keys.at("אהב").dump(), std::string(R"(["H0157"])"));
        // Two words spelled "ʼab", uncounted: by number.
        QCOMPARE(keys.at("ab").dump(), std::string(R"(["H0001","H0002"])"));

        // Inverted renderings, counts descending, only the dictionaries' numbers,
        // the words lower-cased.
        QCOMPARE(finder.at("english").at("kjv").at("love").dump(),
                 std::string(R"([["H0157",90],["G0026",86],["G0025",70],["G0027",1]])"));
        QCOMPARE(finder.at("english").at("web").at("affection").dump(), std::string(R"([["G0026",86]])"));

        // The program reads it back and finds a word by any spelling.
        const std::optional<LexiconFinderIndex> index = parseFinderIndex(QString::fromStdString(finder.dump()));
        // Stops the test before the dereferences below if the program's reader rejects what the
        // writer made.
        QVERIFY(index);
        // Capitals and accents in the query are folded as the keys were.
        QCOMPARE(index->searchOriginal(QStringLiteral("AGÁPĒ")).front().strong, QStringLiteral("G0026"));
        QCOMPARE(index->searchOriginal(QStringLiteral("ἀγάπη")).front().strong, QStringLiteral("G0026"));
        // Not a whole key: "agapa" is the beginning of "agapao", so the start of a word is enough
        // to find it.
        QCOMPARE(index->searchOriginal(QStringLiteral("agapa")).front().strong, QStringLiteral("G0025"));
        QCOMPARE(index->topRenderingFor(QStringLiteral("G0026"), QStringLiteral("web")), QStringLiteral("affection"));
    }

    void groupsWordsIntoRootFamilies()
    {
        // G0018 has no count and G0014 has 2, yet G0018 leads their family: being the root
        // outranks any number of occurrences.
        const Written families = rootFamiliesOf(writerGreek(), writerHebrew(), writerLexemeIndex());
        // The root first, then the listed words by occurrences.
        QCOMPARE(familyText(families, "G0026"), QStringLiteral("G0025: G0025/0 G0026/0<G0025 G0027/0<G0025 | "));
        // A compound; the Hebrew origin of a Greek name, a name of the other language.
        QCOMPARE(familyText(families, "G0014"), QStringLiteral("G0018: G0018/0 G0014/1<G0018 | "));
        // The Greek name stands after the bar, so the Hebrew root is the only listed member.
        QCOMPARE(familyText(families, "G0028"), QStringLiteral("H1904: H1904/4 | G0028/12"));
        // "from the same as" takes that word's parent, or that word when it is a root.
        QCOMPARE(familyText(families, "G0044"), QStringLiteral("G0042: G0042/0 G0043/0<G0042 G0044/0<G0042 | "));
        // H0024 names no parent, so H0003 hangs on H0024 itself. G0044 above goes one step
        // further: G0043 comes from G0042, and that becomes its parent.
        QCOMPARE(familyText(families, "H0003"), QStringLiteral("H0024: H0024/4 H0003/0<H0024 | "));
        // Aramaic; a ring is cut at its smallest number.
        QCOMPARE(familyText(families, "H0002"), QStringLiteral("H0001: H0001/0 H0002/2<H0001 | "));
        // Each names the other as its parent. G0100 loses its parent and becomes the root;
        // following the ring uncut would never end.
        QCOMPARE(familyText(families, "G0101"), QStringLiteral("G0100: G0100/0 G0101/0<G0100 | "));
        // A root without another word is no family.
        QCOMPARE(familyText(families, "G0200"), QStringLiteral("none"));
        // H0160 has a related sense but no derivation, and numbers in a definition do not join
        // families, so H0157 stays alone.
        QCOMPARE(familyText(families, "H0157"), QStringLiteral("none"));

        // The program reads the families back and walks the name into its family.
        const std::optional<RootFamilyIndex> index = parseRootFamilies(QString::fromStdString(families.dump()));
        QVERIFY(index);
        const RootFamily *hagar = index->familyFor(QStringLiteral("G0028"));
        // The pointer is tested first, since a word without a family has nothing to ask about.
        QVERIFY(hagar && hagar->isHebrew());
        QCOMPARE(hagar->chainFor(QStringLiteral("G0028")).size(), 1);
        QCOMPARE(hagar->describe(QStringLiteral("G0028")),
                 QStringLiteral("Ἄγαρ is the Greek form of הגר. Scripture has no other word on that root."));
        // Index 2 follows from the order: the root G0025, then G0026 with 116 occurrences, then
        // G0027 with 61.
        QCOMPARE(index->familyFor(QStringLiteral("G0027"))->members.at(2).gloss, QStringLiteral("beloved"));
    }
};

LECTORIO_TEST(LexiconIndexWritersTest)
#include "lexicon_index_writers_test.moc"
