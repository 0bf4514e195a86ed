#pragma once

// The devotional walk's stop "Go deeper in Paths": where the user stands in
// the chosen catechism, and a way into the paths tab.

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include <optional>

namespace lectorio {

class PathProgressStore;
class PathsForSet;
class Router;
class WidgetPreferencesStore;
struct StudyPath;

class PathsDevotionalCard final : public QWidget {
    Q_OBJECT
public:
    // Null stores are the process's.
    PathsDevotionalCard(Router *router, WidgetPreferencesStore &preferences, PathProgressStore *progress = nullptr,
                        PathsForSet *paths = nullptr, QWidget *parent = nullptr);
    [[nodiscard]] const QString &line() const { return _line; }
    // The number of the path its line names; none while loading, for an empty set or a complete one.
    [[nodiscard]] std::optional<int> namedPathNumber() const;
    // Paths in catechism mode, with the named path's session over it.
    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void _refresh();
    void _updateLine();
    static QCoro::Task<> _load(QPointer<PathsDevotionalCard> self, QString setId);
    QPointer<Router> _router;
    WidgetPreferencesStore &_preferences;
    PathProgressStore &_progress;
    PathsForSet &_paths;
    QString _setId;
    std::optional<QList<StudyPath>> _loaded;
    QString _line;
    class KitText *_lineView;
};

} // namespace lectorio
