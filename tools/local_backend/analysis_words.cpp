/*
 * Splits text into content words and finds those two texts have in common. Both sides of a
 * comparison are case-folded, while the original spelling travels along for quoting. Results
 * follow the order of the text, so equal input gives equal lists.
 */
#include "analysis_words.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace lectorio::local {
namespace {

const QSet<QString> &stopWords()
{
    // Entries must be in lower case, since they are looked up by the folded word. Words under four
    // letters need no entry, as the pattern below never yields them.
    static const QSet<QString> words{
        "also",  "been",   "before", "being", "came",  "come",  "could", "even",  "every", "from",  "hath",
        "have",  "here",   "into",   "more",  "much",  "must",  "over",  "said",  "saith", "shall", "should",
        "some",  "such",   "than",   "that",  "their", "them",  "then",  "there", "these", "they",  "thee",
        "thine", "things", "this",   "those", "thou",  "unto",  "upon",  "were",  "what",  "when",  "where",
        "which", "while",  "whom",   "will",  "with",  "would", "your",  "after", "because",
    };
    return words;
}

} // namespace

QStringList contentWords(const QString &text)
{
    // Anything but a letter ends a run: "Father's" gives "Father", and the lone "s" is too short.
    static const QRegularExpression letters(QStringLiteral("\\p{L}{4,}"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = letters.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        if (!stopWords().contains(word.toCaseFolded()))
            words.append(word);
    }
    return words;
}

QList<SharedWord> sharedWords(const QString &first, const QString &second)
{
    QHash<QString, QString> spellingInSecond;
    // Keeps the first spelling the second text uses.
    for (const QString &word : contentWords(second))
        if (!spellingInSecond.contains(word.toCaseFolded()))
            spellingInSecond.insert(word.toCaseFolded(), word);
    QList<SharedWord> shared;
    QSet<QString> seen;
    for (const QString &word : contentWords(first)) {
        const QString folded = word.toCaseFolded();
        // "Grace, grace and faith" against "Faith by GRACE" gives Grace/GRACE, then faith/Faith.
        if (seen.contains(folded) || !spellingInSecond.contains(folded))
            continue;
        seen.insert(folded);
        shared.append({word, spellingInSecond.value(folded)});
    }
    return shared;
}

QString afterDash(const QString &text)
{
    // The spaces belong to the separator, so a dash set tight between words does not cut the text.
    const QString dash = QStringLiteral(" — ");
    const qsizetype at = text.indexOf(dash);
    return at < 0 ? text : text.mid(at + dash.size());
}

QString wordList(const QStringList &words) { return words.join(QStringLiteral(", ")); }

} // namespace lectorio::local
