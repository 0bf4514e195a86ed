/*
 * Checks how a tagged word's morphology code becomes the line a reader sees, and how the lookup
 * finds that word in a verse. The first tests build a WordParse straight from a code and need no
 * corpus. One test then runs through the codes of the Old Testament books, and the last ones
 * install a rig and look words up by book, chapter, surface, number and verse. The rigs clear the
 * caches as they come and go, so books loaded by the corpus test do not answer for the small
 * hand-made ones.
 */
#include "features/reader_core/application/original_text/word_parse.h"
#include "features/reader_core/application/original_text/word_parse_lookup.h"
#include "original_text_rigs.h"
#include "services/bible/bible_book_table.h"
#include "services/lexicon/index/lexeme_tagged_book.h"
#include "services/lexicon/morphology_decoder.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Exodus 3:15 with "your fathers", a masculine noun tagged feminine by its plural ending.
const QByteArray kExodus = QStringLiteral(
    R"({"3": {"15": [["אֱלֹהֵ֨י", "H0430", "HNcmpc", "God of", "e-lo-hei"],)"
    R"( ["אֲבֹתֵיכֶ֜ם", "H0001", "HNcfpc/Sp2mp", "your fathers", "a-vo-tei-khem"],)"
    R"( ["אֲבֹתֵי", "H0001", "", "", ""], ["וְ/אַבְרָהָם", "H0085", "HC/Np", "and Abraham", "ve-av-ra-ham"],)"
    R"( ["שְׁמִי", "H8034", "X", "", ""]]}})").toUtf8();

// Runs the lookup task to its end, so a test can compare the result directly. Leaving out the
// translation passes a null string, and a miss comes back as nullopt.
std::optional<WordParse> found(const QString &book, int chapter, const QString &surface, const QString &strong,
                               int verse, const QString &translation = {})
{
    return runToEnd(WordParseLookup::find(book, chapter, surface, strong, verse, translation));
}

// The form is a dummy, which suits the gender rows because none of them has a prefix to name. A
// lexical gender enters later, through withLexicalGender.
WordParse parseOf(const QString &code)
{
    return WordParse{MorphologyDecoder::decode(code), QStringLiteral("form"), code, std::nullopt};
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row.
// The names in QFETCH must match the column names added there.
class WordParseTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void genderCorrections_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("lexical"); // -1 none, 0 masculine, 1 feminine
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("note");
        // Traced: HNcfpa is tagged feminine plural, the lexicon says masculine, so the line reads
        // "plural masculine" and the note explains the ending.
        QTest::newRow("feminine ending, masculine noun")
            << "HNcfpa" << 0 << "Noun · plural masculine absolute"
            << "A masculine noun; its plural takes the feminine-looking \u2011ôt ending.";
        QTest::newRow("masculine ending, feminine noun")
            << "HNcmpa" << 1 << "Noun · plural feminine absolute"
            << "A feminine noun; its plural takes the masculine-looking \u2011îm ending.";
        // From here on the note is empty, which stands for no note. A correction needs a Hebrew
        // common noun, a plural and a lexical gender that differs from the tagged one; each of the
        // next rows lacks at least one of these.
        QTest::newRow("genders agree") << "HNcmpa" << 0 << "Noun · plural masculine absolute" << "";
        QTest::newRow("no lexical gender") << "HNcfpa" << -1 << "Noun · plural feminine absolute" << "";
        QTest::newRow("a singular keeps its gender") << "HNcfsa" << 0 << "Noun · singular feminine absolute" << "";
        QTest::newRow("Greek never") << "N-NPF" << 0 << "Noun · nominative plural feminine" << "";
        QTest::newRow("a Greek verb") << "V-AAI-3S" << -1 << "Verb · aorist active indicative, 3rd person singular"
                                      << "";
    }
    void genderCorrections()
    {
        QFETCH(QString, code);
        QFETCH(int, lexical);
        QFETCH(QString, line);
        QFETCH(QString, note);
        // The enum is wrapped in std::optional because the two arms of ?: need a common type, and
        // std::nullopt has none with a bare enum.
        const std::optional<LexicalGender> gender =
            lexical < 0 ? std::nullopt : std::optional(lexical == 0 ? LexicalGender::masculine : LexicalGender::feminine);
        const WordParse parse = parseOf(code).withLexicalGender(gender);
        QCOMPARE(parse.line(), line);
        QCOMPARE(parse.genderNote().value_or(QString()), note);
        // Correcting the gender changes the line but not the code, which still says what was
        // tagged.
        QCOMPARE(parse.code, code);
        // The need for a lexicon follows from the code alone, even when the genders agree or none
        // is given. In HNcfpa the character at index 4 is p, so it is true; in HNcfsa it is s, so
        // it is false. A new row starting with HNc must have at least five characters for at(4) to
        // be valid.
        QCOMPARE(parse.needsLexicon(), code.startsWith(QStringLiteral("HNc")) && code.at(4) == u'p');
    }

    // The line says a Hebrew word's prefixes and a finite verb's gender, and no code as it was
    // tagged: each part of it is read as words.
    void linesSayTheirCodeInWords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        // The code HR does not say which preposition it is, so the form has to. Here its first
        // letter ב gives "in", while the Ephraim row below has the same HR with ל and gives "to".
        QTest::newRow("in the beginning") << "HR/Ncfsa" << QStringLiteral("בְּרֵאשִׁ֖ית")
                                          << QStringLiteral("Noun · singular feminine absolute, with the prefix “in”");
        QTest::newRow("he created") << "HVqp3ms" << QStringLiteral("בָּרָ֣א")
                                    << QStringLiteral("Verb · qal perfect, 3rd person masculine singular");
        QTest::newRow("the heavens") << "HTd/Ncmpa" << QStringLiteral("הַשָּׁמַ֖יִם")
                                     << QStringLiteral("Noun · plural masculine absolute, with the prefix “the”");
        // HRd marks a preposition that has taken in the article, so one prefix reads "to the".
        // Separate parts, as in HC/R, are joined with a plus sign instead.
        QTest::newRow("to the king") << "HRd/Ncmsa" << QStringLiteral("לַמֶּלֶךְ")
                                     << QStringLiteral("Noun · singular masculine absolute, with the prefix “to the”");
        QTest::newRow("and in a house") << "HC/R/Ncmsa" << QStringLiteral("וּבְבַיִת")
                                        << QStringLiteral("Noun · singular masculine absolute, with the prefixes “and” + “in”");
        QTest::newRow("a Greek verb keeps its line") << "V-AAI-3S" << QStringLiteral("ἠγάπησεν")
                                                     << QStringLiteral("Verb · aorist active indicative, 3rd person singular");
        QTest::newRow("to Ephraim") << "HR/Np" << QStringLiteral("לְ/אֶפְרַ֔יִם")
                                    << QStringLiteral("Noun · proper name, with the prefix “to”");
        QTest::newRow("the object marker")
            << "HTo" << QStringLiteral("אֶת") << QStringLiteral("Particle · direct object marker");
        QTest::newRow("and not") << "HC/Tn" << QStringLiteral("וְ/לֹ֥א")
                                 << QStringLiteral("Particle · negative, with the prefix “and”");
        // Unlike the finite verb above, whose line says masculine, a participle's line leaves out
        // the m of its code.
        QTest::newRow("a participle") << "HVqrmsa" << QStringLiteral("יֹשֵׁב")
                                      << QStringLiteral("Verb · qal participle, singular absolute");
        // Standing alone, C is the word's own part of speech. In HC/Tn above it is a prefix, and
        // the particle after it heads the line.
        QTest::newRow("a conjunction alone") << "HC" << QStringLiteral("כִּ֥י") << QStringLiteral("Conjunction");
        QTest::newRow("a preposition alone") << "HR" << QStringLiteral("עַל") << QStringLiteral("Preposition");
        QTest::newRow("a demonstrative") << "HPdxms" << QStringLiteral("זֶה")
                                         << QStringLiteral("Pronoun · singular masculine");
        QTest::newRow("a relative") << "HTr" << QStringLiteral("אֲשֶׁ֣ר") << QStringLiteral("Particle · relative");
        QTest::newRow("the Greek and") << "CONJ" << QStringLiteral("καὶ") << QStringLiteral("Conjunction");
        QTest::newRow("a Greek name") << "N-PRI" << QStringLiteral("Ἀβραάμ")
                                      << QStringLiteral("Noun · proper name, indeclinable");
        QTest::newRow("a Greek possessive")
            << "S-1SNSM" << QStringLiteral("ἐμὸς") << QStringLiteral("Pronoun · nominative singular masculine");
    }
    void linesSayTheirCodeInWords()
    {
        QFETCH(QString, code);
        QFETCH(QString, form);
        QFETCH(QString, line);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        QCOMPARE((WordParse{MorphologyDecoder::decode(code), form, code, std::nullopt}.line()), line);
    }

    // Every code of the Hebrew Bible that ships reads as a part of speech and words, none of it as tagged.
    void everyShippedHebrewCodeReadsAsWords()
    {
        // A set, so that a code shared by many words is checked once.
        QSet<QString> codes;
        // Taking the first entries relies on the book table listing the Old Testament ahead of the
        // other books.
        for (const BibleBookEntry &book : bibleBookTable().first(kOldTestamentBookCount))
            for (const LexemeVerse &verse :
                 runToEnd(LexemeTaggedBook::instance().book(QString::fromLatin1(book.id), QStringLiteral("TAHOT"))))
                for (const LexemeToken &token : verse.tokens)
                    if (!token.morph.isEmpty())
                        codes.insert(token.morph);
        // Without this floor, a corpus that failed to load would leave the set empty and the loop
        // below would pass without checking anything.
        QVERIFY(codes.size() > 1000);
        static const QRegularExpression words(QStringLiteral("[^\\p{L}\\p{N}]+"));
        for (const QString &code : std::as_const(codes)) {
            const WordParse parse{MorphologyDecoder::decode(code), QString(), code, std::nullopt};
            // MorphPos::other is the fallback that is labelled plain "Word", so a code landing
            // there was not understood.
            QVERIFY2(parse.parsed.pos != MorphPos::other, qPrintable(code));
            const QString line = parse.line();
            const QStringList shown = line.split(words, Qt::SkipEmptyParts);
            // The leading H is dropped so that it does not stick to the first piece: HR/Ncfsa
            // gives R and Ncfsa. Pieces are compared with whole words and by case, so a C does not
            // clash with "Conjunction" but would be caught if shown by itself.
            for (const QString &piece :
                 code.mid(1).split(QRegularExpression(QStringLiteral("[/ +]")), Qt::SkipEmptyParts))
                QVERIFY2(!shown.contains(piece), qPrintable(code + QStringLiteral(" → ") + line));
        }
    }

    void labelsByPartOfSpeech()
    {
        QCOMPARE(wordParsePosLabel(MorphPos::adverb), QStringLiteral("Adverb"));
        QCOMPARE(wordParsePosLabel(MorphPos::other), QStringLiteral("Word"));
    }

    void findsTheTokenInItsVerse()
    {
        // The pack must outlive the lookups below. Abraham's row is stored with a slash after its
        // prefix, yet the test asks for the word and gets its form back without one.
        TaggedCorpusPack pack({QStringLiteral("TAGNT_john.json")},
                              {{QStringLiteral("assets/tagged_text/TAHOT_exodus.json"), kExodus}});
        // An empty surface takes the first token of the number that has a code.
        const std::optional<WordParse> fathers = found("exodus", 3, "", "h1", 15);
        // The number was asked for as h1 and the row says H0001, so letter case and zero padding
        // make no difference.
        QVERIFY(fathers);
        QCOMPARE(fathers->form, QStringLiteral("אֲבֹתֵיכֶ֜ם"));
        QCOMPARE(fathers->code, QStringLiteral("HNcfpc/Sp2mp"));
        QVERIFY(fathers->needsLexicon());
        // The tag says feminine, so Masculine here can come only from the lexical gender passed
        // in.
        QCOMPARE(fathers->withLexicalGender(LexicalGender::masculine).shown().gender, QStringLiteral("Masculine"));
        // A surface picks its own token; a surface no token has falls back to the first.
        QCOMPARE(found("exodus", 3, "וְאַבְרָהָם", "H0085", 15)->form, QStringLiteral("וְאַבְרָהָם"));
        // Two rows carry H0001 and neither is spelled "nothing", so the earlier one answers.
        QCOMPARE(found("exodus", 3, "nothing", "H0001", 15)->form, QStringLiteral("אֲבֹתֵיכֶ֜ם"));
        // Greek from the Greek corpus, whatever the edition.
        const std::optional<WordParse> loved = found("john", 9, "ἠγάπησεν", "G25", 2);
        // G25 is likewise found without its padding zeros.
        QVERIFY(loved);
        QCOMPARE(loved->parsed.pos, MorphPos::verb);
        // Nothing: no number, a number the verse lacks, another verse, a code of no part of speech.
        QCOMPARE(found("exodus", 3, "", "  ", 15), std::nullopt);
        QCOMPARE(found("exodus", 3, "", "not a number", 15), std::nullopt);
        QCOMPARE(found("exodus", 3, "", "H7225", 15), std::nullopt);
        QCOMPARE(found("exodus", 3, "", "H0001", 16), std::nullopt);
        // H8034 does stand in verse 15, with the code X, so this miss is due to the code and not
        // to the number.
        QCOMPARE(found("exodus", 3, "", "H8034", 15), std::nullopt);
    }

    void aMasoreticNumberIsReadAtItsEnglishVerse()
    {
        BuiltInBsbFixture bsb;
        // Psalm 13:6 in the Hebrew numbering is 13:5 in the English.
        const std::optional<WordParse> love = found("psalms", 13, "", "H2617", 6, "wlc");
        // The rig holds the row under 13:5 only, so finding it from verse 6 shows that "wlc" had
        // the verse converted.
        QVERIFY(love);
        QCOMPARE(love->code, QStringLiteral("HR/Ncmsc/Sp2ms"));
        // Under "kjv" the verse is taken as given: 6 has no row and misses, while 5 reaches the
        // same word as above.
        QCOMPARE(found("psalms", 13, "", "H2617", 6, "kjv"), std::nullopt);
        QCOMPARE(found("psalms", 13, "", "H2617", 5, "kjv")->code, QStringLiteral("HR/Ncmsc/Sp2ms"));
    }
};

// Because Q_OBJECT is used in a .cpp, the .moc include below has to follow the class; it supplies
// the meta-object code through which Qt Test finds the slots.
LECTORIO_TEST(WordParseTest)
#include "word_parse_test.moc"
