#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The asset packs: which are installed, built in or failed, and the running download.
class AssetPackStore final : public QObject {
    Q_OBJECT
public:
    explicit AssetPackStore(QObject *parent = nullptr);

    // Fetches every required pack that is neither installed nor shipped.
    QCoro::Task<> downloadMissing();

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
