#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The installed commentaries: their manifest entries in the preference store.
class CommentaryStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static CommentaryStorageService &instance();

    // Reads the manifest ("commentary_manifest"). Throws when it is not a JSON array.
    QCoro::Task<> initialize();

    [[nodiscard]] const Json &manifest() const { return _manifest; }

Q_SIGNALS:
    void changed();

private:
    CommentaryStorageService() = default;
    Json _manifest = Json::array();
};

} // namespace lectorio
