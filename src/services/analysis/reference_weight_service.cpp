/*
 * Produces the weight of a reference between two passages, from the nearest place that has it.
 * generate() tries the memory cache, then the device cache, and only then calls request(), which
 * streams an answer and fills both. Partial results reach the caller only on that last path; a
 * cached answer comes back without any.
 */
#include "services/analysis/reference_weight_service.h"

#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "services/analysis/streamed_analysis.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

const QString kReferenceUnanalyzed = QStringLiteral("Couldn't analyze this reference — try again.");

// Reading and writing share this prefix; changing it makes the results already stored on the
// device unreachable.
QString referenceWeightPersistKey(const QString &key) { return QStringLiteral("rw_cache_v4:") + key; }

// A partial result is worth showing with a summary alone, while request() accepts a final one only
// with dimensions.
bool showsReferenceWeight(const ReferenceWeight &weight) { return !weight.summary.isEmpty() || !weight.dimensions.isEmpty(); }

} // namespace

ReferenceWeightService &ReferenceWeightService::instance()
{
    static ReferenceWeightService service;
    return service;
}

QString ReferenceWeightService::cacheKey(const QString &sourceReference, const QString &targetReference,
                                         const QString &translation)
{
    // The translation is part of the key, so one pair has a separate result for each: "ESV:John
    // 1:1→Genesis 1:1".
    return translation + QLatin1Char(':') + sourceReference + QChar(0x2192) + targetReference;
}

QCoro::Task<ReferenceWeight> ReferenceWeightService::generate(QString sourceReference, QString sourceText,
                                                              QString targetReference, QString targetText,
                                                              QString translation, OnPartial onPartial)
{
    const QString key = cacheKey(sourceReference, targetReference, translation);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd())
        co_return ReferenceWeight(*cached);
    if (std::optional<ReferenceWeight> stored =
            analysis_device_cache::readResult(referenceWeightPersistKey(key), &ReferenceWeight::fromJson)) {
        // Copied into memory so that later calls in this run skip the device cache.
        _cache.insert(key, *stored);
        co_return ReferenceWeight(*stored);
    }
    const QString passageText = QStringLiteral("SOURCE (") + sourceReference + QStringLiteral("): ") + sourceText
                                + QStringLiteral("\nTARGET (") + targetReference + QStringLiteral("): ") + targetText;
    QCoro::Task<ReferenceWeight> requesting = request(key, passageText, std::move(onPartial));
    co_return co_await std::move(requesting);
}

QCoro::Task<ReferenceWeight> ReferenceWeightService::request(QString key, QString passageText, OnPartial onPartial)
{
    AnalysisStreamOptions options;
    options.fallbackError = kReferenceUnanalyzed;
    options.onPartial = partialResults(&ReferenceWeight::fromJson, &showsReferenceWeight, std::move(onPartial));
    QCoro::Task<Json> fetching =
        fetchAnalysisOutput(QStringLiteral("reference_weight"), Json(key), std::move(passageText), std::move(options));
    const Json answer = co_await std::move(fetching);
    ReferenceWeight weight = ReferenceWeight::fromJson(answer);
    // Thrown before either cache is written, so an answer without dimensions can be asked for
    // again.
    if (weight.dimensions.isEmpty())
        throw StateError(kReferenceUnanalyzed);
    // Put in memory before the wait below, so a call made during the device write already finds
    // it.
    _cache.insert(key, weight);
    // Stores the answer's JSON rather than the parsed weight, because generate() reads it back
    // through ReferenceWeight::fromJson.
    co_await analysis_device_cache::writeObject(referenceWeightPersistKey(key), answer);
    co_return weight;
}

} // namespace lectorio
