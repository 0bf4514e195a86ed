#pragma once

#include <QObject>

namespace lectorio {

// The asset packs: which are installed, built in or failed, and the running download.
class AssetPackStore final : public QObject {
    Q_OBJECT
public:
    explicit AssetPackStore(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
