/*
 * Runs the body of a sheet about a range of verses: a header over one content widget that is
 * swapped as the state changes. Actions that alter what is shown change _state and then call
 * _rebuild, which remakes the header, then the content, then announces a new height factor. Online
 * commentaries come from a coroutine whose result counts only while its generation is the latest.
 * The coroutines hold the body through a QPointer and test it after each wait, since the sheet may
 * close meanwhile.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_body.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/telemetry/drawer_panel_telemetry.h"
#include "features/verse_sheet/application/range_assistant_request.h"
#include "features/verse_sheet/application/range_sheet_lists.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/range_sheet_parts.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

// Fetches the places one after another and hands over the whole list at the end, so the tab never
// shows a half-filled result.
QCoro::Task<> loadRangeOnlineCommentaries(QPointer<RangeSheetBody> body, quint64 generation)
{
    if (!body)
        co_return;
    QList<CommentaryEntry> entries;
    // The callback, book name and range are copied before the first wait, so the loop does not
    // read them from a body that may be gone.
    const auto fetch = body->_services.onlineCommentaries;
    const QString bookName = body->_inputs.bookName;
    const ReaderStudyRange range = body->range();
    // Without a fetch service the list is empty, and the code still runs on to clear the loading
    // flag.
    for (const VersePlace &place : fetch ? rangeCommentaryPlaces(range) : QList<VersePlace>()) {
        try {
            QCoro::Task<QList<CommentaryEntry>> load = fetch(bookName, range.book, place.chapter, place.verse);
            // A place that throws adds nothing and the loop goes on, so one failure does not lose
            // the other places.
            entries << co_await std::move(load);
        } catch (const std::exception &) {
        }
        // If the tab is shown again during the wait, the generation goes from 1 to 2; the run
        // holding 1 stops here and leaves the newer load's data alone.
        if (!body || body->_loadGeneration != generation)
            co_return;
    }
    if (!body || body->_loadGeneration != generation)
        co_return;
    body->_online = std::move(entries);
    body->_onlineLoading = false;
    // When another tab or the mark picker is showing, the entries simply wait in _online for a
    // later rebuild.
    if (body->_state.tab() == RangeTab::commentaries && !body->_state.markPickerOpen())
        body->_rebuildContent();
}

// Yields an empty result in four cases: the body is gone, there is no study store, the store
// throws, or the body closes during the wait. Callers need only test the optional.
QCoro::Task<std::optional<QString>> ensureRangeSheetPassage(QPointer<RangeSheetBody> body)
{
    if (!body || !body->services().study)
        co_return std::nullopt;
    const ReaderStudyRange range = body->range();
    std::optional<QString> passageId;
    try {
        QCoro::Task<std::optional<QString>> ensure = body->services().study->ensurePassageForRange(
            range.book, range.chapter, range.startVerse, range.endVerse, range.translationId);
        passageId = co_await std::move(ensure);
    } catch (const std::exception &) {
        passageId.reset();
    }
    if (!body)
        co_return std::nullopt;
    co_return passageId;
}

// The order matters: the passage must exist before a study can be connected to it, and the diagram
// opens only after the connection is done.
QCoro::Task<> startRangeStudy(QPointer<RangeSheetBody> body)
{
    QCoro::Task<std::optional<QString>> ensure = ensureRangeSheetPassage(body);
    const std::optional<QString> passageId = co_await std::move(ensure);
    if (!passageId || !body)
        co_return;
    // The local copy keeps the callable alive through the wait even if the body, and its services
    // with it, is destroyed.
    if (const auto connectStudy = body->services().connectNewStudy) {
        QCoro::Task<> connect = connectStudy(body.data(), *passageId);
        co_await std::move(connect);
        if (!body)
            co_return;
    }
    // The id is encoded because it becomes part of a route path.
    if (body->services().push)
        body->services().push(QStringLiteral("/diagram/") + encodeUriComponent(*passageId));
}

// A null telemetry falls back to the shared instance. Only a reference is kept, so a telemetry
// passed in must outlive the body, and it must be bound before DrawerPanelTelemetry receives its
// address.
RangeSheetBody::RangeSheetBody(RangeSheetInputs inputs, VerseSheetServices services, BibleTelemetry *telemetry,
                               QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _services(std::move(services)),
      _readerTelemetry(telemetry ? *telemetry : BibleTelemetry::instance()),
      _telemetry(new DrawerPanelTelemetry(this, &_readerTelemetry)), _column(new QVBoxLayout(this)),
      _headerBox(new AnimatedHeightBox(std::chrono::milliseconds(280), this))
{
    setObjectName(QStringLiteral("RangeSheetBody"));
    _column->setContentsMargins(20, 12, 20, 0);
    _column->setSpacing(10);
    _column->addWidget(_headerBox);
    if (_services.study)
        connect(_services.study.data(), &BibleStudyStore::changed, this, &RangeSheetBody::_onStudyChanged);
    _telemetry->showPanel(rangeTabPanel(_state.tab()));
    // Loading starts before the first build, so that build already sees the loading flag or its
    // outcome.
    _loadOnline();
    _rebuild();
}

RangeSheetBody::~RangeSheetBody() = default;

QString RangeSheetBody::label() const { return rangeLabel(_inputs.bookName, _inputs.range); }

// Installed commentaries come first, then the online ones; without a study store only the latter
// remain.
QList<CommentaryEntry> RangeSheetBody::commentaryEntries() const
{
    QList<CommentaryEntry> entries;
    if (_services.study)
        entries = rangeInstalledCommentaries(*_services.study, _inputs.bookName, range());
    entries << _online;
    return entries;
}

void RangeSheetBody::_loadOnline()
{
    _online.clear();
    _onlineLoading = true;
    // Raising the generation makes any earlier load still waiting discard its result.
    startDetached(loadRangeOnlineCommentaries(this, ++_loadGeneration));
}

void RangeSheetBody::selectTab(RangeTab tab)
{
    _telemetry->showPanel(rangeTabPanel(tab));
    // The commentaries list loads again each time it is shown.
    if (tab == RangeTab::commentaries && _state.tab() != RangeTab::commentaries)
        _loadOnline();
    _state.selectTab(tab);
    _rebuild();
}

void RangeSheetBody::toggleExpanded()
{
    // Tested before the toggle, so expanding is counted and collapsing is not.
    if (!_state.expanded())
        _readerTelemetry.action(QStringLiteral("expand"));
    _state.toggleExpanded();
    // The note editor keeps its caret and text: only the header follows.
    if (_state.tab() == RangeTab::notes && !_state.markPickerOpen() && _content) {
        _rebuildHeader();
        return;
    }
    _rebuild();
}

void RangeSheetBody::toggleReference(const QString &id)
{
    _state.toggleReference(id);
    _rebuild();
}

void RangeSheetBody::clearReferences()
{
    _state.clearReferences();
    _rebuild();
}

void RangeSheetBody::analyzeReference(ReferenceWeightTarget target)
{
    _state.setReferenceWeightTarget(std::move(target));
    _rebuild();
}

void RangeSheetBody::closeReferenceWeight()
{
    _state.closeReferenceWeight();
    _rebuild();
}

void RangeSheetBody::openSynthesis(MultiReferenceTarget target)
{
    _state.setMultiReferenceTarget(std::move(target));
    _rebuild();
}

void RangeSheetBody::closeSynthesis()
{
    _state.closeMultiReference();
    _rebuild();
}

// While the picker is open _rebuildContent ignores the tab, and store changes and finished loads
// leave the content alone. Closing it rebuilds, which picks up whatever arrived meanwhile.
void RangeSheetBody::openMarkPicker()
{
    _state.openMarkPicker();
    _rebuild();
}

void RangeSheetBody::closeMarkPicker()
{
    _state.closeMarkPicker();
    _rebuild();
}

void RangeSheetBody::askAssistant()
{
    _readerTelemetry.action(QStringLiteral("ask_assistant"));
    // _services.text must be set whenever showAiChatSheet is, because the request is built from
    // it.
    if (_services.showAiChatSheet)
        _services.showAiChatSheet(rangeAssistantRequestFor(*_services.text, label(), range().book, range().chapter,
                                                           range().startVerse, range().endVerse,
                                                           range().translationId));
}

void RangeSheetBody::startNewStudy()
{
    // A handler from the inputs replaces the built-in flow entirely.
    if (_inputs.onNewStudy)
        _inputs.onNewStudy(this);
    else
        startDetached(startRangeStudy(this));
}

// Wraps an action so that it is counted first and then run. If the body is gone the count is
// dropped but the action still runs; an empty action is only counted.
std::function<void()> RangeSheetBody::_counted(const QString &action, std::function<void()> run)
{
    return [self = QPointer<RangeSheetBody>(this), action, run = std::move(run)] {
        if (self)
            self->_readerTelemetry.action(action);
        if (run)
            run();
    };
}

void RangeSheetBody::_onStudyChanged()
{
    // The note editor keeps its text while it saves; the other lists follow the store.
    if (_state.markPickerOpen() || _state.tab() == RangeTab::notes)
        return;
    // Only the content is remade: _state has not changed, so the header and height factor stay as
    // they are.
    _rebuildContent();
}

void RangeSheetBody::_rebuild()
{
    _rebuildHeader();
    _rebuildContent();
    _emitHeightFactor();
}

void RangeSheetBody::_emitHeightFactor()
{
    const double factor = _state.heightFactor();
    if (factor != _shownFactor) {
        // Stored before the signal, so a listener that causes another rebuild does not receive the
        // same factor again.
        _shownFactor = factor;
        Q_EMIT heightFactorChanged(factor);
    }
}

void RangeSheetBody::_rebuildHeader()
{
    // The tab bar lives inside the header being replaced, so the pointer is cleared first.
    // _buildHeader sets it again, and a hidden header leaves it null.
    _tabBar = nullptr;
    _header = _state.headerHidden() ? nullptr : _buildHeader();
    _headerBox->setChild(_header);
}

QWidget *RangeSheetBody::_buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("RangeSheetHeader"));
    auto *column = flushColumn(header, 8);
    QPointer<RangeSheetBody> self(this);
    RangeSheetActions actions{
        .mark = _counted(QStringLiteral("mark_open"), [self] {
            if (self)
                self->openMarkPicker();
        }),
        .copy = _counted(QStringLiteral("copy"), _inputs.onCopy),
        .close = _inputs.onClose,
    };
    // Not wrapped in _counted, because askAssistant counts the action itself and would otherwise
    // be counted twice.
    if (_services.showAiChatSheet)
        actions.ask = [self] {
            if (self)
                self->askAssistant();
        };
    if (_inputs.onShare)
        actions.share = _counted(QStringLiteral("share"), _inputs.onShare);
    column->addWidget(new RangeSheetActionRow(actions, header));
    auto *title = new KitText(label(), {.font = kitFont(18, 600), .colour = &AppColors::text, .wrap = false});
    title->setObjectName(QStringLiteral("RangeSheetLabel"));
    // The label does not wrap, so its width is ignored; a long one would otherwise force the sheet
    // wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title);
    _tabBar = new RangeSheetTabBar(_state.tab(), [self](RangeTab tab) {
        if (self)
            self->selectTab(tab);
    }, header);
    column->addWidget(_tabBar);
    return header;
}

void RangeSheetBody::_rebuildContent()
{
    // A running analysis outlives store changes and expansion: only another target replaces it.
    const QString analysisKey = _state.markPickerOpen() ? QString() : rangeSheetAnalysisKey(*this);
    // This relies on the analysis widget bearing the key as its object name. The key is empty
    // while the picker is open, so the picker is not mistaken for a running analysis.
    if (!analysisKey.isEmpty() && _content && _content->objectName() == analysisKey)
        return;
    // _content is emptied before the old widget is given up, so nothing here can reach it
    // afterwards. The call may have come from a tap inside that very widget, hence the deferred
    // removal.
    discardWidgetLater(std::exchange(_content, nullptr));
    if (_state.markPickerOpen()) {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // Lets the sheet's own background show through behind the picker.
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(new VerseMarkPicker({.bookId = range().book,
                                               .bookName = _inputs.bookName,
                                               .chapter = range().chapter,
                                               .verse = range().startVerse,
                                               .verseEnd = range().endVerse,
                                               .translationId = range().translationId,
                                               .onClose = [self = QPointer<RangeSheetBody>(this)] {
                                                   if (self)
                                                       self->closeMarkPicker();
                                               }}));
        scroll->setObjectName(QStringLiteral("RangeSheetMarkPicker"));
        _content = scroll;
    } else {
        _content = buildRangeSheetTab(*this);
        _content->setParent(this);
    }
    _column->addWidget(_content, 1);
    // setParent hides a widget, so the new tab content needs an explicit show().
    _content->show();
}

} // namespace lectorio
