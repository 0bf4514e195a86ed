/*
 * Shows a verse's topics in a sheet tab where the user can attach, remove, select and weigh them.
 * buildVerseTopicsTab makes the view plus a filler object owned by it, and the filler derives the
 * content from the study store and the tab state. Control runs in a loop: a tap alters the state,
 * the state emits changed, and the filler rebuilds list and bar from it. The state is a direct
 * child of the sheet body, so the selection, suggestions and cited ids outlive a single tab view.
 * Store and query work runs in detached coroutines that hold QPointers and test them again after
 * waiting. The topic strip stands apart from this and follows the store's own changed signal.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_tab.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/sheet_analysis_services.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/screens/topic_verse_weight_view.h"
#include "services/bible/reader/verse_topics_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/topic_picker_sheet.h"
#include "shared/widgets/cards/verse_orbit_card_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_tab_with_bar.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kWeighBarTopBorder = 3;
constexpr double kWeighBarBottomInset = 14;
// Scroll distance from either end that still counts as being at that end, see updateFades.
constexpr int kStripFadeSlack = 2;

QString verseTopicsLabel(const VerseSheetInputs &inputs)
{
    return inputs.bookName + QLatin1Char(' ') + QString::number(inputs.chapter) + QLatin1Char(':')
           + QString::number(inputs.verse);
}

// The verse's own passage gets the topic, made when missing. It does not
// wait on the sheet: a sheet made again meanwhile still sees the topic come.
QCoro::Task<> assignVerseTopic(QPointer<BibleStudyStore> store, VerseSheetInputs verse, QString topicId)
{
    // The parameters are taken by value, so they live in the coroutine frame across both waits.
    // The QPointer turns null if the store is destroyed meanwhile.
    if (!store)
        co_return;
    std::optional<QString> passageId;
    try {
        // The verse number is passed as both start and end, which makes a one-verse range: for
        // verse 16 the range is 16 to 16.
        QCoro::Task<std::optional<QString>> ensuring =
            store->ensurePassageForRange(verse.bookId, verse.chapter, verse.verse, verse.verse, verse.translationId);
        passageId = co_await std::move(ensuring);
    } catch (const std::exception &) {
        // A failed lookup ends like a missing passage: nothing is assigned. The assignment below
        // is outside this try, so its exceptions do reach the awaiting caller.
        passageId.reset();
    }
    // The store is tested a second time because it may have been destroyed while the passage was
    // being ensured.
    if (!passageId || !store)
        co_return;
    QCoro::Task<> assigning = store->assignTopicToPassage(*passageId, topicId);
    co_await std::move(assigning);
}

TopicAssign verseTopicAssign(const VerseSheetBody &body)
{
    // Captures the store and a copy of the verse, not the body. The topic therefore goes to the
    // verse shown when this function was made, even if the sheet closes or moves to another verse
    // before it is called.
    return [store = body.services().study, verse = body.inputs()](QString topicId) {
        return assignVerseTopic(store, verse, std::move(topicId));
    };
}

void addVerseTopicByName(QPointer<VerseSheetBody> body, const QString &name, const std::optional<QString> &description)
{
    if (body)
        startDetached(addTopicByName(body->services().study, name, description, verseTopicAssign(*body)));
}

void weighVerseTopics(QPointer<VerseSheetBody> body, const QList<Topic> &verseTopics, const QStringList &selected)
{
    // Pairs the verse's topics with the selected ids. An empty result, or a sheet that has gone,
    // ends here without opening the analysis.
    QList<TopicWeightInput> topics = topicsToWeigh(verseTopics, selected);
    if (!body || topics.isEmpty())
        return;
    const VerseSheetInputs &inputs = body->inputs();
    const AnalysisViewServices services = sheetAnalysisServices(body->services());
    startDetached(showTopicVerseWeightSheet(body.data(),
                                            {.bookId = inputs.bookId,
                                             .chapter = inputs.chapter,
                                             .referenceLabel = verseTopicsLabel(inputs),
                                             .topics = std::move(topics),
                                             .translationId = inputs.translationId,
                                             .verse = inputs.verse},
                                            std::move(services)));
}

// Builds the tab's list and weigh bar into the view, again whenever the tab's state changes.
class VerseTopicsTabFiller final : public QObject {
public:
    VerseTopicsTabFiller(VerseTabWithBar &view, VerseSheetBody &body, bool expanded, std::function<void()> toggle)
        : QObject(&view), _view(&view), _body(&body), _expanded(expanded), _toggleExpanded(std::move(toggle))
    {
        // Calling of() here also creates the state on first use. The filler is a child of the
        // view, so the connection ends with the view, while the state lives on in the body.
        connect(&VerseTopicsTabState::of(body), &VerseTopicsTabState::changed, this, &VerseTopicsTabFiller::fill);
    }

    // Rebuilds everything from the current state instead of patching widgets, so the list, its
    // checks and the bar agree after any change. It does nothing once the body or view is gone, or
    // when there is no study store.
    void fill()
    {
        if (!_body || !_view || !_body->services().study)
            return;
        VerseSheetBody &body = *_body;
        // Going through of() on every fill matters: if the body now shows another verse, the old
        // selection and cited ids are dropped before they are read below.
        VerseTopicsTabState &state = VerseTopicsTabState::of(body);
        const VerseSheetInputs &inputs = body.inputs();
        const VerseTopicsView derived = deriveVerseTopics(*body.services().study, inputs.bookId, inputs.chapter,
                                                          inputs.verse, state.backboneIds(), state.selectedIds());
        // Decided once for both parts, because the list must leave room at its end exactly when
        // the bar is shown.
        const bool barShown = _expanded && derived.selectedCount > 0;
        _view->setList(buildList(derived, state, barShown));
        _view->setBar(barShown ? buildBar(derived, state) : nullptr);
    }

private:
    [[nodiscard]] std::function<void()> weigher(const VerseTopicsView &derived, const VerseTopicsTabState &state) const
    {
        // Copies the topics and the selection as they stand at this build. That stays current
        // because a change to the selection emits changed, and the rebuild makes a new button or
        // bar with a new copy.
        return [body = _body, topics = derived.verseTopics, selected = state.selectedIds()] {
            weighVerseTopics(body, topics, selected);
        };
    }

    [[nodiscard]] QWidget *buildHeader(const VerseTopicsView &derived, const VerseTopicsTabState &state)
    {
        QList<QWidget *> trailing;
        // The collapsed tab has no bar, so the analysis is offered here instead. With one topic
        // selected the label reads "Analyze 1 topic", with three "Analyze 3 topics".
        if (derived.selectedCount > 0 && !_expanded) {
            const QString label = QStringLiteral("Analyze %1 %2")
                                      .arg(derived.selectedCount)
                                      .arg(derived.selectedCount == 1 ? QStringLiteral("topic") : QStringLiteral("topics"));
            auto *analyze = new AiSynthButton(label, true, weigher(derived, state));
            analyze->setObjectName(QStringLiteral("VerseTopicsAnalyze"));
            trailing.push_back(analyze);
        }
        QPointer<VerseSheetBody> body = _body;
        auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"), [body] {
            if (!body)
                return;
            // The two callbacks bind differently. A new name looks up the body when it is
            // submitted and is dropped if the sheet has gone; an existing topic uses the assign
            // function made as the picker opens, which needs no body.
            startDetached(openTopicPicker(
                body.data(), body->services().study,
                [body](const QString &name) { addVerseTopicByName(body, name, std::nullopt); },
                [assign = verseTopicAssign(*body)](const QString &topicId) { startDetached(assign(topicId)); }));
        });
        add->setObjectName(QStringLiteral("VerseTopicsAdd"));
        trailing.push_back(add);
        return new VerseTabHeader({.icon = QStringLiteral("sell"),
                                   .title = QStringLiteral("Topics"),
                                   .expanded = _expanded,
                                   .onToggleExpanded = _toggleExpanded,
                                   .trailing = trailing});
    }

    [[nodiscard]] QWidget *buildList(const VerseTopicsView &derived, VerseTopicsTabState &state, bool barShown)
    {
        // A set serves the membership tests of the rows. The order of choice is lost in it, so the
        // analysis reads the state's list instead.
        const QSet<QString> selected(state.selectedIds().cbegin(), state.selectedIds().cend());
        const TopicIdAction toggle = [this](const QString &id) { toggleTopic(id); };
        auto *inner = new QWidget;
        auto *column = flushColumn(inner, 12);
        column->addWidget(buildHeader(derived, state));
        if (VerseOrbitCardView *orbit = orbitCard(derived, state)) {
            // The kept card may still sit in the previous list, so it moves to the new one before
            // fill() swaps the lists. Reparenting hides a QWidget, which is why visibility is set
            // again afterwards.
            orbit->setParent(inner);
            column->addWidget(orbit);
            orbit->setVisible(orbit->showsAnything());
        }
        QPointer<BibleStudyStore> store = _body->services().study;
        for (const VerseTopicsGroup &group : derived.groups) {
            // Copied per group, since the removal callback runs long after the derived view has
            // gone. Removal detaches the topic from this one passage; the same topic under another
            // passage stays.
            const QString passageId = group.passage.id;
            column->addWidget(new StudyTopicsGroup(group.passage, group.topics, selected, toggle,
                                                   [store, passageId](const QString &topicId) {
                                                       if (store)
                                                           startDetached(store->removeTopicFromPassage(passageId, topicId));
                                                   }));
        }
        if (derived.groups.isEmpty())
            column->addWidget(new TopicsEmptyState(verseTopicsLabel(_body->inputs())));
        column->addWidget(new SuggestionsSectionLabel);
        QPointer<VerseSheetBody> body = _body;
        column->addWidget(new TopicAiSuggestions(state.suggestions(), derived.namesPresent,
                                                 [body](const QString &name, const std::optional<QString> &description) {
                                                     addVerseTopicByName(body, name, description);
                                                 }));
        if (!derived.backboneTopics.isEmpty())
            column->addWidget(new BackboneTopicsSection(derived.backboneTopics, selected, toggle));
        // Extra space at the end lets the last rows scroll clear of the weigh bar.
        if (barShown)
            column->addSpacing(VerseTabWithBar::kBarRoom);
        column->addStretch(1);
        return verseTabScroll(inner, QStringLiteral("VerseTopicsList"));
    }

    // The kept card given the verse again, or a new one; none without the orbit feature.
    [[nodiscard]] VerseOrbitCardView *orbitCard(const VerseTopicsView &derived, VerseTopicsTabState &state) const
    {
        const VerseSheetInputs &verse = _body->inputs();
        // When expanded, onInteract is an empty function; when collapsed, touching the card
        // expands the sheet.
        VerseOrbitCardInputs inputs{.bookId = verse.bookId,
                                    .bookLabel = verse.bookName,
                                    .chapter = verse.chapter,
                                    .verse = verse.verse,
                                    .translation = verse.translationId,
                                    .topicIds = {},
                                    .tall = _expanded,
                                    .onInteract = _expanded ? std::function<void()>() : _toggleExpanded};
        // A topic can stand under several passages but is handed to the card once, in order of
        // first appearance: groups with A, B and then B, C give A, B, C.
        for (const VerseTopicsGroup &group : derived.groups)
            for (const Topic &topic : group.topics)
                if (!inputs.topicIds.contains(topic.id))
                    inputs.topicIds.append(topic.id);
        // The state holds the card through a QPointer, so a card destroyed along with its former
        // list reads as null here and a new one is made.
        if (VerseOrbitCardView *kept = state.orbitCard()) {
            kept->setInputs(std::move(inputs));
            return kept;
        }
        const auto make = _body->services().topicOrbitCard;
        if (!make)
            return nullptr;
        VerseOrbitCardView *card = make(inputs);
        state.keepOrbitCard(card);
        return card;
    }

    [[nodiscard]] QWidget *buildBar(const VerseTopicsView &derived, const VerseTopicsTabState &state)
    {
        QPointer<VerseSheetBody> body = _body;
        const std::function<void()> collapse = _toggleExpanded;
        return new ReferenceSelectionBar(
            {.count = derived.selectedCount,
             .hint = QStringLiteral("Choose 2\u20136 topics to analyze"),
             .actionLabel = derived.selectedCount == 1 ? QStringLiteral("Analyze") : QStringLiteral("Analyze together"),
             .onCancel = [body, collapse] {
                 // Cancelling empties the selection and also collapses the sheet. The body is
                 // looked up at click time because the bar can outlast it.
                 if (!body)
                     return;
                 VerseTopicsTabState::of(*body).clearSelection();
                 if (collapse)
                     collapse();
             },
             .onAction = weigher(derived, state),
             .topBorderWidth = kWeighBarTopBorder,
             .useSafeArea = false,
             .bottomInset = kWeighBarBottomInset,
             .emphasized = true});
    }

    // The first pick in a collapsed sheet expands it, which brings up the weigh bar.
    void toggleTopic(const QString &id)
    {
        if (!_body)
            return;
        // The selection changes first, so the expanded tab already finds the topic selected and
        // can show its bar. Removing a topic never changes the sheet's size.
        const bool added = VerseTopicsTabState::of(*_body).toggle(id);
        if (added && !_expanded && _toggleExpanded)
            _toggleExpanded();
    }

    QPointer<VerseTabWithBar> _view;
    QPointer<VerseSheetBody> _body;
    bool _expanded;
    std::function<void()> _toggleExpanded;
};

} // namespace

// Fetches the cited topic ids for the state's verse and publishes them if they are still wanted.
// Should the query throw, the ids stay empty, as resetFor left them, and no changed signal
// follows.
QCoro::Task<> loadVerseTopicsBackbone(QPointer<VerseTopicsTabState> state, quint64 generation)
{
    if (!state)
        co_return;
    QCoro::Task<QSet<QString>> loading =
        TopicScriptureQueries::authoritativeTopicIdsForVerse(state->_bookId, state->_chapter, state->_verse);
    QSet<QString> ids = co_await std::move(loading);
    // A reset during the wait raises the generation. If verse 16 loads as generation 1 and the
    // sheet moves to verse 17 as generation 2, the late answer for 16 is dropped instead of
    // overwriting that of 17.
    if (!state || state->_generation != generation)
        co_return;
    state->_backboneIds = std::move(ids);
    Q_EMIT state->changed();
}

VerseTopicsTabState &VerseTopicsTabState::of(VerseSheetBody &body)
{
    // The empty name matches a child of any name, so the type alone identifies the state. Only
    // direct children are searched, which keeps the lookup from walking the sheet's whole widget
    // tree.
    auto *state = body.findChild<VerseTopicsTabState *>(QString(), Qt::FindDirectChildrenOnly);
    if (!state)
        return *new VerseTopicsTabState(body);
    // Book, chapter and verse together are the state's identity; a difference in any of them
    // empties it.
    const VerseSheetInputs &inputs = body.inputs();
    if (state->_bookId != inputs.bookId || state->_chapter != inputs.chapter || state->_verse != inputs.verse)
        state->resetFor(body);
    return *state;
}

// The body becomes the parent, which both owns the state and lets of() find it next time.
VerseTopicsTabState::VerseTopicsTabState(VerseSheetBody &body) : QObject(&body) { resetFor(body); }

// Shared by the constructor and a change of verse. The orbit card is left alone on purpose, as the
// next build gives it the new verse through setInputs.
void VerseTopicsTabState::resetFor(VerseSheetBody &body)
{
    const VerseSheetInputs &inputs = body.inputs();
    _bookId = inputs.bookId;
    _chapter = inputs.chapter;
    _verse = inputs.verse;
    _backboneIds.clear();
    _selectedIds.clear();
    // On the first call the pointer is null and delete does nothing. From then on _suggestions is
    // never null between calls, which suggestions() relies on when it dereferences it.
    delete _suggestions;
    _suggestions = new TopicAiSuggestionsState(
        {inputs.bookId, inputs.bookName, inputs.chapter, inputs.verse, inputs.translationId}, *body.services().text,
        this);
    // Must come after the verse fields are set, because the coroutine reads them for its query.
    startDetached(loadVerseTopicsBackbone(this, ++_generation));
}

bool VerseTopicsTabState::toggle(const QString &topicId)
{
    const bool added = toggleSelectedTopic(_selectedIds, topicId);
    Q_EMIT changed();
    return added;
}

void VerseTopicsTabState::clearSelection()
{
    _selectedIds.clear();
    Q_EMIT changed();
}

QWidget *buildVerseTopicsTab(VerseSheetTabContext &context)
{
    auto *view = new VerseTabWithBar(new QWidget);
    view->setObjectName(QStringLiteral("VerseTopicsTab"));
    auto *filler = new VerseTopicsTabFiller(*view, context.body, context.expanded, context.toggleExpanded);
    // The filler's constructor only connects, so the first build has to be asked for here.
    filler->fill();
    return view;
}

VerseTopicStrip::VerseTopicStrip(BibleStudyStore *store, QString bookId, int chapter, int verse,
                                 std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent), _store(store), _bookId(std::move(bookId)), _chapter(chapter), _verse(verse),
      _onOpen(std::move(onOpen)), _scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("VerseTopicStrip"));
    setFixedHeight(0);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &VerseTopicStrip::updateFades);
    connect(_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &VerseTopicStrip::updateFades);
    // Without a store there is nothing to follow, and rebuild() then produces an empty row.
    if (_store)
        connect(_store.data(), &BibleStudyStore::changed, this, &VerseTopicStrip::rebuild);
    rebuild();
}

int VerseTopicStrip::entryCount() const
{
    return _scroll->widget() ? int(_scroll->widget()->findChildren<TapSurface *>().size()) : 0;
}

// Builds a whole new row each time the store reports a change, whichever verse that change
// concerned.
void VerseTopicStrip::rebuild()
{
    auto *row = new QWidget;
    auto *layout = flushRow(row, 0);
    const QList<Topic> topics = _store ? _store->getTopicsForVerse(_bookId, _chapter, _verse) : QList<Topic>{};
    for (const Topic &topic : topics) {
        auto *entry = new TapSurface(_onOpen, row);
        entry->setAccessibleName(topic.name);
        layout->addWidget(entry);
    }
    // QScrollArea deletes the former row here. The entries have to be in the layout by now, since
    // a scroll area that is not widget-resizable takes the row's size from its size hint at this
    // point.
    _scroll->setWidget(row);
    // Waits for the event loop, so the scroll bar's range can settle before the fades are worked
    // out. With this strip as context, the call is dropped if the strip is destroyed first.
    if (!topics.isEmpty())
        QTimer::singleShot(0, this, &VerseTopicStrip::updateFades);
}

void VerseTopicStrip::updateFades()
{
    const QScrollBar *bar = _scroll->horizontalScrollBar();
    // With a maximum of 100, the start fades from value 3 on and the end fades up to value 97.
    // When everything fits, the maximum is 0 and neither side fades.
    const bool start = bar->value() > kStripFadeSlack;
    const bool end = bar->value() < bar->maximum() - kStripFadeSlack;
    // Scrolling calls this for each step, so a repaint is requested only when a fade turns on or
    // off.
    if (start == _fadeStart && end == _fadeEnd)
        return;
    _fadeStart = start;
    _fadeEnd = end;
    update();
}

} // namespace lectorio
