/*
 * Finds the passage in a commentator's text that best backs a claim and cuts it down to a short
 * window. A quote is looked up first, and its position gives an exact highlight; failing that, the
 * sentence sharing the most word stems with the claim is taken, without a highlight. Both ways end
 * in _around, which works on half-open character spans into the same text. An empty text, or one
 * with no match of either kind, gives no evidence.
 */
#include "features/consensus/application/commentary_consensus_evidence.h"

#include "features/consensus/application/commentary_consensus_model.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace lectorio {
namespace consensus_evidence {
namespace {

constexpr int kEvidenceWindow = 360;
const QChar kEllipsis(0x2026);

const QRegularExpression &evidenceWordRun()
{
    static const QRegularExpression run(QStringLiteral("[\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption);
    return run;
}

// A mark counts only when white space follows, so "3.16" is not split. A mark at the very end of
// the text does not match either; _sentences adds that tail itself.
const QRegularExpression &evidenceSentenceEnd()
{
    static const QRegularExpression end(QStringLiteral("[.;:!?\u2026](?=\\s)"), QRegularExpression::UseUnicodePropertiesOption);
    return end;
}

// Shorter common words need no entry, as evidenceContent drops anything under four characters.
// Entries are whole lowercase words, because the check comes before stemming.
const QSet<QString> &evidenceStopWords()
{
    static const QSet<QString> words{
        "about", "after", "again", "also", "because", "been", "being", "both", "does", "each", "even", "from",
        "have", "here", "into", "itself", "just", "more", "most", "much", "only", "other", "over", "same",
        "shall", "should", "some", "such", "than", "that", "their", "them", "then", "there", "these", "they",
        "this", "those", "through", "unto", "upon", "very", "were", "what", "when", "where", "which", "while",
        "with", "would", "your", "verse", "text", "commentator", "commentators"};
    return words;
}

QSet<QString> evidenceContent(const QString &text)
{
    QSet<QString> stems;
    auto runs = evidenceWordRun().globalMatch(text.toLower());
    while (runs.hasNext()) {
        const QString word = runs.next().captured();
        if (word.size() >= 4 && !evidenceStopWords().contains(word))
            stems.insert(_stem(word));
    }
    return stems;
}

bool evidenceEndsSentence(const QString &text, int index)
{
    QStringView head = QStringView(text).left(index);
    while (!head.isEmpty() && head.back().isSpace())
        head.chop(1);
    return !head.isEmpty() && QStringLiteral(".;:!?\u2026").contains(head.back());
}

} // namespace

// Looks for the quote's words in order, with any run of other characters between them, so case,
// punctuation and line breaks may differ: "Grace, and truth came" is found in "grace and truth;
// came". Under four words it gives up, since so short a phrase could match by chance.
std::optional<Span> _locate(const QString &text, const QString &quote)
{
    QStringList words;
    auto runs = evidenceWordRun().globalMatch(quote);
    while (runs.hasNext())
        words.append(QRegularExpression::escape(runs.next().captured()));
    if (words.size() < 4)
        return std::nullopt;
    const QRegularExpression pattern(words.join(QStringLiteral("[^\\p{L}\\p{N}]+")),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return Span{int(match.capturedStart()), int(match.capturedEnd())};
}

// Each span takes in its closing mark, and the space after it is skipped: "Ab. Cd" gives 0 to 3
// and 4 to 6. Blank stretches are dropped.
QList<Span> _sentences(const QString &text)
{
    QList<Span> segments;
    int previous = 0;
    auto ends = evidenceSentenceEnd().globalMatch(text);
    while (ends.hasNext()) {
        const int end = int(ends.next().capturedEnd());
        segments.append({previous, end});
        previous = end;
    }
    if (previous < text.size())
        segments.append({previous, int(text.size())});
    QList<Span> kept;
    for (Span segment : segments) {
        if (QStringView(text).mid(segment.first, segment.second - segment.first).trimmed().isEmpty())
            continue;
        while (segment.first < segment.second && text.at(segment.first) == QLatin1Char(' '))
            ++segment.first;
        kept.append(segment);
    }
    return kept;
}

// A rough stem that makes related forms meet: "believers" loses its s and is cut to "belie", as is
// "believing". The ending "ss" stays, so "glass" is kept whole. Case is not changed here;
// evidenceContent lowers it first.
QString _stem(const QString &word)
{
    QString stem = word;
    if (stem.size() > 4 && stem.endsWith(QLatin1Char('s')) && !stem.endsWith(QStringLiteral("ss")))
        stem.chop(1);
    if (stem.size() > 5)
        stem.truncate(5);
    return stem;
}

std::optional<Span> _closestSentence(const QString &text, const QString &claim)
{
    const QSet<QString> claimStems = evidenceContent(claim);
    // Starting at 1 with a strict comparison asks for at least two shared stems, and on a tie the
    // earlier sentence wins.
    int best = 1;
    std::optional<Span> chosen;
    for (const Span &sentence : _sentences(text)) {
        const int overlap =
            int(evidenceContent(text.mid(sentence.first, sentence.second - sentence.first)).intersect(claimStems).size());
        if (overlap > best) {
            best = overlap;
            chosen = sentence;
        }
    }
    return chosen;
}

// The window runs from the start of the sentence holding start to the end of the one holding end,
// so a quote across two sentences shows both.
ConsensusEvidence _around(const QString &text, int start, int end, bool exact)
{
    int windowStart = 0;
    int windowEnd = int(text.size());
    for (const Span &sentence : _sentences(text)) {
        if (sentence.first <= start && start < sentence.second)
            windowStart = sentence.first;
        if (sentence.first < end && end <= sentence.second) {
            windowEnd = sentence.second;
            break;
        }
    }
    if (windowEnd - windowStart > kEvidenceWindow) {
        // Shares the room left on both sides: a match of 40 gets 160 each way, 360 in all. A match
        // longer than 360 gets no padding and is kept whole.
        const int pad = std::clamp((kEvidenceWindow - (end - start)) / 2, 0, kEvidenceWindow);
        windowStart = std::max(windowStart, start - pad);
        windowEnd = std::min(windowEnd, end + pad);
    }
    // The ellipsis marks a cut inside a sentence only; a window that follows a finished sentence
    // gets none.
    const QString prefix = windowStart > 0 && !evidenceEndsSentence(text, windowStart) ? QString(kEllipsis) : QString();
    const QString suffix =
        windowEnd < text.size() && !evidenceEndsSentence(text, windowEnd) ? QString(kEllipsis) : QString();
    const QString window = text.mid(windowStart, windowEnd - windowStart);
    int leading = 0;
    while (leading < window.size() && window.at(leading).isSpace())
        ++leading;
    ConsensusEvidence evidence{prefix + window.trimmed() + suffix, 0, 0, exact};
    if (exact) {
        // Moves text offsets into the trimmed window. With windowStart 200, one leading space and
        // an ellipsis, the shift is 1 - 200 - 1 = -200, so a start of 360 becomes 160.
        const int shift = int(prefix.size()) - windowStart - leading;
        evidence.highlightStart = start + shift;
        evidence.highlightEnd = end + shift;
    }
    return evidence;
}

} // namespace consensus_evidence

std::optional<ConsensusEvidence> consensusEvidenceFor(const CommentaryVoice &voice, const QString &claim,
                                                      const std::optional<QString> &quote)
{
    using namespace consensus_evidence;
    const QString text = consensusVoiceText(voice);
    if (text.isEmpty())
        return std::nullopt;
    // A quote that cannot be located is not an error: the search falls through to the claim, and
    // the result is then marked as not exact.
    if (quote)
        if (const std::optional<Span> found = _locate(text, *quote))
            return _around(text, found->first, found->second, true);
    if (const std::optional<Span> sentence = _closestSentence(text, claim))
        return _around(text, sentence->first, sentence->second, false);
    return std::nullopt;
}

} // namespace lectorio
