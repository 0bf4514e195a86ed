/*
 * Decides whether an edited topic description still says much the same thing. Both texts are
 * reduced to sets of significant words, and the edit counts as a new definition when the shared
 * words make up too small a part of all the words in either text. Word order, repetition and
 * letter case play no part.
 */
#include "features/topics/application/topic_definition_change.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr double kSameDefinitionOverlap = 0.4;

const QSet<QString> &definitionStopWords()
{
    // Built once, on first use. Words of one or two letters need no entry, since the length test
    // in topicDefinitionWords drops them.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char *word : {"the", "and", "for", "was", "who", "not", "has", "our", "his", "her", "its", "are", "but",
                                 "had", "she", "him", "they", "them", "that", "this", "with", "from", "have", "were", "will",
                                 "you", "your", "their", "been", "which", "when", "than", "then", "into", "over", "upon",
                                 "such"})
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return words;
}

} // namespace

QSet<QString> topicDefinitionWords(const std::optional<QString> &text)
{
    if (!text)
        return {};
    // Runs after lower-casing, so an apostrophe or accented letter splits a word too: "God's"
    // gives "god" and "s", and the length test drops "s".
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    QSet<QString> words;
    for (const QString &piece : text->toLower().split(separators, Qt::SkipEmptyParts))
        if (piece.size() >= 3 && !definitionStopWords().contains(piece))
            words.insert(piece);
    return words;
}

bool definitionSubstantiallyChanged(const std::optional<QString> &previous, const QString &next)
{
    const QSet<QString> before = topicDefinitionWords(previous);
    const QSet<QString> after = topicDefinitionWords(next);
    // Returning here also avoids dividing 0 by 0 below.
    if (before.isEmpty() && after.isEmpty())
        return false;
    if (before.isEmpty() || after.isEmpty())
        return true;
    // Intersect and unite change the set they are called on, hence the copies. {grace, faith,
    // works} against {grace, faith, law} shares 2 of 4 words, 0.5, so the definition stands; 1 of
    // 3 would be a change, while exactly 0.4 is not.
    const double shared = double(QSet<QString>(before).intersect(after).size());
    const double all = double(QSet<QString>(before).unite(after).size());
    return shared / all < kSameDefinitionOverlap;
}

} // namespace lectorio
