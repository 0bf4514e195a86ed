/*
 * Derives from a synthesis request, and from its result once there is one, the values shown,
 * stored and passed on, plus the coordinates of the hub graph. Each reference is recast as the
 * target of a single-reference request, so loading its text and building its input run through the
 * rw functions. Labels join the request, the loaded texts and the result's entries; focus and
 * selection go by index instead. Nothing but one compiled pattern is kept between calls, and the
 * PerReference pointers returned point into the caller's result, which must outlive them.
 */
#include "features/analysis/application/multi_reference_request.h"

#include "services/study/cross_reference_resolver.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace std::chrono_literals;

namespace lectorio {
namespace {

// The reference as the single-reference loader takes a target.
ReferenceWeightRequest mrAsTarget(const MultiRefInput &ref, const QString &translationId)
{
    // The source fields stay at their defaults, so the value suits only functions that read the
    // target side, such as rwTargetInput and rwLoadTargetText.
    return {.referenceType = ref.type,
            .targetBookId = ref.bookId,
            .targetChapter = ref.chapter,
            .targetLabel = ref.label,
            .targetText = ref.text,
            .targetVerseStart = ref.verseStart,
            .targetVerseEnd = ref.verseEnd,
            .translationId = translationId};
}

// Finds the result entry for a requested label, or null when neither pass matches.
const PerReference *mrEntryFor(const MultiReferenceWeight &result, const QString &label)
{
    // Exact labels get a full pass of their own first; in a single combined loop an earlier entry
    // that is equal only after normalizing could win over the exact one.
    for (const PerReference &entry : result.references)
        if (entry.ref == label)
            return &entry;
    for (const PerReference &entry : result.references)
        if (multi_reference_labels::_norm(entry.ref) == multi_reference_labels::_norm(label))
            return &entry;
    return nullptr;
}

} // namespace

QStringList mrStages(int referenceCount)
{
    return {QStringLiteral("Reading the passages\u2026"),
            QStringLiteral("Comparing all %1 references\u2026").arg(referenceCount),
            QStringLiteral("Weighing the dimensions\u2026"), QStringLiteral("Synthesizing the aggregate reading\u2026")};
}

// The two lists are paired by position. A reference past the end of refTexts still gets a key,
// with a null string, and surplus texts are ignored.
QMap<QString, QString> mrRefTextByRef(const QList<MultiRefInput> &refs, const QStringList &refTexts)
{
    QMap<QString, QString> texts;
    for (qsizetype i = 0; i < refs.size(); ++i)
        texts.insert(refs[i].label, i < refTexts.size() ? refTexts[i] : QString());
    return texts;
}

// The result may be null, as before a run has finished; an empty reference list in it counts the
// same, so the graph still has its spokes.
QStringList mrSpokeLabels(const QList<MultiRefInput> &refs, const MultiReferenceWeight *result)
{
    QStringList labels;
    if (result && !result->references.isEmpty()) {
        for (const PerReference &entry : result->references)
            labels.push_back(entry.ref);
        return labels;
    }
    for (const MultiRefInput &ref : refs)
        labels.push_back(ref.label);
    return labels;
}

// The focus is an index looked up in each highlight's refs, not a label. The order of the source
// highlights is kept.
QList<ReferenceHighlight> mrFocusedHighlights(const MultiReferenceWeight &result, std::optional<int> focused)
{
    QList<ReferenceHighlight> highlights;
    for (const SourceMultiHighlight &highlight : result.sourceHighlights)
        if (!focused || highlight.refs.contains(*focused))
            highlights.push_back({highlight.text, highlight.dimension});
    return highlights;
}

const PerReference *mrShownReference(const MultiReferenceWeight &result, int selected)
{
    // This must come before the clamp: with no entries the upper bound would be -1, below the
    // lower one, which std::clamp does not allow. With three entries, a selection of 5 gives index
    // 2 and -1 gives index 0.
    if (result.references.isEmpty())
        return nullptr;
    return &result.references[std::clamp<qsizetype>(selected, 0, result.references.size() - 1)];
}

AnalysisPassageInput mrSourceInput(const MultiReferenceRequest &request, const QString &sourceText)
{
    return {.ref = request.sourceLabel,
            .text = sourceText,
            .type = QString(),
            .bookId = request.sourceBookId,
            .chapter = request.sourceChapter,
            .verse = request.sourceVerseStart};
}

// Keeps the order of the request. Texts are looked up by label, so references with equal labels
// share one text, and a label without a text yields an empty one.
QList<AnalysisPassageInput> mrReferenceInputs(const MultiReferenceRequest &request,
                                              const QMap<QString, QString> &refTextByRef)
{
    QList<AnalysisPassageInput> inputs;
    for (const MultiRefInput &ref : request.refs)
        inputs.push_back(rwTargetInput(mrAsTarget(ref, request.translationId), refTextByRef.value(ref.label)));
    return inputs;
}

QList<ConsensusPassage> mrConsensusPassages(const MultiReferenceRequest &request)
{
    // The source goes first. Its end is raised to at least its start, so verse 16 with an unset
    // end of 0 becomes 16 to 16.
    QList<ConsensusPassage> passages{
        ConsensusPassage{.reference = request.sourceLabel,
                         .bookId = request.sourceBookId,
                         .chapter = request.sourceChapter,
                         .verseStart = request.sourceVerseStart,
                         .verseEnd = std::max(request.sourceVerseStart, request.sourceVerseEnd)}};
    for (const MultiRefInput &ref : request.refs)
        passages.push_back({.reference = ref.label,
                            .bookId = ref.bookId,
                            .chapter = ref.chapter,
                            .verseStart = ref.verseStart,
                            .verseEnd = ref.verseEnd});
    return passages;
}

// Saves one item per requested reference, in request order, even when the result has no entry for
// it; such an item, or one with an empty summary, simply carries no note.
QList<AnalysisSavedReference> mrSavedReferences(const MultiReferenceRequest &request, const MultiReferenceWeight &result)
{
    QList<AnalysisSavedReference> saved;
    for (const MultiRefInput &ref : request.refs) {
        const PerReference *entry = mrEntryFor(result, ref.label);
        saved.push_back({.bookId = ref.bookId,
                         .chapter = ref.chapter,
                         .verseStart = ref.verseStart,
                         .verseEnd = ref.verseEnd,
                         .type = ref.type,
                         .note = entry && !entry->summary.isEmpty() ? std::optional<QString>(entry->summary)
                                                                    : std::nullopt});
    }
    return saved;
}

AnalysisActivityEntry mrActivity(const MultiReferenceRequest &request, const MultiReferenceWeight &result, QDateTime at)
{
    // Cuts a label from the space before "chapter:" to its end, leaving the book name: "1 John
    // 4:8" becomes "1 John", since the leading 1 has no colon after it. A label without a colon,
    // such as "Jude 5", stays whole.
    static const QRegularExpression chapterAndVerse(QStringLiteral("\\s+\\d+:.*$"));
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("synthesis");
    entry.refs.push_back(AnalysisActivityRef::fromLabel(
        request.sourceBookId, request.sourceChapter, request.sourceLabel, request.sourceVerseStart,
        request.sourceVerseEnd > request.sourceVerseStart ? std::optional<int>(request.sourceVerseEnd) : std::nullopt));
    for (const MultiRefInput &ref : request.refs)
        entry.refs.push_back({.id = ref.bookId,
                              .b = QString(ref.label).replace(chapterAndVerse, QString()).trimmed(),
                              .c = ref.chapter,
                              .v = ref.verseStart,
                              .e = ref.verseEnd});
    // Takes the first three in the result's own order, without sorting; mid() just returns fewer
    // when there are fewer.
    for (const ReferenceWeightDimension &dimension : result.dimensions.mid(0, 3))
        entry.shares.push_back(AnalysisShare{.n = dimension.label, .p = dimension.percent});
    // An entry holds a single type, so the first reference's type stands for the whole run.
    if (!request.refs.isEmpty())
        entry.type = referenceTypeName(request.refs.first().type);
    entry.at = std::move(at);
    return entry;
}

// The request is taken by value so that it lives in the coroutine across the suspension. The
// service is held by reference and must outlive the task.
QCoro::Task<QString> mrLoadSourceText(BibleJsonService &text, MultiReferenceRequest request,
                                      QString analysisTranslation)
{
    const ReferenceWeightRequest source{.sourceBookId = request.sourceBookId,
                                        .sourceChapter = request.sourceChapter,
                                        .sourceLabel = request.sourceLabel,
                                        .sourceVerseStart = request.sourceVerseStart,
                                        .sourceVerseEnd = request.sourceVerseEnd,
                                        .translationId = request.translationId};
    QCoro::Task<QString> loading = rwLoadSourceText(text, source, std::move(analysisTranslation));
    co_return co_await std::move(loading);
}

// translationId names the translation of the text that came with the reference, and so decides
// whether that text may stand in; analysisTranslation is the one loaded.
QCoro::Task<QString> mrLoadRefText(BibleJsonService &text, MultiRefInput ref, QString translationId,
                                   QString analysisTranslation)
{
    QCoro::Task<QString> loading =
        rwLoadTargetText(text, mrAsTarget(ref, translationId), std::move(analysisTranslation));
    co_return co_await std::move(loading);
}

// Gives 42 per spoke between the bounds: three or fewer get 126, four get 168, six or more get
// 252.
double mrHubBoxHeight(int spokes) { return std::clamp(42.0 * spokes, 126.0, 252.0); }

MrHubLayout mrHubLayout(double width, double height, int spokes)
{
    MrHubLayout layout{.hub = {58, height / 2}, .satellites = {}};
    // Each satellite sits in the middle of its equal share of the height: at height 168 with four
    // spokes, y is 21, 63, 105 and 147. The inner max keeps the clamp's bounds in order when the
    // height is under 34. Zero spokes skip the loop and with it the division.
    for (int i = 0; i < spokes; ++i)
        layout.satellites.push_back(
            {width - 58, std::clamp((i + 0.5) / spokes * height, 17.0, std::max(17.0, height - 17))});
    return layout;
}

std::optional<QPointF> mrArrowTip(QPointF satellite, QPointF hub)
{
    const QPointF d = hub - satellite;
    const double length = std::hypot(d.x(), d.y());
    // Without a distance there is no direction, and the division below would have a zero divisor.
    if (length == 0)
        return std::nullopt;
    const QPointF u = d / length;
    constexpr double infinite = std::numeric_limits<double>::infinity();
    // Along the unit vector, one term is the distance to the card's left or right edge, the other
    // to its top or bottom; the smaller is where the line leaves the card. From (300, 21) towards
    // (58, 84) they are about 53.7 and 59.5, so the tip lies on the left edge near (248, 34.5). An
    // axis the line does not move along counts as infinitely far and drops out.
    const double k = std::min(u.x() == 0 ? infinite : kMrSatCardWidth / 2 / std::abs(u.x()),
                              u.y() == 0 ? infinite : kMrSatCardHeight / 2 / std::abs(u.y()));
    return satellite + k * u;
}

} // namespace lectorio
