#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The installed confessions: their manifest entries in the preference store.
class ConfessionStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static ConfessionStorageService &instance();

    // Reads the manifest ("confession_manifest"). Throws when it is not a JSON array.
    QCoro::Task<> initialize();

    [[nodiscard]] const Json &manifest() const { return _manifest; }

Q_SIGNALS:
    void changed();

private:
    ConfessionStorageService() = default;
    Json _manifest = Json::array();
};

} // namespace lectorio
