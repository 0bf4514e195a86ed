#pragma once

// What stands above the assistant's input: the video-link chip while the
// input holds a video link, else the sermon strip while sermons fit the
// conversation. Keeps the sermon pool, the suggestions and what the user
// dismissed for as long as the panel lives.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/application/screen_chat_context.h"
#include "features/ai_chat/application/sermon_suggestions.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AiChatSermonStrip;
class AiChatVideoLinkChip;
class JournalStore;

struct AiChatPanelFooterHooks {
    [[nodiscard]] bool isBusy() const { return busy && busy(); }
    std::function<bool()> busy;
    std::function<void()> clearInput;
    std::function<void(const QString &link, std::optional<QString> title)> startJournalIngest;
};

class AiChatPanelFooter final : public QWidget {
    Q_OBJECT
public:
    AiChatPanelFooter(std::optional<ScreenChatContext> screenContext, QPointer<JournalStore> journal,
                      AiChatPanelFooterHooks hooks, QWidget *parent = nullptr);

    // Loads the suggested sermons once; kept only when there are some.
    void loadSermonPool();
    void setSermonPool(QList<SuggestedSermon> pool);
    // Works the suggestions out again only when what they depend on changed.
    void refreshSermonSuggestion(const QList<AiChatMessage> &messages, const QString &conversationId);
    void onInputChanged(const QString &text);

    void _onSermonAccept(const SermonSuggestion &suggestion);
    void _onSermonDismiss(const SermonSuggestion &suggestion);
    void _onYoutubeChipTap();
    void closeYoutubeChip();

    [[nodiscard]] const std::optional<QString> &youtubeUrl() const { return _youtubeUrl; }
    [[nodiscard]] const QList<SermonSuggestion> &sermonSuggestions() const { return _sermonSuggestions; }
    [[nodiscard]] const QString &sermonSignature() const { return _sermonSignature; }
    [[nodiscard]] AiChatVideoLinkChip *videoChip() const { return _chip; }
    [[nodiscard]] AiChatSermonStrip *sermonStrip() const { return _strip; }

    // The first http(s) link of the text that names a video, its trailing
    // brackets and punctuation cut.
    [[nodiscard]] static std::optional<QString> _firstYoutubeUrl(const QString &text);

Q_SIGNALS:
    // The suggestions need working out with the conversation.
    void poolLoaded();

private:
    static QCoro::Task<> loadPool(QPointer<AiChatPanelFooter> self);
    void rebuild();
    void startIngestAfterTap(const QString &link, std::optional<QString> title);

    std::optional<ScreenChatContext> _screenContext;
    QPointer<JournalStore> _journal;
    AiChatPanelFooterHooks _hooks;
    std::optional<QString> _youtubeUrl;
    std::optional<QString> _dismissedYoutubeUrl;
    std::optional<QList<SuggestedSermon>> _sermonPool;
    QList<SermonSuggestion> _sermonSuggestions;
    QSet<QString> _dismissedSermonUrls;
    QString _sermonSignature;
    AiChatVideoLinkChip *_chip = nullptr;
    AiChatSermonStrip *_strip = nullptr;
};

} // namespace lectorio
