/*
 * Builds one synthesis from a source passage and several references. The references are first put
 * into a fixed order and cut to the limit, and the key, the prompt text and the labels sent are
 * all derived from that one list, so they agree with each other. The key is then looked up in
 * memory and on the device before the AI function is asked. The device keeps the raw answer, so
 * its labels are matched to the sent ones again on each read.
 */
#include "services/analysis/multi_reference_weight_service.h"

#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "services/analysis/streamed_analysis.h"
#include "utils/state_error.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

const QString kReferencesUnanalyzed = QStringLiteral("Couldn't analyze these references — try again.");

QString multiReferencePersistKey(const QString &key) { return QStringLiteral("mrw_cache_v2:") + key; }

// Looser than the test for a finished answer: a summary alone is enough for a partial result,
// while caching and returning need at least one dimension.
bool showsMultiReferenceWeight(const MultiReferenceWeight &weight)
{
    return !weight.summary.isEmpty() || !weight.dimensions.isEmpty();
}

QStringList labelsOf(const QList<MultiReferenceInput> &references)
{
    QStringList labels;
    for (const MultiReferenceInput &reference : references)
        labels.append(reference.label);
    return labels;
}

// The answer read with its labels matched to those sent.
struct SentLabelReader {
    // Held by value, so a copy of the reader kept for partial results does not depend on the
    // caller's list.
    QStringList sentLabels;
    MultiReferenceWeight operator()(const Json &answer) const
    {
        return MultiReferenceWeight::fromJson(answer).withSentLabels(sentLabels);
    }
};

} // namespace

MultiReferenceWeightService &MultiReferenceWeightService::instance()
{
    static MultiReferenceWeightService service;
    return service;
}

QList<MultiReferenceInput> MultiReferenceWeightService::usedReferences(QList<MultiReferenceInput> references)
{
    // Sorting makes the order of selection irrelevant to the key, and doing it before the cut
    // means the labels decide which references stay. The comparison goes character by character,
    // so "Psalm 10" comes before "Psalm 2". References with equal labels keep their given order.
    std::stable_sort(references.begin(), references.end(),
                     [](const MultiReferenceInput &a, const MultiReferenceInput &b) { return a.label < b.label; });
    if (references.size() > kMaxReferences)
        references.resize(kMaxReferences);
    return references;
}

QString MultiReferenceWeightService::cacheKey(const QString &mode, const QList<MultiReferenceInput> &used,
                                              const QString &sourceReference, const QString &translation)
{
    // With translation "KJV", source "John 1:1", labels "Gen 1:1" and "Ps 33:6" and mode "m" this
    // gives "KJV:John 1:1⇒Gen 1:1|Ps 33:6:m". The passage texts are not part of the key.
    return translation + QLatin1Char(':') + sourceReference + QChar(0x21D2) + labelsOf(used).join(QLatin1Char('|'))
           + QLatin1Char(':') + mode;
}

QString MultiReferenceWeightService::passageText(const QString &mode, const QList<MultiReferenceInput> &used,
                                                 const QString &sourceReference, const QString &sourceText)
{
    QString text = QStringLiteral("MODE: ") + mode + QLatin1Char('\n');
    text += QStringLiteral("SOURCE (") + sourceReference + QStringLiteral("): ") + sourceText + QLatin1Char('\n');
    for (int n = 0; n < used.size(); ++n) {
        const MultiReferenceInput &reference = used.at(n);
        const QString typePart = reference.type.isEmpty() ? QString() : QStringLiteral(" [type: ") + reference.type + QLatin1Char(']');
        // A first reference gives a line such as "REF 1 (Gen 1:1) [type: echo]: In the beginning",
        // without the bracket when the type is empty. The number is filled in before the label is
        // joined on, so a "%1" inside a label or text stays as it is.
        text += QStringLiteral("REF %1 (").arg(n + 1) + reference.label + QLatin1Char(')') + typePart + QStringLiteral(": ")
                + reference.text + QLatin1Char('\n');
    }
    return text.trimmed();
}

QCoro::Task<MultiReferenceWeight> MultiReferenceWeightService::generate(QString mode, QList<MultiReferenceInput> references,
                                                                        QString sourceReference, QString sourceText,
                                                                        QString translation, OnPartial onPartial)
{
    // Counts the references as given, before sorting and cutting, and two with the same label
    // count as two.
    if (references.size() < 2)
        throw StateError(QStringLiteral("Select at least two references to synthesize."));
    const QList<MultiReferenceInput> used = usedReferences(std::move(references));
    const QStringList sentLabels = labelsOf(used);
    const QString key = cacheKey(mode, used, sourceReference, translation);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd())
        co_return MultiReferenceWeight(*cached);
    std::optional<MultiReferenceWeight> stored =
        analysis_device_cache::readResult(multiReferencePersistKey(key), SentLabelReader{sentLabels});
    // A stored answer with only a summary is passed over and asked again.
    if (stored && !stored->dimensions.isEmpty()) {
        _cache.insert(key, *stored);
        co_return MultiReferenceWeight(*stored);
    }
    QCoro::Task<MultiReferenceWeight> requesting =
        request(key, passageText(mode, used, sourceReference, sourceText), sentLabels, std::move(onPartial));
    co_return co_await std::move(requesting);
}

QCoro::Task<MultiReferenceWeight> MultiReferenceWeightService::request(QString key, QString passageText,
                                                                       QStringList sentLabels, OnPartial onPartial)
{
    const SentLabelReader read{sentLabels};
    AnalysisStreamOptions options;
    options.fallbackError = kReferencesUnanalyzed;
    options.onPartial = partialResults(read, &showsMultiReferenceWeight, std::move(onPartial));
    // The cache key also serves as the passage reference of the request, so its format reaches the
    // server as well.
    QCoro::Task<Json> fetching =
        fetchAnalysisOutput(QStringLiteral("multi_reference_weight"), Json(key), std::move(passageText), std::move(options));
    const Json answer = co_await std::move(fetching);
    MultiReferenceWeight weight = read(answer);
    // Thrown before anything is cached, so the next call with this key asks again.
    if (weight.dimensions.isEmpty())
        throw StateError(kReferencesUnanalyzed);
    _cache.insert(key, weight);
    co_await analysis_device_cache::writeObject(multiReferencePersistKey(key), answer);
    co_return weight;
}

} // namespace lectorio
