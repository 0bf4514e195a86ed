#pragma once

// "/hymns": the hymns tab. Online the backend's catalogue, offline the
// installed hymnals and saved hymns; a search applied after a 500 ms pause,
// filters by one tradition, any kinds and one topic, pages of 25 (a grid on
// the desktop). Without search or filter the explore band shows instead.
// A tap plays a hymn, or pauses it when it already plays.

#include "features/hymns/application/hymns_tab_index.h"
#include "models/hymns/hymn_library.h"
#include "services/downloads/unavailable_reason.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QScrollArea;
class QTimer;

namespace lectorio {

class BottomNavVisibilityStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class HymnFiltersSheet;
class HymnTopicsSheet;
class HymnsHeader;
class LetterListPaging;
class Router;
class SearchIntent;

class HymnsScreen final : public QWidget {
    Q_OBJECT
public:
    using LibraryLoader = std::function<QCoro::Task<HymnLibrary>(bool online)>;

    static constexpr int kSearchDebounceMs = 500;
    static constexpr int kGridCellWidth = 480;
    static constexpr int kGridCellHeight = 168;

    HymnsScreen(Router &router, BottomNavVisibilityStore &visibility, ConnectivityStore &connectivity,
                HymnAudioPlaybackStore &player, LibraryLoader loader = {}, QWidget *parent = nullptr);
    ~HymnsScreen() override;

    // Online the catalogue (the installed library while it has no hymn), else the installed one.
    [[nodiscard]] static QCoro::Task<HymnLibrary> loadLibraryFor(bool online);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const std::optional<HymnLibrary> &library() const { return _library; }
    [[nodiscard]] const HymnsTabFilter &filter() const { return _filter; }
    [[nodiscard]] bool searching() const { return _searching; }
    [[nodiscard]] bool exploreShown() const { return _exploreShown; }
    [[nodiscard]] int visibleCount() const;
    [[nodiscard]] const QStringList &shownHymnIds() const { return _shownIds; }
    [[nodiscard]] bool loadingRowShown() const;
    [[nodiscard]] bool gridShown() const { return _gridShown; }
    // The state's message while the body shows one in place of hymns.
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] const QHash<QString, QStringList> &topicsByHymn() const { return _topicsByHymn; }
    [[nodiscard]] HymnsHeader *header() const { return _header; }
    [[nodiscard]] QLineEdit *searchField() const;
    [[nodiscard]] QTimer *debounceTimer() const { return _debounce; }
    [[nodiscard]] QTimer *pageTimer() const;
    [[nodiscard]] QScrollArea *body() const { return _scroll; }

    void _toggleTradition(const QString &name);
    void _toggleKind(HymnKind kind);
    void _selectTopic(const QString &topicId);
    void _clearTopic();
    void _clearAllFilters();
    HymnFiltersSheet *_openFilters();
    HymnTopicsSheet *_openTopics();
    void _playHymn(const Hymn &hymn, const QStringList &traditions);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _reload();
    static QCoro::Task<> _runLoad(QPointer<HymnsScreen> self, int generation, QCoro::Task<HymnLibrary> loading);
    static QCoro::Task<> _loadHymnTopics(QPointer<HymnsScreen> self);
    void _onSearchChanged();
    void _applyQuery(const QString &query);
    void _rebuild();
    [[nodiscard]] QWidget *_buildContent(bool explore);
    [[nodiscard]] bool _exploreWanted() const;
    [[nodiscard]] QWidget *_buildExploreBand(const HymnIndex &index);
    [[nodiscard]] QWidget *_buildHymnList(const QList<Hymn> &matching);
    [[nodiscard]] int _gridColumns() const;
    // Runs after the current event: the widget that asked goes with the rebuild.
    void _later(std::function<void(HymnsScreen &)> step);

    QPointer<Router> _router;
    QPointer<ConnectivityStore> _connectivity;
    QPointer<HymnAudioPlaybackStore> _player;
    LibraryLoader _loader;
    std::optional<HymnLibrary> _library;
    std::shared_ptr<const HymnIndex> _index;
    bool _loading = true;
    // Why nothing can be had for an empty library; none when the catalogue offers some.
    std::optional<UnavailableReason> _emptyReason;
    int _loadGeneration = 0;
    HymnsTabFilter _filter;
    bool _searching = false;
    QString _pendingQuery;
    QHash<QString, QStringList> _topicsByHymn;
    bool _exploreShown = false;
    bool _gridShown = false;
    bool _desktopShown = false;
    int _columnsShown = 0;
    QStringList _shownIds;
    QString _message;
    HymnsHeader *_header;
    // The explore band shows while the field is not searched.
    SearchIntent *_searchIntent = nullptr;
    QScrollArea *_scroll;
    QTimer *_debounce;
    LetterListPaging *_paging;
};

} // namespace lectorio
