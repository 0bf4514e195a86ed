/*
 * Turns lexeme chips and verse text into fill-in-the-blank exercises. A chip's meaning or label is
 * folded to a bare key, and those keys decide which other chips may stand beside it as wrong
 * answers. The two chip builders share one distractor picker and give up when it returns nothing;
 * the verse builder compares English words by form and stem instead, and tops up from a fixed
 * list. Each exercise runs its shuffles off one generator made from the seed, so equal input and
 * seed give the same question, and adding or reordering a shuffle changes the questions that
 * existing seeds produce.
 */
#include "features/lexicon/application/lexicon_quiz_exercises.h"

#include "utils/seeded_random.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

constexpr int kLexemeDistractorCount = 3;
// Below this length a key found inside another is treated as chance, not as a shared meaning.
constexpr int kLexemeClashLength = 4;
// Verse words count as related when their first four letters agree, as "believe" and "belief" do
// through "beli".
constexpr int kVerseStemLength = 4;
constexpr int kVerseDistractorMinLength = 4;

// Entries must be lower case, because the candidate is lowered before the lookup. Words under four
// letters need no entry, since the length check has already turned them away.
const QSet<QString> &commonVerseWords()
{
    static const QSet<QString> words{
        "after", "also",    "before", "from",     "have",      "hath",    "into",   "over",  "shall",  "that",
        "them",  "then",    "there",  "these",    "they",      "this",    "thou",   "thee",  "thus",   "unto",
        "upon",  "were",    "what",   "when",     "which",     "with",    "your",   "their", "because", "therefore",
        "again", "among",   "until",  "while",    "five",      "seven",   "hundred", "thousand", "first", "second",
        "third", "every",   "other",  "another",  "both",      "each",    "much",   "many",  "more"};
    return words;
}

// These words do not pass through plausibleVerseDistractor, so three-letter ones such as "God" and
// "sin" can be offered.
const QStringList &fallbackVerseWords()
{
    static const QStringList words{"God",       "grace",     "faith",   "sin",        "glory",
                                   "Christ",    "Scripture", "covenant", "salvation", "righteousness",
                                   "mercy",     "holiness",  "gospel",  "repentance", "wisdom",
                                   "Spirit",    "justice",   "redemption", "obedience", "worship"};
    return words;
}

bool isLatinLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool hasAsciiLetter(const QString &text) { return std::any_of(text.begin(), text.end(), isLatinLetter); }

// Accepts a to z and the Greek, Greek Extended and Hebrew blocks, so a label in the original
// script still folds to a usable key. Capital Latin letters are refused, which means the text must
// be lowered first.
bool isFoldKeyChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= 0x0370 && u <= 0x03FF) || (u >= 0x1F00 && u <= 0x1FFF) ||
           (u >= 0x0590 && u <= 0x05FF);
}

// A word of four letters or fewer is its own stem: "loved" gives "love", and "sin" stays "sin".
QString verseStem(const QString &word)
{
    const QString lower = word.toLower();
    return lower.size() > kVerseStemLength ? lower.left(kVerseStemLength) : lower;
}

// Whether a candidate's key clashes with the answer's: one inside the other
// for keys long enough to tell, else the same key.
bool quizKeysClash(const QString &key, const QString &answerKey)
{
    // Both keys must be long enough: "love" clashes with "beloved", while "sin" and "sincere" fall
    // through to the equality test and may appear together.
    if (key.size() >= kLexemeClashLength && answerKey.size() >= kLexemeClashLength)
        return key.contains(answerKey) || answerKey.contains(key);
    return key == answerKey;
}

// The whole-word matches of the word in the text, ignoring case.
QList<QRegularExpressionMatch> wholeWordMatches(const QString &text, const QString &word)
{
    // The lookarounds count straight and curly apostrophes as part of a word, which a plain word
    // boundary would not: "Lord" is not found in "Lord's". Escaping makes any punctuation in the
    // word match literally.
    const QRegularExpression pattern(QStringLiteral("(?<![A-Za-z'\\x{2019}])") + QRegularExpression::escape(word) +
                                         QStringLiteral("(?![A-Za-z'\\x{2019}])"),
                                     QRegularExpression::CaseInsensitiveOption);
    QList<QRegularExpressionMatch> matches;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext())
        matches.append(it.next());
    return matches;
}

// Forms are lowered to suit the lookups made against them. Anything but an ASCII letter splits a
// word, so "Lord's" yields "lord" and "s".
QSet<QString> verseWordForms(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QSet<QString> forms;
    for (const QRegularExpressionMatch &match : word.globalMatch(text))
        forms.insert(match.captured(0).toLower());
    return forms;
}

} // namespace

// An empty result marks the chip as unusable, both as a question about meaning and as a wrong
// answer to one. A label that is not blank wins outright and skips the checks made on the gloss.
QString lexemeQuizMeaning(const LexemeChip &chip)
{
    const QString label = chip.label.value_or(QString()).trimmed();
    if (!label.isEmpty())
        return label;
    static const QRegularExpression clauseEnd(QStringLiteral("[,;:(]"));
    // The dictionary opens many definitions with how the word is used ("properly, to jump for joy") or where it
    // comes from ("a primitive root, to be wise"): a note, not a meaning.
    static const QRegularExpression usageNote(
            QStringLiteral("^\\s*(properly|literally|figuratively|by implication|by extension|intransitively|"
                           "a primitive (root|word|particle|(cardinal )?number)( meaning)?|"
                           "a primary (word|verb|particle|preposition))\\b\\s*,?\\s*"),
            QRegularExpression::CaseInsensitiveOption);
    // A definition that only tells the word's origin ("from an unused root meaning to be lofty") has no meaning to ask.
    static const QRegularExpression originOnly(QStringLiteral("^\\s*(from an? (unused|obsolete)\\b|of [a-z]+ origin\\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (originOnly.match(chip.gloss).hasMatch())
        return QString();
    QString gloss = chip.gloss;
    // Notes can be stacked, so they are stripped until none leads: "a primitive root, properly, to
    // be wise" loses "a primitive root, ", then "properly, ", and leaves "to be wise". Each match
    // removes at least one word, so the loop ends.
    for (QRegularExpressionMatch note = usageNote.match(gloss); note.hasMatch(); note = usageNote.match(gloss))
        gloss.remove(0, note.capturedLength());
    // The clause end is sought only after the notes are gone; otherwise the comma after "properly"
    // would end the meaning there. "to leap, jump" is cut to "to leap".
    const qsizetype end = gloss.indexOf(clauseEnd);
    QString piece = (end < 0 ? gloss : gloss.left(end)).trimmed();
    if (usageNote.match(piece + QLatin1Char(',')).hasMatch())
        piece.clear();
    const QString lower = piece.toLower();
    if (lower == chip.translit.trimmed().toLower() || lower == chip.lemma.trimmed().toLower() || !hasAsciiLetter(piece))
        return QString();
    return piece;
}

QString lexemeQuizLabel(const LexemeChip &chip)
{
    const QString translit = chip.translit.trimmed();
    const QString lemma = chip.lemma.trimmed();
    // Tested first because an empty transliteration also differs from the lemma, and would leave a
    // separator with nothing after it.
    if (translit.isEmpty())
        return lemma;
    if (translit.toLower() != lemma.toLower())
        return lemma + QStringLiteral(" · ") + translit;
    return lemma;
}

QString foldQuizKey(const QString &text)
{
    // The space after the word is required, so "together" keeps its "to". Only one leading word
    // goes: "to the end" folds to "theend".
    static const QRegularExpression leading(QStringLiteral("^(to|a|an|the)\\s+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // Lowering comes before both later steps, since the pattern and the letter filter know only
    // lower-case Latin.
    QString lower = text.toLower();
    lower.remove(leading);
    QString key;
    key.reserve(lower.size());
    for (QChar c : std::as_const(lower))
        if (isFoldKeyChar(c))
            key.append(c);
    return key;
}

// Siblings are used up before the pool is looked at, so words of the same set make the nearest
// wrong answers and the pool fills only the places left over.
QList<LexemeChip> pickLexemeDistractors(const LexemeChip &chip, const std::function<QString(const LexemeChip &)> &labelOf,
                                        const QList<LexemeChip> &pool, const QList<LexemeChip> &siblings,
                                        SeededRandom &random)
{
    const QString answerKey = foldQuizKey(labelOf(chip));
    // Starting with the answer's key means no distractor can fold to the same text as the answer.
    QSet<QString> taken{answerKey};
    QList<LexemeChip> chosen;
    for (const QList<LexemeChip> *group : {&siblings, &pool}) {
        QList<LexemeChip> candidates;
        for (const LexemeChip &candidate : *group)
            if (candidate.isHebrew() == chip.isHebrew() && candidate.strong != chip.strong)
                candidates.append(candidate);
        // Both groups are shuffled even when the siblings have already filled the three places, so
        // the caller's later option shuffle always follows two shuffles here.
        seededShuffle(candidates, random);
        for (const LexemeChip &candidate : std::as_const(candidates)) {
            if (chosen.size() >= kLexemeDistractorCount)
                break;
            const QString label = labelOf(candidate).trimmed();
            if (label.isEmpty())
                continue;
            const QString key = foldQuizKey(label);
            // The answer is held to the wider containment test, while distractors among themselves
            // need only have different keys.
            if (quizKeysClash(key, answerKey) || taken.contains(key))
                continue;
            taken.insert(key);
            chosen.append(candidate);
        }
    }
    // All or nothing: the builders read an empty list as "no exercise" and never show a shorter
    // choice.
    if (chosen.size() < kLexemeDistractorCount)
        return {};
    return chosen;
}

std::optional<SentenceExercise> buildLexemeMeaningExercise(const LexemeChip &chip, const QList<LexemeChip> &pool,
                                                           const QList<LexemeChip> &siblings, quint64 seed)
{
    const QString answer = lexemeQuizMeaning(chip);
    if (answer.isEmpty())
        return std::nullopt;
    SeededRandom random(seed);
    // With the meaning as the label, a chip without one is skipped inside the picker, so the
    // distractors' meanings below need no empty check.
    const QList<LexemeChip> distractors = pickLexemeDistractors(chip, lexemeQuizMeaning, pool, siblings, random);
    if (distractors.isEmpty())
        return std::nullopt;
    SentenceExercise exercise;
    exercise.before = lexemeQuizLabel(chip) + QStringLiteral(" means ");
    exercise.after = QStringLiteral(".");
    exercise.answer = answer;
    exercise.options = {answer};
    for (const LexemeChip &distractor : distractors) {
        const QString meaning = lexemeQuizMeaning(distractor);
        exercise.options.append(meaning);
        // Glosses are looked up by option text, which works because the picker let no two options
        // share a key.
        exercise.glosses.insert(meaning, QStringLiteral("the meaning of ") + lexemeQuizLabel(distractor));
    }
    seededShuffle(exercise.options, random);
    // The answer gets a gloss only when the chip carries a usage note; otherwise its entry is
    // absent.
    const QString usage = chip.usage.value_or(QString()).trimmed();
    if (!usage.isEmpty())
        exercise.glosses.insert(answer, usage);
    return exercise;
}

// Here the original word's label is the option and its meaning the gloss, the reverse of the
// meaning exercise. No meaning is required of the chip or its distractors.
std::optional<SentenceExercise> buildLexemeOriginalExercise(const LexemeChip &chip, const QString &englishWord,
                                                            const QList<LexemeChip> &pool,
                                                            const QList<LexemeChip> &siblings,
                                                            const QString &referenceText, quint64 seed)
{
    if (englishWord.trimmed().isEmpty() || referenceText.trimmed().isEmpty())
        return std::nullopt;
    SeededRandom random(seed);
    const QList<LexemeChip> distractors = pickLexemeDistractors(chip, lexemeQuizLabel, pool, siblings, random);
    if (distractors.isEmpty())
        return std::nullopt;
    SentenceExercise exercise;
    exercise.answer = lexemeQuizLabel(chip);
    exercise.before = QStringLiteral("In ") + referenceText + QStringLiteral(", \"") + englishWord +
                      QStringLiteral("\" translates ");
    exercise.after = QStringLiteral(".");
    exercise.options = {exercise.answer};
    for (const LexemeChip &distractor : distractors) {
        const QString label = lexemeQuizLabel(distractor);
        exercise.options.append(label);
        const QString meaning = lexemeQuizMeaning(distractor);
        // The picker compared labels only, so a distractor may have no meaning, and then it goes
        // without a gloss.
        if (!meaning.isEmpty())
            exercise.glosses.insert(label, meaning);
    }
    seededShuffle(exercise.options, random);
    const QString meaning = lexemeQuizMeaning(chip);
    if (!meaning.isEmpty())
        exercise.glosses.insert(exercise.answer, meaning);
    return exercise;
}

std::optional<SentenceExercise> buildLexemeVerseExercise(int occurrence, const QMap<QString, LexemeChip> &renderings,
                                                         quint64 seed, const QString &verseText,
                                                         const QString &englishWord)
{
    // Match positions below refer to this trimmed text, so the blank must be cut from it and not
    // from the verse as passed in.
    const QString text = verseText.trimmed();
    const QString word = englishWord.trimmed();
    if (text.isEmpty() || word.isEmpty())
        return std::nullopt;
    const QList<QRegularExpressionMatch> matches = wholeWordMatches(text, word);
    // A word the verse shows again beside the blank gives the answer away.
    if (matches.size() != 1)
        return std::nullopt;
    const QRegularExpressionMatch &blank = matches.at(std::clamp<qsizetype>(occurrence, 0, matches.size() - 1));
    // The answer keeps the verse's own capitals: asking for "love" in "Love never fails" gives
    // "Love".
    const QString answer = blank.captured(0);

    SeededRandom random(seed);
    // An option the verse shows is no guess: its words are taken from the start.
    QSet<QString> takenForms = verseWordForms(text);
    QSet<QString> takenStems{verseStem(answer)};
    QStringList distractors;
    QMap<QString, QString> glosses;
    // A QMap lists its keys in sorted order, so the shuffle starts from the same list each time
    // and depends on the seed alone.
    QStringList keys = renderings.keys();
    seededShuffle(keys, random);
    for (const QString &key : std::as_const(keys)) {
        if (distractors.size() >= kLexemeDistractorCount)
            break;
        const QString candidate = key.trimmed();
        if (!plausibleVerseDistractor(candidate, answer))
            continue;
        const QString stem = verseStem(candidate);
        if (takenStems.contains(stem))
            continue;
        // The stem is taken before the form is checked. If the verse shows "faith" and "faith"
        // comes up as a candidate, it is refused below, yet "fait" stays taken and a later
        // "faithful" is passed over too.
        takenStems.insert(stem);
        const QString form = candidate.toLower();
        if (takenForms.contains(form))
            continue;
        takenForms.insert(form);
        distractors.append(candidate);
        // The lookup uses the untrimmed key, as the map holds it, while the gloss is stored under
        // the trimmed text shown as the option.
        glosses.insert(candidate, QStringLiteral("usually renders ") + lexemeQuizLabel(renderings.value(key)));
    }
    if (distractors.size() < kLexemeDistractorCount) {
        // The shuffle works on a copy, leaving the shared list in order for the next call. Words
        // from here are added without a gloss.
        QStringList fallback = fallbackVerseWords();
        seededShuffle(fallback, random);
        for (const QString &candidate : std::as_const(fallback)) {
            if (distractors.size() >= kLexemeDistractorCount)
                break;
            const QString form = candidate.toLower();
            if (takenForms.contains(form))
                continue;
            takenForms.insert(form);
            distractors.append(candidate);
        }
    }

    SentenceExercise exercise;
    // The two parts and the answer rebuild the verse exactly: in "For God so loved the world",
    // "loved" spans 11 to 16, giving "For God so " and " the world".
    exercise.before = text.left(blank.capturedStart(0));
    exercise.after = text.mid(blank.capturedEnd(0));
    exercise.answer = answer;
    exercise.options = QStringList{answer} + distractors;
    seededShuffle(exercise.options, random);
    exercise.glosses = std::move(glosses);
    return exercise;
}

bool plausibleVerseDistractor(const QString &candidate, const QString &answer)
{
    // The letters-only test also rules out phrases and possessives: "loving kindness" fails on its
    // space and "God's" on its apostrophe.
    const QString word = candidate.trimmed();
    if (word.size() < kVerseDistractorMinLength || !std::all_of(word.begin(), word.end(), isLatinLetter))
        return false;
    if (commonVerseWords().contains(word.toLower()))
        return false;
    // Only the first four letters count, so "belief" is refused for "believe", while "loving"
    // passes beside "loved" because "lovi" and "love" differ.
    return verseStem(word) != verseStem(answer.trimmed());
}

} // namespace lectorio
