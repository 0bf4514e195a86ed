/*
 * Answers an interpretive-weight request from the first source that has it: the process-wide
 * memory cache, the device cache, then the streamed AI function. A result found further out is
 * copied into the nearer cache, so the next call for the same passage and translation stops in
 * memory. Both caches are addressed by the same composite of translation and reference, and the
 * device key only adds a prefix. A result without senses counts as no result, whether it was
 * stored or has just arrived.
 */
#include "services/analysis/interpretive_weight_service.h"

#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "services/analysis/streamed_analysis.h"
#include "utils/state_error.h"

#include <QHash>

namespace lectorio {
namespace {

const QString kInterpretiveUnavailable = QStringLiteral("Analysis unavailable for this passage.");

QHash<QString, InterpretiveWeight> &interpretiveCache()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // source files are set up.
    static QHash<QString, InterpretiveWeight> cache;
    return cache;
}

bool hasSenses(const InterpretiveWeight &weight) { return !weight.senses.isEmpty(); }

std::optional<InterpretiveWeight> storedInterpretiveWeight(const QString &key)
{
    std::optional<InterpretiveWeight> stored = analysis_device_cache::readResult(key, &InterpretiveWeight::fromJson);
    // An entry that parses but has no senses is treated as missing, so the passage is asked again
    // instead of shown empty.
    if (stored && !hasSenses(*stored))
        return std::nullopt;
    return stored;
}

QCoro::Task<InterpretiveWeight> requestInterpretiveWeight(QString reference, QString text, QString translation,
                                                          InterpretiveWeightService::OnPartial onPartial)
{
    AnalysisStreamOptions options;
    options.translation = translation;
    options.signedOutMessage = QStringLiteral("Sign in to use AI analysis.");
    options.fallbackError = kInterpretiveUnavailable;
    options.onPartial = partialResults(&InterpretiveWeight::fromJson, &hasSenses, std::move(onPartial));
    QCoro::Task<Json> fetching = fetchAnalysisOutput(QStringLiteral("interpretive_weight"), Json(reference),
                                                     reference + QStringLiteral(" — ") + text, std::move(options));
    const Json answer = co_await std::move(fetching);
    InterpretiveWeight weight = InterpretiveWeight::fromJson(answer);
    // Checked before either cache is touched: when a forced rerun fails here, the earlier result
    // stays in both.
    if (!hasSenses(weight))
        throw StateError(kInterpretiveUnavailable);
    // Memory is filled before the wait for the device write, so cachedFor already finds the result
    // while that write runs. The device gets the raw answer, which fromJson reads again on a later
    // run.
    interpretiveCache().insert(InterpretiveWeightService::_composite(reference, translation), weight);
    co_await analysis_device_cache::writeObject(InterpretiveWeightService::_persistKey(reference, translation), answer);
    co_return weight;
}

QCoro::Task<InterpretiveWeight> generateInterpretiveWeight(QString reference, QString text, QString translation,
                                                           InterpretiveWeightService::OnPartial onPartial, bool force)
{
    if (!force) {
        const QString composite = InterpretiveWeightService::_composite(reference, translation);
        // The value is copied out with no suspension after the lookup, so an insert by another
        // call cannot invalidate the iterator first.
        if (const auto cached = interpretiveCache().constFind(composite); cached != interpretiveCache().constEnd())
            co_return InterpretiveWeight(*cached);
        if (std::optional<InterpretiveWeight> stored =
                storedInterpretiveWeight(InterpretiveWeightService::_persistKey(reference, translation))) {
            interpretiveCache().insert(composite, *stored);
            co_return InterpretiveWeight(*stored);
        }
    }
    QCoro::Task<InterpretiveWeight> requesting =
        requestInterpretiveWeight(std::move(reference), std::move(text), std::move(translation), std::move(onPartial));
    co_return co_await std::move(requesting);
}

} // namespace

QCoro::Task<InterpretiveWeight> InterpretiveWeightService::generate(QString reference, QString text, QString translation,
                                                                    OnPartial onPartial, bool force) const
{
    // Not a coroutine itself: it hands its arguments by value to a free function and the task
    // never uses this object, so a temporary service may be gone before the task ends.
    return generateInterpretiveWeight(std::move(reference), std::move(text), std::move(translation), std::move(onPartial), force);
}

std::optional<InterpretiveWeight> InterpretiveWeightService::cachedFor(const QString &reference, const QString &translation)
{
    const auto it = interpretiveCache().constFind(_composite(reference, translation));
    if (it == interpretiveCache().constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<std::optional<InterpretiveWeight>> InterpretiveWeightService::persistedFor(QString reference, QString translation)
{
    if (std::optional<InterpretiveWeight> cached = cachedFor(reference, translation))
        co_return cached;
    std::optional<InterpretiveWeight> stored = storedInterpretiveWeight(_persistKey(reference, translation));
    // Copied into memory so that cachedFor, which never looks at the device, finds it from now on.
    if (stored)
        interpretiveCache().insert(_composite(reference, translation), *stored);
    co_return stored;
}

void InterpretiveWeightService::seed(const QString &reference, const InterpretiveWeight &weight, const QString &translation)
{
    // Replaces an entry already in memory for this passage. After clearMemoryCache the seeded
    // result is gone, and generate looks at the device again.
    interpretiveCache().insert(_composite(reference, translation), weight);
}

void InterpretiveWeightService::clearMemoryCache() { interpretiveCache().clear(); }

QString InterpretiveWeightService::_composite(const QString &reference, const QString &translation)
{
    // "KJV" and "John 3:16" give "kjv:John 3:16". The case of the translation makes no difference,
    // but "john 3:16" would be another entry.
    return translation.toLower() + QLatin1Char(':') + reference;
}

QString InterpretiveWeightService::_persistKey(const QString &reference, const QString &translation)
{
    // For the same passage this gives "iw_cache_v3:kjv:John 3:16". Another prefix would leave the
    // entries already on the device unfound.
    return QStringLiteral("iw_cache_v3:") + _composite(reference, translation);
}

} // namespace lectorio
