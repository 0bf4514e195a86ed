/*
 * Builds the two pages from which a study's AI analyses are started, and chooses the data each
 * analysis gets. Both views follow one pattern: a change in the store calls rebuild(), which
 * empties the scrolled column, reads the passage again and recreates the widgets from free
 * functions that select links, saved blocks or topics. Clicks go through callbacks in the services
 * bundle, so the sheets themselves are opened elsewhere. The topic view also starts one background
 * lookup, whose result is kept and used by later rebuilds.
 */
#include "features/study_detail/presentation/widgets/analysis_launchers.h"

#include "features/analysis/application/stored_analysis.h"
#include "services/study/bible_study_store.h"
#include "services/study/cross_reference_resolver.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study_detail/presentation/widgets/connected_references.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/stored_analysis_map.h"
#include "shared/navigation/router.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/reference_format.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

namespace {

const QString kLauncherQuote = QStringLiteral("\"");

// When the stored book name cannot be resolved to an id, the name itself is passed on, so the
// result may be either form.
QString launcherBookId(const BiblePassage &passage)
{
    return resolveCrossRefBookId(passage.reference.book).value_or(passage.reference.book);
}

// Widgets created under a parent that is already on screen start hidden, which is the case in a
// rebuild after a store change. Layout items without a widget, such as the final stretch, give
// null and are skipped. The call also shows widgets that had hidden themselves.
void showLauncherChildren(QVBoxLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget *widget = layout->itemAt(i)->widget())
            widget->show();
}

// The whole view scrolls as one list.
QVBoxLayout *launcherScrollColumn(QWidget *host)
{
    // The returned column belongs to the inner content widget, not to the host. Clearing it in a
    // rebuild therefore leaves the scroll area in place, and its parentWidget() is the right
    // parent for new rows.
    auto *outer = flushColumn(host);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = paddedColumn(content, QMargins(0, 0, 0, 16), 12);
    auto *scroll = new QScrollArea(host);
    makePlainVerticalScroll(*scroll);
    // The content must have its layout before this call for the scroll area to size it properly;
    // the scroll area then owns the content.
    scroll->setWidget(content);
    outer->addWidget(scroll);
    return column;
}

KitText *launcherText(const QString &text, QWidget *parent, double size = 13.5)
{
    return new KitText(text, {.font = kitFont(size), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4},
                       parent);
}

QWidget *synthesisRefRow(const LinkTarget &record, QWidget *parent)
{
    // One colour, chosen by the link's type, serves both the dot and the type label. The reference
    // between them takes the stretch, which pushes the label to the right edge.
    const QColor colour = QColor::fromRgba(referenceTypeArgb(record.link.type));
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("synthesis-ref-row"));
    auto *line = paddedRow(row, QMargins(4, 4, 4, 4), 10);
    line->addWidget(new ColourDot(colour, 8, row), 0, Qt::AlignVCenter);
    line->addWidget(new KitText(formatReference(record.target), {.font = kitFont(14, 600), .wrap = false}, row), 1);
    line->addWidget(new KitText(referenceTypeLabel(record.link.type).label,
                                {.font = kitFont(12, 700), .colour = [colour] { return colour; }, .wrap = false},
                                row));
    return row;
}

// A failure of the lookup passes through here to the awaiting code; fetchTopicBackbone() turns it
// into an empty set.
QCoro::Task<QSet<QString>> authoritativeBackboneOf(QString bookId, int chapter, int verse)
{
    QCoro::Task<QSet<QString>> lookup = TopicScriptureQueries::authoritativeTopicIdsForVerse(std::move(bookId), chapter, verse);
    co_return co_await std::move(lookup);
}

// The parameters are taken by value so that the coroutine's frame owns them; it is started
// detached, after which the click handler's variables may be gone.
QCoro::Task<> openLauncherTopicPicker(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> store)
{
    QCoro::Task<> picking = openPassageTopicPicker(std::move(context), std::move(passageId), std::move(store));
    co_await std::move(picking);
}

} // namespace

// A link whose far passage is not in the store is dropped without notice. With 8 links and one
// missing passage the list has 7 records, and the limit and the count line work with 7.
QList<LinkTarget> synthesisRecords(const BibleStudyStore &store, const QString &passageId)
{
    QList<LinkTarget> records;
    for (const ReferenceLink &link : store.getReferencesForPassage(passageId))
        if (std::optional<BiblePassage> target = store.getPassageById(farPassageId(passageId, link)))
            records.push_back({link, std::move(*target)});
    return records;
}

// No note, or one of nothing but white space, gives an empty list. The newest copies are picked
// first and the kinds are filtered afterwards; blocks that do not decode as an analysis, or are of
// another kind, are left out.
QList<NoteBlock> savedMapBlocks(const BibleStudyStore &store, const QString &passageId)
{
    const std::optional<StudyNote> note = store.getNoteForPassage(passageId);
    if (!note || note->content.trimmed().isEmpty())
        return {};
    QList<NoteBlock> kept;
    for (const NoteBlock &block : newestAnalysisBlocks(NoteDocument::decode(note->content).blocks))
        if (const std::optional<StoredAnalysis> analysis = StoredAnalysis::fromBlock(block))
            if (analysis->kind == StoredAnalysisKind::reference || analysis->kind == StoredAnalysisKind::synthesis)
                kept.push_back(block);
    return kept;
}

// Order decides who survives the cut: the passage's own topics go first, and an id already taken
// is not added again. With 4 own topics and 5 backbone topics, one of them shared, 8 are collected
// and the last 2 backbone topics fall away. Backbone ids without a topic in the store add nothing.
QList<Topic> weighableTopics(const BibleStudyStore &store, const QString &passageId, const QSet<QString> &backboneIds)
{
    QList<Topic> topics;
    QSet<QString> seen;
    const auto take = [&](const Topic &topic) {
        if (!seen.contains(topic.id)) {
            seen.insert(topic.id);
            topics.push_back(topic);
        }
    };
    for (const Topic &topic : store.getTopicsForPassage(passageId))
        take(topic);
    for (const Topic &topic : store.topics())
        if (backboneIds.contains(topic.id))
            take(topic);
    return topics.mid(0, kTopicWeightLimit);
}

// A passage without an end verse is sent as a range of one: verse 16 alone gives 16 to 16, while
// 16 to 18 gives 16 and 18. A topic without a description gets an empty definition.
TopicVerseRequest topicWeightRequest(const BiblePassage &passage, const QList<Topic> &topics, const QString &translationId)
{
    TopicVerseRequest request{.bookId = launcherBookId(passage),
                              .chapter = passage.reference.chapter,
                              .referenceLabel = formatReference(passage),
                              .topics = {},
                              .translationId = translationId,
                              .verse = passage.reference.verseStart,
                              .verseEnd = passage.reference.verseEnd.value_or(passage.reference.verseStart)};
    for (const Topic &topic : topics)
        request.topics.push_back({.id = topic.id, .name = topic.name, .definition = topic.description.value_or(QString())});
    return request;
}

// Handing the lookup out as a value lets the view take it as a parameter, so another source can be
// passed in its place.
BackboneFetch authoritativeBackbone() { return &authoritativeBackboneOf; }

// ---- saved analyses

SavedAnalysesSection::SavedAnalysesSection(const BibleStudyStore &store, const QString &passageId, QPointer<Router> router,
                                           QWidget *parent)
    : QWidget(parent)
{
    // The store is read once, here, and is not watched; the section stays current because its
    // owner creates a new one in each rebuild.
    setObjectName(QStringLiteral("saved-analyses"));
    auto *column = paddedColumn(this, QMargins(0, 8, 0, 0), 10);
    const QList<NoteBlock> blocks = savedMapBlocks(store, passageId);
    if (blocks.isEmpty()) {
        // An empty section hides but still exists, so callers can ask for cards() and get an empty
        // list.
        hide();
        return;
    }
    column->addWidget(makeDiagramSectionLabel(QStringLiteral("Saved analyses"), this));
    for (const NoteBlock &block : blocks) {
        auto *card = new StoredAnalysisMapCard(block, router, this);
        _cards.push_back(card);
        column->addWidget(card);
    }
}

// ---- synthesis

SynthesisLaunchView::SynthesisLaunchView(QString passageId, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _services(std::move(services)), _column(launcherScrollColumn(this))
{
    setObjectName(QStringLiteral("synthesis-launch-view"));
    // Passing this as the context ends the connection when the view is destroyed. Without a store
    // there is nothing to watch, and rebuild() leaves the page blank.
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] { rebuild(); });
    rebuild();
}

// Labels and actions are parallel lists, so the label's index finds its action. An unknown label,
// or any label while there are no references, does nothing.
void SynthesisLaunchView::run(const QString &label)
{
    const qsizetype index = _buttonLabels.indexOf(label);
    if (index >= 0)
        _actions[index]();
}

// Starts from nothing each time instead of patching the page, so everything the getters report
// must be reset along with the widgets.
void SynthesisLaunchView::rebuild()
{
    hideAndDeleteLayoutItems(_column);
    _rowLabels.clear();
    _countLine.clear();
    // These pointers refer to widgets discarded above, so they must not survive into the new page.
    _buttons.clear();
    _buttonLabels.clear();
    _actions.clear();
    _emptyMessage.clear();
    _saved = nullptr;
    const std::optional<BiblePassage> passage = _services.store ? _services.store->getPassageById(_passageId) : std::nullopt;
    // A passage missing from the store leaves the page blank with all lists empty; a later change
    // signal tries again.
    if (!passage)
        return;
    QWidget *host = _column->parentWidget();
    // The callbacks below capture these copies rather than this, so they do not read the view's
    // members when clicked.
    const StudyDetailServices services = _services;
    const QString id = _passageId;
    _column->addWidget(new DiagramPanelHeader(QStringLiteral("hub"), QStringLiteral("Synthesis"), QStringLiteral("Add reference"),
                                              QStringLiteral("add_link"),
                                              [services, id] { services.push(QStringLiteral("/add-reference?passageId=") + id); },
                                              host));
    _column->addWidget(launcherText(QStringLiteral("Synthesize how this study's references illuminate ") +
                                        formatReference(*passage) +
                                        QStringLiteral(" \u2014 each connection weighed on its own, then read together as one "
                                                       "aggregate analysis."),
                                    host));
    _column->addWidget(makeDiagramSectionLabel(QStringLiteral("References in this synthesis"), host));
    const QList<LinkTarget> records = synthesisRecords(*_services.store, _passageId);
    if (records.isEmpty()) {
        _emptyMessage = kNoSynthesisReferences;
        _column->addWidget(new DiagramEmptyState(QStringLiteral("hub"), kNoSynthesisReferences, host));
    } else {
        for (const LinkTarget &record : records.mid(0, kSynthesisLimit)) {
            _column->addWidget(synthesisRefRow(record, host));
            _rowLabels.push_back(formatReference(record.target));
        }
        // With 9 references, 6 rows appear and the line reads "Weighs the first 6 of 9
        // references."; with exactly 6 there is no line and countLine() stays empty.
        if (records.size() > kSynthesisLimit) {
            _countLine = QStringLiteral("Weighs the first ") + QString::number(kSynthesisLimit) + QStringLiteral(" of ") +
                         QString::number(records.size()) + QStringLiteral(" references.");
            auto *count = new KitText(_countLine, {.font = kitFont(12.5), .colour = [] { return AppColors::textMuted(); }}, host);
            count->setObjectName(QStringLiteral("synthesis-count-line"));
            _column->addWidget(count);
        }
        // Reads null once the view is gone, so a callback kept beyond the view's life passes no
        // dangling pointer.
        QPointer<QWidget> context(this);
        const BiblePassage source = *passage;
        // A single reference leaves nothing to combine, so one button runs the pair analysis with
        // that link's type. From two references on, a deep and a quick synthesis are offered
        // instead.
        if (records.size() == 1) {
            const LinkTarget record = records.first();
            _buttonLabels.push_back(QStringLiteral("Analyze connection"));
            _actions.push_back([context, services, source, record] {
                launchStudyPairAnalysis(context, services, source, record.target, record.link.type);
            });
        } else {
            for (const auto &[label, mode] : {std::pair{QStringLiteral("Deep Synthesis"), QStringLiteral("deep")},
                                              std::pair{QStringLiteral("Quick"), QStringLiteral("quick")}}) {
                _buttonLabels.push_back(label);
                // A plain copy for the lambda to capture in place of the structured binding, whose
                // pair ends with the loop.
                const QString chosen = mode;
                _actions.push_back([context, services, source, records, chosen] {
                    launchStudySynthesis(context, services, records, chosen, source);
                });
            }
        }
        auto *buttonsBox = new QWidget(host);
        auto *buttonsRow = paddedRow(buttonsBox, QMargins(0, 4, 0, 0), 10);
        // Labels and actions were added in step, so one index serves both. A click and run() with
        // the same label use the same stored action. The flag is true for the first button alone.
        for (qsizetype i = 0; i < _buttonLabels.size(); ++i) {
            auto *button = new AiSynthButton(_buttonLabels[i], i == 0, _actions[i], buttonsBox);
            _buttons.push_back(button);
            buttonsRow->addWidget(button);
        }
        buttonsRow->addStretch(1);
        _column->addWidget(buttonsBox);
        _column->addWidget(new KitText(QStringLiteral("Deep weighs each reference plus the aggregate; Quick returns the aggregate "
                                                      "only. ") +
                                           kLauncherQuote + QStringLiteral("Save to Studies") + kLauncherQuote +
                                           QStringLiteral(" inside the analysis keeps a synthesis in this study's notes."),
                                       {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .lineHeight = 1.4},
                                       host));
    }
    // Added whether or not there are references, so analyses saved earlier stay reachable after
    // the last link is removed.
    _saved = new SavedAnalysesSection(*_services.store, _passageId, _services.router, host);
    _column->addWidget(_saved);
    _column->addStretch(1);
    showLauncherChildren(_column);
    // The constructor's own hide() was undone by showing all the children just above, so an empty
    // section has to be hidden again here, after that call.
    if (_saved->cards().isEmpty())
        _saved->hide();
}

// ---- topic weight

TopicWeightLaunchView::TopicWeightLaunchView(QString passageId, StudyDetailServices services, BackboneFetch backbone,
                                             QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _services(std::move(services)), _column(launcherScrollColumn(this))
{
    setObjectName(QStringLiteral("topic-weight-launch-view"));
    // A later rebuild reuses the backbone ids already fetched; a store change does not repeat the
    // lookup.
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] { rebuild(); });
    // Drawn before the lookup starts, so the passage's own topics appear without waiting for it;
    // the backbone topics join when it returns.
    rebuild();
    startDetached(fetchTopicBackbone(this, std::move(backbone)));
}

// Takes a guarded pointer because the view may be closed while the lookup is suspended.
QCoro::Task<> fetchTopicBackbone(QPointer<TopicWeightLaunchView> view, BackboneFetch backbone)
{
    // Calling an empty std::function would throw, so a missing lookup ends here, as do a missing
    // view and a missing store.
    if (!view || !backbone || !view->_services.store)
        co_return;
    const std::optional<BiblePassage> passage = view->_services.store->getPassageById(view->_passageId);
    if (!passage)
        co_return;
    QSet<QString> ids;
    try {
        QCoro::Task<QSet<QString>> lookup =
            backbone(launcherBookId(*passage), passage->reference.chapter, passage->reference.verseStart);
        ids = co_await std::move(lookup);
    } catch (const std::exception &) {
        // A failed lookup counts as one that found nothing: the page keeps the passage's own
        // topics and shows no error.
        ids.clear();
    }
    // The view may have been destroyed during the wait, so it is tested again before its members
    // are touched.
    if (!view)
        co_return;
    view->_backboneIds = std::move(ids);
    // Set after a failed lookup too, so it means that the attempt is over, not that there are ids.
    // It stays false if the function left early, for instance because the passage was not stored.
    view->_backboneArrived = true;
    view->rebuild();
}

void TopicWeightLaunchView::rebuild()
{
    hideAndDeleteLayoutItems(_column);
    _topics.clear();
    _emptyMessage.clear();
    // Stays null when there is no passage or no topic, so runButton() can return null.
    _run = nullptr;
    const std::optional<BiblePassage> passage = _services.store ? _services.store->getPassageById(_passageId) : std::nullopt;
    if (!passage)
        return;
    QWidget *host = _column->parentWidget();
    const QPointer<BibleStudyStore> store = _services.store;
    const QString id = _passageId;
    QPointer<QWidget> context(this);
    _column->addWidget(new DiagramPanelHeader(QStringLiteral("donut_large"), QStringLiteral("Topic Weight"),
                                              QStringLiteral("Add topics"), QStringLiteral("add"),
                                              [context, id, store] { startDetached(openLauncherTopicPicker(context, id, store)); },
                                              host));
    _column->addWidget(launcherText(QStringLiteral("Weigh how strongly ") + formatReference(*passage) +
                                        QStringLiteral(" carries each of its topics \u2014 key phrases tinted by the topic they "
                                                       "serve, with per-topic shares."),
                                    host));
    _column->addWidget(makeDiagramSectionLabel(QStringLiteral("Topics in this analysis"), host));
    // Kept in a member because runAnalysis() builds its request from this list: what is weighed is
    // what the chips show.
    _topics = weighableTopics(*_services.store, _passageId, _backboneIds);
    if (_topics.isEmpty()) {
        _emptyMessage = kNoWeighableTopics;
        _column->addWidget(new DiagramEmptyState(QStringLiteral("donut_large"), kNoWeighableTopics, host));
    } else {
        auto *chips = new QWidget(host);
        chips->setObjectName(QStringLiteral("topic-weight-chips"));
        auto *wrap = new WrapLayout(8, 8, Qt::AlignLeft, chips);
        for (const Topic &topic : _topics) {
            // The topic chip needs a router by reference; without one, a plain pill shows the
            // name.
            if (_services.router)
                wrap->addWidget(new PassageTopicChip(topic, *_services.router, chips));
            else
                wrap->addWidget(new DiagramPill(topic.name, {.outline = [] { return AppColors::border(); }}, {}, chips));
        }
        _column->addWidget(chips);
        // The click handler tests this guarded pointer before it starts a member coroutine on the
        // view.
        QPointer<TopicWeightLaunchView> self(this);
        _run = new AiSynthButton(QStringLiteral("Run Topic Weight"), true, [self] {
            if (self)
                startDetached(self->runAnalysis());
        }, host);
        _column->addWidget(_run, 0, Qt::AlignLeft);
        _column->addWidget(new KitText(QStringLiteral("Runs are cached per translation. Use ") + kLauncherQuote +
                                           QStringLiteral("Save to Studies") + kLauncherQuote +
                                           QStringLiteral(" inside the analysis to keep it in this study's notes."),
                                       {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }, .lineHeight = 1.4},
                                       host));
    }
    _column->addStretch(1);
    showLauncherChildren(_column);
}

QCoro::Task<> TopicWeightLaunchView::runAnalysis()
{
    // Both the store and the callback may be absent, and either case ends the run quietly.
    if (!_services.store || !_services.openTopicWeight)
        co_return;
    const std::optional<BiblePassage> passage = _services.store->getPassageById(_passageId);
    if (!passage)
        co_return;
    // The passage and the reading translation are read at the time of the click, while the topics
    // come from the last rebuild.
    QCoro::Task<> sheet =
        _services.openTopicWeight(this, topicWeightRequest(*passage, _topics, _services.readingTranslation()));
    // Nothing after this wait touches a member, so the coroutine does not need the view to outlive
    // the sheet.
    co_await std::move(sheet);
}

} // namespace lectorio
