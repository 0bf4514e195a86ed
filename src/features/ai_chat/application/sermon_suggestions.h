#pragma once

// Sermon videos from the journal's suggested pool that fit the conversation:
// first those on the chapters being discussed, then those on the same
// books, then those whose titles hold a word of the user's recent
// questions; each tier dealt fairly across channels in a seeded order.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/application/screen_chat_context.h"
#include "services/ai_chat/verse_reference_detection.h"
#include "features/sermons/application/suggested_sermons.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct SermonSuggestion final {
    SuggestedSermon sermon;
    // Why it fits: "John 3", or a keyword with its first letter upper-cased.
    QString label;

    friend bool operator==(const SermonSuggestion &, const SermonSuggestion &) = default;
};

inline constexpr qsizetype kMaxSermonSuggestions = 5;

[[nodiscard]] QList<SermonSuggestion> suggestSermonsForConversation(
    const std::optional<ScreenChatContext> &screenContext, const QSet<QString> &dismissedUrls,
    const QSet<QString> &journalVideoIds, const QList<AiChatMessage> &messages, const QList<SuggestedSermon> &pool,
    quint32 seed);

// The sermon's passage references, else its title's; bare chapters count as verse 1.
[[nodiscard]] QList<DetectedVerse> sermonRefs(const SuggestedSermon &sermon);
[[nodiscard]] QList<DetectedVerse> sermonTitleRefs(const QString &text);
// "John 3:16" gives "John 3".
[[nodiscard]] QString _chapterLabel(const QString &label);
// Up to four words of five or more letters from the user's three newest questions.
[[nodiscard]] QStringList _questionKeywords(const QList<AiChatMessage> &messages);
[[nodiscard]] QList<SermonSuggestion> _fairOrder(const QList<SermonSuggestion> &tier, quint32 seed);
// Fisher–Yates on a 31-bit xorshift; seed 0 starts from 0x2545F491.
template <typename T> [[nodiscard]] QList<T> _seededShuffle(QList<T> items, quint32 seed)
{
    quint32 x = seed & 0x7FFFFFFFu;
    if (seed == 0)
        x = 0x2545F491u;
    for (qsizetype i = items.size() - 1; i >= 1; --i) {
        x ^= (x << 13) & 0x7FFFFFFFu;
        x ^= x >> 17;
        x ^= (x << 5) & 0x7FFFFFFFu;
        const qsizetype j = qsizetype(x % quint32(i + 1));
        items.swapItemsAt(i, j);
    }
    return items;
}

// A string hash that is the same on every run and machine (31-multiplier over UTF-16 units).
[[nodiscard]] quint32 stableStringHash(const QString &text);

// What the panel's suggestions were last worked out from.
[[nodiscard]] QString sermonSuggestionSignature(const QString &conversationId, qsizetype messageCount,
                                                qsizetype poolSize, qsizetype journalEntryCount,
                                                qsizetype dismissedCount, qint64 dayNumber);
[[nodiscard]] quint32 sermonSuggestionSeed(const QString &conversationId, qint64 dayNumber);

} // namespace lectorio
