#pragma once

// "/letters": the letters library. Offline the installed collections and
// saved letters, online the whole catalogue. Before any search or filter a
// landing (letter of the day, recent or featured letters, one rail per
// tradition, the downloads card); after, the matching letters paged by 25.

#include "features/letters/application/letters_library_filter.h"
#include "features/letters/presentation/widgets/letter_list_paging.h"
#include "models/letters/letter_library.h"
#include "services/downloads/unavailable_reason.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;
class QTimer;

namespace lectorio {

class BottomNavVisibilityStore;
class ConnectivityStore;
class LettersFilterButton;
class LettersFiltersSheet;
class Router;
class SearchIntent;

class DrawerLettersScreen final : public QWidget {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<LetterLibrary>()>;

    static constexpr int kPageSize = 25;
    static constexpr int kSearchDebounceMs = 500;
    static constexpr int kPageStepMs = 350;
    static constexpr int kNearEnd = 200;
    static constexpr int kGridCellWidth = 480;
    static constexpr int kGridCellHeight = 150;

    // Without a loader: the offline or online library by the connection. With `connectivity`, an
    // empty page that could not reach the catalogue reads it again when the network comes back.
    DrawerLettersScreen(Router &router, BottomNavVisibilityStore &visibility, LibraryLoader loader = {},
                        ConnectivityStore *connectivity = nullptr, QWidget *parent = nullptr);

    ~DrawerLettersScreen() override;

    [[nodiscard]] static QCoro::Task<LetterLibrary> loadLibraryByConnection();

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const LetterLibrary &library() const { return _library; }
    [[nodiscard]] const LettersFilter &filter() const { return _filter; }
    [[nodiscard]] bool searching() const { return _searching; }
    [[nodiscard]] bool landingShown() const;
    [[nodiscard]] int visibleCount() const { return _visibleCount; }
    [[nodiscard]] int activeFilters() const { return activeFilterCount(_filter); }
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QTimer *debounceTimer() const { return _debounce; }
    [[nodiscard]] QTimer *pageTimer() const { return _pageStep; }
    [[nodiscard]] QScrollArea *body() const { return _scroll; }
    [[nodiscard]] LettersFilterButton *filterButton() const { return _filterButton; }
    [[nodiscard]] int articleRowCount() const;
    [[nodiscard]] bool loadingTileShown() const;
    [[nodiscard]] bool gridLayoutShown() const { return _gridShown; }
    [[nodiscard]] int timelineVisibleCount() const { return _timelineCount; }
    void toggleCentury(int century);
    void focusTopic(const QString &topicId);
    void clearFocusedTopicToLanding();
    [[nodiscard]] std::optional<QString> focusedTopic() const { return _focusedTopic; }
    [[nodiscard]] int focusedVisibleCount() const { return _focusedCount; }

    LettersFiltersSheet *openFilters();
    void setView(LettersView view);
    void toggleTradition(const QString &tradition);
    void toggleKind(LetterKind kind);
    void clearAllFilters();
    void openLetter(const QString &letterId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> reload();
    void onSearchChanged();
    void applyQuery(const QString &query);
    void onScroll();
    void rebuild();
    QWidget *buildLanding(bool desktop);
    QWidget *buildAllList(const QList<Letter> &matching, bool desktop);
    QWidget *buildTimeline(const QList<Letter> &matching);
    QWidget *buildFocusedTopic(const QList<Letter> &matching);
    int &pagedCount();
    [[nodiscard]] int gridColumns() const;

    QPointer<Router> _router;
    LibraryLoader _loader;
    LetterLibrary _library;
    LetterTextIndex _textIndex;
    bool _loading = true;
    int _loadGeneration = 0;
    // Why nothing can be had for an empty library; none when the catalogue offers some.
    std::optional<UnavailableReason> _emptyReason;
    LettersFilter _filter;
    bool _searching = false;
    // The landing shows while the field is not searched.
    SearchIntent *_searchIntent = nullptr;
    int _visibleCount = kPageSize;
    bool _pageStepRunning = false;
    bool _gridShown = false;
    bool _desktopShown = false;
    int _gridColumns = 0;
    QSet<int> _expandedCenturies;
    int _timelineCount = kPageSize;
    std::optional<QString> _focusedTopic;
    int _focusedCount = kPageSize;
    QWidget *_searchRow;
    QLineEdit *_search;
    LettersFilterButton *_filterButton;
    QScrollArea *_scroll;
    QWidget *_listColumn = nullptr;
    // The paged list's rows as they show (all, timeline or topic), more going under them.
    PagedRows _pagedRows;
    QTimer *_debounce;
    QTimer *_pageStep;
};

} // namespace lectorio
