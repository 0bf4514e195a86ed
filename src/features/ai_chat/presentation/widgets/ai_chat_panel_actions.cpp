/*
 * Turns taps on a finished reply's buttons into work outside the chat: linking two passages,
 * opening their analysis, scanning a topic or starting a journal entry. For a proposal, the
 * handler marks the message's serial as running and starts a detached coroutine with its own copy
 * of the message. The coroutine notes the current conversation before a long wait, so that the
 * outcome can return to where it was asked for. The outside work comes in as replaceable
 * functions, whose program versions are built here. Opening a result's page comes last, because
 * leaving may delete the panel and this object with it.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_panel_actions.h"

#include "features/topics/application/topic_scan_results_store.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/journal_ingest_chat_watch.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "services/bible/reader/translation_store.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "services/study/bible_study_store.h"
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"
#include "models/study/reference_link.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/nav_location_memory.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"

#include <QWidget>

namespace lectorio {
namespace {

// Both references must parse before anything is fetched; otherwise, or without app, no sheet
// opens. Only the target passage's text is looked up, and the widget is checked again after that
// wait. app is a raw pointer held across the waits, so it has to outlive them.
QCoro::Task<> openProposalAnalysis(QPointer<QWidget> context, AppServices *app, QPointer<Router> router,
                                   AiChatProposal proposal)
{
    const std::optional<ParsedBibleReference> from = BibleReferenceParser::parse(proposal.from);
    const std::optional<ParsedBibleReference> to = BibleReferenceParser::parse(proposal.to);
    if (!from || !to || !app)
        co_return;
    const QString translation = app->translationStore().translationId();
    BibleJsonService &text = app->bibleText();
    QString targetText;
    try {
        // A range with equal ends is one verse: 16 to 16 goes to getVerse, 16 to 18 goes to
        // getVerseRange with both ends.
        targetText =
            to->verseStart == to->verseEnd
                ? co_await text.getVerse(to->bookId, to->chapter, to->verseStart, translation)
                : co_await text.getVerseRange(to->bookId, to->chapter, to->verseStart, to->verseEnd, translation);
        targetText = WordStudyService::_cleanUsfmVerseText(targetText);
    } catch (...) {
        // A failed lookup or clean-up does not stop the analysis, which then opens with an empty
        // target text.
        targetText.clear();
    }
    if (!context)
        co_return;
    ReferenceWeightRequest request = pairAnalysisRequest(
        referenceTypeFromString(proposal.referenceType),
        {.bookId = from->bookId, .chapter = from->chapter, .firstVerse = from->verseStart, .lastVerse = from->verseEnd,
         .label = proposal.from},
        {.bookId = to->bookId, .chapter = to->chapter, .firstVerse = to->verseStart, .lastVerse = to->verseEnd,
         .label = proposal.to},
        targetText, translation);
    AnalysisViewServices services{
        .app = app, .text = &app->bibleText(), .actions = verseActionsServices(*app, router.data())};
    co_await showReferenceWeightSheet(context, std::move(request), std::move(services));
}

// With openDetail off, showing the entry is left to runJournalIngest, which uses the returned id
// for "/journal/<id>" once it has posted to the chat.
QCoro::Task<QString> startProgramJournalEntry(QPointer<QWidget> context, AppServices *app, QPointer<Router> router,
                                              QString link, std::optional<QString> title)
{
    const JournalEntry entry = co_await startJournalYoutubeEntry(context, &app->featureStore<JournalStore>(), router,
                                                                 link, {.title = title, .openDetail = false});
    co_return entry.id;
}

} // namespace

// The closures outlive this call. They hold app by address, so it must live as long as the steps
// are in use; the router and the study store are held by QPointer and read as null once deleted.
AiChatActionSteps programAiChatActionSteps(AppServices &app, QPointer<Router> router)
{
    AppServices *services = &app;
    QPointer<BibleStudyStore> study(&app.bibleStudyStore());
    return AiChatActionSteps{
        .executeProposal =
            [study](AiChatProposal proposal) { return AiChatProposalExecutor::run(std::move(proposal), study); },
        .scanTopic =
            [services](QPointer<QWidget> context, QString definition, QString name) {
                return runTopicAiScan(context, std::move(definition), std::move(name), std::nullopt,
                                      services->bibleStudyStore(), services->featureStore<TopicScanResultsStore>());
            },
        .startJournalEntry =
            [services, router](QPointer<QWidget> context, QString link, std::optional<QString> title) {
                return startProgramJournalEntry(context, services, router, std::move(link), std::move(title));
            },
        .analyzeProposal =
            [services, router](QPointer<QWidget> context, AiChatProposal proposal) {
                startDetached(openProposalAnalysis(context, services, router, std::move(proposal)));
            }};
}

// As a child of the panel this object dies with it, so a coroutine that finds its QPointer null
// after a wait knows that the panel has closed meanwhile.
AiChatPanelActions::AiChatPanelActions(QPointer<AiChatConversationsStore> store, QPointer<Router> router,
                                       QPointer<JournalStore> journal, AiChatActionSteps steps, AiChatPanelHooks hooks,
                                       QWidget *panel)
    : QObject(panel), _store(std::move(store)), _router(std::move(router)), _journal(std::move(journal)),
      _steps(std::move(steps)),
      _hooks(std::move(hooks)), _panel(panel)
{
}

QString AiChatPanelActions::connectionMapLocation(const QString &passageId)
{
    return QStringLiteral("/diagram/") + passageId + QStringLiteral("?mode=reference&animate=1");
}

QString AiChatPanelActions::topicSavedMessage(const QString &name)
{
    return QStringLiteral("\u201C") + name
           + QStringLiteral("\u201D is saved under Your Topics \u2014 opening it now. Refine the definition and re-scan "
                            "it any time.");
}

// Keyed by serial, so a copy of a message counts as the same message. A true result has to be
// paired with end(serial), or further proposal taps on that message stay ignored.
bool AiChatPanelActions::begin(const AiChatMessage &message)
{
    if (_inFlight.contains(message.serial))
        return false;
    _inFlight.insert(message.serial);
    return true;
}

std::optional<QString> AiChatPanelActions::currentConversationId() const
{
    return _store ? _store->currentId() : std::nullopt;
}

// Takes the conversation noted before a wait. If the user accepts a link in conversation A and
// moves to B, the reply still goes to A as long as live(A) yields something; with no id, or one no
// longer live, it goes through the plain appendMessage.
void AiChatPanelActions::appendTo(const std::optional<QString> &conversationId, AiChatMessage message)
{
    if (!_store)
        return;
    if (conversationId && _store->live(*conversationId))
        _store->appendMessageTo(*conversationId, std::move(message));
    else
        _store->appendMessage(std::move(message));
}

// The deferred call is tied to the router and captures copies of the router pointer and the leave
// hook, not this, because leave may delete this object before the navigation happens.
void AiChatPanelActions::leaveAndOpenIn(const QString &tabRoot, const QString &location)
{
    const QPointer<Router> router = _router;
    if (!router)
        return;
    // After the tap that asked for it: leaving may delete the control still handling it.
    deferCall(router, [router, leave = _hooks.leave, tabRoot, location] {
        if (leave)
            leave();
        if (!router)
            return;
        // The assistant stands beside every tab: what it opens is shown in its own
        // tab, so that the rail names where the user now is.
        const QList<RouteMatch> &stack = router->matches();
        // The bottom of the stack tells which tab is showing, whatever is pushed above it. With
        // "/topics" at the bottom and "/journal" as tabRoot, the tabs differ: the router goes to
        // "/journal" first and then pushes the entry, so the tab's root lies beneath it. Within
        // the same tab the location is simply pushed on the present stack.
        const QString shownTab = stack.isEmpty() ? router->location() : stack.first().state.location;
        if (tabIndexForLocation(shownTab) == tabIndexForLocation(tabRoot)) {
            router->push(location);
            return;
        }
        router->go(tabRoot);
        // Deferred once more so that the push runs after this call has finished with go, and lands
        // on the new root.
        deferCall(router, [router, location] {
            if (router)
                router->push(location);
        });
    });
}

// The map's path starts with "/diagram", so its tab can't be read from the location and is named
// here.
void AiChatPanelActions::navigateToConnection(const QString &passageId)
{
    leaveAndOpenIn(QStringLiteral("/studies"), connectionMapLocation(passageId));
}

// The proposal is tested before begin, so a message without one is never marked as running.
void AiChatPanelActions::onProposalAction(const AiChatMessage &message, const QString &action)
{
    if (!message.proposal || !begin(message))
        return;
    startDetached(runProposalAction(this, message, action));
}

// QCoro tasks start at once, so self is still the live caller up to the first co_await and is
// tested only after it. The message is taken by value because the handler's reference need not
// last that long.
QCoro::Task<> AiChatPanelActions::runProposalAction(QPointer<AiChatPanelActions> self, AiChatMessage message,
                                                    QString action)
{
    const AiChatProposal proposal = *message.proposal;
    const quint64 serial = message.serial;
    // Analyzing leaves the proposal unresolved: the user can look at the weight analysis and still
    // answer the card. The step isn't waited for, so the serial is released straight away.
    if (action == QLatin1String("analyze")) {
        if (!BibleReferenceParser::parse(proposal.from) || !BibleReferenceParser::parse(proposal.to)) {
            self->appendTo(self->currentConversationId(), AiChatMessage::error(kUnreadableReferences));
            if (self->_hooks.jumpToBottom)
                self->_hooks.jumpToBottom();
        } else if (self->_steps.analyzeProposal) {
            self->_steps.analyzeProposal(self->_panel, proposal);
        }
        self->end(serial);
        co_return;
    }
    const std::optional<QString> conversationId = self->currentConversationId();
    // The card is resolved before the outcome is known. An action other than "yes" or "discuss"
    // does nothing beyond this, which makes it a plain refusal.
    if (self->_store)
        self->_store->updateMessage(message, message.resolveProposal());
    if (action == QLatin1String("yes")) {
        co_await executeProposal(self, proposal, conversationId);
    } else if (action == QLatin1String("discuss") && self->_hooks.send) {
        self->_hooks.send(kDiscussPrompt);
    }
    if (self)
        self->end(serial);
}

// An unset step and a step that throws both leave result empty and share one error message. On
// success the reply is posted first, then the connection overlay is raised and the list scrolled
// to the new line.
QCoro::Task<> AiChatPanelActions::executeProposal(QPointer<AiChatPanelActions> self, AiChatProposal proposal,
                                                  std::optional<QString> conversationId)
{
    std::optional<AiChatProposalResult> result;
    try {
        if (self->_steps.executeProposal)
            result = co_await self->_steps.executeProposal(proposal);
    } catch (const std::exception &error) {
        qWarning() << "[AiChat] proposal not applied:" << error.what();
    } catch (...) {
        qWarning() << "[AiChat] proposal not applied";
    }
    if (!self)
        co_return;
    if (!result) {
        self->appendTo(conversationId, AiChatMessage::error(kLinkFailed));
        if (self->_hooks.jumpToBottom)
            self->_hooks.jumpToBottom();
        co_return;
    }
    // The follow-up carries what its buttons need later: passageId for the map, and the two
    // references as the proposal wrote them for the prompts in onFollowupAction.
    self->appendTo(conversationId,
                   AiChatMessage::assistant(result->summary, std::nullopt, std::nullopt,
                                            AiChatFollowup{.passageId = result->fromPassageId,
                                                           .fromRef = proposal.from,
                                                           .toRef = proposal.to}));
    if (self->_hooks.setConnecting)
        self->_hooks.setConnecting(
            AiChatConnecting{.fromLabel = proposal.from, .passageId = result->fromPassageId, .toLabel = proposal.to});
    if (self->_hooks.jumpToBottom)
        self->_hooks.jumpToBottom();
}

// "open_map" returns before begin and resolves nothing, so the map can be opened again and again.
// The other actions use up the card.
void AiChatPanelActions::onFollowupAction(const AiChatMessage &message, const QString &action)
{
    if (!message.followup)
        return;
    const AiChatFollowup followup = *message.followup;
    if (action == QLatin1String("open_map")) {
        navigateToConnection(followup.passageId);
        return;
    }
    if (!begin(message))
        return;
    if (_store)
        _store->updateMessage(message, message.resolveFollowup());
    // The reference goes into the prompt word for word: "John 3:16" gives "Suggest another passage
    // that connects with John 3:16, and propose the link."
    if (action == QLatin1String("connect_more") && _hooks.send)
        _hooks.send(QStringLiteral("Suggest another passage that connects with ") + followup.fromRef
                    + QStringLiteral(", and propose the link."));
    else if (action == QLatin1String("add_topics") && _hooks.send)
        _hooks.send(QStringLiteral("What topics best capture ") + followup.fromRef + QStringLiteral(" and its link to ")
                    + followup.toRef + QStringLiteral("? Suggest a few."));
    end(message.serial);
}

void AiChatPanelActions::onFeatureProposalAction(const AiChatMessage &message, const QString &action)
{
    if (!message.featureProposal || !begin(message))
        return;
    startDetached(runFeatureAction(this, message, action));
}

// The moment of resolving differs by case. A refusal and a journal ingest resolve the card at
// once, while a topic scan resolves it only after a topic id has come back, so that an abandoned
// scan can be started again from the same card.
QCoro::Task<> AiChatPanelActions::runFeatureAction(QPointer<AiChatPanelActions> self, AiChatMessage message,
                                                   QString action)
{
    const AiChatFeatureProposal proposal = *message.featureProposal;
    const quint64 serial = message.serial;
    QPointer<AiChatConversationsStore> store = self->_store;
    if (action != QLatin1String("yes")) {
        if (store)
            store->updateMessage(message, message.resolveFeatureProposal());
        self->end(serial);
        co_return;
    }
    if (proposal.kind == AiChatFeatureProposalKind::journalIngest) {
        if (store)
            store->updateMessage(message, message.resolveFeatureProposal());
        // An empty title is passed on as no title, so that the step can tell it from a real one.
        co_await runJournalIngest(self, proposal.url,
                                  proposal.title.isEmpty() ? std::nullopt : std::optional<QString>(proposal.title));
        if (self)
            self->end(serial);
        co_return;
    }
    const std::optional<QString> conversationId = self->currentConversationId();
    std::optional<QString> topicId;
    try {
        if (self->_steps.scanTopic)
            topicId = co_await self->_steps.scanTopic(self->_panel, proposal.definition, proposal.name);
    } catch (...) {
        // A failed scan saves nothing: the card stays and answers again.
        logUncaught(std::current_exception());
    }
    if (!self)
        co_return;
    // Released before the id is tested, so a scan the user left also frees the card for another
    // tap.
    self->end(serial);
    if (!topicId)
        co_return;
    if (store)
        store->updateMessage(message, message.resolveFeatureProposal());
    self->appendTo(conversationId, AiChatMessage::assistant(topicSavedMessage(proposal.name)));
    self->leaveAndOpenIn(QStringLiteral("/topics"), QStringLiteral("/topics/") + *topicId);
}

void AiChatPanelActions::startChatJournalIngest(const QString &link, std::optional<QString> title)
{
    startDetached(runJournalIngest(this, link, std::move(title)));
}

// The store, journal and conversation id are copied out before the wait, so the chat line and the
// watch still come about when the panel closes meanwhile. Only the final navigation needs self.
QCoro::Task<> AiChatPanelActions::runJournalIngest(QPointer<AiChatPanelActions> self, QString link,
                                                   std::optional<QString> title)
{
    if (!self->_steps.startJournalEntry)
        co_return;
    QPointer<AiChatConversationsStore> store = self->_store;
    const std::optional<QString> conversationId = self->currentConversationId();
    QPointer<JournalStore> journal = self->_journal;
    const QString entryId = co_await self->_steps.startJournalEntry(self->_panel, link, std::move(title));
    if (!store)
        co_return;
    if (conversationId && store->live(*conversationId))
        store->appendMessageTo(*conversationId, AiChatMessage::assistant(kIngestStarted));
    else
        store->appendMessage(AiChatMessage::assistant(kIngestStarted));
    // Set up after the started line, so anything the watch adds to the conversation comes below
    // it.
    if (journal)
        watchJournalIngestForChat(*store, entryId, *journal, conversationId);
    if (self)
        self->leaveAndOpenIn(QStringLiteral("/journal"), QStringLiteral("/journal/") + entryId);
}

} // namespace lectorio
