#pragma once

#include "models/letters/downloaded_letter.h"

#include <QList>
#include <QObject>

#include <optional>

namespace lectorio {

// The letters saved one by one, as the letter library reads them. This base
// holds none; the store of saved letters takes its place once it exists.
class DownloadedLetterSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Newest download first.
    [[nodiscard]] virtual QList<DownloadedLetter> all() const { return {}; }
    [[nodiscard]] virtual std::optional<DownloadedLetter> byId(const QString &letterId) const;

Q_SIGNALS:
    // Any saved letter added, replaced or removed.
    void changed();
};

} // namespace lectorio
