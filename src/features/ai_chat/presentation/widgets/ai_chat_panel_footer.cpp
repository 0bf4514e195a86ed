/*
 * Shows one offer at a time: a chip for a YouTube link found in the input text, or else a strip of
 * sermons suited to the conversation. Text and conversation changes arrive through onInputChanged
 * and refreshSermonSuggestion, which rebuild the widgets only when the offer differs from the one
 * shown. Accepting an offer first updates the footer's own state and then passes the link to the
 * ingest hook in a deferred call. Sermons need a pool to be set first; the link chip works without
 * one.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_panel_footer.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_youtube_links.h"
#include "utils/async.h"
#include "utils/youtube_video_id.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// 24 × 60 × 60 × 1000. Dividing epoch milliseconds by it gives a day number that changes at
// midnight UTC, not local midnight: 172,900,000 gives day 2.
constexpr qint64 kDayMillis = 86'400'000;

} // namespace

AiChatPanelFooter::AiChatPanelFooter(std::optional<ScreenChatContext> screenContext, QPointer<JournalStore> journal,
                                     AiChatPanelFooterHooks hooks, QWidget *parent)
    : QWidget(parent), _screenContext(std::move(screenContext)), _journal(std::move(journal)), _hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("AiChatPanelFooter"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    hide();
}

void AiChatPanelFooter::loadSermonPool() { startDetached(loadPool(this)); }

// Static with a QPointer because the footer may be deleted during the load. An empty result is
// dropped, so poolLoaded isn't emitted for it.
QCoro::Task<> AiChatPanelFooter::loadPool(QPointer<AiChatPanelFooter> self)
{
    const QList<SuggestedSermon> pool = co_await SuggestedSermonsLoader().load();
    if (self && !pool.isEmpty())
        self->setSermonPool(pool);
}

void AiChatPanelFooter::setSermonPool(QList<SuggestedSermon> pool)
{
    _sermonPool = std::move(pool);
    // Without this, a refresh could match the old signature and return before it looked at the new
    // pool.
    _sermonSignature.clear();
    Q_EMIT poolLoaded();
}

void AiChatPanelFooter::refreshSermonSuggestion(const QList<AiChatMessage> &messages, const QString &conversationId)
{
    if (!_sermonPool) {
        if (!_sermonSuggestions.isEmpty()) {
            _sermonSuggestions.clear();
            rebuild();
        }
        return;
    }
    const QList<JournalEntry> entries = _journal ? _journal->entries() : QList<JournalEntry>{};
    const qint64 day = QDateTime::currentMSecsSinceEpoch() / kDayMillis;
    // Stands for the inputs of the last computation, mostly as counts, so a repeated refresh skips
    // the costlier matching. Dismissing a sermon raises one of these counts, and a new day changes
    // the last value.
    const QString signature = sermonSuggestionSignature(conversationId, messages.size(), _sermonPool->size(),
                                                        entries.size(), _dismissedSermonUrls.size(), day);
    if (signature == _sermonSignature)
        return;
    _sermonSignature = signature;
    QList<SermonSuggestion> suggestions = suggestSermonsForConversation(
        _screenContext, _dismissedSermonUrls, ingestedVideoIds(entries), messages, *_sermonPool,
        sermonSuggestionSeed(conversationId, day));
    // The same suggestions keep their strip and the page in view.
    if (suggestions == _sermonSuggestions)
        return;
    _sermonSuggestions = std::move(suggestions);
    rebuild();
}

// Trailing punctuation is cut before the test, so a link that ends a bracketed sentence loses its
// ")." and still counts. Links that yield no video id are passed over in favour of later ones.
std::optional<QString> AiChatPanelFooter::_firstYoutubeUrl(const QString &text)
{
    static const QRegularExpression token(QStringLiteral("https?://\\S+"));
    static const QRegularExpression trailing(QStringLiteral("[)\\].,;:!?'\"]+$"));
    QRegularExpressionMatchIterator matches = token.globalMatch(text);
    while (matches.hasNext()) {
        QString link = matches.next().captured(0);
        link.remove(trailing);
        if (youtubeVideoId(link))
            return link;
    }
    return std::nullopt;
}

void AiChatPanelFooter::onInputChanged(const QString &text)
{
    std::optional<QString> found = _firstYoutubeUrl(text);
    // A link whose chip was closed stays hidden while it remains in the text. Only the last closed
    // link is remembered, so a different one brings the chip back.
    if (found && found == _dismissedYoutubeUrl)
        found.reset();
    if (found == _youtubeUrl)
        return;
    _youtubeUrl = found;
    rebuild();
}

void AiChatPanelFooter::closeYoutubeChip()
{
    _dismissedYoutubeUrl = _youtubeUrl;
    _youtubeUrl.reset();
    rebuild();
}

// While busy the tap changes nothing, and the chip stays for a later try. Otherwise the link is
// copied out before the field that holds it is reset.
void AiChatPanelFooter::_onYoutubeChipTap()
{
    if (!_youtubeUrl || _hooks.isBusy())
        return;
    const QString link = *_youtubeUrl;
    _youtubeUrl.reset();
    if (_hooks.clearInput)
        _hooks.clearInput();
    rebuild();
    startIngestAfterTap(link, std::nullopt);
}

void AiChatPanelFooter::_onSermonDismiss(const SermonSuggestion &suggestion)
{
    // Copied out first, so the removal below compares against a string that doesn't depend on the
    // list being changed.
    const QString link = suggestion.sermon.url;
    _dismissedSermonUrls.insert(link);
    _sermonSuggestions.removeIf([&](const SermonSuggestion &s) { return s.sermon.url == link; });
    rebuild();
}

// Accepting one sermon takes the whole strip away, but only the accepted link is barred from later
// suggestions; the others may be offered again.
void AiChatPanelFooter::_onSermonAccept(const SermonSuggestion &suggestion)
{
    if (_hooks.isBusy())
        return;
    _dismissedSermonUrls.insert(suggestion.sermon.url);
    _sermonSuggestions.clear();
    rebuild();
    startIngestAfterTap(suggestion.sermon.url, suggestion.sermon.title);
}

void AiChatPanelFooter::startIngestAfterTap(const QString &link, std::optional<QString> title)
{
    // The ingest leaves the panel, which may delete the button still handling the tap.
    QPointer<AiChatPanelFooter> self(this);
    deferCall(this, [self, link, title] {
        if (self && self->_hooks.startJournalIngest)
            self->_hooks.startJournalIngest(link, title);
    });
}

// Builds the offer anew from the stored state. A link takes precedence over sermons, whose list is
// kept and shows again once the link is gone. With neither, the footer hides itself.
void AiChatPanelFooter::rebuild()
{
    // Taken out now, deleted later: the tap that asked for this may still run in it.
    for (QWidget *old : {static_cast<QWidget *>(_chip), static_cast<QWidget *>(_strip)})
        if (old) {
            old->hide();
            layout()->removeWidget(old);
            old->deleteLater();
        }
    _chip = nullptr;
    _strip = nullptr;
    QPointer<AiChatPanelFooter> self(this);
    if (_youtubeUrl) {
        _chip = new AiChatVideoLinkChip([self] { if (self) self->_onYoutubeChipTap(); },
                                        [self] { if (self) self->closeYoutubeChip(); }, this);
        layout()->setContentsMargins(12, 8, 12, 4);
        layout()->addWidget(_chip);
    } else if (!_sermonSuggestions.isEmpty()) {
        _strip = new AiChatSermonStrip(
            _sermonSuggestions, [self](const SermonSuggestion &s) { if (self) self->_onSermonAccept(s); },
            [self](const SermonSuggestion &s) { if (self) self->_onSermonDismiss(s); }, this);
        layout()->setContentsMargins(0, 6, 0, 2);
        layout()->addWidget(_strip);
    }
    setVisible(_chip || _strip);
}

} // namespace lectorio
