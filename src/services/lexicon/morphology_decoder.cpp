/*
 * Turns a compact morphology code, Hebrew or Aramaic or Greek, into labelled fields. decode trims
 * the code, drops what follows a " + ", and uses its first letter, dashes and the Greek keywords
 * to choose a decoder; a code the Hebrew decoder rejects is handed to the Greek one. Both match
 * letters by position and take their labels from small tables in which an unlisted letter gives an
 * empty label. The Greek decoder does not fail: an unknown code gives a result with nothing but
 * the code filled in. The tables are built once and not changed afterwards, so calls share no
 * other state.
 */
#include "services/lexicon/morphology_decoder.h"

#include <QList>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>

namespace lectorio {
namespace {

// Labels by ASCII letter; any other character has none.
class MorphLetterTable final {
public:
    // Letters must be ASCII, as each one is used directly as an index. A letter listed twice would
    // keep its last label.
    MorphLetterTable(std::initializer_list<std::pair<char, const char *>> entries)
    {
        for (const auto &[letter, label] : entries)
            _labels[std::size_t(letter)] = QString::fromUtf8(label);
    }
    [[nodiscard]] const QString &operator[](QChar c) const
    {
        // Returned by reference, so it has to outlive the call. A null character lands on the
        // unfilled slot 0 and also gives an empty label, which is how absent letters end up as
        // empty fields.
        static const QString none;
        return c.unicode() < _labels.size() ? _labels[c.unicode()] : none;
    }
    [[nodiscard]] bool has(QChar c) const { return !(*this)[c].isEmpty(); }

private:
    std::array<QString, 128> _labels;
};

// Case matters: 'p' is Piel and 'P' is Pual. decodeHebrew accepts any ASCII letter as the stem, so
// one that is missing here still gives a verb, with an empty stem.
const MorphLetterTable &hebrewStems()
{
    static const MorphLetterTable table{{'q', "Qal"},     {'N', "Niphal"},    {'p', "Piel"},     {'P', "Pual"},
                                        {'h', "Hiphil"},  {'H', "Hophal"},    {'t', "Hithpael"}, {'o', "Polel"},
                                        {'O', "Polal"},   {'r', "Hithpolel"}, {'m', "Poel"},     {'k', "Palel"},
                                        {'l', "Pilpel"},  {'D', "Peal"},      {'M', "Pael"},     {'i', "Haphel"},
                                        {'c', "Ithpeal"}, {'j', "Hithpalpel"}};
    return table;
}

// decodeHebrew lists these same letters as its test for a verb. A letter added here alone would
// not get through that test.
const MorphLetterTable &hebrewConjugations()
{
    static const MorphLetterTable table{{'p', "Perfect"},
                                        {'q', "Sequential perfect"},
                                        {'i', "Imperfect"},
                                        {'w', "Sequential imperfect"},
                                        {'h', "Cohortative"},
                                        {'j', "Jussive"},
                                        {'v', "Imperative"},
                                        {'a', "Infinitive absolute"},
                                        {'c', "Infinitive construct"},
                                        {'r', "Participle"},
                                        {'s', "Passive participle"}};
    return table;
}

// Shared by the Hebrew and the Greek decoder.
const MorphLetterTable &morphPersons()
{
    static const MorphLetterTable table{{'1', "1st person"}, {'2', "2nd person"}, {'3', "3rd person"}};
    return table;
}

// The "x" that the patterns accept has no label here, so it leaves the field empty, just as a
// missing letter does.
const MorphLetterTable &hebrewGenders()
{
    static const MorphLetterTable table{{'m', "Masculine"}, {'f', "Feminine"}, {'b', "Both genders"}, {'c', "Common"}};
    return table;
}

const MorphLetterTable &hebrewNumbers()
{
    static const MorphLetterTable table{{'s', "Singular"}, {'p', "Plural"}, {'d', "Dual"}};
    return table;
}

const MorphLetterTable &hebrewStates()
{
    static const MorphLetterTable table{{'a', "Absolute"}, {'c', "Construct"}, {'d', "Determined"}};
    return table;
}

// The sort of word a type letter names, by part of speech.
const MorphLetterTable &hebrewNounKinds()
{
    // A common noun, type 'c', has no label, so its kind stays empty.
    static const MorphLetterTable table{{'g', "gentilic"}, {'p', "proper name"}};
    return table;
}

// The same letter differs by part of speech: 'c' is a cardinal number here but the unlabelled
// common type among nouns.
const MorphLetterTable &hebrewAdjectiveKinds()
{
    static const MorphLetterTable table{{'c', "cardinal number"}, {'g', "gentilic"}, {'o', "ordinal number"}};
    return table;
}

const MorphLetterTable &hebrewPronounKinds()
{
    static const MorphLetterTable table{
        {'d', "demonstrative"}, {'f', "indefinite"}, {'i', "interrogative"}, {'p', "personal"}, {'r', "relative"}};
    return table;
}

const MorphLetterTable &hebrewParticleKinds()
{
    static const MorphLetterTable table{{'a', "affirmation"},   {'d', "definite article"},     {'e', "exhortation"},
                                        {'i', "interrogative"}, {'j', "interjection"},         {'m', "demonstrative"},
                                        {'n', "negative"},      {'o', "direct object marker"}, {'r', "relative"}};
    return table;
}

const MorphLetterTable &hebrewSuffixKinds()
{
    static const MorphLetterTable table{
        {'d', "directional ending"}, {'h', "paragogic he"}, {'n', "paragogic nun"}, {'p', "pronominal suffix"}};
    return table;
}

// What a type letter after the part of speech says, for the parts that have one.
QString hebrewKindOf(QStringView segment)
{
    // A segment of one letter has no type. The null character then finds no label, and the kind is
    // empty. The segment itself must not be empty.
    const QChar type = segment.size() > 1 ? segment[1] : QChar();
    switch (segment[0].unicode()) {
    case 'T':
        return hebrewParticleKinds()[type];
    case 'S':
        return hebrewSuffixKinds()[type];
    case 'R':
        return type == QLatin1Char('d') ? QStringLiteral("with the article") : QString();
    default:
        return {};
    }
}

// A letter's meaning depends on its place, hence one table for each place: in "V-PPP" the three
// letters read Present, Passive, Participle.
const MorphLetterTable &greekTenses()
{
    static const MorphLetterTable table{{'P', "Present"}, {'I', "Imperfect"}, {'F', "Future"},
                                        {'A', "Aorist"},  {'R', "Perfect"},   {'L', "Pluperfect"}};
    return table;
}

const MorphLetterTable &greekVoices()
{
    static const MorphLetterTable table{{'A', "Active"},
                                        {'M', "Middle"},
                                        {'P', "Passive"},
                                        {'E', "Middle or passive"},
                                        {'D', "Middle deponent"},
                                        {'O', "Passive deponent"},
                                        {'N', "Middle or passive deponent"}};
    return table;
}

const MorphLetterTable &greekMoods()
{
    static const MorphLetterTable table{{'I', "Indicative"}, {'S', "Subjunctive"}, {'O', "Optative"},
                                        {'M', "Imperative"}, {'N', "Infinitive"},  {'P', "Participle"}};
    return table;
}

const MorphLetterTable &greekCases()
{
    static const MorphLetterTable table{
        {'N', "Nominative"}, {'G', "Genitive"}, {'D', "Dative"}, {'A', "Accusative"}, {'V', "Vocative"}};
    return table;
}

const MorphLetterTable &greekNumbers()
{
    static const MorphLetterTable table{{'S', "Singular"}, {'P', "Plural"}};
    return table;
}

const MorphLetterTable &greekGenders()
{
    static const MorphLetterTable table{{'M', "Masculine"}, {'F', "Feminine"}, {'N', "Neuter"}};
    return table;
}

// A null character matches nothing, since the loop stops at the terminator. Callers rely on that
// when they test a position past the end of a code.
bool morphLetterIn(QChar c, const char *letters)
{
    for (const char *p = letters; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

// Matches the whole text against optional one-letter groups in order, as a
// pattern of "([…])?" groups anchored at the end would (greedy, with
// backtracking); `taken` gets each group's letter, or a null character.
bool matchOptionalLetters(QStringView text, std::initializer_list<const char *> groups, QChar *taken)
{
    // Takes itself as an argument because a lambda cannot call itself by name. With the verb
    // groups, "msa" finds no person and leaves that slot null, then fills gender, number and state
    // with m, s and a.
    const auto match = [&](const auto &self, qsizetype at, std::size_t group) -> bool {
        // Success needs the whole text used up, so one unexpected letter at the end rejects the
        // match.
        if (group == groups.size())
            return at == text.size();
        if (at < text.size() && morphLetterIn(text[at], groups.begin()[group])) {
            taken[group] = text[at];
            if (self(self, at + 1, group + 1))
                return true;
        }
        // Clears the letter a failed attempt left behind, so that `taken` shows only the path that
        // matched. The caller must provide one slot for each group.
        taken[group] = QChar();
        return self(self, at, group + 1);
    };
    return match(match, 0, 0);
}

// The piece after the first letter that holds the word's content: the last
// "/" piece beginning with N, V, A or P, else the last that is no suffix (the
// "not" of "and not"), else the first piece.
std::optional<QStringView> hebrewContentSegment(QStringView code)
{
    // The first letter names the language and is not part of any piece; a code without it, or with
    // nothing after it, is not Hebrew.
    if (code.size() < 2 || (code[0] != QLatin1Char('H') && code[0] != QLatin1Char('A')))
        return std::nullopt;
    std::optional<QStringView> first;
    std::optional<QStringView> content;
    std::optional<QStringView> word;
    // Empty pieces are skipped, so piece[0] exists. The pieces are views into the code, which must
    // outlive the result.
    for (const QStringView piece : code.mid(1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!first)
            first = piece;
        // Later pieces overwrite earlier ones. "HC/Td/Ncmsa" gives "Ncmsa", "HC/Tn" gives "Tn",
        // and "HR/Sp3ms" gives "R" because the suffix is passed over.
        if (morphLetterIn(piece[0], "NVAP"))
            content = piece;
        if (piece[0] != QLatin1Char('S'))
            word = piece;
    }
    return content ? content : word ? word : first;
}

std::optional<MorphPos> hebrewPosByLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'N':
        return MorphPos::noun;
    case 'V':
        return MorphPos::verb;
    case 'A':
        return MorphPos::adjective;
    case 'P':
        return MorphPos::pronoun;
    case 'R':
        return MorphPos::preposition;
    case 'C':
    case 'c':
        return MorphPos::conjunction;
    case 'D':
        return MorphPos::adverb;
    case 'T':
    case 'S':
        return MorphPos::particle;
    default:
        // An unknown letter makes decodeHebrew give up, and decode then tries the Greek reading.
        return std::nullopt;
    }
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Tries the full patterns first and the bare part of speech last, so a damaged ending loses the
// details but not the word class: "Vqp3zz" still comes out as a verb. No content segment, or an
// unknown first letter, gives none.
std::optional<ParsedMorphology> decodeHebrew(QStringView code)
{
    const std::optional<QStringView> found = hebrewContentSegment(code);
    if (!found)
        return std::nullopt;
    const QStringView segment = *found;
    ParsedMorphology out;
    std::array<QChar, 4> taken{};
    // "x" stands where the tagger gives no value; a participle ends in its state.
    if (segment.size() >= 3 && segment[0] == QLatin1Char('V') && isAsciiLetter(segment[1]) &&
        morphLetterIn(segment[2], "pqiwhjvacrs") &&
        matchOptionalLetters(segment.mid(3), {"123x", "mfbcx", "spdx", "acd"}, taken.data())) {
        // "Vqp3ms" reads Qal, Perfect, 3rd person, Masculine, Singular with no state; "Vqrmsa" is
        // a participle without a person, Masculine, Singular, Absolute.
        out.pos = MorphPos::verb;
        out.stem = hebrewStems()[segment[1]];
        out.tense = hebrewConjugations()[segment[2]];
        out.person = morphPersons()[taken[0]];
        out.gender = hebrewGenders()[taken[1]];
        out.number = hebrewNumbers()[taken[2]];
        out.state = hebrewStates()[taken[3]];
        return out;
    }
    if (segment.size() >= 2 && morphLetterIn(segment[0], "NA") && morphLetterIn(segment[1], "cpgaox") &&
        matchOptionalLetters(segment.mid(2), {"mfbcx", "spdx", "acdx"}, taken.data())) {
        // Nouns and adjectives share the layout and differ in the kind table. "Ncmpc" gives a noun
        // without a kind, Masculine, Plural, Construct; "Np" gives a proper name with the rest
        // empty.
        const bool adjective = segment[0] == QLatin1Char('A');
        out.pos = adjective ? MorphPos::adjective : MorphPos::noun;
        out.kind = (adjective ? hebrewAdjectiveKinds() : hebrewNounKinds())[segment[1]];
        out.gender = hebrewGenders()[taken[0]];
        out.number = hebrewNumbers()[taken[1]];
        out.state = hebrewStates()[taken[2]];
        return out;
    }
    if (segment[0] == QLatin1Char('P') &&
        matchOptionalLetters(segment.mid(1), {"pifdr", "123x", "mfbcx", "spdx"}, taken.data())) {
        // "Pp1cs" reads personal, 1st person, Common, Singular. A bare "P" matches too and leaves
        // the details empty.
        out.pos = MorphPos::pronoun;
        out.kind = hebrewPronounKinds()[taken[0]];
        out.person = morphPersons()[taken[1]];
        out.gender = hebrewGenders()[taken[2]];
        out.number = hebrewNumbers()[taken[3]];
        return out;
    }
    if (const std::optional<MorphPos> pos = hebrewPosByLetter(segment[0])) {
        out.pos = *pos;
        out.kind = hebrewKindOf(segment);
        return out;
    }
    return std::nullopt;
}

// The letters the caller lets through that are not named here are all read as pronouns.
MorphPos greekNominalPos(QChar letter)
{
    switch (letter.unicode()) {
    case 'N':
        return MorphPos::noun;
    case 'V':
        return MorphPos::verb;
    case 'A':
        return MorphPos::adjective;
    case 'T':
        return MorphPos::article;
    default:
        return MorphPos::pronoun;
    }
}

// The letter after a keyword's dash ("ADV-I", "PRT-N").
const MorphLetterTable &greekKeywordKinds()
{
    static const MorphLetterTable table{
        {'I', "interrogative"}, {'N', "negative"}, {'C', "comparative"}, {'S', "superlative"}};
    return table;
}

bool greekKeyword(QStringView code, QLatin1String keyword)
{
    // The keyword must end the code or be followed by a dash, so "ADV" and "ADV-I" match but
    // "ADVERB" does not.
    return code == keyword || (code.startsWith(keyword) && code.size() > keyword.size() && code[keyword.size()] == QLatin1Char('-'));
}

struct GreekKeyword {
    QLatin1String word;
    MorphPos pos;
    const char *kind; // "" where the letter after the dash says it
};

// The parts of speech a Greek code names by a word, the words that do not decline among them,
// and the words of another language.
const GreekKeyword *greekKeywordOf(QStringView code)
{
    // Static, because the caller gets a pointer into it. No entry is another entry followed by a
    // dash, so at most one can match and their order does not matter. decode also uses this list
    // to keep words such as "ARAM" and "HEB" away from the Hebrew decoder.
    static const GreekKeyword keywords[] = {{QLatin1String("N-PRI"), MorphPos::noun, "proper name, indeclinable"},
                                            {QLatin1String("N-LI"), MorphPos::noun, "letter, indeclinable"},
                                            {QLatin1String("N-OI"), MorphPos::noun, "indeclinable"},
                                            {QLatin1String("A-NUI"), MorphPos::adjective, "number, indeclinable"},
                                            {QLatin1String("HEB"), MorphPos::other, "Hebrew word"},
                                            {QLatin1String("ARAM"), MorphPos::other, "Aramaic word"},
                                            {QLatin1String("CONJ"), MorphPos::conjunction, ""},
                                            {QLatin1String("PREP"), MorphPos::preposition, ""},
                                            {QLatin1String("ADV"), MorphPos::adverb, ""},
                                            {QLatin1String("PRT"), MorphPos::particle, ""},
                                            {QLatin1String("COND"), MorphPos::particle, "conditional"},
                                            {QLatin1String("INJ"), MorphPos::particle, "interjection"}};
    for (const GreekKeyword &keyword : keywords)
        if (greekKeyword(code, keyword.word))
            return &keyword;
    return nullptr;
}

// The tests run from the most detailed form to the keywords, and the first that fits returns.
ParsedMorphology decodeGreek(QStringView code)
{
    ParsedMorphology out;
    // Past the end this gives a null character, which no table or letter list holds, so the tests
    // below need no length checks of their own.
    const auto at = [&code](qsizetype i) { return i < code.size() ? code[i] : QChar(); };
    if (code.startsWith(QLatin1String("V-"))) {
        // A leading 2 is stepped over and not recorded. "V-2AAI-3S" gives i = 3 and reads Aorist,
        // Active, Indicative, then 3rd person Singular from the tail at 6.
        const qsizetype i = at(2) == QLatin1Char('2') ? 3 : 2;
        if (greekTenses().has(at(i)) && greekVoices().has(at(i + 1)) && greekMoods().has(at(i + 2))) {
            out.pos = MorphPos::verb;
            out.tense = greekTenses()[at(i)];
            out.voice = greekVoices()[at(i + 1)];
            out.mood = greekMoods()[at(i + 2)];
            // The tail holds either person and number or, for a participle, case, number and
            // gender: "V-PAP-NSM" ends in Nominative, Singular, Masculine. A digit and a case
            // letter cannot be confused. An infinitive such as "V-PAN" has no tail and keeps those
            // fields empty.
            const qsizetype tail = i + 3;
            if (at(tail) == QLatin1Char('-') && morphPersons().has(at(tail + 1)) && greekNumbers().has(at(tail + 2))) {
                out.person = morphPersons()[at(tail + 1)];
                out.number = greekNumbers()[at(tail + 2)];
            } else if (at(tail) == QLatin1Char('-') && greekCases().has(at(tail + 1)) && greekNumbers().has(at(tail + 2)) &&
                       greekGenders().has(at(tail + 3))) {
                out.grammaticalCase = greekCases()[at(tail + 1)];
                out.number = greekNumbers()[at(tail + 2)];
                out.gender = greekGenders()[at(tail + 3)];
            }
            return out;
        }
    }
    if (morphLetterIn(at(0), "NVATPDRIXKFSCQ") && at(1) == QLatin1Char('-') && greekCases().has(at(2)) &&
        greekNumbers().has(at(3)) && greekGenders().has(at(4))) {
        // "N-GSF" gives a noun, Genitive, Singular, Feminine. "N-PRI" and "A-NUI" do not get here,
        // as P is no case and U no number, so they reach the keyword list below.
        out.pos = greekNominalPos(at(0));
        out.grammaticalCase = greekCases()[at(2)];
        out.number = greekNumbers()[at(3)];
        out.gender = greekGenders()[at(4)];
        return out;
    }
    if (morphLetterIn(at(0), "PFS") && at(1) == QLatin1Char('-') && morphPersons().has(at(2)) && greekCases().has(at(3)) &&
        greekNumbers().has(at(4))) {
        // "P-1NS" gives a pronoun, Nominative, Singular. A possessive such as "S-1SNSM" fails this
        // test because its fourth character, S, is no case, and goes on to the next one.
        out.pos = MorphPos::pronoun;
        out.grammaticalCase = greekCases()[at(3)];
        out.number = greekNumbers()[at(4)];
        return out;
    }
    // A possessive names its owner (person and number), then its own case, number and gender.
    if (at(0) == QLatin1Char('S') && at(1) == QLatin1Char('-') && morphPersons().has(at(2)) &&
        greekNumbers().has(at(3)) && greekCases().has(at(4)) && greekNumbers().has(at(5)) &&
        greekGenders().has(at(6))) {
        out.pos = MorphPos::pronoun;
        out.kind = QStringLiteral("possessive");
        // In "S-1SNSM" the first S after the digit is the owner's number. The fields take the N, S
        // and M that follow, so number is that of the thing owned.
        out.grammaticalCase = greekCases()[at(4)];
        out.number = greekNumbers()[at(5)];
        out.gender = greekGenders()[at(6)];
        return out;
    }
    if (const GreekKeyword *keyword = greekKeywordOf(code)) {
        out.pos = keyword->pos;
        out.kind = QString::fromLatin1(keyword->kind);
        if (out.kind.isEmpty() && code.size() > keyword->word.size() + 1)
            out.kind = greekKeywordKinds()[code[keyword->word.size() + 1]];
    }
    return out;
}

QStringView cutBeforeSuffix(QStringView code)
{
    const qsizetype plus = code.indexOf(QLatin1String(" + "));
    // Without the separator indexOf gives -1 and the whole code is kept; "N-NSM + P-1GS" is cut to
    // "N-NSM".
    return plus > 0 ? code.left(plus) : code;
}

} // namespace

// A blank code gives an empty result whose code field is not set.
ParsedMorphology MorphologyDecoder::decode(const QString &code)
{
    const QStringView trimmed = QStringView(code).trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringView cut = cutBeforeSuffix(trimmed);
    std::optional<ParsedMorphology> parsed;
    // A Hebrew or Aramaic code has no dash, and none is a Greek keyword ("ADV-I", "ARAM").
    if ((cut.startsWith(QLatin1Char('H')) || cut.startsWith(QLatin1Char('A'))) && !cut.contains(QLatin1Char('-')) &&
        !greekKeywordOf(cut))
        parsed = decodeHebrew(cut);
    // Covers both a code that was not tried as Hebrew and one that failed there. After this step
    // parsed holds a value, so it can be dereferenced below.
    if (!parsed)
        parsed = decodeGreek(cut);
    // The text as it was passed in, untrimmed and uncut. LexicalGenderLookup::endingTagged hands
    // it to isHebrewCommonNoun to find out the noun's type, which the parsed fields leave empty
    // for common nouns.
    parsed->code = code;
    return std::move(*parsed);
}

bool MorphologyDecoder::isHebrewCommonNoun(QStringView code)
{
    // Uses the same choice of segment as decodeHebrew, so prefixes do not hide the noun:
    // "HC/Ncmpa" is a common noun, "HNp" is not, and a Greek "N-NSM" fails on its first letter.
    const std::optional<QStringView> segment = hebrewContentSegment(code.trimmed());
    return segment && segment->startsWith(QLatin1String("Nc"));
}

} // namespace lectorio
