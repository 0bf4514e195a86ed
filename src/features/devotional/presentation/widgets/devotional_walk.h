#pragma once

// Today's walk: a numbered path of stops, the day's passage, a commentator
// on it, a quote of the day, the hymn of the day and the way into Paths.
// A stop without content today is left out and the numbering closes up.

#include "services/devotional/progress/devotional_step.h"
#include "features/devotional/application/devotional_walk_content.h"
#include "features/devotional/application/devotional_walk_providers.h"
#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "utils/deferred_once.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class ConnectivityStore;
class DevotionalProviders;
class DevotionalStreakStore;
class HymnAudioPlaybackStore;
class Router;
class WidgetPreferencesStore;

// The way into Paths the walk ends on, built by the paths feature and handed
// in by the route.
using DevotionalPathsCard = std::function<QWidget *(Router *router, WidgetPreferencesStore &preferences)>;

// One numbered stop: the circle (a green check when done), the line down to
// the next stop unless last, and the upper-case label over the card.
class DevotionalWalkStop final : public QWidget {
    Q_OBJECT
public:
    DevotionalWalkStop(int number, QString label, QWidget *child, bool done, bool isLast, QWidget *parent = nullptr);
    [[nodiscard]] int number() const { return _number; }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] bool isLast() const { return _isLast; }
    [[nodiscard]] QWidget *child() const { return _child; }
    // Its place in the walk, as stops before or after it come or go.
    void place(int number, bool isLast);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _number;
    QString _label;
    QWidget *_child;
    bool _done;
    bool _isLast;
};

class DevotionalWalk final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        DevotionalProviders *providers = nullptr;
        DevotionalScriptureServices scripture;
        HymnAudioPlaybackStore *player = nullptr;
        ConnectivityStore *connectivity = nullptr;
        WidgetPreferencesStore *widgetPreferences = nullptr;
        Router *router = nullptr;
        // Whether a done Scripture step's own passage is the one read (a plan
        // switched since names another); none takes a done step as read.
        std::function<bool(const DevotionalStep &)> passageRead;
        // The card of the last stop, "Go deeper in Paths", which the paths
        // feature builds; without it (or without the preferences) no such stop.
        DevotionalPathsCard pathsCard;
    };

    DevotionalWalk(QList<DevotionalStep> steps, const DevotionalStreakStore &streak, QDateTime date,
                   std::function<void(const DevotionalStep &)> onOpen, Sources sources, QWidget *parent = nullptr);

    // The anchor verse of the day's scripture step, from its verse link or its route.
    [[nodiscard]] static std::optional<DevotionalAnchor> anchorOf(const QList<DevotionalStep> &steps);
    [[nodiscard]] QList<DevotionalWalkStop *> stops() const;
    [[nodiscard]] QStringList labels() const;

private:
    // Until the stops from loaded values have all come, the walk holds a
    // placeholder: shown at once, its stops would move and go as each arrives.
    [[nodiscard]] bool _stopsLoading() const;
    void _rebuild();

    QList<DevotionalStep> _steps;
    const DevotionalStreakStore &_streak;
    QDateTime _date;
    std::function<void(const DevotionalStep &)> _onOpen;
    Sources _sources;
    QWidget *_column = nullptr;
    QWidget *_skeleton = nullptr;
    // The loaded values the stops show: a stop whose value is the same is kept.
    std::optional<DevotionalCommentary> _commentaryShown;
    std::optional<DevotionalQuote> _quoteShown;
    std::optional<DevotionalDayHymn> _hymnShown;
    DeferredOnce _rebuildSoon{this, [this] { _rebuild(); }};
};

} // namespace lectorio
