#pragma once

// "In your library": where the app holds an entry's content (its
// commentary, letters, the creed's text, the hymn's recording), under that
// heading, each row marking whether it is on this device. The rows follow the
// installed commentaries, letter collections and confessions as they change;
// with none the section is hidden.

#include "services/library/history/library_history.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class Router;

struct HistoryLibraryRowData final {
    QString icon;
    QString title;
    QString location;
    bool onDevice = false;
    std::optional<QString> subtitle;

    // The subtitle shown: its own, else the device state.
    [[nodiscard]] QString shownSubtitle() const;
};

// The rows an entry gets, from what is installed now.
[[nodiscard]] QList<HistoryLibraryRowData> historyLibraryRowsFor(const HistoryEntry &entry);

class HistoryLibraryRows final : public QWidget {
    Q_OBJECT
public:
    HistoryLibraryRows(HistoryEntry entry, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const QList<HistoryLibraryRowData> &rows() const { return _rows; }
    // Presses the row titled so, as a tap would.
    bool tapRow(const QString &title) const;

private:
    void rebuild();

    HistoryEntry _entry;
    QPointer<Router> _router;
    QList<HistoryLibraryRowData> _rows;
    QWidget *_body = nullptr;
};

} // namespace lectorio
