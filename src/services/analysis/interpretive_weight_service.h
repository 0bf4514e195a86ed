#pragma once

#include "models/analysis/interpretive_weight.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The interpretive-weight analysis of one passage. Instances hold nothing:
// every instance shares one memory cache for the run and the device cache.
class InterpretiveWeightService final {
public:
    using OnPartial = std::function<void(const InterpretiveWeight &)>;

    // From memory, else the device, else streamed from the AI function; with
    // `force` both caches are skipped and replaced on success. Fails with a
    // StateError whose message is for the user.
    [[nodiscard]] QCoro::Task<InterpretiveWeight> generate(QString reference, QString text, QString translation,
                                                           OnPartial onPartial = {}, bool force = false) const;

    [[nodiscard]] static std::optional<InterpretiveWeight> cachedFor(const QString &reference, const QString &translation);
    // Memory, else the device entry (copied into memory); never asks the function.
    [[nodiscard]] static QCoro::Task<std::optional<InterpretiveWeight>> persistedFor(QString reference, QString translation);
    // A result shown from a note, so that it is not asked again; memory only.
    static void seed(const QString &reference, const InterpretiveWeight &weight, const QString &translation);
    // Forgets the memory cache, as a restart would.
    static void clearMemoryCache();

    // The translation in lower case, ":", the reference as given.
    [[nodiscard]] static QString _composite(const QString &reference, const QString &translation);
    [[nodiscard]] static QString _persistKey(const QString &reference, const QString &translation);
};

} // namespace lectorio
