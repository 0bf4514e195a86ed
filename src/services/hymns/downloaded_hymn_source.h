#pragma once

#include "models/hymns/downloaded_hymn.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The hymns saved one by one, as the hymn library reads them. This base holds
// none; the store of single downloads takes its place once it exists.
class DownloadedHymnSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Loads the saved hymns once.
    virtual QCoro::Task<> initialize();
    // Newest download first.
    [[nodiscard]] virtual QList<DownloadedHymn> all() const { return {}; }

Q_SIGNALS:
    // Any saved hymn added, replaced or removed.
    void changed();
};

} // namespace lectorio
