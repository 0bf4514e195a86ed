#pragma once

#include <QObject>

namespace lectorio {

// Counts the changes of installed asset packs, so that data built from packs
// knows when to build again.
class AssetPackGeneration final : public QObject {
    Q_OBJECT
public:
    explicit AssetPackGeneration(QObject *parent = nullptr);

    [[nodiscard]] int counter() const { return _counter; }

Q_SIGNALS:
    void changed();

private:
    void _bump();

    int _counter = 0;
};

} // namespace lectorio
