/*
 * Shows a word study in stages, starting from a waiting ring while the first result is awaited.
 * WordStudySheetBody then puts either an error view or a WordStudyResultView into its frame. The
 * result view starts several independent lookups, keeps their answers in its members and builds
 * its page when the lookups and the history section have settled. The slower count of renderings
 * does not hold the page back and fills its own slot whenever it arrives. A change of pill
 * replaces only the head and body around the pills, while the mark picker replaces the whole page.
 * The coroutines hold their widget through a QPointer and test it after each wait, since the sheet
 * can be closed meanwhile.
 */
#include "features/word_study/presentation/widgets/word_study_result_view.h"

#include "constants/bible_translations.h"
#include "features/verse_sheet/application/verse_copy_text.h"
#include "features/word_study/application/word_assistant_requests.h"
#include "features/verse_sheet/presentation/widgets/dictionary/dictionary_views.h"
#include "features/verse_sheet/presentation/widgets/dictionary/isbe_views.h"
#include "features/verse_sheet/presentation/widgets/dictionary/study_panel_card.h"
#include "features/lexicon_text/presentation/widgets/lexicon_definition.h"
#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/reader_core/application/original_text/word_parse_lookup.h"
#include "features/lexicon_text/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon_text/presentation/widgets/lexicon_source_pills.h"
#include "features/verse_sheet/presentation/widgets/mark_picker/verse_mark_picker.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "features/word_study/presentation/widgets/word_study_anchor_line.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/share_composer_openers.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "services/lexicon/lexical_gender_lookup.h"
#include "services/lexicon/index/lexicon_explorer_service.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "services/dictionary/dictionary_service.h"
#include "services/dictionary/isbe_service.h"
#include "services/lexicon/latin_lexicon_service.h"
#include "services/lexicon/lexicon_service.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/icons/share_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

// A missing value and one made only of whitespace both count as no text, so no heading is ever
// drawn above a blank section.
bool studyHasText(const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); }

// Returns null when the entry has neither text, and the caller then adds nothing to its column.
// With only one of the two present, only that section is built.
QWidget *usageEtymologyOf(const LexiconEntryRecord &entry, QWidget *parent)
{
    if (!studyHasText(entry.usage) && !studyHasText(entry.etymology))
        return nullptr;
    auto *box = new QWidget(parent);
    auto *column = flushColumn(box, 0);
    const auto section = [&](const QString &label, const QString &text, KitTextStyle style) {
        column->addSpacing(14);
        column->addWidget(new KitText(label, {.font = kitFont(10, 700, 0.6), .colour = &AppColors::textMuted}));
        column->addSpacing(4);
        column->addWidget(new LexiconRichText(text, style));
    };
    if (studyHasText(entry.usage))
        section(QStringLiteral("STRONG'S USAGE"), *entry.usage,
                {.font = kitFont(13), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
    if (studyHasText(entry.etymology))
        section(QStringLiteral("ETYMOLOGY"), *entry.etymology,
                {.font = kitFont(12), .colour = &AppColors::textMuted, .lineHeight = 1.4});
    return box;
}

// The forms of a Latin lemma in the Vulgate, as a renderings graph.
class LatinFormsPanel final : public QWidget {
public:
    LatinFormsPanel(QString lemma, QString word, LexiconEntryRecord entry, Router *router, QWidget *parent)
        : QWidget(parent), _word(std::move(word)), _entry(std::move(entry)), _router(router),
          _column(new QVBoxLayout(this))
    {
        _column->setContentsMargins(0, 0, 0, 0);
        _column->addWidget(new WordStudyRenderingsLoadingCard(this));
        // The load is static and gets a QPointer in place of this, because the coroutine can
        // outlive the panel. The lemma is moved into it, as the panel has no further use for it.
        startDetached(load(QPointer<LatinFormsPanel>(this), std::move(lemma)));
    }

private:
    static QCoro::Task<> load(QPointer<LatinFormsPanel> panel, QString lemma)
    {
        std::optional<LatinLemmaStats> stats;
        try {
            stats = co_await LatinLexiconService::instance().lookupStats(lemma);
        } catch (const std::exception &) {
            // A failed lookup is treated like a lemma without stats: the panel hides further down
            // and shows no error.
            stats.reset();
        }
        // The panel may have been destroyed during the wait, for example by a change of pill, so
        // no member is touched before this test.
        if (!panel)
            co_return;
        hideAndDeleteLayoutItems(panel->_column);
        // The loading card has already been removed here, so a panel without forms would be an
        // empty gap. It hides itself instead.
        if (!stats || stats->forms.isEmpty()) {
            panel->hide();
            co_return;
        }
        // The graph reads a WordStudyResult, so the lemma's stats are put into that shape, with
        // each form standing where a rendering would. A verseCount of 12 with ot 9 and nt 3 gives
        // a total of 12 and testament counts of 9 and 3.
        WordStudyResult result{.word = panel->_word,
                               .lexiconEntry = panel->_entry,
                               .language = QStringLiteral("Latin"),
                               .source = QStringLiteral("vulgate"),
                               .totalOccurrences = stats->verseCount,
                               .testamentCounts = {{QStringLiteral("OT"), stats->ot}, {QStringLiteral("NT"), stats->nt}}};
        for (const LatinLemmaStats::Form &form : stats->forms)
            result.renderings.append({form.form, form.count});
        panel->_column->addWidget(
            WordRenderingsGraph::fromWordStudy(result, panel->_router, QStringLiteral("Forms in the Vulgate")));
    }

    QString _word;
    LexiconEntryRecord _entry;
    Router *_router;
    QVBoxLayout *_column;
};

// A box 160 high with a centred ring: the sheet while its lookups run.
QWidget *waitingBox(QWidget *parent)
{
    auto *waiting = new QWidget(parent);
    waiting->setFixedHeight(160);
    auto *centre = new QVBoxLayout(waiting);
    auto *ring = new LoadingRing(waiting);
    ring->setFixedSize(28, 28);
    centre->addWidget(ring, 0, Qt::AlignCenter);
    return waiting;
}

// The result is taken by value so that the copy lives in the coroutine's frame for the whole wait,
// whatever happens to the view it came from.
QCoro::Task<std::optional<QList<LexiconEntryRecord>>> lexiconSourcesOf(WordStudyResult fast)
{
    // A Strong's number is the more exact key and is tried first. A Latin entry is looked up by
    // the word's form only when there is no number, and a word with neither gives nullopt, which
    // leaves the sources unset.
    if (fast.strong && !fast.strong->isEmpty())
        co_return co_await LexiconService::instance().lookupAllForStrong(*fast.strong);
    if (fast.lexiconEntry && fast.lexiconEntry->sourceId.startsWith(QStringLiteral("latin-")))
        co_return co_await LatinLexiconService::instance().lookupByForm(fast.word);
    co_return std::nullopt;
}

} // namespace

// Cards.

WordStudyRenderingsLoadingCard::WordStudyRenderingsLoadingCard(QWidget *parent) : QWidget(parent)
{
    // Stands in for two different loads: the renderings slot while the canon is being counted, and
    // the Latin panel while its forms are read.
    setObjectName(QStringLiteral("WordStudyRenderingsLoadingCard"));
    auto *column = paddedColumn(this, QMargins(12, 12, 12, 12), 10);
    column->addWidget(new KitText(QStringLiteral("Top Renderings"), {.font = kitFont(13, 600)}));
    auto *ring = new LoadingRing(this, 32, 3);
    ring->setFixedSize(32, 32);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addWidget(new KitText(QStringLiteral("Counting occurrences across the canon…"),
                                  {.font = kitFont(11), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter}));
}

void WordStudyRenderingsLoadingCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStudyCardBorder(painter, rect(), 12);
}

// The whole card is the tap target. The callback is the sheet's onRetry, handed over by
// _fillRenderings.
WordStudyRetryCard::WordStudyRetryCard(std::function<void()> onRetry, QWidget *parent)
    : TapSurface(std::move(onRetry), parent)
{
    setObjectName(QStringLiteral("WordStudyRetryCard"));
    auto *column = paddedColumn(this, QMargins(12, 12, 12, 12), 8);
    column->addWidget(new KitText(QStringLiteral("Top Renderings"), {.font = kitFont(13, 600)}));
    column->addWidget(new KitText(message(), {.font = kitFont(12), .colour = &AppColors::textSecondary,
                                              .alignment = Qt::AlignHCenter}));
}

QString WordStudyRetryCard::message() { return QStringLiteral("Couldn't count this word's occurrences — tap to retry."); }

void WordStudyRetryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStudyCardBorder(painter, rect(), 12);
}

// Shown under the header only when isNeeded says so. The wording comes from anchorCalloutText,
// which is given the reading translation, the study's source and the word.
WordStudyAnchorCallout::WordStudyAnchorCallout(const QString &translationId, const QString &studySource,
                                               const QString &word, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WordStudyAnchorCallout"));
    auto *row = paddedRow(this, QMargins(12, 10, 12, 10), 10);
    row->addWidget(new KitIcon(QStringLiteral("info_outline"), 18, &AppColors::textMuted, this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    column->addWidget(new KitText(QStringLiteral("No original-language match"), {.font = kitFont(13, 700)}));
    column->addWidget(new KitText(anchorCalloutText(translationId, studySource, word),
                                  {.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.4}));
    row->addLayout(column, 1);
}

void WordStudyAnchorCallout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStudyCardBorder(painter, rect(), 10);
}

// Result view.

std::shared_ptr<RenderingsTab> newRenderingsTabChoice()
{
    // The choice is held through a shared pointer so that it can outlive a single card: rebuilding
    // the page makes a new renderings card, which is handed the same holder and not a fresh
    // default.
    return std::make_shared<RenderingsTab>(RenderingsTab::renderings);
}

// The first _rebuild comes before the lookups start, so there is a waiting box in the column from
// the beginning. A QCoro task runs at once up to its first real wait, so a lookup with a ready
// answer can already call back from within this constructor.
WordStudyResultView::WordStudyResultView(WordStudyResult fast, WordStudyBodyInputs inputs, QWidget *parent)
    : QWidget(parent), _fast(std::move(fast)), _inputs(std::move(inputs)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("WordStudyResultView"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // Built once its lookups have answered: built before, it would be
    // replaced under a press when they come.
    _rebuild();
    const QPointer<WordStudyResultView> self(this);
    startDetached(_loadSources(self));
    startDetached(_loadEncyclopedia(self));
    startDetached(_loadDictionary(self));
    startDetached(_loadParse(self));
    startDetached(_loadFamilies(self));
    // Unlike the five loads above, this one does not lead to _buildOnceAnswered. The page can
    // therefore appear with its renderings still being counted.
    startDetached(_awaitRenderings(self, _inputs.enriched));
}

QString WordStudyResultView::_language() const
{
    // An unknown translation id and a translation without a language both fall back to English, so
    // the dictionary lookup is never asked with an empty language.
    const BibleTranslation *translation = translationById(_inputs.translationId);
    return translation && !translation->language.isEmpty() ? translation->language : QStringLiteral("en");
}

QCoro::Task<> WordStudyResultView::_loadSources(QPointer<WordStudyResultView> view)
{
    // A copy, because it is passed to a lookup that may still be running when the view is gone.
    const WordStudyResult fast = view->_fast;
    std::optional<QList<LexiconEntryRecord>> sources;
    try {
        const auto &lookup = view->_inputs.lookups.sources;
        if (lookup)
            sources = co_await lookup(fast);
        else
            sources = co_await lexiconSourcesOf(fast);
    } catch (const std::exception &) {
        sources.reset();
    }
    // The view is tested after the wait and before the first write to it. The same test follows
    // the wait in each of the other loads.
    if (!view)
        co_return;
    // Set on success, on an empty answer and after an exception alike. A lookup that failed must
    // still count as answered, or the sheet would keep waiting for it.
    view->_pills.sourcesLoaded = true;
    // An empty list is dropped, so a stored list of sources has at least one entry and the
    // selected index starts out as one chosen for that list.
    if (sources && !sources->isEmpty()) {
        // The index has to be worked out before the next line moves the list away.
        view->_pills.selected = initialSourceIndex(*sources, fast.lexiconEntry);
        view->_pills.sources = std::move(sources);
    }
    view->_buildOnceAnswered();
}

QCoro::Task<> WordStudyResultView::_loadEncyclopedia(QPointer<WordStudyResultView> view)
{
    bool found = false;
    try {
        const auto &lookup = view->_inputs.lookups.encyclopedia;
        const QString word = view->_fast.word;
        if (lookup)
            found = co_await lookup(word);
        else
            found = co_await IsbeService::instance().hasArticle(word);
    } catch (const std::exception &) {
        // A failed lookup means no Encyclopedia pill, not an error: found goes into _pills and the
        // page is built without it.
        found = false;
    }
    if (!view)
        co_return;
    view->_encyclopediaAnswered = true;
    view->_pills.encyclopedia = found;
    view->_buildOnceAnswered();
}

QCoro::Task<> WordStudyResultView::_loadDictionary(QPointer<WordStudyResultView> view)
{
    bool found = false;
    try {
        const auto &lookup = view->_inputs.lookups.dictionary;
        // Language and word are read into locals before the wait, so the lookup gets values that
        // do not depend on the view staying alive.
        const QString language = view->_language();
        const QString word = view->_fast.word;
        if (lookup)
            found = co_await lookup(language, word);
        else
            found = co_await DictionaryService::instance().hasEntry(language, word);
    } catch (const std::exception &) {
        found = false;
    }
    if (!view)
        co_return;
    view->_dictionaryAnswered = true;
    view->_pills.dictionary = found;
    view->_buildOnceAnswered();
}

QCoro::Task<> WordStudyResultView::_loadParse(QPointer<WordStudyResultView> view)
{
    // This reference points into the view, so it is used only before the wait below and not after
    // it.
    const WordMarkContext &mark = view->_inputs.markContext;
    if (view->_fast.strong && LexiconHeaderBlock::appliesTo(view->_fast)) {
        // The task is stored in _parse and later handed to the header block, so the header shares
        // this lookup and does not start a second one. Words without a Strong's number, or whose
        // header is the plain one, skip it and count as answered at once.
        view->_parse.emplace(WordParseLookup::find(mark.bookId, mark.chapter, view->_fast.word, *view->_fast.strong,
                                                   mark.verse, mark.translationId));
        // The copy keeps the shared task alive in this coroutine even if the view, and _parse with
        // it, is destroyed during the wait.
        const SharedTask<std::optional<WordParse>> parse = *view->_parse;
        try {
            (void)co_await parse.get();
        } catch (...) {
            // The header then shows no parse line.
        }
        if (!view)
            co_return;
    }
    view->_parseAnswered = true;
    view->_buildOnceAnswered();
}

QCoro::Task<> WordStudyResultView::_loadFamilies(QPointer<WordStudyResultView> view)
{
    // The index itself is not used here. Waiting for it just means that the renderings card finds
    // it loaded when the page is built. Without the lexicon service or a Strong's number there is
    // nothing to wait for.
    if (LexiconProviders *lexicon = view->_inputs.services.lexicon; lexicon && studyHasText(view->_fast.strong)) {
        try {
            (void)co_await lexicon->rootFamilyIndex().get();
        } catch (...) {
            // The card then offers no family tab.
        }
        if (!view)
            co_return;
    }
    view->_familiesAnswered = true;
    view->_buildOnceAnswered();
}

// The shared task is taken by value and so stays valid when the view goes.
QCoro::Task<> WordStudyResultView::_awaitRenderings(QPointer<WordStudyResultView> view,
                                                    SharedTask<WordStudyResult> enriched)
{
    std::optional<WordStudyResult> result;
    try {
        result = co_await enriched.get();
    } catch (...) {
        result.reset();
    }
    if (!view)
        co_return;
    view->_enriched = std::move(result);
    // Once the wait ends, exactly one of the two members tells the outcome: _enriched holds a
    // result, or _enrichedFailed is true. While neither does, _fillRenderings shows the loading
    // card.
    view->_enrichedFailed = !view->_enriched;
    // If the page is not built yet there is no slot and the call does nothing. The result is kept
    // in _enriched, and _rebuild calls _fillRenderings again when the slot exists.
    view->_fillRenderings();
}

void WordStudyResultView::selectPill(int index)
{
    // Tapping the chosen pill again would otherwise rebuild the entry for no change and start its
    // sections afresh.
    if (_pills.selected == index)
        return;
    _pills.selected = index;
    // The pills stay where a second tap or the keys reach them: only what the choice shows is built again.
    if (_sourcePills && _entryHead && _entryBody) {
        _sourcePills->setSelected(index);
        _rebuildEntry();
        return;
    }
    // Reached when the page with its pills is not on screen, for example while the mark picker is
    // open. The new index is already stored and is used by whichever page is built next.
    _rebuild();
}

void WordStudyResultView::openMarkPicker()
{
    // The flag is set before the rebuild because _rebuild reads it to choose between the picker
    // and the page.
    _markPickerOpen = true;
    _rebuild();
}

void WordStudyResultView::shareWord(const std::optional<LexiconEntryRecord> &entry)
{
    const WordMarkContext &verse = _inputs.markContext;
    // The composer receives the entry that was current when the Share button was built, while the
    // reference and the word come from the view itself.
    startDetached(openWordShareComposer(this, entry, verseReferenceText(verse.bookName, verse.chapter, verse.verse),
                                        _fast.strong, _fast.word));
}

void WordStudyResultView::closeMarkPicker()
{
    _markPickerOpen = false;
    _rebuild();
}

void WordStudyResultView::_rebuild()
{
    // The history section leaves the old box before it goes, for a hidden shelf
    // (where showing itself once loaded shows nothing): it may hold a reading in flight.
    const bool historyHidden = _history && _history->isHidden();
    // The hidden state is read before this call because QWidget::setParent hides the widget it
    // moves. Read afterwards it would be true every time, and a section that had been showing
    // would stay hidden on the new page.
    if (_history)
        _history->setParent(_shelf());
    // A rebuild is often started by a button inside the old box, such as Mark or the picker's own
    // close, so the box has to survive until that press has been handled.
    discardWidgetLater(_shown);
    // These four point into the box just discarded. Clearing them here makes selectPill and
    // _fillRenderings see that there is no page while the waiting box or the picker is shown.
    _renderingsSlot = nullptr;
    _entryHead = _entryBody = nullptr;
    _sourcePills = nullptr;
    QPointer<WordStudyResultView> self = this;
    // The order of the three cases matters: waiting comes first, then the picker, then the page.
    // The first two return before _built is set, so showing the waiting box does not use up the
    // single build in _buildOnceAnswered.
    if (!_lookupsAnswered()) {
        _shown = waitingBox(this);
        _column->addWidget(_shown);
        _shown->show();
        return;
    }
    if (_markPickerOpen) {
        _shown = _wordMarkPicker(_inputs.markContext, [self] {
            if (self)
                self->closeMarkPicker();
        }, this);
        _column->addWidget(_shown);
        _shown->show();
        return;
    }
    auto *box = new QWidget(this);
    auto *column = flushColumn(box, 0);
    const std::optional<LexiconEntryRecord> entry = currentEntry();
    column->addWidget(_buildTopBar());
    column->addSpacing(12);
    // Head and body are separate widgets with the pills between them. That is what lets
    // _rebuildEntry replace both and leave the pills where they are.
    _entryHead = _buildEntryHead(entry, box);
    column->addWidget(_entryHead);
    if (_pills.showPills()) {
        _sourcePills = new LexiconSourcePills(_pills.sources.value_or(QList<LexiconEntryRecord>()), _pills.selected,
                                              [self](int index) {
                                                  // A tap ends in selectPill, which keeps this pill
                                                  // row and therefore does not destroy the widget that
                                                  // is reporting the tap.
                                                  if (self)
                                                      self->selectPill(index);
                                              },
                                              _pills.extraPills(), box);
        column->addWidget(_sourcePills);
        column->addSpacing(10);
    }
    _entryBody = _buildEntryBody(entry, historyHidden, box);
    column->addWidget(_entryBody);
    // Room the panel does not fill lies below it, not inside the header.
    column->addStretch(1);
    _shown = box;
    _column->addWidget(box);
    // This must come after _shown is set and the body is built, because it fills the slot made by
    // the body and searches _shown for the count chip.
    _fillRenderings();
    // The view is usually visible already, and a widget added to a visible parent is not shown
    // straight away by Qt.
    box->show();
    // From here on a late call to _buildOnceAnswered does nothing. Later changes go through
    // _rebuild or _rebuildEntry directly.
    _built = true;
}

void WordStudyResultView::_rebuildEntry()
{
    const bool historyHidden = _history && _history->isHidden();
    // As in _rebuild, the history section is moved out before the old body is replaced, or it
    // would be destroyed along with it.
    if (_history)
        _history->setParent(_shelf());
    // The slot belongs to the old body. _buildEntryBody sets it again if the newly chosen entry
    // still needs one.
    _renderingsSlot = nullptr;
    // Only selectPill calls this, after checking that head, body and pills exist. _shown is then
    // the page box, whose layout is a box layout.
    auto *column = static_cast<QBoxLayout *>(_shown->layout());
    const std::optional<LexiconEntryRecord> entry = currentEntry();
    QWidget *head = _buildEntryHead(entry, _shown);
    replaceLayoutWidget(*column, _entryHead, head);
    _entryHead = head;
    QWidget *body = _buildEntryBody(entry, historyHidden, _shown);
    replaceLayoutWidget(*column, _entryBody, body);
    _entryBody = body;
    _fillRenderings();
    head->show();
    body->show();
    // Lays the column out at once, so the new head and body have their final places without
    // waiting for the next layout event.
    column->activate();
}

QWidget *WordStudyResultView::_buildEntryHead(const std::optional<LexiconEntryRecord> &entry, QWidget *parent)
{
    auto *head = new QWidget(parent);
    auto *column = flushColumn(head, 0);
    const bool hasDefinition = entry && studyHasText(entry->definition);
    const std::optional<QString> key = _pageKey();
    column->addWidget(_buildHeader(entry));
    if (WordStudyAnchorCallout::isNeeded(_fast.source, _fast.tokenSource, _fast.alignmentOutcome,
                                         _inputs.translationId)) {
        column->addSpacing(10);
        column->addWidget(new WordStudyAnchorCallout(_inputs.translationId, _fast.source, _fast.word, head));
    }
    // The divider is drawn only if it has something to separate or to link to. A word with no
    // pills, no definition and no page key gets a header without one.
    if (_pills.showPills() || hasDefinition || key)
        column->addWidget(new LexiconDividerRow(key, _inputs.services.router, head));
    return head;
}

QWidget *WordStudyResultView::_buildEntryBody(const std::optional<LexiconEntryRecord> &entry, bool historyHidden,
                                              QWidget *parent)
{
    auto *body = new QWidget(parent);
    auto *column = flushColumn(body, 0);
    const bool hasDefinition = entry && studyHasText(entry->definition);
    // The source id decides this and not the study's language, so choosing another pill can change
    // whether the Latin forms are shown.
    const bool isLatin = entry && entry->sourceId.startsWith(QStringLiteral("latin-"));
    const std::optional<QString> key = _pageKey();
    // The encyclopedia or dictionary pill shows its section in place of the definition.
    if (const std::optional<QString> extra = _pills.extraSelected(); extra == QStringLiteral("Encyclopedia"))
        column->addWidget(new IsbeArticleSection(_fast.word, body));
    else if (extra == QStringLiteral("Dictionary"))
        column->addWidget(new DictionaryEntrySection(_fast.word, _language(), body));
    else if (hasDefinition)
        column->addWidget(new LexiconDefinition(*entry->definition,
                                                {.font = kitFont(14), .colour = &AppColors::text, .lineHeight = 1.45},
                                                body));
    // A missing key leaves an existing history section on its hidden shelf, ready for a later pill
    // that has the same key again.
    if (key) {
        // Has to be read before _keptHistory, which may replace _history with a new section and so
        // make the comparison true in every case.
        const bool kept = _history && _history->strong() == *key;
        WordStudyHistorySection *history = _keptHistory(*key);
        column->addWidget(history);
        // Puts back the state the section had before it went to the shelf. If it had hidden
        // itself, historyHidden is true and it stays hidden; if it was showing, it shows again. A
        // new section is left to decide for itself.
        if (kept)
            history->setVisible(!historyHidden);
    }
    // A null slot means a word with neither a Strong's number nor a Latin entry, and then the
    // spacing is left out too.
    if (QWidget *slot = _buildRenderingsSlot(isLatin, entry)) {
        column->addSpacing(18);
        column->addWidget(slot);
    }
    if (entry) {
        if (QWidget *usage = usageEtymologyOf(*entry, body))
            column->addWidget(usage);
        column->addSpacing(16);
        column->addWidget(new LexiconSourceFooter(entry->sourceId, body));
    }
    column->addSpacing(12);
    return body;
}

// Built once, when the last of the lookups and the history's figures answers.
void WordStudyResultView::_buildOnceAnswered()
{
    // Each lookup calls this as it ends, and so does the history section when it settles. The
    // calls that come too early return here, and so does every call after the page is built.
    if (_built || !_lookupsAnswered())
        return;
    // The history can only be asked for now, since its key depends on the entry chosen from the
    // loaded sources. The first call creates the section, and its settled signal leads back here.
    // Without a key there is no history to wait for.
    if (const std::optional<QString> key = _pageKey(); key && !_keptHistory(*key)->isSettled())
        return;
    _rebuild();
}

std::optional<QString> WordStudyResultView::_pageKey() const
{
    // The key follows the selected pill, because a Latin entry and a Strong's number are routed
    // differently. No value means the word has no page, so there is no history section either.
    const std::optional<LexiconEntryRecord> entry = currentEntry();
    const bool isLatin = entry && entry->sourceId.startsWith(QStringLiteral("latin-"));
    return LexiconExplorerService::routeForWordStudy(isLatin, _fast.strong);
}

QWidget *WordStudyResultView::_shelf()
{
    // Made on first use and kept hidden as a child of this view. It owns the history section
    // between two pages, and the section is destroyed with the view if no page takes it back.
    if (!_historyShelf) {
        _historyShelf = new QWidget(this);
        _historyShelf->hide();
    }
    return _historyShelf;
}

WordStudyHistorySection *WordStudyResultView::_keptHistory(const QString &key)
{
    // The same section is returned while the key stays the same, so its loaded figures or a
    // reading under way survive a rebuild.
    if (_history && _history->strong() == key)
        return _history;
    // At most one section exists at a time. Deleting it also takes it out of the layout it may be
    // in, and deleting null does nothing.
    delete _history.data();
    // The lemma comes from the entry the study started with and not from the selected pill, with
    // the word itself as fallback for a missing or empty lemma.
    const std::optional<QString> lemma = _fast.lexiconEntry ? _fast.lexiconEntry->lemma : std::nullopt;
    _history = new WordStudyHistorySection(key, lemma && !lemma->isEmpty() ? *lemma : _fast.word,
                                           _inputs.services.verseActions, _inputs.lookups.history, _shelf());
    // Connected right after construction so that a settled signal sent from the event loop is not
    // missed while the page is still waiting for it.
    connect(_history, &WordStudyHistorySection::settled, this, &WordStudyResultView::_buildOnceAnswered);
    return _history;
}

QWidget *WordStudyResultView::_buildTopBar()
{
    std::function<void()> ask;
    if (_inputs.services.showAiChatSheet)
        ask = countedReaderAction(QStringLiteral("ask_assistant"), [self = QPointer<WordStudyResultView>(this)] {
            // The entry is looked up at the moment of the tap. The top bar stays in place when
            // another pill is chosen, so an entry captured here would be out of date.
            if (self)
                self->_inputs.services.showAiChatSheet(wordStudyAssistantRequest(self->_fast, self->currentEntry()));
        });
    return buildWordSheetTopBar({.onAsk = std::move(ask),
                                 .askTooltip = QStringLiteral("Study this word with the assistant"),
                                 .askLabel = QStringLiteral("Study this word with the Study Assistant"),
                                 .toggle = new WordVerseToggle(WordVerseScope::word, {}, _inputs.onScopeChange),
                                 .onClose = _inputs.onClose},
                                this);
}

QWidget *WordStudyResultView::_buildWordActions(const std::optional<LexiconEntryRecord> &entry)
{
    auto *actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("WordDrawerActions"));
    auto *row = flushRow(actions, 2);
    QPointer<WordStudyResultView> self = this;
    // Here the entry can be captured, because these actions sit in the head, which is built again
    // for each pill.
    row->addWidget(new SourceHeaderAction(shareIconForThisPlatform(), QStringLiteral("Share"),
                                          countedReaderAction(QStringLiteral("share"), [self, entry] {
                                              if (self)
                                                  self->shareWord(entry);
                                          }),
                                          actions));
    row->addWidget(new SourceHeaderAction(QStringLiteral("border_color"), QStringLiteral("Mark"),
                                          countedReaderAction(QStringLiteral("mark_open"), [self] {
                                              if (self)
                                                  self->openMarkPicker();
                                          }),
                                          actions));
    row->addWidget(new SourceHeaderAction(QStringLiteral("content_copy"), QStringLiteral("Copy"),
                                          countedReaderAction(QStringLiteral("copy"), [self] {
                                              if (self)
                                                  copyWordToClipboard(self, self->_fast.word);
                                          }),
                                          actions));
    return actions;
}

void WordStudyResultView::_openVersesDrawer(const WordStudyResult &study, const QString &translationId)
{
    startDetached(showWordStudyVersesDrawer(this, study, translationId, _inputs.onOpenTrailVerse));
}

QWidget *WordStudyResultView::_buildHeader(const std::optional<LexiconEntryRecord> &entry)
{
    // Built before the choice of header since both kinds take it. It has this view as parent at
    // first and moves into the header that receives it.
    QWidget *actions = _buildWordActions(entry);
    if (LexiconHeaderBlock::appliesTo(_fast)) {
        QPointer<WordStudyResultView> self = this;
        // The block is given the shared tasks for the count and the parse, not their results, so
        // it can be built before the count has arrived.
        return new LexiconHeaderBlock(
            {.fast = _fast,
             .currentEntry = entry,
             .enriched = _inputs.enriched,
             .translationId = _inputs.translationId,
             .wordActions = actions,
             .markContext = _inputs.markContext,
             .lexicalGender = LexicalGenderLookup::fromEntries(_pills.sources.value_or(QList<LexiconEntryRecord>())),
             .sourcesLoaded = _pills.sourcesLoaded,
             .parse = _parse,
             .openVerses =
                 [self](const WordStudyResult &enriched, const QString &translationId) {
                     // The view can be gone by the time the count is tapped, so the callback goes
                     // through the QPointer.
                     if (self)
                         self->_openVersesDrawer(enriched, translationId);
                 },
             .retryCount = _inputs.onRetry,
             .readingPreferences = _inputs.services.readingPreferences},
            this);
    }
    // Without a lemma: the word, the count and Strong's chips, the anchoring line and the source.
    auto *header = new QWidget(this);
    auto *row = flushRow(header);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(new ShrinkToFitText(_fast.word, {.font = kitFont(30, 700), .wrap = false}, 20));
    column->addSpacing(6);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto *chip = new LexiconVerseCountChip([self = QPointer<WordStudyResultView>(this)] {
        // What a tap does depends on the state at that time: after a failure it retries if a retry
        // was supplied, with a result it opens the verses, and during the count it does nothing.
        if (!self)
            return;
        if (self->_enrichedFailed && self->_inputs.onRetry)
            self->_inputs.onRetry();
        else if (self->_enriched)
            self->_openVersesDrawer(*self->_enriched, self->_inputs.translationId);
    }, header);
    // _fillRenderings finds the chip by this name, so the two strings have to stay the same.
    chip->setObjectName(QStringLiteral("WordStudyCountChip"));
    // The count may have ended before this header is built, for example when a pill is changed
    // later, so the new chip takes over the known state at once.
    if (_enriched)
        chip->setTotal(_enriched->totalOccurrences);
    else if (_enrichedFailed)
        chip->setFailed();
    chips->addWidget(chip);
    if (_fast.strong)
        chips->addWidget(new KitText(*_fast.strong, {.font = kitFont(12, 700), .colour = &AppColors::primary,
                                                     .wrap = false}));
    chips->addStretch(1);
    column->addLayout(chips);
    column->addSpacing(8);
    column->addWidget(new WordStudyAnchorLine({.readingTranslationId = _inputs.translationId,
                                               .studySource = _fast.source,
                                               .outcome = _fast.alignmentOutcome,
                                               .matchedWord = _fast.matchedSourceWord,
                                               .inheritedFrom = _fast.tokenSource,
                                               .languageLabel = _fast.language}));
    if (_fast.lexiconEntry) {
        column->addSpacing(4);
        column->addWidget(new KitText(QStringLiteral("Lexicon: ") + _fast.lexiconEntry->sourceLabel,
                                      {.font = kitFont(12), .colour = &AppColors::textMuted}));
    }
    row->addLayout(column, 1);
    row->addWidget(actions, 0, Qt::AlignTop);
    return header;
}

QWidget *WordStudyResultView::_buildRenderingsSlot(bool isLatin, const std::optional<LexiconEntryRecord> &entry)
{
    // Checked before the Latin case, so a word with a Strong's number gets the canon-wide
    // renderings even under a Latin entry. The slot is returned empty and _fillRenderings puts the
    // fitting card in.
    if (_fast.strong && !_fast.strong->isEmpty()) {
        _renderingsSlot = new QWidget(this);
        _renderingsSlot->setObjectName(QStringLiteral("WordStudyRenderingsSlot"));
        auto *column = new QVBoxLayout(_renderingsSlot);
        column->setContentsMargins(0, 0, 0, 0);
        return _renderingsSlot;
    }
    if (isLatin) {
        // Reading entry is valid here because isLatin is true only when there is an entry. A
        // missing or empty lemma falls back to the word.
        const QString lemma = entry->lemma && !entry->lemma->isEmpty() ? *entry->lemma : _fast.word;
        return new LatinFormsPanel(lemma, _fast.word, *entry, _inputs.services.router, this);
    }
    return nullptr;
}

void WordStudyResultView::_fillRenderings()
{
    if (!_renderingsSlot)
        return;
    auto *column = static_cast<QVBoxLayout *>(_renderingsSlot->layout());
    // The slot is filled again on each call, first with the loading card and later with the
    // result, so the earlier card has to go or the two would stack.
    hideAndDeleteLayoutItems(column);
    if (_enriched) {
        if (_enriched->renderings.isEmpty()) {
            // A finished count without renderings hides the slot, leaving no empty card on the
            // page.
            _renderingsSlot->hide();
            return;
        }
        column->addWidget(new WordRenderingsMapCard(*_enriched, _fast.strong,
                                                    {.providers = _inputs.services.lexicon,
                                                     .router = _inputs.services.router,
                                                     .readingPreferences = _inputs.services.readingPreferences},
                                                    _inputs.renderingsTab));
    } else if (_enrichedFailed) {
        column->addWidget(new WordStudyRetryCard(_inputs.onRetry));
    } else {
        column->addWidget(new WordStudyRenderingsLoadingCard);
    }
    // The chip exists only in the plain header, so the search may find nothing. The tests below
    // skip a chip that already took its state when the header was built.
    if (auto *chip = _shown ? _shown->findChild<LexiconVerseCountChip *>(QStringLiteral("WordStudyCountChip")) : nullptr) {
        if (_enriched && !chip->isReady())
            chip->setTotal(_enriched->totalOccurrences);
        else if (_enrichedFailed && !chip->isFailed())
            chip->setFailed();
    }
}

// Error view and body.

WordStudyErrorView::WordStudyErrorView(const QString &word, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WordStudyErrorView"));
    auto *column = paddedColumn(this, QMargins(0, 0, 0, 12), 8);
    auto *row = new QHBoxLayout;
    // The word takes the remaining width, so a long one shrinks from 30 towards 20 and leaves the
    // close button in its place.
    row->addWidget(new ShrinkToFitText(word, {.font = kitFont(30, 700), .wrap = false}, 20), 1);
    auto *close = new RoundIconButton(QStringLiteral("close"), 22, 36, QStringLiteral("Close"), true,
                                      std::move(onClose), this);
    close->setObjectName(QStringLiteral("WordSheetClose"));
    row->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(new KitText(message(), {.font = kitFont(14), .colour = &AppColors::textSecondary}));
}

WordStudySheetBody::WordStudySheetBody(WordStudyBodyInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("WordStudySheetBody"));
    // The frame starts with a waiting box made without a parent. It is the same box the result
    // view begins with, so the sheet looks alike while one wait follows the other.
    _frame = new BibleInspectorSurfaceFrame(_inputs.mode, 0.62, waitingBox(nullptr), this);
    auto *fill = flushColumn(this);
    fill->addWidget(_frame);
    startDetached(_awaitFast(QPointer<WordStudySheetBody>(this)));
}

WordStudyResultView *WordStudySheetBody::resultView() const
{
    // The cast is null while the sheet is waiting or shows the error view, so callers must test
    // the result.
    return qobject_cast<WordStudyResultView *>(_frame->content());
}

WordStudyErrorView *WordStudySheetBody::errorView() const { return qobject_cast<WordStudyErrorView *>(_frame->content()); }

void WordStudySheetBody::_show(QWidget *content)
{
    _waiting = false;
    _frame->setContent(content);
}

QCoro::Task<> WordStudySheetBody::_awaitFast(QPointer<WordStudySheetBody> body)
{
    std::optional<WordStudyResult> fast;
    try {
        fast = co_await body->_inputs.fast.get();
    } catch (...) {
        // Every failure of the first result ends in the error view below. No exception leaves the
        // coroutine.
        fast.reset();
    }
    if (!body)
        co_return;
    // The result view gets its own copy of the inputs, while the result itself is moved, as the
    // body does not need it again.
    if (fast)
        body->_show(new WordStudyResultView(std::move(*fast), body->_inputs));
    else
        body->_show(new WordStudyErrorView(body->_inputs.word, body->_inputs.onClose));
}

} // namespace lectorio
