#pragma once

#include "models/analysis/reference_weight.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The reference-weight analysis of a source passage and one target.
class ReferenceWeightService final {
public:
    using OnPartial = std::function<void(const ReferenceWeight &)>;

    [[nodiscard]] static ReferenceWeightService &instance();

    // From memory, else the device, else streamed from the AI function. Fails
    // with a StateError whose message is for the user.
    [[nodiscard]] QCoro::Task<ReferenceWeight> generate(QString sourceReference, QString sourceText, QString targetReference,
                                                        QString targetText, QString translation, OnPartial onPartial = {});

    // The translation as given, ":", source, "→", target.
    [[nodiscard]] static QString cacheKey(const QString &sourceReference, const QString &targetReference,
                                          const QString &translation);
    // Forgets the memory cache, as a restart would.
    void clearMemoryCache() { _cache.clear(); }

private:
    ReferenceWeightService() = default;

    QCoro::Task<ReferenceWeight> request(QString key, QString passageText, OnPartial onPartial);

    QHash<QString, ReferenceWeight> _cache;
};

} // namespace lectorio
