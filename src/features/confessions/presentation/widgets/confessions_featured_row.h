#pragma once

// The featured creeds: rows of three tiles in the desktop shell, a sideways
// rail of cards in the narrow one. The saved documents rail reuses it.

#include "models/confessions/confession_document.h"

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

// The kind with its first letter in upper case ("creed" reads "Creed").
[[nodiscard]] QString confessionKindChipText(const QString &kind);

class ConfessionsFeaturedRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTilesPerRow = 3;

    // Narrow, a sideways rail reaching `side` px into the page's margins, its cards starting at the column.
    ConfessionsFeaturedRow(QList<ConfessionDocument> documents, bool desktop,
                           std::function<void(const ConfessionDocument &)> onOpen, int side = 0,
                           QWidget *parent = nullptr);

    // The narrow rail's scroll area; null in the desktop grid.
    [[nodiscard]] QScrollArea *rail() const { return _rail; }
    [[nodiscard]] int tileRows() const { return _tileRows; }
    [[nodiscard]] QList<QWidget *> items() const { return _items; }

private:
    QScrollArea *_rail = nullptr;
    int _tileRows = 0;
    QList<QWidget *> _items;
};

} // namespace lectorio
