#pragma once

// "In your library": where the app holds an entry's content (its
// commentary, letters, the creed's text, the hymn's recording), each row
// marking whether it is on this device, under its heading; hidden with no
// row. The rows follow the installed commentaries, letter collections and
// confessions as they change.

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
    // Once the commentator directory is read, the commentary row leads to the commentator's page.
    void _linkInPlace();

    HistoryEntry _entry;
    QPointer<Router> _router;
    QList<HistoryLibraryRowData> _rows;
    QWidget *_body = nullptr;
};

} // namespace lectorio
