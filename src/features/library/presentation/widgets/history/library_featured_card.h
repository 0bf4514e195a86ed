#pragma once

// "FROM THE LIBRARY TODAY": the day's featured history entry on a card
// tinted in its era's colour, with its portrait, a few key dates and a
// story button; pressing anywhere opens the entry's page.

#include "services/library/history/library_history.h"

#include <QWidget>

namespace lectorio {

class Router;

[[nodiscard]] QString historyStoryButtonLabel(const HistoryEntry &entry);

class LibraryFeaturedCard final : public QWidget {
    Q_OBJECT
public:
    LibraryFeaturedCard(const HistoryEntry &entry, bool wide, Router *router, QWidget *parent = nullptr);
    [[nodiscard]] const HistoryEntry &entry() const { return _entry; }
    // The years of the key dates shown.
    [[nodiscard]] QStringList shownYears() const;
    void tap() const;

private:
    HistoryEntry _entry;
    Router *_router;
};

} // namespace lectorio
