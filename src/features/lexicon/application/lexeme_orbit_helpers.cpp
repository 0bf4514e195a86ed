/*
 * Wording, verse selection and the folded renderings node for a word's orbit map. The functions
 * keep no state; they settle how counts read, which meaning is shown and which verses illustrate a
 * rendering.
 */
#include "features/lexicon/application/lexeme_orbit_helpers.h"

namespace lectorio {

namespace {

constexpr int kListedOtherRenderings = 12;

} // namespace

QString lexemeTimes(int count)
{
    return count == 1 ? QStringLiteral("once") : QString::number(count) + QStringLiteral(" times");
}

std::optional<QString> lexemeMeaning(const std::optional<QString> &curatedLabel, const QString &gloss,
                                     const QString &transliteration)
{
    // A curated label wins over the gloss. A gloss equal to the transliteration, such as "Amen"
    // for "amen", says nothing new and counts as no meaning.
    if (curatedLabel && !curatedLabel->isEmpty())
        return *curatedLabel;
    if (!gloss.isEmpty() && gloss.compare(transliteration, Qt::CaseInsensitive) != 0)
        return gloss;
    return std::nullopt;
}

QRegularExpression lexemeWholeWord(const QString &word)
{
    // Escaping makes punctuation in a rendering match literally, and the word boundaries keep
    // "love" from matching "loved". Unicode properties let accented letters count as parts of a
    // word.
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(word.toLower()) +
                                  QStringLiteral("\\b"),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

QList<LexemeOccurrence> versesRenderedAs(const QString &rendering, const QList<LexemeOccurrence> &verses)
{
    const QRegularExpression pattern = lexemeWholeWord(rendering);
    QList<LexemeOccurrence> matching;
    for (const LexemeOccurrence &verse : verses)
        if (verse.english.contains(pattern))
            matching.append(verse);
    if (matching.isEmpty())
        return {};
    QList<LexemeOccurrence> chosen{matching.first()};
    // Searches from the end for a verse in another book than the first match, to spread the
    // examples. Matches in books A, A, B, C give the first A and the C; matches in a single book
    // give one verse.
    for (auto it = matching.crbegin(); it != matching.crend(); ++it)
        if (it->bookId != matching.first().bookId) {
            chosen.append(*it);
            break;
        }
    return chosen;
}

QString lexemeQuoted(const QString &text)
{
    return QStringLiteral("\u201C") + text + QStringLiteral("\u201D");
}

OrbitNode otherRenderingsNode(const QList<WordRenderingStat> &rest)
{
    // Covers the renderings past the listing limit too. With 15, twelve are listed, then "and 3
    // more.", and the sublabel counts all 15.
    int sum = 0;
    for (const WordRenderingStat &stat : rest)
        sum += stat.count;
    OrbitInfoPayload info;
    info.title = QString::number(rest.size()) + QStringLiteral(" other renderings");
    info.lines << QStringLiteral("Also in your Bible:");
    for (qsizetype i = 0; i < rest.size() && i < kListedOtherRenderings; ++i)
        info.lines << lexemeQuoted(rest[i].rendering) + QStringLiteral(" \u2014 ") + lexemeTimes(rest[i].count);
    if (rest.size() > kListedOtherRenderings)
        info.lines << QStringLiteral("and ") + QString::number(rest.size() - kListedOtherRenderings) +
                          QStringLiteral(" more.");
    OrbitNode node;
    node.id = QStringLiteral("r:more");
    node.kind = OrbitNodeKind::rendering;
    node.label = QStringLiteral("+") + QString::number(rest.size()) + QStringLiteral(" other");
    node.sublabel = QString::number(sum) + QStringLiteral("\u00D7");
    node.payload = makeOrbitPayload(std::move(info));
    return node;
}

} // namespace lectorio
