/*
 * Builds the request for weighing one passage against another, then derives from it the analysis
 * inputs, the loaded texts, the activity record and the two-node layout. Passages of either kind
 * are first reduced to a PairPassage, from which pairAnalysisRequest fills both sides. The two
 * sides differ on loading: a failure on the source reaches the caller, while the target can fall
 * back on text carried in the request. The target functions also serve requests whose source side
 * was left unset, so they read target fields alone.
 */
#include "features/analysis/application/reference_weight_request.h"

#include "services/study/cross_reference_resolver.h"
#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/reference_format.h"
#include "services/bible/translation_choice.h"

#include <algorithm>

namespace lectorio {
namespace {

// Gives an end only for a real range: 16 to 18 yields 18, while 16 to 16, or an unset end of 0,
// yields none.
std::optional<int> rwVerseEndOf(int start, int end)
{
    return end > start ? std::optional<int>(end) : std::nullopt;
}

// Accepts a book name or an id; what the resolver does not recognize passes through unchanged
// rather than being dropped.
QString pairBookId(const QString &bookNameOrId)
{
    return resolveCrossRefBookId(bookNameOrId).value_or(bookNameOrId);
}

} // namespace

// A reference without an end becomes a range of one verse, so lastVerse is always filled in.
PairPassage pairPassageOf(const BiblePassage &passage)
{
    const BibleReference &ref = passage.reference;
    return {.bookId = ref.book,
            .chapter = ref.chapter,
            .firstVerse = ref.verseStart,
            .lastVerse = ref.verseEnd.value_or(ref.verseStart),
            .label = formatReference(passage)};
}

PairPassage pairPassageOf(const PassageRef &passage)
{
    return {.bookId = passage.bookId,
            .chapter = passage.chapter,
            .firstVerse = passage.verseStart,
            .lastVerse = passage.lastVerse(),
            .label = passage.label()};
}

// Both ends are raised to at least their start, so later code can take the target's end as it is.
// The source text is not part of the request and is loaded separately, whereas targetText is
// carried along as the fallback for rwLoadTargetText; translationId must therefore name the
// translation that text is in.
ReferenceWeightRequest pairAnalysisRequest(ReferenceType type, const PairPassage &source, const PairPassage &target,
                                           QString targetText, QString translationId)
{
    return {.referenceType = type,
            .sourceBookId = pairBookId(source.bookId),
            .sourceChapter = source.chapter,
            .sourceLabel = source.label,
            .sourceVerseStart = source.firstVerse,
            .sourceVerseEnd = std::max(source.firstVerse, source.lastVerse),
            .targetBookId = pairBookId(target.bookId),
            .targetChapter = target.chapter,
            .targetLabel = target.label,
            .targetText = std::move(targetText),
            .targetVerseStart = target.firstVerse,
            .targetVerseEnd = std::max(target.firstVerse, target.lastVerse),
            .translationId = std::move(translationId)};
}

// Falls back to the type's plain name when it has no display label, so that the stages and inputs
// do not show a blank.
QString rwTypeLabel(ReferenceType type)
{
    const QString label = referenceTypeLabel(type).label;
    return label.isEmpty() ? referenceTypeName(type) : label;
}

QStringList rwStages(const QString &typeLabel)
{
    return {QStringLiteral("Reading both passages\u2026"),
            QStringLiteral("Tracing the ") + typeLabel.toLower() + QStringLiteral(" connection\u2026"),
            QStringLiteral("Weighing the dimensions\u2026"), QStringLiteral("Mapping the connecting words\u2026"),
            QStringLiteral("Gathering textual evidence\u2026")};
}

// True only when the analysis read a different translation from the reader's. Case is ignored, so
// "BSB" and "bsb" count as the same, and an empty analysis translation, which gives nothing to
// name, yields false.
bool rwShowAnalyzedOn(const QString &analysisTranslation, const QString &translationId)
{
    return !analysisTranslation.isEmpty() && analysisTranslation.toLower() != translationId.toLower();
}

// Resolves the book again because a request need not come from pairAnalysisRequest: the synthesis
// code fills in the target book as it received it. An empty id gives none, which rwLoadTargetText
// takes as nothing to load.
std::optional<QString> rwTargetBookId(const ReferenceWeightRequest &request)
{
    if (request.targetBookId.isEmpty())
        return std::nullopt;
    return resolveCrossRefBookId(request.targetBookId).value_or(request.targetBookId);
}

AnalysisPassageInput rwSourceInput(const ReferenceWeightRequest &request, const QString &text)
{
    return {.ref = request.sourceLabel,
            .text = text,
            .type = QString(),
            .bookId = request.sourceBookId,
            .chapter = request.sourceChapter,
            .verse = request.sourceVerseStart};
}

// Unlike the source input, this one carries the type's label and a resolved book id.
AnalysisPassageInput rwTargetInput(const ReferenceWeightRequest &request, const QString &text)
{
    return {.ref = request.targetLabel,
            .text = text,
            .type = rwTypeLabel(request.referenceType),
            .bookId = rwTargetBookId(request),
            .chapter = request.targetChapter,
            .verse = request.targetVerseStart};
}

// Source first, then target. The source's end is raised to its start here, while the target's is
// passed on as the request holds it.
QList<ConsensusPassage> rwConsensusPassages(const ReferenceWeightRequest &request)
{
    return {ConsensusPassage{.reference = request.sourceLabel,
                             .bookId = request.sourceBookId,
                             .chapter = request.sourceChapter,
                             .verseStart = request.sourceVerseStart,
                             .verseEnd = std::max(request.sourceVerseStart, request.sourceVerseEnd)},
            ConsensusPassage{.reference = request.targetLabel,
                             .bookId = request.targetBookId,
                             .chapter = request.targetChapter,
                             .verseStart = request.targetVerseStart,
                             .verseEnd = request.targetVerseEnd}};
}

AnalysisActivityEntry rwActivity(const ReferenceWeightRequest &request, const ReferenceWeight &result, QDateTime at)
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("reference");
    // The source's end is left out unless it makes a range; the target's end is handed over even
    // when it equals the start.
    entry.refs = {AnalysisActivityRef::fromLabel(request.sourceBookId, request.sourceChapter, request.sourceLabel,
                                                 request.sourceVerseStart,
                                                 rwVerseEndOf(request.sourceVerseStart, request.sourceVerseEnd)),
                  AnalysisActivityRef::fromLabel(request.targetBookId, request.targetChapter, request.targetLabel,
                                                 request.targetVerseStart, request.targetVerseEnd)};
    for (const ReferenceWeightDimension &dimension : result.dimensions.mid(0, 3))
        entry.shares.push_back(AnalysisShare{.n = dimension.label, .p = dimension.percent});
    entry.type = referenceTypeName(request.referenceType);
    entry.at = std::move(at);
    return entry;
}

// There is no fallback: an exception from the Bible service leaves through the task, and the
// caller has to handle it. The end is raised to the start so that an unset end of 0 asks for the
// single verse. The service must outlive the task.
QCoro::Task<QString> rwLoadSourceText(BibleJsonService &bible, ReferenceWeightRequest request,
                                      QString analysisTranslation)
{
    QCoro::Task<QString> range = bible.getVerseRange(
        request.sourceBookId, request.sourceChapter, request.sourceVerseStart,
        std::max(request.sourceVerseStart, request.sourceVerseEnd), analysisTranslation);
    const QString text = co_await std::move(range);
    co_return WordStudyService::cleanDisplayText(text);
}

QCoro::Task<QString> rwLoadTargetText(BibleJsonService &bible, ReferenceWeightRequest request,
                                      QString analysisTranslation)
{
    // Settled before loading, since three exits use it: no book id, text that is empty once
    // cleaned, and a failed load. When the request's translation is not eligible it is empty, so
    // the caller can receive an empty string and must allow for it.
    const QString fallback = isAiEligibleTranslation(request.translationId) ? request.targetText : QString();
    const std::optional<QString> bookId = rwTargetBookId(request);
    if (!bookId)
        co_return fallback;
    try {
        QCoro::Task<QString> range = bible.getVerseRange(
            *bookId, request.targetChapter, request.targetVerseStart,
            std::max(request.targetVerseStart, request.targetVerseEnd), analysisTranslation);
        // Cleaned before the check for emptiness, so a passage with nothing left after cleaning
        // also takes the fallback.
        const QString text = WordStudyService::cleanDisplayText(co_await std::move(range));
        co_return text.isEmpty() ? fallback : text;
    } catch (const std::exception &) {
        co_return fallback;
    }
}

// Places two equal nodes with an arrow between them, the source at the left edge and the target 6
// short of the right one.
RwTwoNodeLayout rwTwoNodeLayout(double width, double height)
{
    RwTwoNodeLayout layout;
    // Sets aside 6 at the right and 44 for the gap, then halves the rest. A width of 250 gives
    // nodes of 100, the target at 144 and an arrow from 100 to 144. The bounds shift the
    // difference into the gap: at 400 the nodes stop at 150 and the gap grows to 94, at 200 they
    // stay at 80 and it shrinks to 34.
    layout.nodeWidth = std::clamp((width - 6 - 44) / 2, 80.0, 150.0);
    layout.sourceX = 0;
    layout.targetX = width - 6 - layout.nodeWidth;
    layout.top = height / 2 - kRwNodeHeight / 2;
    layout.from = layout.nodeWidth;
    layout.to = layout.targetX;
    return layout;
}

} // namespace lectorio
