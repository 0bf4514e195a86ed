/*
 * Shows one journal entry, looked up in the store by id, in the view that chooseJournalDetailView
 * picks for its state. Store changes, the interruption timer and unlocking all lead to refresh,
 * which either hands the new entry to the widgets on screen or replaces them through buildContent.
 * The header is handled apart from the content, so one can change without rebuilding the other.
 * _view, _shownEntry and _content record what is showing, and refresh relies on them to tell what
 * changed. Unlocking, deleting and the preview sheets run detached and check a QPointer to the
 * page, which may be gone by then.
 */
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "shared/app/app_services.h"

#include "features/journal/application/journal_card_text.h"
#include "features/journal/application/journal_ingest_launcher.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/widgets/journal_entry_actions_sheet.h"
#include "features/journal/domain/journal_citation.h"
#include "features/journal/domain/journal_lexeme.h"
#include "features/journal/domain/journal_topic.h"
#include "features/journal/presentation/widgets/journal_processing_stream_view.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "features/journal/presentation/widgets/journal_state_views.h"
#include "features/letters/presentation/widgets/reader/letter_scripture_preview_sheet.h"
#include "features/study_detail/presentation/widgets/stored_analysis_map.h"
#include "shared/navigation/router.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/hide_and_delete_later.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/show_now.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <chrono>

namespace lectorio {

namespace {

constexpr double kDetailTitleSize = 24;

QWidget *journalTranscriptSheetContent(const QString &transcript)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("JournalTranscriptSheet"));
    auto *column = paddedColumn(content, QMargins(20, 0, 20, 16), 10);
    column->addWidget(new KitText(QStringLiteral("Transcript"), {.font = kitFont(18, 700)}));
    auto *text = new QPlainTextEdit(transcript);
    text->setObjectName(QStringLiteral("journal-transcript-text"));
    text->setReadOnly(true);
    // Must follow setReadOnly, which sets the interaction flags itself and would leave selection
    // by mouse only.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setFrameShape(QFrame::NoFrame);
    text->setFont(kitFont(15));
    text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: %1; }")
                            .arg(AppColors::text().name()));
    column->addWidget(text, 1);
    return content;
}

} // namespace

// Null when the entry offers no transcript; showHeader passes that on as a header without an
// action. The check also has to come before the transcript is dereferenced.
QWidget *journalTranscriptHeaderAction(QPointer<QWidget> context, const JournalEntry &entry)
{
    if (!journalEntryOffersTranscript(entry))
        return nullptr;
    const QString transcript = *entry.transcript;
    auto *button = new RoundIconButton(QStringLiteral("article"), 22, 40, QStringLiteral("View transcript"), true,
                                       [context, transcript] { startDetached(showJournalTranscriptSheet(context, transcript)); });
    button->setObjectName(QStringLiteral("journal-view-transcript"));
    return button;
}

// Both parameters are taken by value, so they outlive the caller while the coroutine waits for the
// sheet to close.
QCoro::Task<> showJournalTranscriptSheet(QPointer<QWidget> context, QString transcript)
{
    // Initial, smallest and largest height are equal, so the sheet has one height and dragging
    // cannot settle it on another.
    ModalSheetOptions options{.background = AppColors::scaffold(), .topRadius = 20, .maxHeightFraction = 0.82,
                              .draggableHeight = SheetHeightRange{.initial = 0.82, .min = 0.82, .max = 0.82}};
    QCoro::Task<std::optional<QVariant>> showing = showModalBottomSheet(
        std::move(context), [transcript](ModalSheet &) { return journalTranscriptSheetContent(transcript); }, options);
    co_await std::move(showing);
}

JournalEntryDetailScreen::JournalEntryDetailScreen(QString id, Router &router, Services services, QWidget *parent)
    : QWidget(parent), _id(std::move(id)), _router(&router), _journal(&services.journal), _player(&services.player),
      _editor(std::move(services.editor)), _app(services.app)
{
    // A word map opened from the note leads to the Bible through this page's router.
    if (!_editor.router)
        _editor.router = &router;
    setObjectName(QStringLiteral("JournalEntryDetailScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _interruption.setSingleShot(true);
    connect(&_interruption, &QTimer::timeout, this, &JournalEntryDetailScreen::refresh);
    connect(_journal, &JournalStore::changed, this, &JournalEntryDetailScreen::refresh);
    // The first refresh gives the page its content before the transcript is asked for. The store's
    // signal is connected by then, so a change that request makes to the store leads to another
    // refresh.
    refresh();
    startDetached(_journal->ensureTranscript(_id));
}

// The note editor saves as it goes with the page: the store's news of that
// save must not reach a page already half torn down.
JournalEntryDetailScreen::~JournalEntryDetailScreen()
{
    if (_journal)
        disconnect(_journal, nullptr, this, nullptr);
}

void JournalEntryDetailScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), AppColors::scaffold());
}

// The panel is either the first tab or the whole content. qobject_cast gives null for any other
// widget, so callers can ask in every view.
JournalSummaryPanel *JournalEntryDetailScreen::summaryPanel() const
{
    if (JournalRecordingTabs *tabs = recordingTabs())
        return qobject_cast<JournalSummaryPanel *>(tabs->page(0));
    return _view == JournalDetailView::summary ? qobject_cast<JournalSummaryPanel *>(_content) : nullptr;
}

JournalRecordingTabs *JournalEntryDetailScreen::recordingTabs() const
{
    return _view == JournalDetailView::tabs ? qobject_cast<JournalRecordingTabs *>(_content) : nullptr;
}

// Page numbers here and in the two getters below follow the order of the list in buildTabs:
// summary 0, transcript 1, references 2, quiz 3. A change there must be made here too.
JournalTranscriptView *JournalEntryDetailScreen::transcriptView() const
{
    JournalRecordingTabs *tabs = recordingTabs();
    return tabs ? qobject_cast<JournalTranscriptView *>(tabs->page(1)) : nullptr;
}

JournalReferencesView *JournalEntryDetailScreen::referencesView() const
{
    JournalRecordingTabs *tabs = recordingTabs();
    return tabs ? qobject_cast<JournalReferencesView *>(tabs->page(2)) : nullptr;
}

JournalQuizView *JournalEntryDetailScreen::quizView() const
{
    JournalRecordingTabs *tabs = recordingTabs();
    return tabs ? qobject_cast<JournalQuizView *>(tabs->page(3)) : nullptr;
}

// Chooses the view afresh from the entry, the unlock flag, a running ingest and the clock. That is
// why it can give a new result even when the entry itself has not changed, as when the
// interruption timer fires.
void JournalEntryDetailScreen::refresh()
{
    const std::optional<JournalEntry> entry = _journal ? _journal->byId(_id) : std::nullopt;
    const JournalDetailView view = chooseJournalDetailView(
        entry, {.unlocked = _unlocked, .ingestRunning = isJournalIngestRunning(_id), .now = MicroDateTime::now()});
    // An entry that is not found gets no header at all.
    showHeader(view == JournalDetailView::notFound ? std::nullopt : entry);
    // Comes before the early return below: the view may stay the same while the entry's update
    // time moves, and the timer must follow it.
    if (entry)
        watchForInterruption(*entry);
    // _view has a value before anything is built, so without _built a first match could leave the
    // page empty.
    const bool same = _built && view == _view;
    // The live views follow the store themselves; a summary keeps its mode.
    const bool keep = same
                      && (view == JournalDetailView::processing || view == JournalDetailView::summary
                          || view == JournalDetailView::tabs
                          || view == JournalDetailView::locked || view == JournalDetailView::notFound
                          || (entry && _shownEntry && *entry == *_shownEntry));
    if (keep) {
        // Covers the summary both on its own and as a tab, since summaryPanel finds either.
        if (JournalSummaryPanel *panel = summaryPanel(); panel && entry)
            panel->setEntry(*entry);
        if (entry && recordingTabs())
            showEntryInTabs(*entry);
        // Set after showEntryInTabs, which compares the new entry with the one shown before.
        _shownEntry = entry;
        return;
    }
    _built = true;
    // Must be set before buildContent, which switches on it.
    _view = view;
    _shownEntry = entry;
    // Read before the old content is hidden, because hiding a widget takes the focus away from it.
    const int focus = focusPlaceWithin(_content);
    hideAndDeleteLater(_content);
    // buildContent needs an entry, so the view for a missing one is made here.
    _content = entry && view != JournalDetailView::notFound ? buildContent(*entry) : new JournalNotFoundView;
    static_cast<QVBoxLayout *>(layout())->addWidget(_content, 1);
    showNowWithFocus(_content, focus);
}

// Does one of three things: nothing when title and action are as before, a new title in place, or
// a new header when the header or its action comes or goes. Unlocking an entry with a transcript
// adds the action and so takes the last way.
void JournalEntryDetailScreen::showHeader(const std::optional<JournalEntry> &entry)
{
    const bool locked = entry && entry->locked && !_unlocked;
    // A locked entry's real title stays out of the header until it is unlocked.
    const QString title = !entry ? QString() : locked ? QStringLiteral("Locked") : entry->title;
    const bool action = entry && !locked && journalEntryOffersTranscript(*entry);
    const bool wanted = entry.has_value();
    if (bool(_header) == wanted && title == _headerTitle && action == _headerAction)
        return;
    // A new title alone keeps the header, and the Back the user may be on.
    if (_header && wanted && action == _headerAction) {
        _headerTitle = title;
        _header->setTitle(title);
        return;
    }
    _headerTitle = title;
    _headerAction = action;
    const int focus = focusPlaceWithin(_header);
    hideAndDeleteLater(std::exchange(_header, nullptr));
    // The button was handed to the old header, so its pointer must not outlive that header.
    _transcriptAction = nullptr;
    // PageHeader takes the router by reference, so there is no header without one.
    if (!wanted || !_router)
        return;
    _transcriptAction = action ? journalTranscriptHeaderAction(this, *entry) : nullptr;
    _header = new PageHeader(title, kDetailTitleSize, *_router, _transcriptAction);
    // Index 0 puts the header above the content, whichever of the two was built first.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, _header);
    showNowWithFocus(_header, focus);
}

// Processing that has stopped sends no news, so the page must wake itself once the entry has gone
// too long without an update. An entry still being ingested here needs no timer.
void JournalEntryDetailScreen::watchForInterruption(const JournalEntry &entry)
{
    // Drops the deadline worked out from an older update time.
    _interruption.stop();
    if (entry.status != JournalIngestStatus::processing || isJournalIngestRunning(_id))
        return;
    const qint64 limit = std::chrono::duration_cast<std::chrono::microseconds>(kJournalInterruptedAfter).count();
    const qint64 left = entry.updatedAt.epochMicros + limit - MicroDateTime::now().epochMicros;
    // Microseconds are cut to milliseconds and one is added, so the timer is not set short of the
    // deadline: 1500 left gives 2 ms, where 1 ms would be early. A deadline already passed starts
    // nothing, which keeps refresh from calling itself over and over.
    if (left >= 0)
        _interruption.start(int(left / 1000) + 1);
}

// The callbacks are handed to the summary panel and hold the page through a QPointer, so one that
// runs after the page is gone does nothing.
JournalEmbedActions JournalEntryDetailScreen::embedActions()
{
    QPointer<JournalEntryDetailScreen> self(this);
    return {.openScripture =
                [self](const LetterScriptureRef &ref, const QString &translationId) {
                    if (!self)
                        return;
                    // KJV stands in when the reference names no translation.
                    const QString translation = translationId.isEmpty() ? QStringLiteral("KJV") : translationId;
                    // There may be no app services; the sheet is then given a null text service.
                    BibleJsonService *text = self->_app ? &self->_app->bibleText() : nullptr;
                    startDetached(showLetterScripturePreviewSheet(self.data(), ref, translation, text, self->_router));
                },
            .openAnalysis =
                [self](const NoteBlock &block) {
                    if (self)
                        startDetached(showStoredAnalysisMapSheet(self.data(), block, self->_router));
                },
            .translations = _editor.translations};
}

QWidget *JournalEntryDetailScreen::buildContent(const JournalEntry &entry)
{
    QPointer<JournalEntryDetailScreen> self(this);
    auto onDelete = [self] {
        if (self)
            startDetached(self->deleteEntry());
    };
    auto onRetry = [self] {
        if (self)
            self->retry();
    };
    // Without a source link there is nothing to fetch again, so the rejected and interrupted views
    // get an empty function in place of retry.
    const bool linked = journalHasSourceLink(entry);
    switch (_view) {
    case JournalDetailView::locked:
        return new JournalLockedView([self] {
            if (self)
                startDetached(self->unlock());
        });
    case JournalDetailView::failed:
        return journalFailedView(entry, onRetry, onDelete);
    case JournalDetailView::rejected:
        // A missing and an empty reason both lead to the fallback text, so the optional is
        // dereferenced only when it holds words.
        return new JournalMessageView(QStringLiteral("block"), QStringLiteral("Not added"),
                                      entry.moderationReason.value_or(QString()).isEmpty() ? kJournalRejectedFallback
                                                                                           : *entry.moderationReason,
                                      linked ? std::function<void()>(onRetry) : std::function<void()>(), onDelete);
    case JournalDetailView::interrupted:
        return new JournalMessageView(QStringLiteral("pause_circle_outline"), QStringLiteral("Interrupted"),
                                      QStringLiteral("This entry stopped processing before it finished."),
                                      linked ? std::function<void()>(onRetry) : std::function<void()>(), onDelete);
    case JournalDetailView::processing:
        // Gets the id alone, because this view follows the store itself.
        return new JournalProcessingStreamView(_id);
    case JournalDetailView::drawing:
        // Relies on the drawing view being chosen only for entries with a source URL; the optional
        // is not checked here.
        return new JournalDrawingView(*entry.sourceUrl);
    // refresh handles a missing entry before calling this, so the case is listed only to complete
    // the switch. Summary and tabs share the panel made below.
    case JournalDetailView::notFound:
    case JournalDetailView::summary:
    case JournalDetailView::tabs:
        break;
    }
    auto *panel = new JournalSummaryPanel(entry, journalEntryHasAudio(entry),
                                          {.journal = _journal, .player = _player, .editor = _editor,
                                           .embeds = embedActions()});
    panel->setObjectName(QStringLiteral("journal-summary-") + _id);
    return _view == JournalDetailView::tabs ? buildTabs(entry, panel) : panel;
}

namespace {

// Gathers what the references tab shows from two fields, content and references. showEntryInTabs
// compares the same two to decide whether to call this again.
JournalReferencesData journalReferencesDataOf(const JournalEntry &entry)
{
    const JournalReferenceSet set = JournalReferenceSet::forEntry(entry.content, entry.references);
    return {.references = set.items,
            .mainText = set.main,
            .audioEntry = journalEntryHasAudio(entry) ? std::optional<JournalEntry>(entry) : std::nullopt,
            .citations = JournalCitation::listFromEnvelope(entry.references),
            .words = JournalLexeme::listFromEnvelope(entry.references),
            .topics = JournalTopic::listFromEnvelope(entry.references)};
}

} // namespace

QWidget *JournalEntryDetailScreen::buildTabs(const JournalEntry &entry, JournalSummaryPanel *summary)
{
    // The open callback keeps its own guarded pointer to the router rather than to the page, and
    // does nothing once the router is gone.
    QPointer<Router> router = _router;
    JournalReferencesServices references{.analyze = {.app = _app, .router = router},
                                         .player = _player,
                                         .translations = _editor.translations,
                                         .studies = _editor.store,
                                         .open = [router](const QString &route) {
                                             if (router)
                                                 router->push(route);
                                         },
                                         .letters = {},
                                         .lexemes = {}};
    auto *transcript = new JournalTranscriptView(entry, _player, _editor.readingPreferences);
    auto *refs = new JournalReferencesView(journalReferencesDataOf(entry), std::move(references));
    auto *quiz = new JournalQuizView(_journal, entry);
    // The getters above find their pages by position in this list.
    return new JournalRecordingTabs({summary, transcript, refs, quiz});
}

void JournalEntryDetailScreen::showEntryInTabs(const JournalEntry &entry)
{
    if (JournalTranscriptView *transcript = transcriptView())
        transcript->setEntry(entry);
    // The references are worked out again only when their source fields changed; a new title alone
    // leaves the tab as it is. Here _shownEntry is still the previous entry.
    if (JournalReferencesView *refs = referencesView(); refs && (!_shownEntry || _shownEntry->references != entry.references
                                                                 || _shownEntry->content != entry.content))
        refs->setData(journalReferencesDataOf(entry));
    if (JournalQuizView *quiz = quizView())
        quiz->setEntry(entry);
}

// The page can be deleted while the user is being asked, so after the await only `self` is used.
QCoro::Task<> JournalEntryDetailScreen::unlock()
{
    QPointer<JournalEntryDetailScreen> self(this);
    QCoro::Task<bool> asking = journalEntryAuthGate();
    const bool allowed = co_await std::move(asking);
    if (!allowed || !self)
        co_return;
    // Kept on the page and not written to the entry, so the entry itself stays locked.
    self->_unlocked = true;
    self->refresh();
}

// The entry is copied before the question is asked, so the text of the request does not depend on
// later store changes. The page is popped only after a confirmed deletion and only if it still
// exists.
QCoro::Task<> JournalEntryDetailScreen::deleteEntry()
{
    QPointer<JournalEntryDetailScreen> self(this);
    const std::optional<JournalEntry> entry = _journal ? _journal->byId(_id) : std::nullopt;
    if (!entry)
        co_return;
    QCoro::Task<bool> deleting = confirmDeleteJournalEntry(this, _journal, *entry);
    const bool deleted = co_await std::move(deleting);
    if (deleted && self && self->_router)
        self->_router->pop();
}

// Reads the entry anew, so a retry starts from its current state and does nothing if it is gone.
// There is no refresh here; the store's changed signal brings the result.
void JournalEntryDetailScreen::retry()
{
    if (const std::optional<JournalEntry> entry = _journal ? _journal->byId(_id) : std::nullopt)
        startDetached(retryJournalIngest(*entry, _journal));
}

} // namespace lectorio
