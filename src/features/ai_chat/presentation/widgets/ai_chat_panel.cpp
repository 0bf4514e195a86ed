/*
 * Assembles the assistant's panel from its header, message list, suggestions, footer and input,
 * and connects them to the conversation store and the turn runner. A question goes from the input
 * through _send() to the runner. Results come back as signals: the store's changes lead to
 * refreshConversation(), the runner's to refreshLive(), and both push state into the child
 * widgets. Callbacks given to the children hold a guarded pointer to the panel and do nothing once
 * it is gone. The store is guarded too and may disappear while the panel lives.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_turn.h"
#include "features/journal/application/journal_store.h"
#include "features/ai_chat/presentation/widgets/ai_chat_connection_animation.h"
#include "features/ai_chat/presentation/widgets/ai_chat_history_menu.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel_footer.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sheet_header.h"
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"
#include "features/ai_chat/presentation/widgets/ai_chat_suggestions.h"
#include "services/session/supabase_config.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// One logical pixel in the border colour.
class AiChatDivider final : public QWidget {
public:
    explicit AiChatDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppColors::border()); }
};

} // namespace

// The store must exist at this point because the runner takes it by reference. Later uses in this
// class test the pointer first.
AiChatPanel::AiChatPanel(AiChatPanelServices services, AiChatPanelInputs inputs, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _inputs(std::move(inputs)),
      _turn(new AiChatTurnRunner(*_services.store, _inputs.screenContext, {}, this))
{
    setObjectName(QStringLiteral("AiChatPanel"));
    auto *column = flushColumn(this, 0);
    if (_inputs.inSheet)
        column->addWidget(new AiChatSheetHandle(this));
    // Becomes null when the panel is destroyed, which the callbacks below test before they touch a
    // member. They also look up members such as _actions and _input only when called, so they may
    // be set up before those exist.
    QPointer<AiChatPanel> self(this);
    _header = new AiChatSheetHeader(kDefaultTitle,
                                    {.onHistory =
                                         [self] {
                                             if (self && self->_services.store)
                                                 startDetached(showAiChatHistory(self.data(), *self->_services.store));
                                         },
                                     .onNew =
                                         [self] {
                                             if (self)
                                                 self->_newConversation();
                                         },
                                     .onClose =
                                         [self] {
                                             // The close button takes the same way out as an
                                             // in-app link.
                                             if (self)
                                                 self->_leaveForInAppLink();
                                         }},
                                    this);
    column->addWidget(_header);
    column->addWidget(new AiChatDivider(this));
    // The list only reports taps; what a retry, a suggestion or a card's button does is decided in
    // the callbacks below.
    _list = new AiChatMessageList(
        {.verseActions = _services.verseActions, .letterRefs = _services.search.letterRefs, .app = _services.app},
        {.onRetry =
             [self](const AiChatMessage &failed) {
                 if (self)
                     self->_retryLast(failed);
             },
         .onSuggestion =
             [self](const QString &question) {
                 if (self)
                     self->sendSuggested(question);
             },
         .onProposalAction =
             [self](const AiChatMessage &message, const QString &action) {
                 if (self)
                     self->_actions->onProposalAction(message, action);
             },
         .onFeatureProposalAction =
             [self](const AiChatMessage &message, const QString &action) {
                 if (self)
                     self->_actions->onFeatureProposalAction(message, action);
             },
         .onFollowupAction =
             [self](const AiChatMessage &message, const QString &action) {
                 if (self)
                     self->_actions->onFollowupAction(message, action);
             },
         .onLeave =
             [self] {
                 if (self)
                     self->_leaveForInAppLink();
             }},
        this);
    // The connection overlay lies outside the layouts, so eventFilter() has to see the list's
    // resizes to keep it fitted.
    _list->installEventFilter(this);
    _actions = new AiChatPanelActions(_services.store, _services.router, _services.journal, _services.steps,
                                      {.send =
                                           [self](const QString &text) {
                                               // Text sent by an action takes the same route as a
                                               // tapped suggestion, including the busy check in
                                               // _send().
                                               if (self)
                                                   self->sendSuggested(text);
                                           },
                                       .setConnecting =
                                           [self](std::optional<AiChatConnecting> connecting) {
                                               if (self)
                                                   self->_setConnecting(std::move(connecting));
                                           },
                                       .leave =
                                           [self] {
                                               if (self)
                                                   self->_leaveForInAppLink();
                                           },
                                       .jumpToBottom =
                                           [self] {
                                               if (self)
                                                   self->_list->jumpToBottom();
                                           }},
                                      this);
    // The list is the only item with a stretch factor, so it takes the spare height while the
    // other parts keep to their own.
    column->addWidget(_list, 1);
    column->addWidget(new AiChatDivider(this));
    _suggestions = new AiChatSuggestions({.search = _services.search,
                                          .router = _services.router,
                                          .onLeave =
                                              [self] {
                                                  if (self)
                                                      self->_leaveForInAppLink();
                                              }},
                                         this);
    column->addWidget(_suggestions);
    // The footer asks for the busy state through a function, so it gets the runner's state at that
    // moment and not a copy from construction.
    _footer = new AiChatPanelFooter(_inputs.screenContext, _services.journal,
                                    {.busy = [self] { return self && self->_turn->busy(); },
                                     .clearInput =
                                         [self] {
                                             if (self)
                                                 self->_input->setText(QString());
                                         },
                                     .startJournalIngest =
                                         [self](const QString &link, std::optional<QString> title) {
                                             if (self)
                                                 self->_actions->startChatJournalIngest(link, std::move(title));
                                         }},
                                    this);
    column->addWidget(_footer);
    // The missing account server comes first, ahead of a hint from the screen; the default is used
    // only when neither applies.
    const QString hint = !SupabaseConfig::isConfigured() ? QStringLiteral("The assistant is off: no account server set up")
                         : _inputs.screenContext && _inputs.screenContext->inputHint
                             ? *_inputs.screenContext->inputHint
                             : kDefaultHint;
    _input = new AiChatInput(hint, [self] {
        if (self)
            self->_send();
    }, this);
    column->addWidget(_input);
    // Typed text feeds both the suggestions and the footer, independently of sending.
    connect(_input, &AiChatInput::textChanged, _suggestions, &AiChatSuggestions::setInput);
    connect(_input, &AiChatInput::textChanged, _footer, &AiChatPanelFooter::onInputChanged);
    // The footer's sermon suggestion is worked out in refreshConversation(), so that has to run
    // again once the pool is there. The connection is made before loadSermonPool() so that even an
    // immediate signal is caught.
    connect(_footer, &AiChatPanelFooter::poolLoaded, this, &AiChatPanel::refreshConversation);
    if (_services.journal)
        connect(_services.journal.data(), &JournalStore::changed, this, &AiChatPanel::refreshConversation);
    _footer->loadSermonPool();
    connect(_services.store.data(), &AiChatConversationsStore::changed, this, &AiChatPanel::refreshConversation);
    connect(_turn, &AiChatTurnRunner::changed, this, &AiChatPanel::refreshLive);
    // Uses snapToBottom() and not the animated jump, because the finished reply may still change
    // height after its first layout.
    connect(_turn, &AiChatTurnRunner::finished, this, [this] { _list->snapToBottom(); });
    // Fills the panel with what the store holds now; openWhenLoaded() takes care of a store that
    // still has to load.
    refreshConversation();
    startDetached(openWhenLoaded(this, _inputs.initialPrompt));
}

AiChatPanel::~AiChatPanel() = default;

// Works through a guarded pointer because the panel can be destroyed while the coroutine is
// suspended. Both parameters are taken by value, so they live in the coroutine and outlast the
// caller.
QCoro::Task<> AiChatPanel::openWhenLoaded(QPointer<AiChatPanel> self, std::optional<QString> prompt)
{
    if (!self || !self->_services.store)
        co_return;
    if (!self->_services.store->isInitialized()) {
        co_await self->_services.store->initialize();
        // Both pointers are tested again after the wait, since either object may have gone in the
        // meantime.
        if (!self || !self->_services.store)
            co_return;
    }
    // A prompt made only of spaces counts as none.
    const QString question = prompt.value_or(QString()).trimmed();
    // With a prompt the runner is given the question; without one the store is asked to have a
    // current conversation. Only one of the two happens.
    if (!question.isEmpty())
        self->_turn->sendInitialPrompt(question);
    else
        self->_services.store->ensureCurrent();
    self->_list->jumpToBottom();
}

QString AiChatPanel::title() const { return _header->title(); }

void AiChatPanel::refreshConversation()
{
    AiChatConversationsStore *store = _services.store;
    const std::optional<AiChatConversation> current = store ? store->current() : std::nullopt;
    const QList<AiChatMessage> messages = current ? store->messagesOf(current->id) : QList<AiChatMessage>{};
    // Reading current->title is allowed here because messages can be non-empty only if there is a
    // current conversation. Without one, or with an empty one, the default title shows.
    _header->setTitle(messages.isEmpty() ? kDefaultTitle : current->title);
    _list->setMessages(messages);
    _footer->refreshSermonSuggestion(messages, current ? current->id : QString());
    // Comes last because the current conversation may have changed, and with it whether the live
    // row belongs in the list.
    refreshLive();
}

void AiChatPanel::refreshLive()
{
    AiChatConversationsStore *store = _services.store;
    // Without a store or a current conversation this is empty, and the live row is then hidden.
    const std::optional<QString> currentId = store ? store->currentId() : std::nullopt;
    // The live row belongs to the conversation that asked; another one shown hides it.
    const bool shown = _turn->busy() && !_turn->committed() && currentId
                       && *currentId == _turn->askingConversationId();
    // A turn that is already committed also ends up here, so its live row is gone even if the
    // runner is still busy.
    if (!shown) {
        _list->setLive(std::nullopt);
    } else {
        const AiChatStreamingView &streaming = _turn->streaming();
        _list->setLive(AiChatLiveRow{.streaming = {.text = streaming.text,
                                                   .toolStatus = _turn->toolStatus(),
                                                   .featureProposal = streaming.featureProposal,
                                                   .hasDirectives = streaming.hasDirectives}});
        _list->jumpToBottom();
    }
    // Without an account server there is no one to ask: nothing is offered to be sent.
    const bool canAsk = SupabaseConfig::isConfigured() && !_turn->busy();
    // This looks at the runner alone: a turn asked in another conversation hides its live row here
    // but still blocks sending.
    _input->setEnabledForSending(canAsk);
    _suggestions->setEnabledForInput(canAsk);
}

void AiChatPanel::_send()
{
    const QString question = _input->text().trimmed();
    // Returning before the field is cleared keeps a question typed during a running turn.
    if (question.isEmpty() || _turn->busy())
        return;
    // The question was copied above, so the field can be emptied before the turn starts.
    _input->setText(QString());
    _turn->send(question);
}

void AiChatPanel::sendSuggested(const QString &question)
{
    // The question goes through the input, so it is trimmed and checked like typed text. During a
    // running turn it replaces what was in the field and stays there unsent.
    _input->setText(question);
    _send();
}

void AiChatPanel::_newConversation()
{
    // Nothing is refreshed here; the view follows the store's changed signal.
    if (_services.store)
        _services.store->startConversation();
}

void AiChatPanel::_retryLast(const AiChatMessage &failed) { _turn->retryLast(failed); }

void AiChatPanel::_setConnecting(std::optional<AiChatConnecting> connecting)
{
    // Stored first because the new overlay takes its two labels from here. An empty value means
    // that the connection is over.
    _connecting = std::move(connecting);
    // A new link replaces the overlay still showing: the old one never calls back.
    delete _overlay;
    // Must be reset before the early return below, since eventFilter() uses the pointer at the
    // list's next resize.
    _overlay = nullptr;
    if (!_connecting) {
        // The follow-up card came in under the overlay: bring it into view.
        _list->jumpToBottom();
        return;
    }
    QPointer<AiChatPanel> self(this);
    // The overlay is a child of the scroll area itself and not of its content, so it covers the
    // visible part and does not scroll with the messages.
    _overlay = new AiChatConnectionAnimation(_connecting->fromLabel, _connecting->toLabel, [self] {
        if (self)
            self->_onConnectionDone();
    }, _list);
    // No layout places the overlay, so it gets its first size here and later ones in
    // eventFilter().
    _overlay->setGeometry(_list->rect());
    _overlay->show();
    _overlay->raise();
}

void AiChatPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The cursor goes to the question field each time the panel is shown, not only the first time.
    _input->field()->setFocus(Qt::OtherFocusReason);
}

bool AiChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A resize event arrives after the geometry has changed, so rect() already has the new size.
    if (watched == _list && event->type() == QEvent::Resize && _overlay)
        _overlay->setGeometry(_list->rect());
    // The event is passed on and not consumed, so the list still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void AiChatPanel::_leaveForInAppLink()
{
    // A host that supplied its own way to close takes precedence; the sheet helper is the fallback
    // for the rest.
    if (_inputs.onClose) {
        _inputs.onClose();
        return;
    }
    closeAiChatSheetIfOpen(this);
}

} // namespace lectorio
