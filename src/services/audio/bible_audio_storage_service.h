#pragma once

#include "utils/json.h"

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The installed Bible audio books: their manifest entries in the preference store.
class BibleAudioStorageService final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static BibleAudioStorageService &instance();

    // Reads the manifest ("bible_audio_manifest"). Throws when it is not a JSON array.
    QCoro::Task<> initialize();

    [[nodiscard]] const Json &manifest() const { return _manifest; }

Q_SIGNALS:
    void changed();

private:
    BibleAudioStorageService() = default;
    Json _manifest = Json::array();
};

} // namespace lectorio
