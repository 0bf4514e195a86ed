#pragma once

// The devotional tab, "/devotional": today's streak and progress, where the
// user stands in the chosen reading plan, and today's walk. A step opens the
// devotional session; a pull past the top refreshes from the backend.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "utils/deferred_once.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class BottomNavVisibilityStore;
class ConnectivityStore;
class DevotionalProfileStore;
class DevotionalProviders;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;
class DevotionalWalk;
class HymnAudioPlaybackStore;
class LoadingRing;
class Router;
class WidgetPreferencesStore;
struct DevotionalStep;

class DevotionalScreen final : public QWidget {
    Q_OBJECT
public:
    enum class WidthClass { narrow, wide, rail };

    struct Deps {
        DevotionalStreakStore &streak;
        DevotionalProfileStore &profile;
        DevotionalReadingPlanStore &plan;
        DevotionalProviders &providers;
        BottomNavVisibilityStore &visibility;
        WidgetPreferencesStore &widgetPreferences;
        DevotionalScriptureServices scripture;
        HymnAudioPlaybackStore *player = nullptr;
        ConnectivityStore *connectivity = nullptr;
        // The pull to refresh; the devotional sync's pull-and-merge when empty.
        std::function<QCoro::Task<>()> pull;
        // The walk's way into Paths; none leaves that stop out.
        std::function<QWidget *(Router *router, WidgetPreferencesStore &preferences)> pathsCard;
    };

    // A finished book whose sheet waits for the user's return.
    struct BookFinish {
        QString name;
        std::optional<QString> nextId;
        std::optional<QString> nextName;
    };

    DevotionalScreen(Router &router, Deps deps, QWidget *parent = nullptr);
    ~DevotionalScreen() override;

    // Wide from 600, rail from 920.
    [[nodiscard]] static WidthClass widthClassFor(int width);
    [[nodiscard]] WidthClass widthClass() const { return _widthClass; }
    [[nodiscard]] DevotionalWalk *walk() const { return _walk; }
    [[nodiscard]] QScrollArea *list() const { return _scroll; }
    [[nodiscard]] QWidget *calendarRail() const { return _rail; }
    [[nodiscard]] bool isRefreshing() const { return _refreshing; }
    [[nodiscard]] const std::optional<BookFinish> &pendingBookFinish() const { return _pendingFinish; }
    [[nodiscard]] int progressDone() const { return _done; }
    [[nodiscard]] int progressTotal() const { return _total; }

    void openStep(const DevotionalStep &step);
    void pickReadingBook();
    void openSettings();
    void openStats();
    // Runs the pull and shows the ring until it ends.
    void refresh();
    // Asks the streak store whether a banked day still waits for its celebration.
    void maybeShowReturnCelebration();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _scheduleBuild() { _buildSoon.schedule(); }
    void _build();
    QWidget *_streakRow(bool withStreakAction);
    QWidget *_readingGate();
    QWidget *_stepList();
    void _planChanged();
    QWidget *_calendarRailColumn();
    void _detectBookFinish();
    void _showBookFinish(BookFinish finish);
    void _startReadingBook(const QString &bookId);
    void _pullGesture(double distance);
    [[nodiscard]] QString _todayKey() const;
    [[nodiscard]] int _doneToday();
    static QCoro::Task<> _openStep(QPointer<DevotionalScreen> self, QString stepId);
    static QCoro::Task<> _pickReadingBook(QPointer<DevotionalScreen> self);
    static QCoro::Task<> _refresh(QPointer<DevotionalScreen> self);
    static QCoro::Task<> _returnCelebration(QPointer<DevotionalScreen> self);
    static QCoro::Task<> _bookFinish(QPointer<DevotionalScreen> self, BookFinish finish);

    QPointer<Router> _router;
    Deps _deps;
    WidthClass _widthClass = WidthClass::narrow;
    QVBoxLayout *_bodyHost = nullptr;
    QWidget *_body = nullptr;
    QScrollArea *_scroll = nullptr;
    QWidget *_rail = nullptr;
    DevotionalWalk *_walk = nullptr;
    // Stands where the day's steps go while they first load.
    QWidget *_skeleton = nullptr;
    LoadingRing *_ring = nullptr;
    DeferredOnce _buildSoon{this, [this] { _build(); }};
    bool _celebrationAsked = false;
    bool _celebrating = false;
    QString _pinnedDay;
    bool _finishedKnown = false;
    QSet<QString> _finishedBooks;
    std::optional<BookFinish> _pendingFinish;
    bool _openingStep = false;
    bool _refreshing = false;
    double _pullDistance = 0;
    std::optional<double> _dragFrom;
    int _done = 0;
    int _total = 0;
    int _keptScroll = 0;
};

} // namespace lectorio
