#pragma once

#include "features/bible_search/application/bible_search_environment.h"
#include "features/bible_search/application/bible_search_models.h"
#include "features/bible_search/application/bible_search_query.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <utility>

namespace lectorio {

// The state behind the search panel: runs the field's text against the
// translation's index or the online service page by page, filters by scope,
// book and phrase, and compares the query across other translations. Owned
// by its view; every answer that arrives after a newer run, after dispose or
// after destruction is dropped.
class BibleSearchController final : public QObject {
    Q_OBJECT

public:
    static constexpr int kPageSize = 15;

    struct BookCount {
        QString bookId;
        QString bookName;
        int count = 0;
        friend bool operator==(const BookCount &, const BookCount &) = default;
    };
    using Counts = QList<std::pair<QString, BibleSearchCount>>;

    BibleSearchController(BibleSearchEnvironment environment, const QString &translationId, QObject *parent = nullptr);
    ~BibleSearchController() override;

    [[nodiscard]] const QString &translationId() const { return _translationId; }
    // How the current translation is searched: on the device, online, or not until downloaded.
    [[nodiscard]] BibleSearchMode mode() const { return _mode(); }
    [[nodiscard]] const QString &queryText() const { return _queryText; }
    [[nodiscard]] const BibleSearchQuery &query() const { return _query; }
    [[nodiscard]] BibleSearchScope scope() const { return _scope; }
    [[nodiscard]] const std::optional<QString> &book() const { return _book; }
    [[nodiscard]] bool phraseOnly() const { return _phraseOnly; }
    [[nodiscard]] BibleSearchStatus status() const { return _status; }
    // Why an online search that ended in an error could not be had, when the service said.
    [[nodiscard]] std::optional<UnavailableReason> unavailable() const { return _unavailable; }
    [[nodiscard]] const std::optional<BibleSearchReference> &reference() const { return _reference; }
    // A chapter the text names that does not exist; nothing is searched then.
    [[nodiscard]] const std::optional<BibleSearchMissingChapter> &missingChapter() const { return _missingChapter; }
    [[nodiscard]] QList<BibleSearchHit> hits() const { return _hits; }
    [[nodiscard]] std::optional<int> total() const { return _total; }
    [[nodiscard]] bool loadingMore() const { return _loadingMore; }
    [[nodiscard]] bool loadMoreFailed() const { return _loadMoreFailed; }
    [[nodiscard]] const BibleSearchIndexPtr &index() const { return _index; }
    [[nodiscard]] const std::optional<BibleLocalHits> &localHits() const { return _localHits; }
    [[nodiscard]] const QList<int> &filtered() const { return _filtered; }
    [[nodiscard]] std::optional<QList<BookCount>> perBook() const;
    [[nodiscard]] const std::optional<std::map<BibleSearchScope, int>> &scopeCounts() const { return _scopeCounts; }
    [[nodiscard]] int phraseCount() const { return _localHits ? int(_localHits->phraseIndices.size()) : 0; }
    [[nodiscard]] std::optional<int> versesSearched() const;
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] int onlineOffset() const { return _onlineOffset; }
    [[nodiscard]] bool onlineExhausted() const { return _onlineExhausted; }
    [[nodiscard]] Counts counts() const { return _counts; }
    [[nodiscard]] QList<BibleSearchAlsoMatch> alsoMatches() const { return _alsoMatches; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }

    void setQuery(const QString &text);
    void submit(const QString &text);
    void retry();
    void setTranslation(const QString &translationId);
    void setScope(BibleSearchScope scope);
    void toggleBook(const QString &bookId);
    void togglePhraseOnly();
    void loadMore();
    // No notification after this, whatever completes later.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    using Self = QPointer<BibleSearchController>;

    [[nodiscard]] BibleSearchMode _mode() const;
    [[nodiscard]] BibleSearchMode _modeOf(const QString &translationId) const;
    // Whether an awaited answer still belongs to the run that asked for it.
    [[nodiscard]] static bool _current(const Self &self, int token);
    void _notify();
    void _cancelDebounce();
    void _cancelCountTimer();

    void _run(bool keepCounts = false);
    void _finishRun(int token);
    static QCoro::Task<> _runLocal(Self self, int token);
    static QCoro::Task<> _runOnline(Self self, int token);
    static QCoro::Task<> _loadMoreOnline(Self self, int token);
    QCoro::Task<std::optional<ApiBibleSearchPage>> _fetchOnline(int offset) const;
    [[nodiscard]] std::optional<QString> _onlineRange() const;
    void _appendOnline(const ApiBibleSearchPage &page);
    void _applyLocalFilters();
    void _appendLocalPage();
    void _refilter();
    [[nodiscard]] bool _inScope(const QString &testament) const;

    // The comparison across translations.
    [[nodiscard]] Counts _initialCounts() const;
    void _setCount(const QString &translationId, BibleSearchCount count);
    [[nodiscard]] std::optional<BibleSearchCount> _countOf(const QString &translationId) const;
    static QCoro::Task<> _compare(Self self, int token);
    void _scheduleOnlineCounts(int token);
    static QCoro::Task<> _checkCount(Self self, QString translationId);
    void _recomputeAlsoMatches();

    BibleSearchEnvironment _environment;
    QString _translationId;
    QString _queryText;
    BibleSearchQuery _query;
    BibleSearchScope _scope = BibleSearchScope::all;
    std::optional<QString> _book;
    bool _phraseOnly = false;
    BibleSearchStatus _status = BibleSearchStatus::idle;
    std::optional<UnavailableReason> _unavailable;
    std::optional<BibleSearchReference> _reference;
    std::optional<BibleSearchMissingChapter> _missingChapter;
    QList<BibleSearchHit> _hits;
    std::optional<int> _total;
    bool _loadingMore = false;
    bool _loadMoreFailed = false;
    BibleSearchIndexPtr _index;
    std::optional<BibleLocalHits> _localHits;
    QList<int> _filtered;
    std::optional<QList<int>> _perBookCounts;
    std::optional<std::map<BibleSearchScope, int>> _scopeCounts;
    int _onlineOffset = 0;
    bool _onlineExhausted = false;
    Counts _counts;
    QList<BibleSearchAlsoMatch> _alsoMatches;
    int _runToken = 0;
    std::optional<BibleSearchTimers::Id> _debounceTimer;
    std::optional<BibleSearchTimers::Id> _countTimer;
    bool _disposed = false;
};

} // namespace lectorio
