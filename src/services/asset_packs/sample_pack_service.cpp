/*
 * Fetches one JSON object from backend storage and parses it into a StudyPack. The helpers throw
 * for every way this can fail, and fetchOnboardingPack() is the single place that turns a failure
 * into a log line and an empty result.
 */
#include "services/asset_packs/sample_pack_service.h"

#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_storage.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QDebug>
#include <QStringDecoder>

#include <chrono>

namespace lectorio {
namespace {

// The timeout message in fetchSamplePack() spells this limit out as 10 s, so the two change
// together.
constexpr std::chrono::seconds kSampleFetchLimit{10};
const QString kSampleBucket = QStringLiteral("samples");
const QString kSampleObject = QStringLiteral("onboarding-sample-pack.json");

StudyPack readSamplePack(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // The decoder replaces bad bytes instead of failing, so its error flag has to be asked after
    // decoding; otherwise damaged text could still parse as JSON.
    if (decoder.hasError())
        throw JsonError(QStringLiteral("malformed UTF-8"));
    return StudyPack::fromJson(json::parseObject(text));
}

QCoro::Task<StudyPack> fetchSamplePack()
{
    // Readiness is checked before the client is touched, and canFetch() below then fails only for
    // want of a session, which keeps the two messages distinct.
    if (!SupabaseService::isReady())
        throw StateError(QStringLiteral("the backend is not configured"));
    BackendClient &client = SupabaseService::instance().client();
    if (!SamplePackService::canFetch())
        throw StateError(QStringLiteral("not signed in"));
    const std::optional<QByteArray> bytes = co_await withTimeout(client.storage().download(kSampleBucket, kSampleObject), kSampleFetchLimit);
    if (!bytes)
        throw StateError(QStringLiteral("no answer within 10 s"));
    co_return readSamplePack(*bytes);
}

} // namespace

SamplePackService &SamplePackService::instance()
{
    static SamplePackService service;
    return service;
}

bool SamplePackService::canFetch()
{
    return SupabaseService::isReady() && SupabaseService::instance().client().auth().currentSession().has_value();
}

QCoro::Task<std::optional<StudyPack>> SamplePackService::fetchOnboardingPack()
{
    try {
        // Awaited inside the try: handing the task on unawaited would let its failure pass this
        // handler by.
        co_return co_await fetchSamplePack();
    } catch (...) {
        qWarning().noquote() << QStringLiteral("[SamplePackService] fetch failed: ")
                                    + describeException(std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace lectorio
