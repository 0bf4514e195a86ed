#pragma once

// The documents and saved sections under "All Documents" or "Filtered":
// grids of 3 columns from 1500 px available (else 2) in the desktop shell,
// one card per line in the narrow one.

#include "features/confessions/application/confession_browse.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace lectorio {

class ConnectivityStore;

class ConfessionsBrowseList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideGridFrom = 1500;
    static constexpr int kSectionCellHeight = 200;

    struct Inputs {
        QList<ConfessionDocument> documents;
        QList<ConfessionSavedSection> savedSections;
        std::function<void(const ConfessionDocument &)> onOpenDocument;
        std::function<void(const ConfessionDocument &, const ConfessionSection &)> onOpenSection;
        QString emptyText;
        bool desktop = false;
        // The width the grid may take.
        int availableWidth = 0;
        ConnectivityStore *connectivity = nullptr;
    };

    explicit ConfessionsBrowseList(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] static int gridColumnsFor(int availableWidth) { return availableWidth >= kWideGridFrom ? 3 : 2; }
    [[nodiscard]] int columns() const { return _columns; }
    [[nodiscard]] bool showsEmptyText() const { return _empty; }
    [[nodiscard]] const QList<QWidget *> &documentCards() const { return _documentCards; }

private:
    int _columns = 1;
    bool _empty = false;
    QList<QWidget *> _documentCards;
};

} // namespace lectorio
