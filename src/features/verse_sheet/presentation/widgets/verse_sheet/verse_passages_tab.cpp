// The Passages tab: the passages the user linked to the verse, selectable
// for a joint analysis (up to six), "Connect" to link another, and the
// verse's cross-references below.

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/sheet_analysis_services.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_bodies.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_tab_with_bar.h"
#include "shared/widgets/sheets/verse_actions_sheet.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "services/bible/reader/bible_reader_location.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {
namespace {

const QString kPassagesEmptyMessage =
    QStringLiteral("You haven't connected any passages to this verse yet. Tap Connect to pick a related one, and it "
                   "will show up here ready to analyze.");

QCoro::Task<> connectVersePassage(QPointer<VerseSheetBody> body)
{
    const std::optional<QString> passageId = co_await ensureVerseSheetPassage(body);
    if (!passageId || !body || !body->services().push)
        co_return;
    body->services().push(QStringLiteral("/add-reference?") + encodeQuery({{QStringLiteral("passageId"), *passageId}}));
}

QString verseSourceLabel(const VerseSheetInputs &inputs)
{
    return inputs.bookName + QLatin1Char(' ') + QString::number(inputs.chapter) + QLatin1Char(':')
           + QString::number(inputs.verse);
}

// The study on the verse's side of the link, when it holds the verse: a link
// of a range study is weighed, and saved, from the whole range, not from the
// verse that was tapped (which made a study of its own and a second link).
std::optional<BiblePassage> linkedSourcePassage(VerseSheetBody &body, const ReferenceLink &link, const QString &otherId)
{
    BibleStudyStore *study = body.services().study;
    if (!study)
        return std::nullopt;
    const QString sourceId = link.fromPassageId == otherId ? link.toPassageId : link.fromPassageId;
    std::optional<BiblePassage> passage = study->getPassageById(sourceId);
    const VerseSheetInputs &inputs = body.inputs();
    if (!passage || passageBookId(*passage) != inputs.bookId || passage->reference.chapter != inputs.chapter)
        return std::nullopt;
    const BibleReference &ref = passage->reference;
    if (inputs.verse < ref.verseStart || inputs.verse > ref.verseEnd.value_or(ref.verseStart))
        return std::nullopt;
    return passage;
}

ReferenceWeightSource verseLinkSource(VerseSheetBody &body, const ReferenceWeightTarget &target)
{
    const VerseSheetInputs &inputs = body.inputs();
    if (const std::optional<BiblePassage> passage = linkedSourcePassage(body, target.link, target.passage.id)) {
        const BibleReference &ref = passage->reference;
        return {.bookId = inputs.bookId,
                .chapter = ref.chapter,
                .label = passageLabel(*passage),
                .firstVerse = ref.verseStart,
                .lastVerse = ref.verseEnd.value_or(ref.verseStart),
                .translationId = inputs.translationId};
    }
    return {.bookId = inputs.bookId,
            .chapter = inputs.chapter,
            .label = verseSourceLabel(inputs),
            .firstVerse = inputs.verse,
            .translationId = inputs.translationId};
}

QWidget *buildVerseMultiReference(VerseSheetBody &body, const MultiReferenceTarget &target)
{
    const VerseSheetInputs &inputs = body.inputs();
    MultiReferenceRequest request{.sourceLabel = verseSourceLabel(inputs),
                                  .sourceBookId = inputs.bookId,
                                  .sourceChapter = inputs.chapter,
                                  .sourceVerseStart = inputs.verse,
                                  .sourceVerseEnd = 0,
                                  .translationId = inputs.translationId,
                                  .refs = {},
                                  .mode = target.depth};
    // Links that all leave one study are weighed from that study's range.
    if (!target.items.isEmpty()) {
        const ReferenceWeightSource first = verseLinkSource(body, target.items.constFirst());
        const bool shared = std::all_of(target.items.cbegin() + 1, target.items.cend(), [&](const ReferenceWeightTarget &item) {
            const ReferenceWeightSource source = verseLinkSource(body, item);
            return source.firstVerse == first.firstVerse && source.lastVerse == first.lastVerse;
        });
        if (shared && first.lastVerse > first.firstVerse) {
            request.sourceLabel = first.label;
            request.sourceVerseStart = first.firstVerse;
            request.sourceVerseEnd = first.lastVerse;
        }
    }
    for (const ReferenceWeightTarget &item : target.items)
        request.refs.push_back(toMultiRefInput(item));
    QPointer<VerseSheetBody> owner(&body);
    auto *view = new MultiReferenceWeightView(std::move(request), sheetAnalysisServices(body.services()), [owner] {
        if (owner)
            owner->closeMultiReference();
    });
    view->setProperty("analysisKey", versePassagesAnalysisKey(body));
    return view;
}

QWidget *buildVerseReferenceWeight(VerseSheetBody &body, const ReferenceWeightTarget &target)
{
    QPointer<VerseSheetBody> owner(&body);
    const AnalysisViewServices services = sheetAnalysisServices(body.services());
    auto *view = new ReferenceWeightView(referenceWeightRequestOf(target, verseLinkSource(body, target)), services, [owner] {
        if (owner)
            owner->closeReferenceWeight();
    });
    view->setProperty("analysisKey", versePassagesAnalysisKey(body));
    return view;
}

QList<ReferenceWeightTarget> chosenTargets(const QList<ReferenceHit> &references, const QSet<QString> &selected)
{
    QList<ReferenceWeightTarget> targets;
    for (const ReferenceHit &hit : references)
        if (selected.contains(hit.link.id))
            targets.push_back({hit.link, hit.other});
    return targets;
}

} // namespace

ReferenceWeightRequest referenceWeightRequestOf(const ReferenceWeightTarget &target, const ReferenceWeightSource &source)
{
    const BibleReference &ref = target.passage.reference;
    return pairAnalysisRequest(target.link.type,
                               {.bookId = source.bookId,
                                .chapter = source.chapter,
                                .firstVerse = source.firstVerse,
                                .lastVerse = source.lastVerse,
                                .label = source.label},
                               {.bookId = passageBookId(target.passage),
                                .chapter = ref.chapter,
                                .firstVerse = ref.verseStart,
                                .lastVerse = ref.verseEnd.value_or(ref.verseStart),
                                .label = passageLabel(target.passage)},
                               target.passage.text, source.translationId);
}

QString versePassagesAnalysisKey(const VerseSheetBody &body)
{
    const VerseSheetState &state = body.state();
    if (state.selectedTab() != VerseSheetTab::references)
        return {};
    const VerseSheetInputs &inputs = body.inputs();
    if (const std::optional<MultiReferenceTarget> &multi = state.multiReferenceTarget())
        return QStringLiteral("mrw:%1:%2:%3:%4:%5")
            .arg(inputs.bookId)
            .arg(inputs.chapter)
            .arg(inputs.verse)
            .arg(multi->depth)
            .arg(multi->items.size());
    if (!state.referenceWeightTarget())
        return {};
    return QStringLiteral("rw:%1:%2:%3:%4")
        .arg(inputs.bookId)
        .arg(inputs.chapter)
        .arg(inputs.verse)
        .arg(state.referenceWeightTarget()->passage.id);
}

QWidget *buildVersePassagesTab(VerseSheetTabContext &context)
{
    VerseSheetBody &body = context.body;
    const VerseSheetInputs &inputs = body.inputs();
    QPointer<VerseSheetBody> owner(&body);
    if (const std::optional<MultiReferenceTarget> &multi = body.state().multiReferenceTarget())
        return buildVerseMultiReference(body, *multi);
    if (const std::optional<ReferenceWeightTarget> &target = body.state().referenceWeightTarget())
        return buildVerseReferenceWeight(body, *target);
    BibleStudyStore *study = body.services().study;
    const QList<ReferenceHit> references =
        study ? study->getReferencesForVerse(inputs.bookId, inputs.chapter, inputs.verse) : QList<ReferenceHit>{};
    const QSet<QString> selected = body.state().selectedReferenceSet();
    const QList<ReferenceWeightTarget> targets = chosenTargets(references, selected);
    const int chosen = int(targets.size());
    const QString actionLabel = chosen == 1 ? QStringLiteral("Analyze") : QStringLiteral("Synthesize");
    // One link opens its reference-weight view, several their synthesis.
    std::function<void()> analyze;
    if (chosen == 1)
        analyze = [owner, target = targets.first()] {
            if (owner)
                owner->analyzeReference(target);
        };
    else if (chosen > 1)
        analyze = [owner, targets] {
            if (owner)
                owner->synthesizeReferences({.items = targets, .depth = QStringLiteral("deep")});
        };

    auto *inner = new QWidget;
    auto *column = flushColumn(inner, 10);
    auto *connect = new CompactSourceButton(QStringLiteral("add_link"), QStringLiteral("Connect"),
                                            [owner] { startDetached(connectVersePassage(owner)); });
    QList<QWidget *> trailing;
    if (chosen > 0 && !context.expanded && analyze) {
        auto *button = new AiSynthButton(actionLabel, true, analyze);
        button->setObjectName(QStringLiteral("VersePassagesAnalyze"));
        trailing.push_back(button);
    }
    trailing.push_back(connect);
    column->addWidget(new VerseTabHeader({.icon = QStringLiteral("hub"),
                                          .title = QStringLiteral("Passages"),
                                          .expanded = context.expanded,
                                          .onToggleExpanded = context.toggleExpanded,
                                          .trailing = trailing}));
    if (references.isEmpty())
        column->addWidget(new ReferencesEmptyState(kPassagesEmptyMessage, QStringLiteral("analyze")));
    for (const ReferenceHit &hit : references) {
        const QString id = hit.link.id;
        column->addWidget(new ReferenceMatchCard(hit.link, hit.other, selected.contains(id), [owner, id] {
            if (owner)
                owner->toggleReference(id);
        }));
    }
    if (const auto crossReferences = body.services().crossReferenceList)
        if (QWidget *list = crossReferences({.book = inputs.bookId,
                                             .chapter = inputs.chapter,
                                             .verse = inputs.verse,
                                             .translationId = inputs.translationId}))
            column->addWidget(list);
    const bool showBar = context.expanded && chosen > 0;
    if (showBar)
        column->addSpacing(VerseTabWithBar::kBarRoom);
    column->addStretch(1);
    QWidget *scroll = verseTabScroll(inner, QStringLiteral("VersePassagesList"));

    auto *view = new VerseTabWithBar(scroll);
    view->setObjectName(QStringLiteral("VersePassagesTab"));
    if (showBar)
        view->setBar(new ReferenceSelectionBar({.count = chosen,
                                                .hint = compareSelectionHint(chosen),
                                                .actionLabel = actionLabel,
                                                .onCancel =
                                                    [owner] {
                                                        if (owner)
                                                            owner->clearReferences();
                                                    },
                                                .onAction = analyze,
                                                .useSafeArea = false,
                                                .emphasized = true}));
    return view;
}

} // namespace lectorio
