#pragma once

#include "models/analysis/multi_reference_weight.h"

#include <QHash>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The synthesis of a source passage with two to six references.
class MultiReferenceWeightService final {
public:
    using OnPartial = std::function<void(const MultiReferenceWeight &)>;

    static constexpr int kMaxReferences = 6;

    [[nodiscard]] static MultiReferenceWeightService &instance();

    // The references are sorted by label and cut to six; the answer's labels
    // are matched back to those sent. From memory, else the device, else
    // streamed from the AI function. Fails with a StateError for the user.
    [[nodiscard]] QCoro::Task<MultiReferenceWeight> generate(QString mode, QList<MultiReferenceInput> references,
                                                             QString sourceReference, QString sourceText,
                                                             QString translation, OnPartial onPartial = {});

    // The references the analysis sends: sorted by label, the first six.
    [[nodiscard]] static QList<MultiReferenceInput> usedReferences(QList<MultiReferenceInput> references);
    // The translation as given, ":", source, "⇒", the sent labels joined by "|", ":", the mode.
    [[nodiscard]] static QString cacheKey(const QString &mode, const QList<MultiReferenceInput> &used,
                                          const QString &sourceReference, const QString &translation);
    [[nodiscard]] static QString passageText(const QString &mode, const QList<MultiReferenceInput> &used,
                                             const QString &sourceReference, const QString &sourceText);
    // Forgets the memory cache, as a restart would.
    void clearMemoryCache() { _cache.clear(); }

private:
    MultiReferenceWeightService() = default;

    QCoro::Task<MultiReferenceWeight> request(QString key, QString passageText, QStringList sentLabels, OnPartial onPartial);

    QHash<QString, MultiReferenceWeight> _cache;
};

} // namespace lectorio
