#pragma once

#include <QObject>

namespace lectorio {

// Told after every install or removal of a pack, so that services drop what
// they cached from pack files.
class AssetPackChanges final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] static AssetPackChanges &instance();

    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    AssetPackChanges() = default;
};

} // namespace lectorio
