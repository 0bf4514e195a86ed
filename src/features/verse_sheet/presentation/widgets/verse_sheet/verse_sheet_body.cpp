#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"

#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "features/reader_core/application/telemetry/drawer_panel_telemetry.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_copy.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_tab.h"
#include "services/bible/versification.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

QString VerseSheetInputs::reference() const
{
    return bookName + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

std::pair<int, int> VerseSheetInputs::commonVerse() const
{
    const VersePlace common = Versification::commonOf(translationId, bookId, chapter, verse);
    return {common.chapter, common.verse};
}

QCoro::Task<> loadVerseSheetOnlineCommentaries(QPointer<VerseSheetBody> body, quint64 generation)
{
    if (!body || !body->_services.onlineCommentaries) {
        if (body && body->_state.takeOnlineEntries(generation))
            body->_onOnlineCommentaries();
        co_return;
    }
    const VerseSheetInputs inputs = body->_inputs;
    const auto [chapter, verse] = inputs.commonVerse();
    QList<CommentaryEntry> entries;
    try {
        entries = co_await body->_services.onlineCommentaries(inputs.bookName, inputs.bookId, chapter, verse);
    } catch (const std::exception &) {
        entries.clear();
    }
    if (!body || !body->_state.takeOnlineEntries(generation))
        co_return;
    body->_online = std::move(entries);
    body->_onOnlineCommentaries();
}

QCoro::Task<> loadVerseSheetConfessions(QPointer<VerseSheetBody> body, quint64 generation)
{
    if (!body || !body->_services.confessionMatches)
        co_return;
    const VerseSheetInputs inputs = body->_inputs;
    VerseConfessionLookup lookup;
    try {
        lookup.hits = co_await body->_services.confessionMatches(inputs.bookId, inputs.chapter, inputs.verse);
        lookup.status = VerseConfessionLookup::Status::ready;
    } catch (const std::exception &) {
        lookup.status = VerseConfessionLookup::Status::failed;
    }
    if (!body || body->_state.loadGeneration() != generation)
        co_return;
    body->_confessions = std::move(lookup);
    if (body->_state.selectedTab() == VerseSheetTab::confessions)
        body->_rebuildContent();
}

QCoro::Task<std::optional<QString>> ensureVerseSheetPassage(QPointer<VerseSheetBody> body)
{
    if (!body || !body->services().study)
        co_return std::nullopt;
    const VerseSheetInputs inputs = body->inputs();
    std::optional<QString> passageId;
    try {
        passageId = co_await body->services().study->ensurePassageForRange(inputs.bookId, inputs.chapter, inputs.verse,
                                                                             inputs.verse, inputs.translationId);
    } catch (const std::exception &) {
        passageId.reset();
    }
    if (!body)
        co_return std::nullopt;
    co_return passageId;
}

VerseSheetBody::VerseSheetBody(VerseSheetInputs inputs, VerseSheetServices services, QWidget *parent)
    : VerseSheetBody(std::move(inputs), std::move(services), VerseSheetTabBodies::program(), parent)
{
}

VerseSheetBody::VerseSheetBody(VerseSheetInputs inputs, VerseSheetServices services, const VerseSheetTabBodies &tabs,
                               QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _services(std::move(services)), _tabs(tabs),
      _state(_inputs.initialTab), _telemetry(new DrawerPanelTelemetry(this)), _column(new QVBoxLayout(this)),
      _headerBox(new AnimatedHeightBox(std::chrono::milliseconds(280), this))
{
    setObjectName(QStringLiteral("VerseSheetBody"));
    const bool panel = _inputs.surface == VerseSheetSurface::desktopPanel;
    _column->setContentsMargins(20, panel ? 20 : 12, 20, panel ? 20 : 0);
    _column->setSpacing(10);
    _column->addWidget(_headerBox);
    if (_services.study)
        connect(_services.study.data(), &BibleStudyStore::changed, this, &VerseSheetBody::_onStudyChanged);
    _resetForInputs();
}

VerseSheetBody::~VerseSheetBody() = default;

void VerseSheetBody::setInputs(VerseSheetInputs inputs)
{
    const bool same = inputs.bookId == _inputs.bookId && inputs.chapter == _inputs.chapter
                      && inputs.verse == _inputs.verse && inputs.initialMark == _inputs.initialMark
                      && inputs.openingCommentaries == _inputs.openingCommentaries;
    _inputs = std::move(inputs);
    if (same) {
        _rebuild();
        return;
    }
    _resetForInputs();
}

void VerseSheetBody::_resetForInputs()
{
    _state.reset(_inputs.initialTab);
    _online.clear();
    _confessions = {};
    _markToEdit = _inputs.initialMark;
    _telemetry->showPanel(verseSheetTabKey(_state.selectedTab()));
    const quint64 generation = _state.loadGeneration();
    startDetached(loadVerseSheetConfessions(this, generation));
    startDetached(loadVerseSheetOnlineCommentaries(this, generation));
    _rebuild();
}

QList<CommentaryEntry> VerseSheetBody::commentaryEntries() const
{
    QList<CommentaryEntry> entries;
    if (_services.study) {
        const auto [chapter, verse] = _inputs.commonVerse();
        entries = _services.study->getCommentariesForVerse(_inputs.bookName, chapter, verse);
    }
    entries << _online;
    return entries;
}

bool VerseSheetBody::commentaryLoading() const
{
    return _state.onlineLoading() || (_services.study && _services.study->isLoadingCommentaries());
}

void VerseSheetBody::selectTab(VerseSheetTab tab)
{
    if (tab == _state.selectedTab())
        return;
    _telemetry->showPanel(verseSheetTabKey(tab));
    _state.selectTab(tab);
    // The tab buttons stay while they are the same, so a second tap or the keyboard's
    // focus lands on the button it was aimed at.
    if (_grid && !_state.headerHidden() && _grid->showsStripFor(tab)) {
        _grid->setSelected(tab);
        _rebuildContent();
        _emitHeightFactor();
        return;
    }
    _afterStateChange();
}

void VerseSheetBody::toggleExpanded()
{
    if (!_state.expanded())
        BibleTelemetry::instance().action(QStringLiteral("expand"));
    _state.toggleExpanded();
    Q_EMIT expandedChanged(_state.expanded());
    // The note editor keeps its caret and text: only the header and the height follow.
    if (_state.selectedTab() == VerseSheetTab::verseNotes && !_state.markPickerShown() && _content) {
        _rebuildHeader();
        _emitHeightFactor();
        return;
    }
    _afterStateChange();
}

void VerseSheetBody::toggleComparison()
{
    _state.toggleComparison();
    _afterStateChange();
}

void VerseSheetBody::setVoicePage(int page) { _state.setVoicePage(page); }

void VerseSheetBody::toggleReference(const QString &id)
{
    _state.toggleReference(id);
    _afterStateChange();
}

void VerseSheetBody::clearReferences()
{
    _state.clearReferences();
    _afterStateChange();
}

void VerseSheetBody::analyzeReference(ReferenceWeightTarget target)
{
    _state.setReferenceWeightTarget(std::move(target));
    _afterStateChange();
}

void VerseSheetBody::closeReferenceWeight()
{
    _state.clearReferenceWeightTarget();
    _afterStateChange();
}

void VerseSheetBody::synthesizeReferences(MultiReferenceTarget target)
{
    _state.setMultiReferenceTarget(std::move(target));
    _afterStateChange();
}

void VerseSheetBody::closeMultiReference()
{
    _state.closeMultiReferenceTarget();
    _afterStateChange();
}

void VerseSheetBody::openMarkPicker()
{
    _markToEdit = _services.markToEdit
                      ? _services.markToEdit(_inputs.bookId, _inputs.chapter, _inputs.initialMark, _inputs.verse)
                      : std::nullopt;
    _state.openMarkPicker();
    _afterStateChange();
}

void VerseSheetBody::closeMarkPicker()
{
    _state.closeMarkPicker();
    _markToEdit.reset();
    _afterStateChange();
}

void VerseSheetBody::askAssistant()
{
    BibleTelemetry::instance().action(QStringLiteral("ask_assistant"));
    if (_services.showAiChatSheet)
        _services.showAiChatSheet(verseAssistantRequestFor(*_services.text, _inputs.bookName, _inputs.bookId,
                                                           _inputs.chapter, _inputs.verse, _inputs.translationId));
}

void VerseSheetBody::copyVerse()
{
    startDetached(copyBiblePassage(this, *_services.text, _inputs.bookName, _inputs.bookId, _inputs.chapter,
                                   _inputs.translationId, _inputs.verse));
}

void VerseSheetBody::close()
{
    if (_inputs.onClose)
        _inputs.onClose();
}

namespace {

// Tabs built from other sources keep their loads, selections and the press
// under way when a study saves or a sync lands.
bool tabReadsStudies(VerseSheetTab tab)
{
    switch (tab) {
    case VerseSheetTab::verseNotes:
    case VerseSheetTab::original:
    case VerseSheetTab::confessions:
    case VerseSheetTab::letters:
        return false;
    default:
        return true;
    }
}

} // namespace

std::function<void()> VerseSheetBody::_counted(const QString &action, std::function<void()> run)
{
    return [action, run = std::move(run)] {
        BibleTelemetry::instance().action(action);
        run();
    };
}

void VerseSheetBody::_afterStateChange()
{
    _rebuild();
}

void VerseSheetBody::_onStudyChanged()
{
    // The notes editor keeps its text while it saves; the tabs that read the store follow it.
    if (_state.markPickerShown() || !tabReadsStudies(_state.selectedTab()))
        return;
    _rebuildContent();
}

void VerseSheetBody::_onOnlineCommentaries()
{
    if (_state.selectedTab() == VerseSheetTab::commentaries && !_state.markPickerShown())
        _rebuildContent();
}

void VerseSheetBody::_rebuild()
{
    _rebuildHeader();
    _rebuildContent();
    _emitHeightFactor();
}

void VerseSheetBody::_emitHeightFactor()
{
    const double factor = _state.heightFactor();
    if (factor != _shownFactor) {
        _shownFactor = factor;
        Q_EMIT heightFactorChanged(factor);
    }
}

void VerseSheetBody::_rebuildHeader()
{
    _grid = nullptr;
    _header = _state.headerHidden() ? nullptr : _buildHeader();
    _headerBox->setChild(_header);
}

QWidget *VerseSheetBody::_buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("VerseSheetHeader"));
    auto *column = flushColumn(header, 8);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *ask = new AskAssistantButton([this] { askAssistant(); }, QStringLiteral("Exegete this passage"),
                                       QStringLiteral("Exegete this passage with the Study Assistant"), header);
    ask->setObjectName(QStringLiteral("VerseSheetAsk"));
    // The assistant's sheet belongs to the assistant panel; until it is there the button stays hidden.
    ask->setVisible(bool(_services.showAiChatSheet));
    auto *toggle = new WordVerseToggle(WordVerseScope::verse, _inputs.onSwitchToWord, {}, header);
    auto *close = new RoundIconButton(QStringLiteral("close"), 22, 36, QStringLiteral("Close"), true,
                                      [this] { this->close(); }, header);
    close->setObjectName(QStringLiteral("VerseSheetClose"));
    top->addWidget(ask);
    if (!_services.showAiChatSheet)
        top->addSpacing(36 - top->spacing());
    top->addStretch(1);
    top->addWidget(toggle);
    top->addStretch(1);
    top->addWidget(close);
    column->addLayout(top);

    auto *second = new QHBoxLayout;
    second->setSpacing(2);
    auto *reference = new KitText(_inputs.reference(), {.font = kitFont(18, 700), .wrap = false});
    reference->setObjectName(QStringLiteral("VerseSheetReference"));
    reference->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    second->addWidget(reference, 1);
    if (_services.openShareComposer) {
        auto share = [this] { _services.openShareComposer(this, _inputs); };
        second->addWidget(new SourceHeaderAction(shareIconForThisPlatform(), QStringLiteral("Share"),
                                                 _counted(QStringLiteral("share"), share), header));
    }
    second->addWidget(new SourceHeaderAction(QStringLiteral("border_color"), QStringLiteral("Mark"),
                                             _counted(QStringLiteral("mark_open"), [this] { openMarkPicker(); }),
                                             header));
    second->addWidget(new SourceHeaderAction(QStringLiteral("content_copy"), QStringLiteral("Copy"),
                                             _counted(QStringLiteral("copy"), [this] { copyVerse(); }), header));
    column->addLayout(second);

    // The topic strip takes no height, so it sits over the grid without a gap.
    auto *tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(new VerseTopicStrip(_services.study, _inputs.bookId, _inputs.chapter, _inputs.verse,
                                        [this] { selectTab(VerseSheetTab::topics); }, header));
    _grid = new VerseSheetTabGrid(_state.selectedTab(), [this](VerseSheetTab tab) { selectTab(tab); }, header);
    tabs->addWidget(_grid);
    column->addLayout(tabs);
    return header;
}

QString VerseSheetBody::keptContentKey() const
{
    const QString passages = versePassagesAnalysisKey(*this);
    return passages.isEmpty() ? verseAnalyticsKey(*this) : passages;
}

void VerseSheetBody::_rebuildContent()
{
    // An analysis in the tab keeps its run and its saved state across rebuilds.
    const QString analysisKey = _state.markPickerShown() ? QString() : keptContentKey();
    if (!analysisKey.isEmpty() && _content && _content->property("analysisKey").toString() == analysisKey)
        return;
    discardWidgetLater(std::exchange(_content, nullptr));
    if (_state.markPickerShown()) {
        auto *scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(new VerseMarkPicker({.bookId = _inputs.bookId,
                                               .bookName = _inputs.bookName,
                                               .chapter = _inputs.chapter,
                                               .verse = _inputs.verse,
                                               .translationId = _inputs.translationId,
                                               .initialMark = _markToEdit,
                                               .onClose = [self = QPointer<VerseSheetBody>(this)] {
                                                   if (self)
                                                       self->closeMarkPicker();
                                               }}));
        _content = scroll;
    } else {
        VerseSheetTabContext context{.body = *this,
                                     .expanded = _state.expanded(),
                                     .toggleExpanded = [self = QPointer<VerseSheetBody>(this)] {
                                         if (self)
                                             self->toggleExpanded();
                                     }};
        _content = _tabs.build(_state.selectedTab(), context);
        _content->setParent(this);
    }
    _content->setObjectName(_content->objectName().isEmpty() ? QStringLiteral("VerseSheetContent")
                                                             : _content->objectName());
    _column->addWidget(_content, 1);
    _content->show();
}

} // namespace lectorio
