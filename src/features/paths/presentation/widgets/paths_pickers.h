#pragma once

// The pickers of the paths settings: the catechism whose paths are walked and
// the creed or confession the paths draw from, each row with the user's
// progress and a confirmed reset of it.

#include "features/paths/application/paths_document_progress.h"
#include "features/paths/application/paths_for_set.h"
#include "services/settings/catechism_sources.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "utils/deferred_once.h"

#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace lectorio {

class PathProgressStore;
class QuizSfx;
class ReviewStore;
class WidgetPreferencesStore;

// The stores the paths settings read and change; null members are the process's.
struct PathsSettingsSources {
    PathProgressStore *progress = nullptr;
    PathsForSet *paths = nullptr;
    WidgetPreferencesStore *widgetPreferences = nullptr; // required
    ReviewStore *review = nullptr;
    QuizSfx *sounds = nullptr;
    std::function<QCoro::Task<QList<ConfessionDocument>>()> catalogue; // empty: the confession library's
    std::function<QList<CatechismSourceOption>()> options;             // empty: catechismSourceOptions
};
[[nodiscard]] PathsSettingsSources resolvedPathsSources(PathsSettingsSources sources);

class PathsPickerRow final : public TapSurface {
    Q_OBJECT
public:
    PathsPickerRow(QString title, bool current, std::optional<QString> subtitle, std::function<void()> onTap,
                   std::function<void()> onReset = {}, QWidget *parent = nullptr);
    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const std::optional<QString> &subtitle() const { return _subtitle; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] TapSurface *resetButton() const { return _reset; }

private:
    QString _title;
    bool _current;
    std::optional<QString> _subtitle;
    TapSurface *_reset = nullptr;
};

// Shared by both lists: rows rebuilt in place whenever their sources change.
class PathsPickerList : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QList<PathsPickerRow *> rows() const;
    [[nodiscard]] QStringList groupHeaders() const;

protected:
    PathsPickerList(QString currentId, std::function<void(QString)> onPick, PathsSettingsSources sources,
                    QWidget *parent);
    // After the event that asked for it, so no row deletes itself mid-tap.
    void rebuild() { _rebuild.schedule(); }
    virtual void fill(QLayout &layout) = 0;
    QString _currentId;
    std::function<void(QString)> _onPick;
    PathsSettingsSources _sources;

private:
    void replaceRows();

    QWidget *_rows = nullptr;
    DeferredOnce _rebuild{this, [this] { replaceRows(); }};
};

class PathsCatechismList final : public PathsPickerList {
    Q_OBJECT
public:
    PathsCatechismList(QString currentId, std::function<void(QString)> onPick, PathsSettingsSources sources = {},
                       QWidget *parent = nullptr);
    [[nodiscard]] bool _walked(const QString &sourceId) const;
    [[nodiscard]] std::optional<QString> _walkedLine(const QString &sourceId) const;
    [[nodiscard]] bool summariesLoaded() const { return _summaries.has_value(); }

protected:
    void fill(QLayout &layout) override;

private:
    void _reload();
    static QCoro::Task<> _load(QPointer<PathsCatechismList> self, int generation);
    QCoro::Task<> _reset(CatechismSourceOption source);
    std::optional<QMap<QString, PathsSetSummary>> _summaries;
    int _generation = 0;
};

class PathsDocumentList final : public PathsPickerList {
    Q_OBJECT
public:
    PathsDocumentList(QString currentId, std::function<void(QString)> onPick, PathsSettingsSources sources = {},
                      QWidget *parent = nullptr);
    [[nodiscard]] std::optional<QString> _learnedLine(const QString &sourceId) const;
    [[nodiscard]] bool summariesLoaded() const { return _catalogue.has_value(); }

protected:
    void fill(QLayout &layout) override;

private:
    static QCoro::Task<> _load(QPointer<PathsDocumentList> self);
    QCoro::Task<> _reset(CatechismSourceOption source);
    [[nodiscard]] std::optional<PathsDocumentSummary> _summary(const QString &sourceId) const;
    std::optional<QList<ConfessionDocument>> _catalogue;
};

// True only when the user chose "Reset"; "Keep" or a dismissal give false.
QCoro::Task<bool> confirmPathsReset(QPointer<QWidget> context, QString body, QString title);

using PathsListBuilder = std::function<QWidget *(std::function<void(QString)> pick)>;
// The picked id, or none when dismissed.
QCoro::Task<std::optional<QString>> showPathsPickerSheet(QPointer<QWidget> context, PathsListBuilder builder,
                                                         QString title);
QCoro::Task<std::optional<QString>> showPathsCatechismPicker(QPointer<QWidget> context, QString currentId,
                                                             PathsSettingsSources sources = {});
QCoro::Task<std::optional<QString>> showPathsDocumentPicker(QPointer<QWidget> context, QString currentId,
                                                            PathsSettingsSources sources = {});

} // namespace lectorio
