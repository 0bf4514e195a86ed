#pragma once

// "/confessions": every confession, creed and catechism the library knows,
// under a hero with the search pill; the discover view without a query, the
// search view with one. The quick list shows first, the full one replaces it.

#include "features/confessions/application/confession_filters.h"
#include "features/confessions/application/confession_quiz.h"
#include "features/confessions/application/confession_search.h"
#include "models/confessions/confession_document.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class ConfessionReaderStore;
class ConfessionsDiscoverView;
class ConfessionsQuizCard;
class ConfessionsHero;
class ConfessionsSearchPill;
class ConfessionsSearchView;
class ConnectivityStore;
class ReviewStore;
class Router;

class ConfessionsScreen final : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<QList<ConfessionDocument>>()>;
    struct Loaders {
        Loader preview;
        Loader full;
        // The confession library's quick and full lists.
        [[nodiscard]] static Loaders program();
    };

    ConfessionsScreen(Router &router, ConfessionReaderStore &reader, ConnectivityStore &connectivity,
                      Loaders loaders = Loaders::program(), QWidget *parent = nullptr);

    [[nodiscard]] ConfessionsSearchPill *searchPill() const { return _pill; }
    [[nodiscard]] ConfessionsHero *hero() const { return _hero; }
    [[nodiscard]] ConfessionsDiscoverView *discoverView() const { return _discover; }
    [[nodiscard]] ConfessionsSearchView *searchView() const { return _search; }
    [[nodiscard]] bool showsPendingRow() const;
    [[nodiscard]] QString messageText() const { return _message; }
    [[nodiscard]] QScrollArea *body() const { return _scroll; }
    [[nodiscard]] const ConfessionFilters &filters() const { return _filters; }
    [[nodiscard]] ConfessionSearchTab searchTab() const { return _tab; }
    [[nodiscard]] ConfessionSearchSort searchSort() const { return _sort; }
    // The documents in use: the full list once it came, else the quick one.
    [[nodiscard]] const QList<ConfessionDocument> *documents() const;

    // The quiz card's counts follow this store's grades.
    void setReviewStore(ReviewStore &review);
    // The day's quiz teaser, built again for another list or a new day.
    [[nodiscard]] const std::optional<ConfessionQuizTeaser> &_teaserFor(const QList<ConfessionDocument> &documents);

    void _openDocument(const ConfessionDocument &document);
    void _openSection(const ConfessionDocument &document, const ConfessionSection &section);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<> _load(QPointer<ConfessionsScreen> self, Loader loader, bool full);
    void _rebuild();
    void _rebuildForWindow();
    void _fitPage();
    [[nodiscard]] QWidget *_buildContent(const QList<ConfessionDocument> &documents, bool pending);
    [[nodiscard]] QWidget *_quizCardFor(const QList<ConfessionDocument> &documents);
    // The day's quiz card again when the list it was drawn from changed its sentence.
    void _refreshQuizCard();
    [[nodiscard]] bool _desktop() const;
    [[nodiscard]] int _contentWidth() const;

    QPointer<Router> _router;
    QPointer<ConfessionReaderStore> _reader;
    QPointer<ConnectivityStore> _connectivity;
    QPointer<ReviewStore> _review;
    const QList<ConfessionDocument> *_teaserDocuments = nullptr;
    QString _teaserDay;
    std::optional<ConfessionQuizTeaser> _teaser;
    // What the quiz card shows of its teaser, empty for none.
    QString _shownTeaser;
    QPointer<ConfessionsQuizCard> _quizCard;
    QScrollArea *_scroll;
    QWidget *_page = nullptr;
    QVBoxLayout *_contentHost;
    ConfessionsHero *_hero;
    ConfessionsSearchPill *_pill;
    QWidget *_content = nullptr;
    ConfessionsDiscoverView *_discover = nullptr;
    ConfessionsSearchView *_search = nullptr;
    QString _message;

    QString _query;
    ConfessionSearchTab _tab = ConfessionSearchTab::all;
    ConfessionSearchSort _sort = ConfessionSearchSort::relevance;
    ConfessionFilters _filters;
    std::optional<QList<ConfessionDocument>> _preview;
    std::optional<QList<ConfessionDocument>> _full;
    bool _previewFailed = false;
    bool _fullFailed = false;
    // What the layout was built for, so a resize rebuilds only when it changes.
    std::optional<bool> _builtDesktop;
    int _builtColumns = 0;
};

} // namespace lectorio
