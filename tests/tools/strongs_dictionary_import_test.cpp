/*
 * Checks how Strong's dictionary entries, written as XML, are turned into JSON records, and how
 * the words tagged with Strong's numbers in a study source are counted into an index. Sample
 * entries stand as constants at the top, and each goes to a Greek or Hebrew entry function
 * together with its index key. The resulting lemma, definition and metadata fields are read back
 * through one small helper and compared as exact UTF-8 bytes. The test slots share nothing but
 * those constants, so they can run in any order.
 */
#include "strong_index_writer.h"
#include "strongs_dictionary_entries.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio::bible_import;

namespace {

// The usual Greek shape: the root stands in <orig> inside <def>, and ":--" parts the definition
// from the King James usage. The <orth> without a type is the lemma, the "trans" one the
// transliteration; the "writing" one reaches no field.
const std::string kGreekLove =
    "<entryFree n=\"00026\">     <orth>\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7</orth> <orth type=\"writing\">A)GA/PH</orth>"
    "   <orth rend=\"bold\" type=\"trans\">ag\xC3\xA1p\xC4\x93</orth>    <pron rend=\"italic\">ag-ah'-pay</pron><lb/> <lb/> "
    "<def><orig>from <ref target=\"StrongsGreek:25\">G25</ref>;</orig><lb/> love, i.e. affection; a love-feast:--(feast of) "
    "charity(-ably), dear, love. </def> </entryFree>";

// The root stands between <pron> and <def> here, and it cites a second Greek word with an <orth>
// of its own, which must not replace the lemma.
const std::string kGreekWithoutOrig =
    "<entryFree n=\"00025\"> <orth>\xE1\xBC\x80\xCE\xB3\xCE\xB1\xCF\x80\xCE\xAC\xCF\x89</orth> <orth type=\"writing\">A)GAPA/W</orth>"
    " <orth rend=\"bold\" type=\"trans\">agap\xC3\xA1\xC5\x8D</orth> <pron rend=\"italic\">ag-ap-ah'-o</pron><lb/> perhaps from "
    "<orth>\xE1\xBC\x84\xCE\xB3\xCE\xB1\xCE\xBD</orth> <orth type=\"writing\">A)/GAN</orth> (much);<lb/> <def>to love:--(be-)love(-ed). </def> </entryFree>";

// Has both kinds of root text, some before <def> and some in <orig>, and a second set of lemma,
// transliteration and pronunciation for the feminine form.
const std::string kGreekArticle =
    "<entryFree n=\"03588\">     <orth>\xE1\xBD\x81</orth> <orth type=\"writing\">O(</orth>   <orth rend=\"bold\" type=\"trans\">ho</orth>"
    "    <pron rend=\"italic\">ho</pron><lb/> , including the feminine       <orth>\xE1\xBC\xA1</orth> <orth type=\"writing\">H(</orth>"
    "   <orth rend=\"bold\" type=\"trans\">h\xC4\x93</orth>   <pron rend=\"italic\">hay</pron><lb/> in all their inflections;  <lb/> "
    "<def><orig>the definite article;</orig><lb/> the (sometimes omitted):--the, this, that. </def> </entryFree>";

// A definition closed in the middle of a sentence that goes on after it.
const std::string kGreekMeal =
    "<entryFree n=\"00712\">     <orth>\xE1\xBC\x84\xCF\x81\xCE\xB9\xCF\x83\xCF\x84\xCE\xBF\xCE\xBD</orth> "
    "<orth type=\"writing\">A)/RISTON</orth>   <orth rend=\"bold\" type=\"trans\">\xC3\xA1riston</orth>    "
    "<pron rend=\"italic\">ar'-is-ton</pron><lb/> <lb/> <def><orig>apparently neuter of a superlative from the same as "
    "<ref target=\"StrongsGreek:730\">G730</ref>;</orig><lb/> the best meal (or breakfast; perhaps from  </def> "
    "<orth>\xE1\xBC\xA6\xCF\x81\xCE\xB9</orth> <orth type=\"writing\">H)=RI</orth>   <orth rend=\"bold\" type=\"trans\">\xC4\x93ri</orth>"
    " (\"early\")), i.e. luncheon:--dinner. </entryFree>";

// The Hebrew shape has no <orig>: the root is the opening clause of <def>, the usage follows ": -
// ", and braces take the place of commas.
const std::string kHebrewGod =
    "<entryFree n=\"430\"> <orth>\xD7\x90\xD7\x9C\xD7\x94\xD7\x99\xD7\x9D</orth><lb/> <orth rend=\"bold\" type=\"trans\">'\xC4\x95l\xC3\xB4h\xC3\xAEym</orth>"
    " <pron rend=\"italic\">el-o-heem'</pron><lb/> <def>Plural of <ref target=\"StrongsHebrew:433\">H433</ref>; <hi rend=\"italic\">gods</hi> "
    "in the ordinary sense; (in the plural {thus} especially): - {angels} X {exceeding} God (gods).</def> </entryFree>";

// All the text before ": - " is about the root, so this entry yields a derivation and a usage but
// no definition.
const std::string kHebrewChaldee =
    "<entryFree n=\"2\"> <orth>\xD7\x90\xD7\x91</orth><lb/> <orth rend=\"bold\" type=\"trans\">'ab</orth> <pron rend=\"italic\">ab</pron><lb/>"
    " <def>(Chaldee); corresponding to <ref target=\"StrongsHebrew:1\">H1</ref>: - father.</def> </entryFree>";

// UTF-8 read as Latin-1 and written out as UTF-8 again.
std::string doubleEncoded(const std::string &utf8)
{
    std::string out;
    // The bytes must be unsigned: as a signed char, 0xD7 would be negative, pass the test for
    // ASCII and be copied unchanged.
    for (const unsigned char c : utf8) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // Each byte from 0x80 up becomes the two-byte form of the code point with that value:
            // 0xD7 gives 0xC3 0x97, and 0x90 gives 0xC2 0x90.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string text(const nlohmann::ordered_json &entry, const char *key)
{
    return entry.contains(key) ? entry[key].get<std::string>() : std::string("<none>");
}

} // namespace

class StrongsDictionaryImportTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysTheIndexForm()
    {
        // The key is the letter and four digits, whatever the source's padding: a surplus leading
        // zero goes, and a short number such as 430 gains one.
        QCOMPARE(strongsIndexKey('G', "00026"), std::string("G0026"));
        QCOMPARE(strongsIndexKey('H', "08674"), std::string("H8674"));
        QCOMPARE(strongsIndexKey('H', "430"), std::string("H0430"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, strongsIndexKey('G', "0a1"));
    }

    void readsAGreekEntry()
    {
        const auto love = greekDictionaryEntry(kGreekLove, "G0026");
        // QVERIFY leaves the slot on failure, so an empty result is not dereferenced below.
        QVERIFY(love);
        QCOMPARE(text(*love, "strong_number"), std::string("G0026"));
        QCOMPARE(text(*love, "lemma"), std::string("\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7"));
        // The ":--" itself lands in neither field: what precedes it is the definition, what
        // follows it the usage.
        QCOMPARE(text(*love, "definition"), std::string("love, i.e. affection; a love-feast"));
        const auto &metadata = (*love)["metadata"];
        QCOMPARE(text(metadata, "translit"), std::string("ag\xC3\xA1p\xC4\x93"));
        QCOMPARE(text(metadata, "pron"), std::string("ag-ah'-pay"));
        QCOMPARE(text(metadata, "kjv_usage"), std::string("(feast of) charity(-ably), dear, love."));
        // The reference tag leaves only its text, and the semicolon that closed <orig> is dropped.
        QCOMPARE(text(metadata, "derivation"), std::string("from G25"));

        // Without <orig> the root is the text before the definition, the
        // transliteration form of a cited word dropped.
        const auto loveVerb = greekDictionaryEntry(kGreekWithoutOrig, "G0025");
        QCOMPARE(text((*loveVerb)["metadata"], "derivation"),
                 std::string("perhaps from \xE1\xBC\x84\xCE\xB3\xCE\xB1\xCE\xBD (much)"));
        QCOMPARE(text(*loveVerb, "definition"), std::string("to love"));

        // A number the dictionary marks as not used gives an empty result, not an error; the
        // caller has to tell the two apart.
        QVERIFY(!greekDictionaryEntry("<entryFree n=\"02717\">   <def>Not Used </def> </entryFree>", "G2717"));
        // The byte 0xFF cannot occur in UTF-8, so the entry is refused with an exception.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, greekDictionaryEntry("<orth>\xFF</orth>", "G0001"));
    }

    void keepsTheTextAroundTheDefinition()
    {
        // Alternate forms named before the root lead the derivation.
        const auto article = greekDictionaryEntry(kGreekArticle, "G3588");
        QCOMPARE(text(*article, "lemma"), std::string("\xE1\xBD\x81"));
        // The text before <def> and the <orig> text are joined with "; ", after the stray comma
        // that opened the first and the semicolon that closed each are gone.
        QCOMPARE(text((*article)["metadata"], "derivation"),
                 std::string("including the feminine \xE1\xBC\xA1 h\xC4\x93 hay in all their inflections; the definite article"));
        // The first form wins: the feminine's "hē" and "hay" stay in the derivation and do not
        // overwrite these fields.
        QCOMPARE(text((*article)["metadata"], "translit"), std::string("ho"));
        QCOMPARE(text((*article)["metadata"], "pron"), std::string("ho"));
        QCOMPARE(text(*article, "definition"), std::string("the (sometimes omitted)"));
        QCOMPARE(text((*article)["metadata"], "kjv_usage"), std::string("the, this, that."));

        // The sentence and the usage after the last definition stay.
        const auto meal = greekDictionaryEntry(kGreekMeal, "G0712");
        // The text runs on past </def> up to ":--", so the bracket opened inside the definition
        // finds its close outside it.
        QCOMPARE(text(*meal, "definition"),
                 std::string("the best meal (or breakfast; perhaps from \xE1\xBC\xA6\xCF\x81\xCE\xB9 \xC4\x93ri (\"early\")), i.e. luncheon"));
        QCOMPARE(text((*meal)["metadata"], "kjv_usage"), std::string("dinner."));
        QCOMPARE(text((*meal)["metadata"], "derivation"),
                 std::string("apparently neuter of a superlative from the same as G730"));

        // A word closed in braces stands for the word and its comma, also straight onto the next word.
        const auto smitten = hebrewDictionaryEntry(
            "<entryFree n=\"5223\"> <orth>\xD7\xA0\xD7\x9B\xD7\x94</orth><lb/> <orth rend=\"bold\" type=\"trans\">n\xC3\xA2keh</orth> "
            "<pron rend=\"italic\">naw-keh'</pron><lb/> <def> <hi rend=\"italic\">{smitten}</hi>that {is} maimed: - {contrite} "
            "lame.</def> </entryFree>",
            "H5223");
        QCOMPARE(text(*smitten, "definition"), std::string("smitten, that is, maimed"));
        QCOMPARE(text((*smitten)["metadata"], "kjv_usage"), std::string("contrite, lame."));
        // The lexicon quiz cuts a gloss at its first comma: "a puff", not the whole run-together line.
        const auto breath = hebrewDictionaryEntry(
            "<entryFree n=\"5397\"> <orth>\xD7\xA0\xD7\xA9\xD7\x81\xD7\x9E\xD7\x94</orth><lb/> <orth rend=\"bold\" "
            "type=\"trans\">n<hi rend=\"super\">e</hi>sh\xC3\xA2m\xC3\xA2h</orth> <pron rend=\"italic\">nesh-aw-maw'</pron><lb/> "
            "<def>From <ref target=\"StrongsHebrew:5395\">H5395</ref>; a <hi rend=\"italic\">{puff}</hi> that {is} {<hi "
            "rend=\"italic\">wind</hi>} angry or vital <hi rend=\"italic\">{breath}</hi> divine <hi "
            "rend=\"italic\">{inspiration}</hi> <hi rend=\"italic\">intellect</hi> or (concretely) an <hi "
            "rend=\"bold\">animal:</hi> - {blast} (that) breath ({-eth}) {inspiration} {soul} spirit.</def> </entryFree>",
            "H5397");
        // The braces may lie inside or outside the <hi> tags, and the colon of ": - " sits within
        // one, so the punctuation has to be read across the markup.
        QCOMPARE(text(*breath, "definition"),
                 std::string("a puff, that is, wind, angry or vital breath, divine inspiration, intellect or (concretely) an animal"));
        // The comma owed to a braced word goes after a bracket that closes on it: "({-eth})"
        // becomes "(-eth),".
        QCOMPARE(text((*breath)["metadata"], "kjv_usage"), std::string("blast, (that) breath (-eth), inspiration, soul, spirit."));
    }

    void readsAHebrewEntry()
    {
        const auto god = hebrewDictionaryEntry(kHebrewGod, "H0430");
        QCOMPARE(text(*god, "lemma"), std::string("\xD7\x90\xD7\x9C\xD7\x94\xD7\x99\xD7\x9D"));
        // The clause before the first semicolon has gone to the derivation; later semicolons stay
        // in the definition.
        QCOMPARE(text(*god, "definition"), std::string("gods in the ordinary sense; (in the plural thus, especially)"));
        QCOMPARE(text((*god)["metadata"], "derivation"), std::string("Plural of H433"));
        QCOMPARE(text((*god)["metadata"], "kjv_usage"), std::string("angels, X exceeding, God (gods)."));
        QCOMPARE(text((*god)["metadata"], "translit"), std::string("'\xC4\x95l\xC3\xB4h\xC3\xAEym"));

        const auto father = hebrewDictionaryEntry(kHebrewChaldee, "H0002");
        QCOMPARE(text((*father)["metadata"], "derivation"), std::string("(Chaldee); corresponding to H1"));
        // The key is left out altogether when nothing but root text precedes the usage.
        QCOMPARE(text(*father, "definition"), std::string("<none>"));
        QCOMPARE(text((*father)["metadata"], "kjv_usage"), std::string("father."));

        // A comma that ended a printed line is written as "6" before the break.
        const auto create = hebrewDictionaryEntry(
            "<entryFree n=\"1254\"> <orth>\xD7\x91\xD6\xBC\xD7\xA8\xD7\x90</orth><lb/> <orth rend=\"bold\" "
            "type=\"trans\">b\xC3\xA2r\xC3\xA2'</orth> <pron rend=\"italic\">baw-raw'</pron><lb/> <def>A primitive "
            "root; (absolutely) to <hi rend=\"italic\">create</hi>; (qualified) to <hi rend=\"italic\">cut</hi> down "
            "(a {wood}) <hi rend=\"italic\">select</hi>6<lb/> <hi rend=\"italic\">feed</hi> (as formative "
            "processes): - {choose} create.</def> </entryFree>",
            "H1254");
        QCOMPARE(text(*create, "definition"),
                 std::string("(absolutely) to create; (qualified) to cut down (a wood), select, feed (as formative processes)"));
        QCOMPARE(text((*create)["metadata"], "kjv_usage"), std::string("choose, create."));
    }

    void repairsDoubleEncodedHebrewAndRefusesTheRest()
    {
        // The repair must restore the entry byte for byte, markup included.
        QCOMPARE(checkedHebrewEntry(doubleEncoded(kHebrewGod), "H0430"), kHebrewGod);
        // The entry function accepts the damaged text as well, so a caller need not repair it
        // first.
        QCOMPARE(text(*hebrewDictionaryEntry(doubleEncoded(kHebrewGod), "H0430"), "lemma"),
                 std::string("\xD7\x90\xD7\x9C\xD7\x94\xD7\x99\xD7\x9D"));
        // Written out instead of using the exception macro because the message matters too: it
        // must name the key, so that the bad entry can be found. The lone 0xD7 is a lead byte
        // without its second byte.
        try {
            (void)checkedHebrewEntry("<orth>\xD7</orth>", "H0007");
            QFAIL("invalid UTF-8 was taken");
        } catch (const std::runtime_error &error) {
            QVERIFY(std::string(error.what()).find("H0007") != std::string::npos);
        }
        // Valid UTF-8 is not enough: a headword without Hebrew letters is refused too.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, checkedHebrewEntry("<orth>abc</orth>", "H0008"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 checkedHebrewEntry("<orth>\xCE\xB1\xCE\xB2</orth>", "H0009")); // Greek, not Hebrew
    }

    void countsAStudySourceLikeTheProgram()
    {
        // G1 stands in three verses, two in the OT book and one in the NT book. The sample covers
        // a run of three words under one number, a change of number within a verse, and a tagged
        // token that is mere punctuation.
        const std::vector<StudySourceBook> books{
            {"OT", "\\c 1\n\\v 1 \\w Love|strong=\"G1\"\\w* \\w love|strong=\"G1\"\\w* \\w loved|strong=\"G1\"\\w*.\n"
                   "\\v 2 \\w charity|strong=\"G1\"\\w* \\w other|strong=\"G2\"\\w*\n"},
            {"NT", "\\c 3\n\\v 4 \\w charity|strong=\"G1\"\\w* \\w ...|strong=\"G1\"\\w*\n"}};
        const auto index = strongIndexOf(books, {{"G1", 5}, {"G2", 1}});
        const auto &g1 = index["strongs"]["G1"];
        QCOMPARE(g1["t"].get<int>(), 5);
        // The verses are counted once each, however often the number stands in them: 1:1 has it
        // three times and adds one. The two counts below split the 3 by testament, 2 and 1.
        QCOMPARE(g1["v"].get<int>(), 3);
        QCOMPARE(g1["o"].get<int>(), 2);
        QCOMPARE(g1["n"].get<int>(), 1);
        // Each occurrence, a run of words under one number, counts once under
        // its commonest word: "Love love loved" is one "love" (lower-cased, as
        // "Love" only opens a sentence); the punctuation one is no word.
        QCOMPARE(g1["r"].dump(), std::string("[[\"charity\",2],[\"love\",1]]"));
        // "other" follows a word tagged G1 in the same verse, yet counts under its own number.
        QCOMPARE(index["strongs"]["G2"]["v"].get<int>(), 1);
        QCOMPARE(index["strongs"].size(), std::size_t(2));
    }
};

LECTORIO_TEST(StrongsDictionaryImportTest)
#include "strongs_dictionary_import_test.moc"
