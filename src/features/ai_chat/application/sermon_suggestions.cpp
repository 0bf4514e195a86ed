/*
 * Picks sermon videos for a conversation by collecting its verse references and question keywords,
 * then sorting the usable pool into chapter, book and keyword tiers. Each tier is shuffled from
 * the seed and dealt in turns across sources, and the joined list is cut to the maximum. The same
 * inputs and seed give the same order, so the seed and signature helpers let a caller keep
 * suggestions steady. References parsed from sermons are cached between calls.
 */
#include "features/ai_chat/application/sermon_suggestions.h"

#include "utils/youtube_video_id.h"

#include <QHash>
#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr qsizetype kMaxConversationRefs = 8;
constexpr qsizetype kMaxKeywords = 4;
constexpr qsizetype kKeywordQuestions = 3;

// Entries are lower case because words are lowered before the lookup, and words under five letters
// need no entry. "doesn" is what the keyword pattern leaves of "doesn't", as it stops at the
// apostrophe.
const QSet<QString> &sermonStopWords()
{
    static const QSet<QString> words{
        "about", "actually", "after", "again", "always", "answer", "anybody", "anyone", "anything", "because",
        "before", "being", "believe", "bible", "biblical", "chapter", "christian", "christians", "could",
        "different", "doesn", "everybody", "everyone", "everything", "explain", "first", "having", "ihear",
        "meaning", "mistake", "mistaken", "mistakes", "nobody", "passage", "people", "person", "persons", "please",
        "question", "really", "right", "scripture", "sermon", "should", "somebody", "someone", "something",
        "sometimes", "still", "summarize", "teach", "teaches", "teaching", "thanks", "their", "there", "these",
        "thing", "things", "think", "those", "today", "truly", "understand", "verse", "verses", "video", "watch",
        "wondering", "world", "would", "wrong", "youtube"};
    return words;
}

// Matches a chapter with no verse, such as "1 John 4" or "Song of Solomon 2"; the lookahead turns
// "John 3:16" away. Any capitalised word before a number fits, "Part 2" included, so
// detectVerseReferences has to decide whether it names a book.
const QRegularExpression &chapterOnlyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\b((?:[1-3]\\s+)?[A-Z][a-z]+\\.?(?:\\sof\\s[A-Z][a-z]+)?)\\s+(\\d{1,3})\\b(?!\\s*:)"));
    return pattern;
}

// Adds the references of a text whose book and chapter are not held yet.
void addDistinctRefs(QList<DetectedVerse> &held, const QString &text)
{
    for (const DetectedVerse &verse : detectVerseReferences(text)) {
        if (held.size() >= kMaxConversationRefs)
            return;
        const bool taken = std::any_of(held.begin(), held.end(), [&](const DetectedVerse &other) {
            return other.bookId == verse.bookId && other.chapter == verse.chapter;
        });
        if (!taken)
            held.append(verse);
    }
}

// The two sets hold different keys: journal entries are compared by video id, dismissals by the
// exact URL. A sermon whose URL yields no video id is left out.
bool sermonUsable(const SuggestedSermon &sermon, const QSet<QString> &dismissed, const QSet<QString> &journalIds)
{
    const std::optional<QString> id = youtubeVideoId(sermon.url);
    return id && !journalIds.contains(*id) && !dismissed.contains(sermon.url);
}

} // namespace

// Unsigned arithmetic wraps on long strings, and the mask then keeps 31 bits. "ab" gives 97 * 31 +
// 98 = 3105.
quint32 stableStringHash(const QString &text)
{
    quint32 hash = 0;
    for (const QChar unit : text)
        hash = hash * 31u + unit.unicode();
    return hash & 0x7FFFFFFFu;
}

// Joins the parts with slashes, as in "c1/4/30/2/0/20000". Lists enter by their size alone, so a
// change that keeps a count keeps the signature.
QString sermonSuggestionSignature(const QString &conversationId, qsizetype messageCount, qsizetype poolSize,
                                  qsizetype journalEntryCount, qsizetype dismissedCount, qint64 dayNumber)
{
    return QStringList{conversationId, QString::number(messageCount), QString::number(poolSize),
                       QString::number(journalEntryCount), QString::number(dismissedCount), QString::number(dayNumber)}
        .join(QLatin1Char('/'));
}

// Stays the same for a conversation as long as the day number does. The product is taken in
// unsigned 64 bits, where it may wrap, and its low 32 bits are mixed in.
quint32 sermonSuggestionSeed(const QString &conversationId, qint64 dayNumber)
{
    return stableStringHash(conversationId) ^ quint32(quint64(dayNumber) * 16777619u);
}

// "John 3:16-18" also gives "John 3". A label with no colon, or with its only colon at the start,
// comes back whole.
QString _chapterLabel(const QString &label)
{
    const qsizetype colon = label.lastIndexOf(QLatin1Char(':'));
    return colon <= 0 ? label : label.left(colon);
}

// References with verses come first, then bare chapters completed with ":1". In "John 3:16 and
// Romans 8" the second pass skips John and reads "Romans 8:1".
QList<DetectedVerse> sermonTitleRefs(const QString &text)
{
    QList<DetectedVerse> refs = detectVerseReferences(text);
    QRegularExpressionMatchIterator matches = chapterOnlyPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        refs.append(detectVerseReferences(match.captured(1) + QLatin1Char(' ') + match.captured(2) + QStringLiteral(":1")));
    }
    return refs;
}

// The cache is a plain static table without a lock, so calls have to stay on one thread.
QList<DetectedVerse> sermonRefs(const SuggestedSermon &sermon)
{
    // The pool stays the same between recomputations: each sermon's texts are read once.
    static QHash<QString, QList<DetectedVerse>> known;
    // The separator keeps passage "ab" with title "c" apart from passage "a" with title "bc".
    const QString key = sermon.passage + QChar(0x1F) + sermon.title;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    QList<DetectedVerse> refs;
    if (!sermon.passage.isEmpty())
        refs = sermonTitleRefs(sermon.passage);
    if (refs.isEmpty())
        refs = sermonTitleRefs(sermon.title);
    // Emptying the whole table bounds it at 4,097 entries. The result is a separate local list, so
    // clearing does not touch it.
    if (known.size() > 4096)
        known.clear();
    known.insert(key, refs);
    return refs;
}

QStringList _questionKeywords(const QList<AiChatMessage> &messages)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{5,}"));
    QStringList keywords;
    qsizetype questions = 0;
    for (qsizetype i = messages.size() - 1; i >= 0 && questions < kKeywordQuestions; --i) {
        if (messages.at(i).role != AiChatRole::user)
            continue;
        // Counted before its words are read, so a question made up of stop words still uses one of
        // the three places.
        ++questions;
        QRegularExpressionMatchIterator matches = word.globalMatch(messages.at(i).content);
        while (matches.hasNext()) {
            const QString found = matches.next().captured(0).toLower();
            if (sermonStopWords().contains(found) || keywords.contains(found))
                continue;
            keywords << found;
            if (keywords.size() >= kMaxKeywords)
                return keywords;
        }
    }
    return keywords;
}

// Sources take turns in the order the shuffle first shows them. If it yields A2, A1, B1, A3 from
// sources A and B, the rounds deal A2, B1, then A1, then A3, so a source with many videos cannot
// crowd out the others at the front.
QList<SermonSuggestion> _fairOrder(const QList<SermonSuggestion> &tier, quint32 seed)
{
    if (tier.size() < 2)
        return tier;
    const QList<SermonSuggestion> shuffled = _seededShuffle(tier, seed);
    QStringList sources;
    QHash<QString, QList<SermonSuggestion>> groups;
    for (const SermonSuggestion &suggestion : shuffled) {
        if (!groups.contains(suggestion.sermon.source))
            sources << suggestion.sermon.source;
        groups[suggestion.sermon.source].append(suggestion);
    }
    QList<SermonSuggestion> dealt;
    for (qsizetype round = 0; dealt.size() < shuffled.size(); ++round)
        for (const QString &source : sources)
            if (round < groups.value(source).size())
                dealt.append(groups.value(source).at(round));
    return dealt;
}

QList<SermonSuggestion> suggestSermonsForConversation(const std::optional<ScreenChatContext> &screenContext,
                                                      const QSet<QString> &dismissedUrls,
                                                      const QSet<QString> &journalVideoIds,
                                                      const QList<AiChatMessage> &messages,
                                                      const QList<SuggestedSermon> &pool, quint32 seed)
{
    if (pool.isEmpty())
        return {};
    QList<DetectedVerse> refs;
    // Walking from the newest message back lets recent references fill the eight places first; the
    // screen's own text gets what is left.
    for (qsizetype i = messages.size() - 1; i >= 0 && refs.size() < kMaxConversationRefs; --i)
        if (messages.at(i).role != AiChatRole::error)
            addDistinctRefs(refs, messages.at(i).content);
    if (screenContext && refs.size() < kMaxConversationRefs)
        addDistinctRefs(refs, screenContext->label + QLatin1Char('\n') + screenContext->summary);
    const QStringList keywords = _questionKeywords(messages);
    if (refs.isEmpty() && keywords.isEmpty())
        return {};

    QList<SermonSuggestion> chapterTier;
    QList<SermonSuggestion> bookTier;
    QSet<QString> inReferenceTiers;
    for (const SuggestedSermon &sermon : pool) {
        if (!sermonUsable(sermon, dismissedUrls, journalVideoIds))
            continue;
        const QList<DetectedVerse> own = sermonRefs(sermon);
        if (own.isEmpty())
            continue;
        // A shared chapter scores 2, a shared book 1. Only a higher score replaces the best, so on
        // a tie the earlier reference, from the newer message, stays. With John 3 and Romans 8
        // under discussion, a sermon on John 5 and Romans 8 moves from 1 to 2 and is labelled
        // "Romans 8". In the book tier the label is the conversation's chapter, not the sermon's.
        int best = 0;
        const DetectedVerse *bestRef = nullptr;
        for (const DetectedVerse &ref : refs)
            for (const DetectedVerse &theirs : own) {
                if (theirs.bookId != ref.bookId)
                    continue;
                const int score = theirs.chapter == ref.chapter ? 2 : 1;
                if (score > best) {
                    best = score;
                    // Points into refs, which must therefore not change while the pool is being
                    // scored.
                    bestRef = &ref;
                }
            }
        if (!bestRef)
            continue;
        (best == 2 ? chapterTier : bookTier).append({sermon, _chapterLabel(bestRef->label)});
        inReferenceTiers.insert(sermon.url);
    }

    QList<QRegularExpression> patterns;
    // The word boundary stands only in front, so "grace" also finds "graceful".
    for (const QString &keyword : keywords)
        patterns << QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(keyword),
                                       QRegularExpression::CaseInsensitiveOption);
    QList<SermonSuggestion> keywordTier;
    for (const SuggestedSermon &sermon : pool) {
        if (inReferenceTiers.contains(sermon.url) || !sermonUsable(sermon, dismissedUrls, journalVideoIds))
            continue;
        // Keywords from newer questions are tried first, and the break gives a sermon one place
        // under the first that fits.
        for (qsizetype k = 0; k < keywords.size(); ++k) {
            if (patterns.at(k).match(sermon.title).hasMatch()) {
                keywordTier.append({sermon, keywords.at(k).left(1).toUpper() + keywords.at(k).mid(1)});
                break;
            }
        }
    }

    // Altering the seed per tier gives each its own shuffle sequence. The cut comes after joining,
    // so five chapter matches leave no room for the lower tiers.
    QList<SermonSuggestion> result = _fairOrder(chapterTier, seed);
    result += _fairOrder(bookTier, seed ^ 0x9E3779B9u);
    result += _fairOrder(keywordTier, seed ^ 0x051ED270u);
    return result.mid(0, kMaxSermonSuggestions);
}

} // namespace lectorio
