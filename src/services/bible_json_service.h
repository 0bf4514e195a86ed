#pragma once

#include "utils/json.h"

#include <QHash>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The one place that reads Bible text; today the book index of a translation.
class BibleJsonService final {
public:
    [[nodiscard]] static BibleJsonService &instance();

    // Loads and caches the built-in "index.json" of the translation. Throws
    // when it is missing or not a JSON object.
    QCoro::Task<> loadBibleData(QString translationId);

    [[nodiscard]] bool isLoaded(const QString &translationId) const { return _indexes.contains(translationId); }

private:
    BibleJsonService() = default;
    QHash<QString, Json> _indexes;
};

} // namespace lectorio
