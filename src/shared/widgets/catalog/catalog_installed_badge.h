#pragma once

// The mark of an installed catalogue item: a check and "Installed" in the
// accent colour and, when the caller can remove it, a compact "Remove".

#include <QWidget>

#include <functional>

namespace lectorio {

class CatalogInstalledBadge final : public QWidget {
    Q_OBJECT
public:
    // `onRemove` empty: no remove button and no room kept for one.
    explicit CatalogInstalledBadge(std::function<void()> onRemove = {}, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *removeButton() const { return _remove; }

private:
    QWidget *_remove = nullptr;
};

} // namespace lectorio
