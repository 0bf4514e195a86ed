/*
 * Checks how a morphology code turns into a part of speech, a set of features and a one-line
 * summary, and how a lexicon's gender can then change the result. The decoding table runs each
 * code through the decoder once and compares all parts of that one result. The gender tests first
 * check the two readers on their own, one for BDB definition heads and one for TBESH grammar
 * strings. The last table joins everything: fixture entries for a Strong's number give an optional
 * gender, which is applied to a decoded code.
 */
#include "services/lexicon/lexical_gender_lookup.h"
#include "services/lexicon/morphology_decoder.h"
#include "lexicon_fixtures.h"
#include "services/lexicon/lexicon_service.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// QTest stores table values by metatype, so the enum is declared as one before a column can hold
// it. The macro specializes a Qt template and so has to stand outside any other namespace.
Q_DECLARE_METATYPE(lectorio::MorphPos)

namespace {

// The features present, as "name=value" in a fixed order.
QStringList morphologyFeatures(const ParsedMorphology &parsed)
{
    // This order is the order the expected lists below must follow, whatever the order of letters
    // in the code. The array holds pointers into the argument, so nothing is copied until a value
    // is written out.
    const std::pair<const char *, const QString *> features[] = {
        {"case", &parsed.grammaticalCase}, {"number", &parsed.number}, {"gender", &parsed.gender},
        {"state", &parsed.state},          {"tense", &parsed.tense},   {"voice", &parsed.voice},
        {"mood", &parsed.mood},            {"person", &parsed.person}, {"stem", &parsed.stem}};
    QStringList out;
    // Unset features are left out, so an expected empty list asserts that the decoder set none of
    // the nine.
    for (const auto &[name, value] : features)
        if (!value->isEmpty())
            out << QString::fromLatin1(name) + QLatin1Char('=') + *value;
    return out;
}

// Returns a reference to the catalogue's own element, not a copy. An unknown id ends the process
// through qFatal, which is why no return follows the loop.
const LexiconSourceConfig &morphologySource(const QString &id)
{
    for (const LexiconSourceConfig &source : lexiconSourceCatalogue())
        if (source.id == id)
            return source;
    qFatal("no lexicon source %s", qPrintable(id));
}

// Every entry the two Hebrew lexicon fixtures hold for the number.
QList<LexiconEntryRecord> fixtureHebrewEntries(const QString &strong)
{
    QList<LexiconEntryRecord> entries;
    // BDB rows come before those of the other lexicon in the result. A number found in neither
    // file gives an empty list, not an error.
    for (const QString id : {QStringLiteral("hebrew-bdb"), QStringLiteral("hebrew-primary")}) {
        const Json file = Json::parse(LexiconFixtures::fixtureFile(QStringLiteral("lexicons/") + id + QStringLiteral(".json")).toStdString());
        // The key must match exactly, leading zero included: "H0802" is found only if the file
        // spells it that way.
        if (const auto row = file.find(strong.toStdString()); row != file.end())
            entries << LexiconService::_rowToRecord(morphologySource(id), *row, strong);
    }
    return entries;
}

} // namespace

// QTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// the slot of the same name.
class MorphologyDecoderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodes_data()
    {
        // Each row must stream its values in this column order and with these exact types, while
        // decodes() fetches them by column name.
        QTest::addColumn<QString>("code");
        QTest::addColumn<MorphPos>("pos");
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QString>("summary");
        QTest::newRow("greek finite verb") << "V-AAI-3S" << MorphPos::verb
                                           << QStringList{"number=Singular", "tense=Aorist", "voice=Active", "mood=Indicative", "person=3rd person"}
                                           << "aorist active indicative, 3rd person singular";
        // A participle's last group is read as case, number and gender, where the finite verb
        // above has person and number. Case and gender reach the features, but the summary shows
        // only the number.
        QTest::newRow("greek participle") << "V-PAP-NSM" << MorphPos::verb
                                          << QStringList{"case=Nominative", "number=Singular", "gender=Masculine", "tense=Present",
                                                         "voice=Active", "mood=Participle"}
                                          << "present active participle, singular";
        // The leading 2 is passed over: the tense is plain "Aorist", and the letters after it are
        // read as in any other verb.
        QTest::newRow("second aorist infinitive") << "V-2AAN" << MorphPos::verb
                                                  << QStringList{"tense=Aorist", "voice=Active", "mood=Infinitive"}
                                                  << "aorist active infinitive";
        QTest::newRow("greek noun") << "N-GSF" << MorphPos::noun
                                    << QStringList{"case=Genitive", "number=Singular", "gender=Feminine"}
                                    << "genitive singular feminine";
        QTest::newRow("article") << "T-NSM" << MorphPos::article
                                 << QStringList{"case=Nominative", "number=Singular", "gender=Masculine"}
                                 << "nominative singular masculine";
        // The "-C" after the case group changes neither features nor summary, but it must not stop
        // the group before it from being read.
        QTest::newRow("greek adjective, tail kept") << "A-APN-C" << MorphPos::adjective
                                                    << QStringList{"case=Accusative", "number=Plural", "gender=Neuter"}
                                                    << "accusative plural neuter";
        // The 1 is skipped so that NS can be read as case and number. No person feature is set for
        // it.
        QTest::newRow("personal pronoun") << "P-1NS" << MorphPos::pronoun
                                          << QStringList{"case=Nominative", "number=Singular"} << "nominative singular";
        QTest::newRow("conjunction") << "CONJ" << MorphPos::conjunction << QStringList{} << "";
        QTest::newRow("preposition") << "PREP" << MorphPos::preposition << QStringList{} << "";
        // The tail of a keyword code shows up in the summary alone, with no feature set. The
        // particle row below works the same way.
        QTest::newRow("adverb with a tail") << "ADV-I" << MorphPos::adverb << QStringList{} << "interrogative";
        QTest::newRow("particle") << "PRT-N" << MorphPos::particle << QStringList{} << "negative";
        // CONJ counts only as the whole code or before a dash. A bare prefix match would wrongly
        // make this a conjunction.
        QTest::newRow("keyword needs its dash") << "CONJX" << MorphPos::other << QStringList{} << "";
        // After the language letter H and the V come stem q, tense p, then person, gender and
        // number: 3, m, s.
        QTest::newRow("hebrew perfect") << "HVqp3ms" << MorphPos::verb
                                        << QStringList{"number=Singular", "gender=Masculine", "tense=Perfect", "person=3rd person",
                                                       "stem=Qal"}
                                        << "qal perfect, 3rd person masculine singular";
        // What follows the plus sign is the suffix. The features come from the verb in front of
        // it, and the part of speech stays verb, not pronoun.
        QTest::newRow("hebrew verb with a suffix") << "HVqw3ms + Sp3ms" << MorphPos::verb
                                                   << QStringList{"number=Singular", "gender=Masculine", "tense=Sequential imperfect",
                                                                  "person=3rd person", "stem=Qal"}
                                                   << "qal sequential imperfect, 3rd person masculine singular";
        QTest::newRow("hebrew infinitive") << "HVhc" << MorphPos::verb
                                           << QStringList{"tense=Infinitive construct", "stem=Hiphil"} << "hiphil infinitive construct";
        QTest::newRow("hebrew plural noun") << "HNcmpa" << MorphPos::noun
                                            << QStringList{"number=Plural", "gender=Masculine", "state=Absolute"}
                                            << "plural masculine absolute";
        // The language letter stands once, before the first segment, so the second starts directly
        // with its part of speech. The noun wins over the prefixed conjunction.
        QTest::newRow("prefixed hebrew noun") << "HC/Ncfsa" << MorphPos::noun
                                              << QStringList{"number=Singular", "gender=Feminine", "state=Absolute"}
                                              << "singular feminine absolute";
        // The middle segment decides. Taking the first would give a preposition, and taking the
        // last would give the pronoun suffix.
        QTest::newRow("content before a suffix") << "HR/Ncmpc/Sp3ms" << MorphPos::noun
                                                 << QStringList{"number=Plural", "gender=Masculine", "state=Construct"}
                                                 << "plural masculine construct";
        QTest::newRow("proper noun without features") << "HNpm" << MorphPos::noun << QStringList{"gender=Masculine"}
                                                      << "masculine";
        // The first A is the language and the second the part of speech. The remaining letters
        // give both genders (b), singular (s) and determined (d).
        QTest::newRow("aramaic adjective") << "AAcbsd" << MorphPos::adjective
                                           << QStringList{"number=Singular", "gender=Both genders", "state=Determined"}
                                           << "singular both genders determined";
        // The person is set as a feature but left out of the summary, unlike that of a finite
        // verb.
        QTest::newRow("hebrew pronoun") << "HPp3fs" << MorphPos::pronoun
                                        << QStringList{"number=Singular", "gender=Feminine", "person=3rd person"}
                                        << "singular feminine";
        // With no other segment to prefer, the letter that is passed over in "HC/Ncfsa" becomes
        // the word's own part of speech.
        QTest::newRow("hebrew conjunction alone") << "HC" << MorphPos::conjunction << QStringList{} << "";
        QTest::newRow("hebrew letter unknown") << "HX" << MorphPos::other << QStringList{} << "";
        // After the participle letter r the order is gender, number, state, with no person. The
        // summary gives number and state but drops the gender.
        QTest::newRow("hebrew participle")
            << "HVqrmsa" << MorphPos::verb
            << QStringList{"number=Singular", "gender=Masculine", "state=Absolute", "tense=Participle", "stem=Qal"}
            << "qal participle, singular absolute";
        // The x fills the person's place, so the letters after it keep their positions and the
        // person stays unset.
        QTest::newRow("demonstrative of no person")
            << "HPdxms" << MorphPos::pronoun << QStringList{"number=Singular", "gender=Masculine"}
            << "singular masculine";
        // With no feature to show, the summary falls back to the kind of noun. "HNpm" above has a
        // gender, so its summary is just "masculine".
        QTest::newRow("proper name alone") << "HR/Np" << MorphPos::noun << QStringList{} << "proper name";
        QTest::newRow("object marker") << "HTo" << MorphPos::particle << QStringList{} << "direct object marker";
        QTest::newRow("noun of no gender or number")
            << "HNxxxa" << MorphPos::noun << QStringList{"state=Absolute"} << "absolute";
        // The group 1S before the case letters is skipped. The number "Singular" comes from NSM,
        // which gives nominative, singular and masculine.
        QTest::newRow("greek possessive")
            << "S-1SNSM" << MorphPos::pronoun << QStringList{"case=Nominative", "number=Singular", "gender=Masculine"}
            << "nominative singular masculine";
        // PRI must be recognized as a whole, before its letters could be tried as case, number and
        // gender.
        QTest::newRow("greek indeclinable name")
            << "N-PRI" << MorphPos::noun << QStringList{} << "proper name, indeclinable";
        QTest::newRow("greek word of hebrew") << "HEB" << MorphPos::other << QStringList{} << "Hebrew word";
        QTest::newRow("spaces only") << "   " << MorphPos::other << QStringList{} << "";
    }
    void decodes()
    {
        QFETCH(QString, code);
        QFETCH(MorphPos, pos);
        QFETCH(QStringList, features);
        QFETCH(QString, summary);
        const ParsedMorphology parsed = MorphologyDecoder::decode(code);
        // The code is kept as it was passed in, except that a blank one becomes empty: three
        // spaces give "".
        QCOMPARE(parsed.code, code.trimmed().isEmpty() ? QString() : code);
        QCOMPARE(parsed.pos, pos);
        QCOMPARE(morphologyFeatures(parsed), features);
        QCOMPARE(parsed.summary(), summary);
    }

    // Accepts a space in front and a prefix segment, and refuses proper nouns, Greek codes and a
    // language letter with nothing after it.
    void findsHebrewCommonNouns()
    {
        QVERIFY(MorphologyDecoder::isHebrewCommonNoun(QStringLiteral("HNcmpa")));
        QVERIFY(MorphologyDecoder::isHebrewCommonNoun(QStringLiteral(" HC/Ncfsa")));
        QVERIFY(!MorphologyDecoder::isHebrewCommonNoun(QStringLiteral("HNpm")));
        QVERIFY(!MorphologyDecoder::isHebrewCommonNoun(QStringLiteral("N-GSF")));
        QVERIFY(!MorphologyDecoder::isHebrewCommonNoun(QStringLiteral("H")));
    }

    void readsBdbHeads_data()
    {
        QTest::addColumn<QString>("definition");
        // The enum travels as an int, so unlike MorphPos it needs no metatype of its own.
        QTest::addColumn<int>("gender");
        QTest::newRow("feminine") << "n.f. woman" << int(BdbHeadGender::feminine);
        QTest::newRow("masculine plural") << "n.m.pl. gods" << int(BdbHeadGender::masculine);
        // Tags and the escaped ampersand must not hide the markers: this reads as "n. m. & f.",
        // which is both.
        QTest::newRow("both with an ampersand in markup") << "<b>n. m. &amp; f.</b> soul" << int(BdbHeadGender::both);
        QTest::newRow("bracketed feminine") << "n. [f] earth" << int(BdbHeadGender::feminine);
        QTest::newRow("rarely the other") << "n. m., (rarely) f. way" << int(BdbHeadGender::both);
        QTest::newRow("et") << "n. f. et m. path" << int(BdbHeadGender::both);
        QTest::newRow("no marker") << "adv. not" << int(BdbHeadGender::none);
        QTest::newRow("empty") << "" << int(BdbHeadGender::none);
        // 170 filler letters and a space put the marker at offset 171. That is beyond the part
        // taken as the head, so a marker deep in the text does not count.
        QTest::newRow("marker past the head")
            << QString(170, QLatin1Char('x')) + QStringLiteral(" n.f.") << int(BdbHeadGender::none);
    }
    void readsBdbHeads()
    {
        QFETCH(QString, definition);
        QFETCH(int, gender);
        QCOMPARE(int(LexicalGenderLookup::bdbHead(definition)), gender);
    }

    void readsTbeshGrammar()
    {
        QVERIFY(LexicalGenderLookup::fromTbesh(QStringLiteral("H:N-F")) == LexicalGender::feminine);
        // Case and outer spaces do not matter, and the language prefix may be "a:" as well as
        // "H:".
        QVERIFY(LexicalGenderLookup::fromTbesh(QStringLiteral(" a:n-m ")) == LexicalGender::masculine);
        // Two genders give no answer instead of a first choice, so nothing is corrected on the
        // strength of such an entry.
        QVERIFY(!LexicalGenderLookup::fromTbesh(QStringLiteral("H:N-M/F")));
        QVERIFY(!LexicalGenderLookup::fromTbesh(QStringLiteral("H:V")));
        QVERIFY(!LexicalGenderLookup::fromTbesh(QStringLiteral("H:N")));
        QVERIFY(!LexicalGenderLookup::fromTbesh(std::nullopt));
    }

    void lexicalGenderCorrectsPluralCommonNouns_data()
    {
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("summary");
        // The code says masculine plural and the lexicon says feminine. The lexicon wins, and only
        // the gender word of the summary changes.
        QTest::newRow("BDB feminine") << "H0802" << "HNcmpa" << "plural feminine absolute";
        // A noun of both genders gives no ground for a correction, so the code's own masculine
        // stays.
        QTest::newRow("BDB both genders") << "H9101" << "HNcmpa" << "plural masculine absolute";
        QTest::newRow("BDB bracketed feminine") << "H9102" << "HNcmpc" << "plural feminine construct";
        QTest::newRow("BDB rarely feminine") << "H9103" << "HNcfpa" << "plural feminine absolute";
        QTest::newRow("TBESH feminine without BDB") << "H9104" << "HNcmpa" << "plural feminine absolute";
        QTest::newRow("TBESH either gender") << "H9105" << "HNcmpa" << "plural masculine absolute";
        // This row and the two after it use the number that corrects the first row, so it is the
        // code alone that prevents the change.
        QTest::newRow("singular never changes") << "H0802" << "HNcmsa" << "singular masculine absolute";
        QTest::newRow("adjective never changes") << "H0802" << "HAampa" << "plural masculine absolute";
        QTest::newRow("greek never changes") << "H0802" << "N-NPM" << "nominative plural masculine";
        QTest::newRow("no entries") << "H9999" << "HNcmpa" << "plural masculine absolute";
    }
    void lexicalGenderCorrectsPluralCommonNouns()
    {
        QFETCH(QString, strong);
        QFETCH(QString, code);
        QFETCH(QString, summary);
        const std::optional<LexicalGender> gender = LexicalGenderLookup::fromEntries(fixtureHebrewEntries(strong));
        // Decoding comes first and the correction works on its result. An empty optional, as for a
        // number without entries, leaves the parsed values as they were.
        const ParsedMorphology shown = LexicalGenderLookup::apply(MorphologyDecoder::decode(code), gender);
        QCOMPARE(shown.summary(), summary);
        // A correction changes what is shown, never the code: "HNcmpa" stays as it is even where
        // the summary says feminine.
        QCOMPARE(shown.code, code);
    }
};

// The Q_OBJECT class is defined in a .cpp, so its generated moc source is included at the end,
// where the full class is visible.
LECTORIO_TEST(MorphologyDecoderTest)
#include "morphology_decoder_test.moc"
