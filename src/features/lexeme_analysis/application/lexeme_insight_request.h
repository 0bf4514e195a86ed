#pragma once

// What the three AI word readings share: the lexeme's identity and
// renderings lines, the device entries under "li_cache_v1", and the streamed
// request of kind "lexeme_insight" read into the reading's model.

#include "services/lexicon/index/lexicon_finder_index.h"
#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "utils/state_error.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

inline const QString kLexemeInsightKind = QStringLiteral("lexeme_insight");
inline const QString kLexemeInsightSignIn = QStringLiteral("Sign in to use AI analysis.");

// "G0026 ἀγάπη (agápē) — gloss: love".
[[nodiscard]] QString lexemeIdentityLine(const FinderLemma &lemma);
// "kjv:love, web:love": the renderings by translation id; empty without any.
[[nodiscard]] QString lexemeRenderingsText(const FinderLemma &lemma);
// "li_cache_v1:" and the reading's key.
[[nodiscard]] QString lexemeInsightPersistKey(const QString &key);

// The device entry of the key read as a model; none when absent, not an
// object or an empty reading.
template <typename Model> std::optional<Model> readPersistedLexemeInsight(const QString &persistKey)
{
    std::optional<Model> stored = analysis_device_cache::readResult(persistKey, &Model::fromJson);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    return stored;
}

// The reading of the key from memory, else from the device (then kept in memory).
template <typename Model>
std::optional<Model> rememberedLexemeInsight(QHash<QString, Model> &cache, const QString &key, const QString &persistKey)
{
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    std::optional<Model> stored = readPersistedLexemeInsight<Model>(persistKey);
    if (stored)
        cache.insert(key, *stored);
    return stored;
}

// Streams the prompt and reads the answer; partials that hold something go
// to onPartial. An empty answer fails with `empty`; a good one is kept in
// `cache` and on the device (a failed write is ignored).
template <typename Model>
QCoro::Task<Model> requestLexemeInsight(QHash<QString, Model> &cache, QString key, QString persistKey, QString passageRef,
                                        QString prompt, QString fallback, QString empty,
                                        std::function<void(const Model &)> onPartial)
{
    AnalysisStreamOptions options;
    options.signedOutMessage = kLexemeInsightSignIn;
    options.fallbackError = std::move(fallback);
    if (onPartial)
        options.onPartial = [onPartial = std::move(onPartial)](const Json &partial) {
            try {
                const Model model = Model::fromJson(partial);
                if (!model.isEmpty())
                    onPartial(model);
            } catch (const std::exception &) {
                // A partial that cannot be shown is skipped; the final answer decides.
            }
        };
    QCoro::Task<Json> fetching =
        fetchAnalysisOutput(kLexemeInsightKind, Json(passageRef), std::move(prompt), std::move(options));
    const Json answer = co_await std::move(fetching);
    Model reading = Model::fromJson(answer);
    if (reading.isEmpty())
        throw StateError(empty);
    cache.insert(key, reading);
    co_await analysis_device_cache::writeObject(std::move(persistKey), answer);
    co_return reading;
}

} // namespace lectorio
