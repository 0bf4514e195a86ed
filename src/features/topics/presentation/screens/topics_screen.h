#pragma once

// The topics tab: the picture hero with the search over its lower edge, the
// featured topics, the quiz card and the user's topics while not searching,
// then every topic of the study store matching the search, 20 at a time.
// Below the search a ring stands in until the quiz card's teaser and the
// Topic Map's cloud answered, so nothing shown moves when either is built.

#include "features/topics/application/topic_search_index.h"
#include "features/topics/presentation/widgets/topics_quiz_card.h"
#include "models/study/topic.h"
#include "utils/one_shot_timer.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class FeaturedTopicsGrid;
class TopicsCloudSection;
class ReviewStore;
class Router;
class TopicListRow;
class TopicsHero;
class TopicsSearchBar;

class TopicsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kDebounceMs = 600;
    static constexpr int kLoadMoreMs = 250;
    static constexpr int kLoadMoreReach = 300;
    static constexpr int kScrollToMs = 440;
    static constexpr int kSearchTop = 316;
    static inline const QString kNoMatches = QStringLiteral("No topics match your filters.");

    TopicsScreen(Router &router, BibleStudyStore &study, ReviewStore &review, OneShotTimers timers = eventLoopTimers(),
                 TopicsQuizCard::TeaserLoad quizTeaser = {}, QWidget *parent = nullptr);
    ~TopicsScreen() override;

    // 1120 from a window 1000 px wide, else 720.
    [[nodiscard]] static int contentWidthFor(double windowWidth);
    // The topics whose name and description, lower-cased, hold the trimmed, lower-cased query.
    [[nodiscard]] static QList<Topic> filterTopics(const QList<Topic> &topics, const QString &query);

    [[nodiscard]] TopicsSearchBar *searchBar() const { return _searchBar; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] FeaturedTopicsGrid *featuredGrid() const { return _featured; }
    [[nodiscard]] TopicsQuizCard *quizCard() const { return _quizCard; }
    [[nodiscard]] QWidget *yourTopics() const { return _yourTopics; }
    // The "Topic Map" section.
    [[nodiscard]] TopicsCloudSection *cloudSection() const { return _cloudSection; }
    [[nodiscard]] QWidget *sections() const { return _sections; }
    [[nodiscard]] QList<TopicListRow *> rows() const { return _rows; }
    [[nodiscard]] bool showsSpinnerRow() const { return _spinnerRow != nullptr; }
    [[nodiscard]] bool showsNoMatches() const { return _noMatches != nullptr; }
    [[nodiscard]] bool isSearching() const;
    // The ring standing in for the sections and the list until the quiz card and the map are built; none after.
    [[nodiscard]] QWidget *loadingRing() const { return _loading; }
    [[nodiscard]] int pageLimit() const { return _pageLimit; }
    [[nodiscard]] const QString &appliedQuery() const { return _appliedQuery; }
    [[nodiscard]] int contentWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onSearchChanged(const QString &text);
    void onScroll();
    void loadMore();
    void scrollToList();
    void relayout();
    void rebuildSections();
    [[nodiscard]] QHash<QString, QString> renamedFeaturedTopics() const;
    void rebuildList(bool fresh);
    void refreshSearchState();
    // Puts the sections and the list in the ring's place once the quiz card and the map are read.
    void showSectionsOnceRead();
    [[nodiscard]] bool desktop() const;
    [[nodiscard]] int sideInset() const;
    // The columns of the list of all topics: a grid on the desktop shell.
    [[nodiscard]] int listColumns() const;
    [[nodiscard]] QList<Topic> matching();

    QPointer<Router> _router;
    QPointer<BibleStudyStore> _study;
    ReviewStore &_review;
    std::unique_ptr<OneShotTimer> _debounce;
    std::unique_ptr<OneShotTimer> _moreTimer;
    QScrollArea *_scroll;
    QWidget *_page;
    QWidget *_heroSearch;
    TopicsHero *_hero = nullptr;
    TopicsSearchBar *_searchBar;
    QWidget *_sections;
    QVBoxLayout *_sectionsColumn;
    FeaturedTopicsGrid *_featured = nullptr;
    bool _featuredDesktop = false;
    TopicsQuizCard *_quizCard = nullptr;
    QWidget *_yourTopics = nullptr;
    // What the shown Your Topics section was built from.
    QList<Topic> _shownOwnTopics;
    bool _yourTopicsDesktop = false;
    int _yourTopicsSide = 0;
    TopicsCloudSection *_cloudSection = nullptr;
    QWidget *_loading = nullptr;
    QWidget *_anchor;
    QWidget *_list;
    QList<TopicListRow *> _rows;
    QWidget *_spinnerRow = nullptr;
    QWidget *_noMatches = nullptr;
    TopicSearchIndex _searchIndex;
    QString _appliedQuery;
    bool _searchPending = false;
    bool _loadingMore = false;
    int _pageLimit = kPageSize;
    int _shownCount = 0;
    int _matchCount = 0;
    int _builtInset = -1;
    int _builtContentWidth = -1;
    int _builtDesktop = -1;
    int _builtColumns = -1;
};

} // namespace lectorio
