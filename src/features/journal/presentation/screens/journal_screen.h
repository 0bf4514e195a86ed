#pragma once

// The journal's home at "/journal": the entries as a masonry grid of cards,
// searched and filtered by kind, an entry's actions on a long press, new
// entries from the "New Entry" button, and pull-to-refresh (a drag down at
// the top of the list, or F5) syncing the store.

#include "features/journal/application/journal_home_rules.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class BottomNavVisibilityStore;
class JournalEntriesGrid;
class JournalKindOptionCard;
class JournalKindTabs;
class JournalStore;
class JournalSuggestedSermons;
class KitText;
class LoadingRing;
class Router;
class StudySearchField;
class TapSurface;

class JournalScreen final : public QWidget {
    Q_OBJECT
public:
    // A drag down this far at the top of the list refreshes.
    static constexpr int kPullDistance = 72;

    struct Services {
        JournalStore &journal;
        BibleStudyStore &studies;
        BibleJsonService &text;
        BottomNavVisibilityStore &visibility;
    };
    JournalScreen(Router &router, Services services, QWidget *parent = nullptr);

    [[nodiscard]] StudySearchField *searchField() const { return _search; }
    [[nodiscard]] JournalKindTabs *kindTabs() const { return _tabs; }
    [[nodiscard]] JournalEntriesGrid *grid() const { return _grid; }
    // The empty store's video-link card, or null.
    [[nodiscard]] JournalKindOptionCard *emptyStateCard() const { return _emptyCard; }
    [[nodiscard]] QString emptyStateText() const;
    // "No entries match your search." when shown, else empty.
    [[nodiscard]] QString noMatchText() const;
    [[nodiscard]] TapSurface *newEntryButton() const { return _fab; }
    // The suggested sermons, placed under the grid or in the empty state; shown only with rows to show.
    [[nodiscard]] JournalSuggestedSermons *suggestedSermons() const { return _sermons; }
    // The button's distance from the bottom of the screen.
    [[nodiscard]] int newEntryButtonBottomOffset() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] std::optional<JournalEntryKind> kindFilter() const { return _filter; }
    [[nodiscard]] bool isRefreshing() const { return _refreshing; }
    // The ids of the shown cards, in order.
    [[nodiscard]] QStringList shownIds() const;

    // Pull-to-refresh's work: the store's sync, with the indicator shown until it ends.
    QCoro::Task<> refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    [[nodiscard]] QList<JournalEntry> shownEntries() const;
    // The entry whose card holds the keys.
    [[nodiscard]] std::optional<QString> focusedEntryId() const;
    void placeButton();
    void chooseKind(std::optional<JournalEntryKind> kind);
    QWidget *buildEmptyState();
    QWidget *buildNoMatch();

    static QCoro::Task<> openEntry(QPointer<JournalScreen> self, JournalEntry entry);
    static QCoro::Task<> entryActions(QPointer<JournalScreen> self, JournalEntry entry);
    static QCoro::Task<> newEntry(QPointer<JournalScreen> self);
    static QCoro::Task<> startKind(QPointer<JournalScreen> self, JournalEntryKind kind);
    static QCoro::Task<> startSermon(QPointer<JournalScreen> self, QString url, QString title);
    // Takes the sermons out of the page about to go, so their loaded list and seed live on.
    void keepSermons();

    QPointer<Router> _router;
    QPointer<JournalStore> _journal;
    QPointer<BibleStudyStore> _studies;
    BibleJsonService *_text;
    JournalEntryMatcher _matcher;
    std::optional<JournalEntryKind> _filter;
    bool _refreshing = false;
    std::optional<int> _pullFrom;

    StudySearchField *_search = nullptr;
    QWidget *_searchRow = nullptr;
    QVBoxLayout *_tabsSlot = nullptr;
    JournalKindTabs *_tabs = nullptr;
    LoadingRing *_indicator = nullptr;
    QScrollArea *_scroll = nullptr;
    JournalEntriesGrid *_grid = nullptr;
    // The grid shows the suggested sermons under its cards.
    bool _gridSuggests = false;
    JournalKindOptionCard *_emptyCard = nullptr;
    KitText *_emptyLine = nullptr;
    KitText *_noMatch = nullptr;
    TapSurface *_fab = nullptr;
    JournalSuggestedSermons *_sermons = nullptr;
};

} // namespace lectorio
