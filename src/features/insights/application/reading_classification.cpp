/*
 * Compares ancient texts word by word after normalising them. classifyReading names how an
 * alternative differs from the base, while readingsAgree asks only whether two texts share nearly
 * all their words in the same order. Both split through normalisedWords, the first at spaces
 * alone, the second also at dashes and layout marks. tokensAgree takes lists already split by
 * agreementTokens, so one text can be split once and compared with many.
 */
#include "features/insights/application/reading_classification.h"

#include "services/word_study/tagged_text_service.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace lectorio {
namespace {

bool isWordBreak(QChar c, bool withDashes)
{
    if (c.isSpace())
        return true;
    return withDashes && (c == QChar(0x05BE) || c == QChar(0x2014) || c == QChar(0x2013) || c == QLatin1Char('-'));
}

// The normalised words of text between breaks; with dashes, maqaf and dashes
// break words too and every "{…}" layout mark is a break.
QStringList normalisedWords(QStringView text, bool withDashes)
{
    QStringList keys;
    qsizetype start = -1;
    // start is -1 between words, which makes a flush at repeated breaks do nothing. A word that
    // normalises to nothing is dropped.
    const auto flush = [&](qsizetype end) {
        if (start < 0)
            return;
        QString key = TaggedTextService::normalizeAncient(text.mid(start, end - start));
        if (!key.isEmpty())
            keys.append(std::move(key));
        start = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (withDashes && text[i] == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            if (close > 0) {
                // The word before the mark ends here, and the loop goes on after the "}". A "{"
                // that is never closed is read as an ordinary character.
                flush(i);
                i = close;
                continue;
            }
        }
        if (isWordBreak(text[i], withDashes))
            flush(i);
        else if (start < 0)
            start = i;
    }
    flush(text.size());
    return keys;
}

bool allArticlesOrParticles(const QStringList &keys)
{
    // True for an empty list as well, which classifyReading allows for.
    return std::all_of(keys.cbegin(), keys.cend(), [](const QString &key) { return isArticleOrParticle(key); });
}

// Each key of b cancels at most one equal key of a; the rest keep a's order.
QStringList _minus(const QStringList &a, const QStringList &b)
{
    QStringList rest = a;
    for (const QString &key : b) {
        const qsizetype at = rest.indexOf(key);
        if (at >= 0)
            rest.removeAt(at);
    }
    return rest;
}

bool _sameList(QStringList a, QStringList b)
{
    // Sorted copies are equal only when each word occurs equally often in both lists.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

int _editDistance(const QString &a, const QString &b)
{
    // Two rows of the edit distance table: previous[j] is the cost of turning the letters of a
    // handled so far into the first j letters of b. The swap leaves the finished row in previous,
    // so the result is read from there.
    std::vector<int> previous(std::size_t(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = previous[std::size_t(j - 1)] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[std::size_t(j)] =
                std::min({previous[std::size_t(j)] + 1, current[std::size_t(j - 1)] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous.back();
}

QStringList _tokens(const QString &text) { return normalisedWords(text, true); }

// Over the words' numbers in a table of both lists, so that each step
// compares two integers.
int _lcs(const QStringList &a, const QStringList &b)
{
    QHash<QString, int> numbers;
    std::vector<int> left;
    std::vector<int> right;
    left.reserve(std::size_t(a.size()));
    right.reserve(std::size_t(b.size()));
    for (const QString &word : a) {
        auto found = numbers.constFind(word);
        // Words of a are numbered by first appearance: 0, 1, 2 and so on.
        if (found == numbers.constEnd())
            found = numbers.insert(word, int(numbers.size()));
        left.push_back(found.value());
    }
    for (const QString &word : b) {
        const auto found = numbers.constFind(word);
        // A word that a lacks gets -1, which equals no number in left and so never matches.
        right.push_back(found == numbers.constEnd() ? -1 : found.value());
    }
    std::vector<int> previous(right.size() + 1, 0);
    std::vector<int> current(previous.size(), 0);
    for (const int word : left) {
        // An equal pair extends the best match before both words; otherwise the better result of
        // leaving out one of them is kept. "x y z" against "x z" gives 2.
        for (std::size_t j = 1; j <= right.size(); ++j)
            current[j] = word == right[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        std::swap(previous, current);
    }
    return previous.back();
}

} // namespace

bool isArticleOrParticle(const QString &key)
{
    // Keys are compared exactly, so the entries must be written in the form normalizeAncient
    // returns.
    static const QSet<QString> set{
        QStringLiteral("ο"),    QStringLiteral("η"),    QStringLiteral("το"),   QStringLiteral("του"),
        QStringLiteral("της"),  QStringLiteral("τω"),   QStringLiteral("τη"),   QStringLiteral("τον"),
        QStringLiteral("την"),  QStringLiteral("οι"),   QStringLiteral("αι"),   QStringLiteral("τα"),
        QStringLiteral("των"),  QStringLiteral("τοις"), QStringLiteral("ταις"), QStringLiteral("τους"),
        QStringLiteral("τας"),  QStringLiteral("και"),  QStringLiteral("δε"),   QStringLiteral("τε"),
        QStringLiteral("γαρ"),  QStringLiteral("ουν"),  QStringLiteral("αν"),   QStringLiteral("μεν"),
        QStringLiteral("γε"),   QStringLiteral("δη"),
    };
    return set.contains(key);
}

QStringList readingKeys(const QString &text)
{
    QStringView rest(text);
    // Only a sign at the very start is dropped, so leading spaces have to be trimmed first, as
    // classifyReading does for the alternative.
    if (rest.startsWith(QLatin1Char('+')))
        rest = rest.mid(1);
    return normalisedWords(rest, false);
}

// The tests run in order and the first that fits decides, so each later one can count on the
// earlier ones having failed.
ReadingKind classifyReading(const QString &alternative, const QString &base)
{
    const QString trimmed = alternative.trimmed();
    if (trimmed == QStringLiteral("\u2013") || trimmed == QStringLiteral("-") || trimmed == QStringLiteral("\u2014"))
        return ReadingKind::omission;
    if (trimmed.startsWith(QLatin1Char('+'))) {
        const QStringList added = readingKeys(trimmed);
        // A "+" with no words after it is an addition; without the empty check it would pass as a
        // particle.
        return !added.isEmpty() && allArticlesOrParticles(added) ? ReadingKind::particle : ReadingKind::addition;
    }
    const QStringList baseKeys = readingKeys(base);
    const QStringList altKeys = readingKeys(trimmed);
    // Without this, an empty base against a lone article would come out as a particle below.
    if (baseKeys.isEmpty() || altKeys.isEmpty())
        return ReadingKind::differentWords;
    // The texts differ at most in what normalising removes.
    if (baseKeys == altKeys)
        return ReadingKind::spelling;
    if (_sameList(baseKeys, altKeys))
        return ReadingKind::wordOrder;
    // Looks at the words left over on each side: "ο λογος" against "λογος" leaves "ο" and nothing,
    // hence particle.
    if (allArticlesOrParticles(_minus(altKeys, baseKeys)) && allArticlesOrParticles(_minus(baseKeys, altKeys)))
        return ReadingKind::particle;
    if (baseKeys.size() != altKeys.size())
        return ReadingKind::differentWords;
    // From here both lists are equally long and not equal, so the loop finds at least one
    // differing place; a second one means different words.
    qsizetype differing = -1;
    for (qsizetype i = 0; i < baseKeys.size(); ++i) {
        if (baseKeys[i] == altKeys[i])
            continue;
        if (differing >= 0)
            return ReadingKind::differentWords;
        differing = i;
    }
    const QString &baseKey = baseKeys[differing];
    // The base word's length sets the limit. "λογον" for "λογος" is one edit of the two allowed,
    // but "υιος" for "θεος" needs two where a four-letter word allows one.
    const int allowed = baseKey.size() >= 5 ? 2 : 1;
    return _editDistance(baseKey, altKeys[differing]) <= allowed ? ReadingKind::spelling : ReadingKind::differentWords;
}

bool readingsAgree(const QString &a, const QString &b) { return tokensAgree(_tokens(a), _tokens(b)); }

QStringList agreementTokens(const QString &text) { return _tokens(text); }

bool tokensAgree(const QStringList &left, const QStringList &right)
{
    // Two empty texts agree, an empty one and a filled one do not; this also keeps the division
    // below from 0 / 0.
    if (left.isEmpty() || right.isEmpty())
        return left.isEmpty() && right.isEmpty();
    const double common = 2.0 * double(_lcs(left, right));
    // The share of common words in both texts. One replaced word among 17 gives 32 / 34, about
    // 0.941, and agrees; among 16 it gives 30 / 32, about 0.938, and does not.
    return common / double(left.size() + right.size()) >= 0.94;
}

} // namespace lectorio
