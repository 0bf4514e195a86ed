#pragma once

// One topic's page on "/topics/<id>": its colour, description and passage
// count, the AI scan button (with a warning once the topic changed since the
// scan), the quiz entry, and its letters, hymns, Scripture and studies in
// counted tabs, the stored scan's letters and hymns merged in and marked.

#include "features/topics/application/topic_detail_model.h"
#include "features/topics/application/topic_scan_result.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_scripture_ref.h"
#include "models/study/bible_passage.h"
#include "models/study/topic.h"
#include "models/topics/topic_scripture.h"
#include "models/topics/topic_summaries.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;

namespace lectorio {

class BibleStudyStore;
class ConnectivityStore;
class HymnAudioPlaybackStore;
class Router;
class TopicHeroCard;
class TopicHistoricalChart;
class TopicRelatedGrid;
class TopicRelatedTabs;
class TopicScanCtaButton;
class TopicScanResultsStore;
class TopicScriptureSection;

class TopicDetailScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 1180;
    static inline const QString kNotFound = QStringLiteral("Topic not found.");
    static inline const QString kStale =
        QStringLiteral("Definition changed since the last scan \u2014 matches may be out of date.");

    struct Stores {
        BibleStudyStore &study;
        TopicScanResultsStore &scans;
        HymnAudioPlaybackStore &player;
        ConnectivityStore &connectivity;
    };
    TopicDetailScreen(QString topicId, Router &router, Stores stores, QWidget *parent = nullptr);
    ~TopicDetailScreen() override;

    [[nodiscard]] const QString &topicId() const { return _topicId; }
    [[nodiscard]] std::optional<Topic> topic() const;
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] TopicRelatedTab selectedTab() const { return _tab; }
    void selectTab(TopicRelatedTab tab);
    [[nodiscard]] int visibleCount() const { return _paging.visibleCount(); }
    [[nodiscard]] QList<TopicLetterSummary> allLetters() const;
    [[nodiscard]] QList<TopicHymnSummary> allHymns() const;
    [[nodiscard]] TopicScriptureSources mergedScripture() const;
    [[nodiscard]] bool isStale() const;
    // Whether the first loads (letters, hymns, Scripture) have all answered.
    [[nodiscard]] bool isLoaded() const { return _lettersLoaded && _hymnsLoaded && _scriptureLoaded; }
    // Whether the stored scan's letters and hymns are in the lists.
    [[nodiscard]] bool isHydrated() const { return !_hydrating; }
    [[nodiscard]] bool hasHymnCatalog() const { return _hymnCatalog.has_value(); }

    [[nodiscard]] TopicHeroCard *hero() const { return _hero; }
    [[nodiscard]] TopicScanCtaButton *scanButton() const { return _scanButton; }
    [[nodiscard]] QWidget *staleBanner() const { return _staleBanner; }
    // None while the confessions cite fewer than three proof texts.
    [[nodiscard]] QWidget *quizButton() const { return _quizButton; }
    [[nodiscard]] TopicRelatedTabs *tabs() const { return _tabs; }
    [[nodiscard]] TopicHistoricalChart *historicalChart() const { return _chart; }
    [[nodiscard]] TopicRelatedGrid *grid() const { return _grid; }
    [[nodiscard]] TopicScriptureSection *scriptureSection() const { return _scripture; }
    // The empty text of the shown tab, if it shows one.
    [[nodiscard]] QString emptyText() const { return _emptyText; }

    void shareTopic();

private:
    void _reset();
    void _startLoads();
    void _onStoresChanged();
    void _maybeHydrateScan(const std::optional<TopicScanResult> &result);
    void _rebuild();
    QWidget *_buildBody(const Topic &topic);
    QWidget *_tabContent(const Topic &topic, const QColor &colour);
    // The selected tab's cards from `from` up to `to` (letters, hymns or studies).
    QList<QWidget *> _tabCards(int from, int to);
    QWidget *_staleBannerFor();
    QWidget *_emptyMessage(const QString &text);
    void _onScroll(bool ended);
    [[nodiscard]] int _currentTabTotal() const;
    void _openHymn(const TopicHymnSummary &hymn, const std::optional<Hymn> &full, const QStringList &traditions);
    void _editTopic();
    void _scanTopic();
    [[nodiscard]] std::optional<Hymn> _fullHymnFor(const QString &hymnId) const;

    static QCoro::Task<> _loadLetters(QPointer<TopicDetailScreen> self, QString topicId);
    static QCoro::Task<> _loadHymns(QPointer<TopicDetailScreen> self, QString topicId);
    static QCoro::Task<> _loadHymnCatalog(QPointer<TopicDetailScreen> self, QString topicId);
    static QCoro::Task<> _loadScripture(QPointer<TopicDetailScreen> self, QString topicId);
    static QCoro::Task<> _hydrateScan(QPointer<TopicDetailScreen> self, TopicScanResult result);
    static QCoro::Task<> _editTopicTask(QPointer<TopicDetailScreen> self, Topic topic);
    static QCoro::Task<> _scanTopicTask(QPointer<TopicDetailScreen> self, Topic topic);

    QString _topicId;
    QPointer<Router> _router;
    Stores _stores;

    QList<LetterScriptureRef> _chartRefs;
    QList<TopicLetterSummary> _letters;
    QHash<QString, QString> _portraits;
    QList<TopicHymnSummary> _hymns;
    std::optional<HymnLibrary> _hymnCatalog;
    TopicScriptureSources _scriptureSources;
    std::optional<TopicScanResult> _scan;
    // What the page shows of the stores, to build it again only when that changed.
    struct ShownOfStores {
        std::optional<Topic> topic;
        QList<BiblePassage> passages;
        std::optional<TopicScanResult> scan;
        friend bool operator==(const ShownOfStores &, const ShownOfStores &) = default;
    };
    std::optional<ShownOfStores> _shownOfStores;
    qint64 _hydratedKey = -1;
    QList<TopicLetterSummary> _scanLetters;
    QList<TopicHymnSummary> _scanHymns;
    TopicRelatedTab _tab = TopicRelatedTab::letters;
    TopicTabPaging _paging;
    bool _lettersLoaded = false;
    bool _hymnsLoaded = false;
    bool _scriptureLoaded = false;
    bool _hydrating = false;

    QWidget *_header = nullptr;
    QString _headerTitle;
    QScrollArea *_scroll = nullptr;
    TopicHeroCard *_hero = nullptr;
    TopicScanCtaButton *_scanButton = nullptr;
    QWidget *_staleBanner = nullptr;
    QWidget *_quizButton = nullptr;
    TopicRelatedTabs *_tabs = nullptr;
    TopicHistoricalChart *_chart = nullptr;
    TopicRelatedGrid *_grid = nullptr;
    TopicScriptureSection *_scripture = nullptr;
    QString _emptyText;
};

} // namespace lectorio
