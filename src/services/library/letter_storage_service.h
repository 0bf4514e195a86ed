#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The installed letter collections: their manifest entries in the preference store.
class LetterStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static LetterStorageService &instance();

    // Reads the manifest ("letter_collection_manifest"). Throws when it is not a JSON array.
    QCoro::Task<> initialize();

    [[nodiscard]] const Json &manifest() const { return _manifest; }

Q_SIGNALS:
    void changed();

private:
    LetterStorageService() = default;
    Json _manifest = Json::array();
};

} // namespace lectorio
