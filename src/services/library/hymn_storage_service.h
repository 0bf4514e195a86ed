#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The installed hymnals: their manifest entries in the preference store.
class HymnStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static HymnStorageService &instance();

    // Reads the manifest ("hymnal_manifest"). Throws when it is not a JSON array.
    QCoro::Task<> initialize();

    [[nodiscard]] const Json &manifest() const { return _manifest; }

Q_SIGNALS:
    void changed();

private:
    HymnStorageService() = default;
    Json _manifest = Json::array();
};

} // namespace lectorio
