#pragma once

// The paths tab in its "Bible Trivia" mode: the hero of the next chapter (or
// the walk-complete card), the stats, the badges and the map of every book.
// It keeps nothing of its own and rebuilds when the bank, the canon, the
// headings or the plates change; a change of progress refreshes it in place.

#include "features/paths/application/trivia_play_request.h"

#include "services/bible/bible_canon.h"
#include "utils/deferred_once.h"

#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace lectorio {

class AssetPackStore;
struct TriviaIndex;
class Router;
class TriviaJourneyHero;
class TriviaJourneyMap;
class TriviaStatsRow;
class TriviaAchievementStrip;
class TriviaContinueCard;

class TriviaHub final : public QWidget {
    Q_OBJECT
public:
    // Null packs skip the plates.
    TriviaHub(Router *router, AssetPackStore *packs, QWidget *parent = nullptr);

    [[nodiscard]] QScrollArea *scroll() const { return _scroll; }
    [[nodiscard]] TriviaJourneyHero *hero() const { return _hero; }
    [[nodiscard]] TriviaContinueCard *walkComplete() const { return _complete; }
    [[nodiscard]] TriviaStatsRow *stats() const { return _stats; }
    [[nodiscard]] TriviaAchievementStrip *achievements() const { return _achievements; }
    [[nodiscard]] TriviaJourneyMap *map() const { return _map; }
    // The centred text shown instead of the hub, if any.
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] int builds() const { return _builds; }

    void _play(const TriviaPlayRequest &request, std::optional<QRectF> origin = std::nullopt);
    void _open(const QString &bookId, std::optional<QRectF> origin);

private:
    // Where the walk stands.
    struct Progress {
        QStringList ids;
        std::optional<QPair<QString, int>> next;
        int walked = 0;
    };
    void _schedule(bool whole);
    void _buildOrRefresh();
    void _build();
    void _refresh();
    QWidget *_content();
    [[nodiscard]] Progress _progress(const TriviaIndex &index, const QList<CanonBook> &canon) const;
    QWidget *_top(const TriviaIndex &index, const QList<CanonBook> &canon, const Progress &progress);
    QWidget *_statsRow();
    QWidget *_achievementStrip(int walked);
    static QCoro::Task<> _loadPlates(QPointer<TriviaHub> self, AssetPackStore *packs);
    QPointer<Router> _router;
    QScrollArea *_scroll;
    TriviaJourneyHero *_hero = nullptr;
    TriviaContinueCard *_complete = nullptr;
    TriviaStatsRow *_stats = nullptr;
    TriviaAchievementStrip *_achievements = nullptr;
    TriviaJourneyMap *_map = nullptr;
    QString _message;
    bool _loading = true;
    DeferredOnce _buildCall{this, [this] { _buildOrRefresh(); }};
    bool _wholeBuildQueued = false;
    int _builds = 0;
};

} // namespace lectorio
