/*
 * Picks a question's hand-written keyword by walking its verse range through the chapter's table,
 * and reduces English text to comparable stems. The fallback scan passes answers, questions and
 * glosses alike through contentWords, so a change to the stop words or the suffix rules shifts
 * both sides of its comparison together.
 */
#include "features/living_scene/application/keyword_resolution.h"

#include "features/living_scene/application/chapter_keywords.h"
#include "services/bible/bible_book_table.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace lectorio {

namespace {

// Looked up before stemming and in lower case, so each form needs its own entry, as with "thing"
// and "things". Words under three letters need none, because the length test drops them.
const QSet<QString> &keywordStopWords()
{
    static const QSet<QString> words{
        "the",     "and",        "for",        "his",   "her",     "their", "him",     "she",  "they",   "them",
        "was",     "were",       "that",       "this",  "with",    "from",  "not",     "all",  "unto",   "which",
        "who",     "whom",       "its",        "into",  "out",     "upon",  "shall",   "will", "did",    "had",
        "have",    "has",        "are",        "you",   "your",    "our",   "thou",    "thee", "thy",    "said",
        "saith",   "came",       "come",       "went",  "one",     "two",   "also",    "then", "there",  "when",
        "what",    "but",        "because",    "than",  "very",    "more",  "most",    "some", "any",    "each",
        "every",   "own",        "made",       "make",  "obj",     "lord",  "god",     "over", "toward", "before",
        "after",   "again",      "against",    "among", "between", "about", "through", "even", "been",   "being",
        "himself", "themselves", "yourselves", "thing", "things"};
    return words;
}

struct StemSuffix {
    const char *suffix;
    const char *replacement;
};

// The order matters: "ies" must come before "es" and "s", so that "cities" becomes "city" and not
// "citi".
constexpr std::array<StemSuffix, 6> kStemSuffixes{
    {{"eth", ""}, {"ing", ""}, {"ies", "y"}, {"ed", ""}, {"es", ""}, {"s", ""}}};

// Serves both as the shortest word kept and as the fewest letters left once a suffix is cut, not
// counting the replacement.
constexpr qsizetype kMinimumStem = 3;

bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

} // namespace

std::optional<KeywordMatch> keywordForQuestion(const KeywordQuestion &question)
{
    const ChapterKeywordTable *table = chapterKeywordsFor(question.bookId, question.chapter);
    if (!table || table->isEmpty() || question.verses.isEmpty())
        return std::nullopt;
    // Cues are lower case and contains() is case-sensitive, so the answer is lowered first.
    const QString answer = question.answer.toLower();
    // The table's last verse bounds the walk, so a wild range ends at once.
    const int last = std::min(question.verses.last(), table->lastKey());
    for (int verse = question.verses.first(); verse <= last; ++verse) {
        const auto entry = table->constFind(verse);
        if (entry == table->constEnd() || entry->isEmpty())
            continue;
        // A lone keyword is taken without looking at its cue.
        if (entry->size() == 1)
            return KeywordMatch{entry->front().word, verse};
        for (const ChapterKeyword &keyword : *entry)
            if (keyword.cue && answer.contains(*keyword.cue))
                return KeywordMatch{keyword.word, verse};
        // The first keyed verse decides: when none of its cues fits, later verses are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

QString keywordReference(const QString &bookId, int chapter, int verse)
{
    return bibleBookAbbreviation(bookId).value_or(bookId).toUpper() + QLatin1Char(' ') + QString::number(chapter) +
           QLatin1Char(':') + QString::number(verse);
}

QStringList contentWords(const QString &text)
{
    QStringList words;
    const QString lower = text.toLower();
    qsizetype start = -1;
    // Runs one step past the end, where letter is false, so that a word ending the text is closed
    // as well.
    for (qsizetype i = 0; i <= lower.size(); ++i) {
        const bool letter = i < lower.size() && isAsciiLetter(lower.at(i));
        if (letter && start < 0)
            start = i;
        if (letter || start < 0)
            continue;
        const QString piece = lower.mid(start, i - start);
        start = -1;
        if (piece.size() < kMinimumStem || keywordStopWords().contains(piece))
            continue;
        const QString stem = stemWord(piece);
        // Compared after stemming, so "walked" and "walking" give a single "walk".
        if (!words.contains(stem))
            words.push_back(stem);
    }
    return words;
}

QString stemWord(const QString &word)
{
    for (const StemSuffix &rule : kStemSuffixes) {
        const QLatin1String suffix(rule.suffix);
        // "king" stays whole, since cutting "ing" would leave one letter. A stem need not be a
        // word: "lived" and "living" both become "liv", which is enough to match.
        if (word.endsWith(suffix) && word.size() - suffix.size() >= kMinimumStem)
            return word.left(word.size() - suffix.size()) + QLatin1String(rule.replacement);
    }
    return word;
}

} // namespace lectorio
