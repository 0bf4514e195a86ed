#pragma once

// The block that opens the Library tab: "Your shelves" with the shelf grid
// and, when the history features an entry today, the eras (a strip of stops
// on narrow windows, a card of era rows on the desktop) and the featured card.

#include "features/library/presentation/widgets/history/library_summary_from_storage.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class LibraryCenturyList;
class LibraryCenturyStrip;
class LibraryFeaturedCard;
class Router;

class LibraryHomeIntro final : public QWidget {
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    // An empty `today` reads the local date.
    LibraryHomeIntro(LibrarySummaryInputs inputs, Router *router, Today today = {}, QWidget *parent = nullptr);

    void rebuild();
    [[nodiscard]] LibrarySummaryFromStorage *summary() const { return _summary; }
    [[nodiscard]] LibraryFeaturedCard *featuredCard() const { return _featured; }
    [[nodiscard]] LibraryCenturyStrip *strip() const { return _strip; }
    [[nodiscard]] LibraryCenturyList *centuryList() const { return _list; }
    [[nodiscard]] QWidget *timelineButton() const { return _timelineButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Coming back to the tab on another day shows that day's entry.
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] bool desktop() const;

    LibrarySummaryInputs _inputs;
    QPointer<Router> _router;
    Today _today;
    bool _builtDesktop = false;
    QDate _builtFor;
    // The eras above the shelves and the featured entry below them.
    QWidget *_above = nullptr;
    QWidget *_below = nullptr;
    LibrarySummaryFromStorage *_summary = nullptr;
    LibraryFeaturedCard *_featured = nullptr;
    LibraryCenturyStrip *_strip = nullptr;
    LibraryCenturyList *_list = nullptr;
    QWidget *_timelineButton = nullptr;
};

} // namespace lectorio
