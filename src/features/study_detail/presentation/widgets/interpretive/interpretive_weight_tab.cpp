/*
 * Builds the analysis page for one passage and saves a finished analysis into its study. The body
 * is made in rebuild(), which reads the passage from the store, picks the layout by width and
 * swaps the new body in for the old one; construction, a change of layout or translation, and the
 * passage appearing or vanishing all lead there. The section reports back through markReady() and
 * recordRun(), which start the commentators' comparison and refresh the saved flag. Loading the
 * text and saving run as detached coroutines that hold the tab by QPointer, so after a wait they
 * check that it still exists before touching it.
 */
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"

#include "features/analysis/application/analysis_study_save.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "services/bible/reader/translation_store.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_sources.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "shared/navigation/router.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "utils/async.h"
#include "utils/reference_format.h"
#include "services/bible/translation_choice.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

void interpretiveSnack(QWidget *context, const QString &message)
{
    startDetached(showSnackBar(QPointer<QWidget>(context), message, 2000ms));
}

// A single verse has no verseEnd, so the range closes on its own start: chapter 3, verse 16
// becomes 16 to 16, while 16 to 18 stays as it is.
ConsensusPassage interpretiveConsensusPassage(const BiblePassage &passage)
{
    const BibleReference &reference = passage.reference;
    return {.reference = formatReference(passage),
            .bookId = interpretiveBookIdOf(passage.id),
            .chapter = reference.chapter,
            .verseStart = reference.verseStart,
            .verseEnd = reference.verseEnd.value_or(reference.verseStart)};
}

} // namespace

// The passage and the translation are taken by value because the coroutine may still need them
// after its caller's copies are gone. The service is only referenced, so it has to outlive the
// wait. When the translations agree, the coroutine finishes without suspending.
QCoro::Task<QString> interpretiveAnalysisText(BibleJsonService &bible, BiblePassage passage, QString translation)
{
    if (passage.translationId.compare(translation, Qt::CaseInsensitive) == 0)
        co_return passage.text;
    try {
        QCoro::Task<QString> loading = bible.getPassageById(passage.id, translation);
        const QString text = co_await std::move(loading);
        // A blank answer counts as no answer: it falls through to the passage's own text, just as
        // a caught exception does.
        if (!text.trimmed().isEmpty())
            co_return text;
    } catch (const std::exception &) {
    }
    co_return passage.text;
}

InterpretiveWeightTab::InterpretiveWeightTab(QString passageId, StudyDetailServices services, InterpretiveAppendBlocks append,
                                             QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _services(std::move(services)),
      _append(append ? std::move(append) : InterpretiveAppendBlocks(&appendAnalysisBlocks)), _outer(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("InterpretiveWeightTab"));
    _outer->setContentsMargins(0, 0, 0, 0);
    // Only the passage appearing or vanishing rebuilds the page. A store change that leaves its
    // presence as it was, such as one to another passage, keeps the section and whatever it shows.
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] {
            const bool shown = _services.store && _services.store->getPassageById(_passageId).has_value();
            if (shown != _passageShown)
                rebuild();
        });
    // The resolved translation is compared, not the reader's raw choice, so a change that resolves
    // to the same analysis translation causes no rebuild.
    if (_services.translations)
        connect(_services.translations, &TranslationStore::changed, this, [this] {
            if (resolveAnalysisTranslation(_services.readingTranslation()) != _translation)
                rebuild();
        });
    rebuild();
}

QString InterpretiveWeightTab::hintText() const { return _hint ? _hint->text() : QString(); }

// The constructor has already built the body at Qt's default size, which is narrower than
// kWideFrom, so that first body is narrow. A first real width of 1000 therefore rebuilds at once,
// while 879 keeps what is there.
void InterpretiveWeightTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool first = !_sized;
    _sized = true;
    if ((event->size().width() >= kWideFrom) == _wide)
        return;
    // The first size is known before the first frame: the analysis shows in its layout at once.
    if (first) {
        rebuild();
        return;
    }
    // Later crossings wait until the resize has been handled, then compare again with the width of
    // that moment. Going from 900 to 860 and back to 900 before the call runs ends with no
    // rebuild.
    deferCall(this, [this] {
        if ((width() >= kWideFrom) != _wide)
            rebuild();
    });
}

// Makes the whole body anew from the current width, translation and store. The pointers into the
// old body are cleared first because those widgets go away with it; rebuildHeader() also relies on
// a null _header to insert rather than replace. _ready, _saving and _textGeneration are not reset,
// as they outlive a single body.
void InterpretiveWeightTab::rebuild()
{
    _wide = width() >= kWideFrom;
    _translation = resolveAnalysisTranslation(_services.readingTranslation());
    _header = nullptr;
    _section = nullptr;
    _voices = nullptr;
    _sources = nullptr;
    _hint = nullptr;
    _list = nullptr;
    _scroll = nullptr;
    const std::optional<BiblePassage> passage =
        _services.store ? _services.store->getPassageById(_passageId) : std::nullopt;
    _passageShown = passage.has_value();
    QWidget *body = nullptr;
    if (!passage) {
        _hint = new InterpretiveCenteredHint(QStringLiteral("balance"), QStringLiteral("Passage not found."));
        body = _hint;
    } else {
        const QString reference = formatReference(*passage);
        // Saved is said of the analysis read in the translation shown, not of one read in another.
        _saved = interpretiveAnalysisSavedIn(*_services.store, _passageId, reference, _translation);
        _scroll = new QScrollArea;
        _scroll->setObjectName(QStringLiteral("InterpretiveTabScroll"));
        makePlainVerticalScroll(*_scroll);
        auto *page = new QWidget;
        _list = paddedColumn(page, QMargins(0, 0, 0, 24), 16);
        rebuildHeader();
        // The callbacks below are kept by child widgets, so they hold the tab weakly and do
        // nothing once it is gone.
        QPointer<InterpretiveWeightTab> self(this);
        AnalysisViewServices analysis{.app = _services.app,
                                      .text = _services.text,
                                      .actions = {_services.router, _services.store, _services.translations}};
        _section = new InterpretiveWeightSection(
            {.reference = reference,
             .text = passage->text,
             .translation = _translation,
             .wide = _wide,
             .section = std::nullopt,
             .autoGenerate = false,
             .onResult = [self](bool shown) {
                 if (self && shown)
                     self->markReady();
             },
             .onGenerated = [self](const InterpretiveWeight &weight) {
                 if (self)
                     self->recordRun(weight);
             },
             .onGenerateTap = {},
             .generateRequest = 0,
             .stored = storedInterpretiveFor(_services.store->getNoteForPassage(_passageId)
                                                 ? std::optional<QString>(_services.store->getNoteForPassage(_passageId)->content)
                                                 : std::nullopt,
                                             reference, _translation),
             .services = analysis},
            page);
        _section->setObjectName(_translation + QLatin1Char(':') + _passageId);
        // The page's height follows its width: the scroll area measures it again whenever the section changes.
        QPointer<QScrollArea> scroll(_scroll);
        // The event is posted rather than sent, so the scroll area measures the page after the
        // section's change has been dealt with. The guard covers a scroll area already destroyed.
        connect(_section, &InterpretiveWeightSection::shownChanged, _scroll, [scroll] {
            if (scroll)
                QCoreApplication::postEvent(scroll, new QEvent(QEvent::LayoutRequest));
        });
        _list->addWidget(_section);
        // Without the app services there is no comparison card, and _voices stays null;
        // markReady() allows for that.
        if (_services.app) {
            auto *card = new InterpretivePlainCard(page);
            card->setObjectName(QStringLiteral("InterpretiveVoicesCard"));
            // Once an analysis has shown, a rebuilt panel starts on its own, since markReady()
            // acts only the first time and would not start it again.
            _voices = new CommentaryConsensusPanel(*_services.app, {interpretiveConsensusPassage(*passage)},
                                                   {.sideBySide = _wide, .autoStart = _ready}, card);
            card->column()->addWidget(_voices);
            _list->addWidget(card);
        }
        _sources = new InterpretiveSources(_services.store, passage->reference.book, interpretiveBookIdOf(_passageId),
                                           passage->reference.chapter, passage->reference.verseStart, _wide, page);
        _list->addWidget(_sources);
        _list->addStretch(1);
        _scroll->setWidget(page);
        body = _scroll;
        // Started only after _section is set: when the translations agree, the text can be there
        // without a wait and setText() then runs inside this very call. The raised generation
        // makes any load begun by an earlier rebuild stale.
        startDetached(loadInterpretiveText(this, ++_textGeneration));
    }
    replaceLayoutWidget(*_outer, _body, body, 1);
    _body = body;
}

// Replaces only the header, so a change of the saved flag leaves the analysis, the comparison and
// the scroll position alone. _saved must hold its new value before the call, because the header
// takes it when built.
void InterpretiveWeightTab::rebuildHeader()
{
    if (!_list || !_services.store)
        return;
    const std::optional<BiblePassage> passage = _services.store->getPassageById(_passageId);
    QPointer<InterpretiveWeightTab> self(this);
    auto *header = new InterpretiveHeader({.title = passage ? formatReference(*passage) : QString(),
                                           .onSave = [self] {
                                               if (self)
                                                   self->save();
                                           },
                                           .saved = _saved});
    if (_header)
        replaceLayoutWidget(*_list, _header, header);
    else
        _list->insertWidget(0, header);
    _header = header;
}

// Goes one way: after the first shown analysis the tab stays ready, through later rebuilds as
// well.
void InterpretiveWeightTab::markReady()
{
    if (_ready)
        return;
    _ready = true;
    if (_voices)
        _voices->setAutoStart(true);
}

// Puts the passage's text in the analysis translation into the section, which until then shows the
// text stored with the passage.
QCoro::Task<> loadInterpretiveText(QPointer<InterpretiveWeightTab> tab, quint64 generation)
{
    const std::optional<BiblePassage> passage = tab->_services.store->getPassageById(tab->_passageId);
    if (!passage)
        co_return;
    QCoro::Task<QString> loading = interpretiveAnalysisText(*tab->_services.text, *passage, tab->_translation);
    const QString text = co_await std::move(loading);
    // The tab may have been destroyed, rebuilt, or left with only the hint during the wait. If
    // generation 1 is still loading when a rebuild starts generation 2, the late answer of 1 is
    // dropped here instead of overwriting the text for 2.
    if (!tab || generation != tab->_textGeneration || !tab->_section)
        co_return;
    tab->_section->setText(text);
}

// Listed with the analyses the user ran, as the hub's views list theirs.
void InterpretiveWeightTab::recordRun(const InterpretiveWeight &weight)
{
    const std::optional<BiblePassage> passage = _services.store ? _services.store->getPassageById(_passageId) : std::nullopt;
    if (!passage)
        return;
    startDetached(AnalysisActivityStore::instance().recordRecent(
        interpretiveActivity(*passage, weight, QDateTime::currentDateTime())));
    // A new result is saved only when the study already holds that very result.
    const std::optional<StudyNote> note = _services.store->getNoteForPassage(_passageId);
    // With no note, or with none stored for this reference and translation, the optional is empty
    // and never equals the new result, so "Save" is offered again.
    const bool saved = storedInterpretiveFor(note ? std::optional<QString>(note->content) : std::nullopt,
                                             formatReference(*passage), _translation) == weight;
    if (saved != _saved && !_saving) {
        _saved = saved;
        rebuildHeader();
    }
}

void InterpretiveWeightTab::save()
{
    if (_saving || _saved)
        return;
    startDetached(saveInterpretiveToStudy(this));
}

// Reads the finished analysis from the service's persisted results rather than from the section,
// then appends it to the note as blocks. Each way out after _saving is set clears the flag, unless
// the tab itself is gone.
QCoro::Task<> saveInterpretiveToStudy(QPointer<InterpretiveWeightTab> tab)
{
    const QPointer<BibleStudyStore> store = tab->_services.store;
    const std::optional<BiblePassage> passage = store ? store->getPassageById(tab->_passageId) : std::nullopt;
    if (!passage)
        co_return;
    // Copied before the first wait, so the lookup, the text, the blocks and the title agree on one
    // translation even if the tab is rebuilt in another meanwhile.
    const QString translation = tab->_translation;
    const QString reference = formatReference(*passage);
    QCoro::Task<std::optional<InterpretiveWeight>> reading = InterpretiveWeightService::persistedFor(reference, translation);
    const std::optional<InterpretiveWeight> weight = co_await std::move(reading);
    if (!tab)
        co_return;
    if (!weight) {
        interpretiveSnack(tab, QStringLiteral("Generate the analysis first, then save it here."));
        co_return;
    }
    // A tap while the cache was read found the flag still clear.
    if (tab->_saving || tab->_saved)
        co_return;
    // Set with no wait between the check above and this line. Of two taps that both got past
    // save(), the first to arrive here goes on and the second stops at the check.
    tab->_saving = true;
    QCoro::Task<QString> texting = interpretiveAnalysisText(*tab->_services.text, *passage, translation);
    const QString text = co_await std::move(texting);
    if (!tab)
        co_return;
    const QList<NoteBlock> blocks = interpretiveAnalysisBlocks(interpretivePassageInput(*passage, text), *weight, translation);
    bool added = false;
    bool failed = false;
    try {
        QCoro::Task<bool> appending =
            tab->_append(store, blocks, passage->id, QStringLiteral("Interpretive Analysis \u00B7 ") + reference);
        added = co_await std::move(appending);
    } catch (const std::exception &) {
        failed = true;
    }
    // A failed append leaves _saved as it was, so the user can try again, and nothing is recorded
    // as saved.
    if (failed) {
        if (tab) {
            tab->_saving = false;
            interpretiveSnack(tab, QStringLiteral("Couldn't save to this study."));
        }
        co_return;
    }
    // Recorded before the tab is checked: the note has been dealt with by now, even if the user
    // has closed the tab during the append.
    startDetached(AnalysisActivityStore::instance().recordSaved(
        interpretiveActivity(*passage, *weight, QDateTime::currentDateTime())));
    if (!tab)
        co_return;
    interpretiveSnack(tab, added ? QStringLiteral("Saved to this study") : QStringLiteral("Already in this study"));
    tab->_saving = false;
    tab->_saved = true;
    tab->rebuildHeader();
}

} // namespace lectorio
