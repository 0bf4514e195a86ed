/*
 * Builds a fill-in-the-blank question from the first sentence of a text. The sentence is split
 * into ASCII words, the blank is drawn from the best group of candidates, and distractors from the
 * fixed list join it as options. One SeededRandom serves the blank, the distractors and the option
 * order in turn, so adding, dropping or reordering a draw changes the exercises existing keys
 * give. The glosses and refs are left empty.
 */
#include "features/review/application/sentence_exercise.h"

#include "features/review/application/sentence_distractors.h"
#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace lectorio {
namespace {

constexpr int kSentenceMinWords = 5;
// Compared with the size of an all-ASCII word: "grace" passes, "sin" does not.
constexpr int kCandidateMinLetters = 5;
constexpr int kDistractorCount = 3;

// Entries are lower-case, so a word must be lower-cased before the lookup.
const QSet<QString> &sentenceStopWords()
{
    static const QSet<QString> words{
        "which", "their", "there", "these", "those", "shall", "unto", "from", "with", "that", "this",
        "have", "hath", "will", "they", "them", "then", "than", "what", "when", "were", "because",
        "about", "after", "before", "being", "doth", "whose", "while", "every", "thing", "things"};
    return words;
}

// The shortest prefix ending in ".", "!" or "?" before white space or the end,
// never across a line break.
const QRegularExpression &firstSentencePattern()
{
    // The point in "3.5" does not end a sentence, since no white space follows it.
    static const QRegularExpression pattern(QStringLiteral("^[^\\n\\r\\x{2028}\\x{2029}]*?[.!?](\\s|$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &whiteSpaceRun()
{
    static const QRegularExpression pattern(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString firstSentenceOf(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = firstSentencePattern().match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    const QString sentence = match.captured(0).trimmed();
    // "Amen. The Lord is near." has a first sentence of one word, so the whole trimmed text is
    // used instead.
    if (sentence.split(whiteSpaceRun(), Qt::SkipEmptyParts).size() < kSentenceMinWords)
        return trimmed;
    return sentence;
}

struct SentenceWord {
    // Offset into the sentence in QString's UTF-16 units; the text around the blank is cut by it.
    qsizetype start = 0;
    QString text;
};

// Any character but an ASCII letter ends a word: "God's" gives "God" at 0 and "s" at 4.
QList<SentenceWord> asciiWordsOf(const QString &sentence)
{
    QList<SentenceWord> words;
    qsizetype i = 0;
    const qsizetype n = sentence.size();
    auto isAsciiLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    while (i < n) {
        if (!isAsciiLetter(sentence[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < n && isAsciiLetter(sentence[i]))
            ++i;
        words.append({start, sentence.mid(start, i - start)});
    }
    return words;
}

// A distractor the passage shows would be offered from the passage itself; the
// shown ones come back only when too few others are left.
QStringList distractorsNotShown(const QString &answer, const QHash<QString, int> &shownCounts, SeededRandom &random)
{
    QStringList unshown;
    QStringList shown;
    for (const QString &word : sentenceDistractorsFor(answer))
        (shownCounts.contains(word.toLower()) ? shown : unshown).append(word);
    // Shown words are only ever appended behind the shuffled unshown ones, so a caller taking from
    // the front reaches them last. With two unshown words, the third distractor is a shown one.
    seededShuffle(unshown, random);
    if (unshown.size() < kDistractorCount) {
        seededShuffle(shown, random);
        unshown += shown;
    }
    return unshown;
}

} // namespace

SentenceExercise SentenceExercise::copyWith(QList<QuizVerseRef> newRefs) const
{
    SentenceExercise out = *this;
    out.refs = std::move(newRefs);
    return out;
}

quint64 sentenceExerciseSeed(const QString &seedKey) { return stableTextHash(seedKey) & 0x7FFFFFFFu; }

std::optional<SentenceExercise> buildSentenceExercise(const QString &text, const QString &seedKey,
                                                     const QString &shownAbove)
{
    const QString sentence = firstSentenceOf(text);
    const QList<SentenceWord> words = asciiWordsOf(sentence);
    if (words.isEmpty())
        return std::nullopt;

    // The passage shown with the blank: the sentence and the line above it.
    QHash<QString, int> shownCounts;
    // Counted in lower case, so "Grace" and "grace" are one word shown twice.
    for (const SentenceWord &word : words)
        ++shownCounts[word.text.toLower()];
    QSet<QString> above;
    for (const SentenceWord &word : asciiWordsOf(shownAbove)) {
        above.insert(word.text.toLower());
        ++shownCounts[word.text.toLower()];
    }
    QList<SentenceWord> candidates;
    QList<SentenceWord> unshown;
    QList<SentenceWord> shownOnce;
    for (const SentenceWord &word : words)
        if (word.text.size() >= kCandidateMinLetters && !sentenceStopWords().contains(word.text.toLower())) {
            candidates.append(word);
            if (!above.contains(word.text.toLower()))
                unshown.append(word);
            if (shownCounts.value(word.text.toLower()) == 1)
                shownOnce.append(word);
        }
    // Words shown exactly once come first, then those absent from the line above, then any key
    // word. In "Grace alone saves, and grace keeps", grace counts 2, so the blank is drawn from
    // "alone", "saves" and "keeps".
    if (!shownOnce.isEmpty())
        candidates = shownOnce;
    else if (!unshown.isEmpty())
        candidates = unshown;
    // Reached when no word passes the length and stop-word tests, as in "God is love"; it also
    // keeps the draw below from facing an empty list.
    if (candidates.isEmpty())
        candidates = words;

    SeededRandom random(sentenceExerciseSeed(seedKey));
    const SentenceWord blank = candidates[qsizetype(random.nextBelow(candidates.size()))];

    const QStringList distractors = distractorsNotShown(blank.text, shownCounts, random);
    QStringList options{blank.text};
    // At least 19 distractors come back, the shown ones filling any gap, so there are always three
    // to take and four options in all.
    options += distractors.mid(0, kDistractorCount);
    seededShuffle(options, random);

    SentenceExercise exercise;
    // before, answer and after joined give the sentence back exactly, so the spaces beside the
    // blank stay in them.
    exercise.before = sentence.left(blank.start);
    exercise.after = sentence.mid(blank.start + blank.text.size());
    exercise.answer = blank.text;
    exercise.options = std::move(options);
    return exercise;
}

} // namespace lectorio
