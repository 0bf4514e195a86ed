/*
 * Declares the screen together with the state its body is drawn from: a set id, the paths loaded
 * for it and the kinds of question they ask. The body is derived from that state and replaced as a
 * whole, so the widget pointers for its parts are null or empty whenever another body is on show.
 * Stores and router belong to the caller or the process, and the screen only refers to them.
 */
#pragma once

// The paths tab: the title with its tour button, the streak row, the mode
// switch and either the trivia hub or the catechism's study paths.

#include "features/paths/application/path_question.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/application/study_path.h"
#include "features/paths/presentation/widgets/paths_continue_card.h"
#include "features/paths/presentation/widgets/paths_pickers.h"
#include "utils/deferred_once.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AssetPackStore;
class BibleStudyStore;
class BottomNavVisibilityStore;
class DevotionalStreakStore;
class PathListTile;
class PathsModeSwitch;
class Router;
class TriviaHub;

class PathsScreen final : public QWidget {
    Q_OBJECT
public:
    // The screen keeps a copy of this struct, references included, so the three stores given by
    // reference must outlive it.
    struct Deps {
        BottomNavVisibilityStore &visibility;
        DevotionalStreakStore &streak;
        WidgetPreferencesStore &widgetPreferences;
        AssetPackStore *packs = nullptr;
        PathProgressStore *progress = nullptr; // null: the process's
        PathsForSet *paths = nullptr;          // null: the process's
        BibleStudyStore *study = nullptr;      // null: the built-in topics
    };
    PathsScreen(Router &router, Deps deps, QWidget *parent = nullptr);
    ~PathsScreen() override;

    [[nodiscard]] PathsMode mode() const;
    [[nodiscard]] PathsModeSwitch *modeSwitch() const { return _switch; }
    // Null outside the trivia mode; the continue card and the tiles exist only while the path list
    // is shown.
    [[nodiscard]] TriviaHub *hub() const { return _hub; }
    [[nodiscard]] PathsContinueCard *continueCard() const { return _continue; }
    [[nodiscard]] QList<PathListTile *> tiles() const { return _tiles; }
    [[nodiscard]] const QString &message() const { return _message; }
    [[nodiscard]] const QString &setId() const { return _setId; }
    // False while loading and also after a failed load.
    [[nodiscard]] bool pathsLoaded() const { return _paths.has_value(); }
    [[nodiscard]] QWidget *customizeAction() const { return _actions; }

    void setMode(PathsMode mode);
    // Here active is a path number counted from 1, as _progress.activeIndex returns it.
    [[nodiscard]] PathTileState _stateOf(const StudyPath &path, int active) const;
    [[nodiscard]] PathsContinueMode _continueMode(const StudyPath &current, int count) const;
    void _tap(const StudyPath &path, PathTileState state);
    void _lockedHint(int number);
    void _open(int number);
    void _customize();
    void _showStreakReport();

private:
    [[nodiscard]] PathsSettingsSources _sources() const;
    void _buildBody();
    QWidget *_pathList(const QList<StudyPath> &paths);
    QWidget *_centredText(const QString &text);
    void _resolveSet();
    static QCoro::Task<> _load(QPointer<PathsScreen> self, QString setId);
    QPointer<Router> _router;
    Deps _deps;
    PathProgressStore &_progress;
    PathsForSet &_pathsForSet;
    PathsModeSwitch *_switch = nullptr;
    QWidget *_actions = nullptr;
    QVBoxLayout *_bodyHost = nullptr;
    QWidget *_body = nullptr;
    TriviaHub *_hub = nullptr;
    PathsContinueCard *_continue = nullptr;
    QList<PathListTile *> _tiles;
    QString _message;
    QString _setId;
    // Empty with _failed false means still loading, empty with _failed true means the load failed,
    // and an empty list means a set without questions.
    std::optional<QList<StudyPath>> _paths;
    // By path id: the kinds of question each path asks.
    QHash<QString, QList<PathQuestionKind>> _kinds;
    bool _failed = false;
    // Declared last, so it is destroyed before the members that _buildBody reads.
    DeferredOnce _bodyCall{this, [this] { _buildBody(); }};
};

} // namespace lectorio
