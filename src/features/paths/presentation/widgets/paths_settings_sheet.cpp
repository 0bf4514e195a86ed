/*
 * Shows the current catechism, creed and sound setting as rows and writes the user's changes back
 * to the stores. Tapping a choice row opens a picker, whose result goes to a store and not to the
 * row. The stores' changed signals schedule a rebuild, and buildRows reads the values anew, so the
 * rows hold no setting of their own.
 */
#include "features/paths/presentation/widgets/paths_settings_sheet.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/study_path.h"
#include "services/settings/widget_preferences_store.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace lectorio {

QString pathsCurrentSetId(const PathProgressStore &progress, const WidgetPreferencesStore &preferences)
{
    return pathsDefaultSetId(progress.selectedSetId(), preferences.catechismSourceId());
}

PathsSettingsControls::PathsSettingsControls(PathsSettingsSources sources, QWidget *parent)
    : SettingsSheetRows(parent), _sources(resolvedPathsSources(std::move(sources)))
{
    setObjectName(QStringLiteral("PathsSettingsControls"));
    // Requested before the first build, which reads enabled(); later changes arrive through the
    // changed signal connected below.
    _sources.sounds->load();
    connect(_sources.progress, &PathProgressStore::changed, this, &PathsSettingsControls::scheduleRebuild);
    // widgetPreferences must not be null: resolvedPathsSources supplies no default, and buildRows
    // dereferences it.
    connect(_sources.widgetPreferences, &WidgetPreferencesStore::changed, this, &PathsSettingsControls::scheduleRebuild);
    connect(_sources.sounds, &QuizSfx::changed, this, &PathsSettingsControls::scheduleRebuild);
    rebuild();
}

// Repeats the titles and order used in buildRows, so the two must be changed together.
QStringList PathsSettingsControls::rowTitles() const
{
    return {QStringLiteral("Catechism"), QStringLiteral("Creed / confession"), QStringLiteral("Sound effects")};
}

// Every run assigns new row pointers, so a row obtained earlier from an accessor may no longer be
// the current one.
void PathsSettingsControls::buildRows(QVBoxLayout &rows)
{
    QPointer<PathsSettingsControls> self(this);
    const QString setId = pathsCurrentSetId(*_sources.progress, *_sources.widgetPreferences);
    _catechism = new SettingsChoiceRow(QStringLiteral("Catechism"), catechismSourceLabel(setId), [self] {
        if (self)
            startDetached(self->_pickCatechism());
    });
    rows.addWidget(_catechism);
    const QString docId = pathsConfessionDocumentId(_sources.widgetPreferences->confessionSourceId());
    _confession = new SettingsChoiceRow(QStringLiteral("Creed / confession"), catechismSourceLabel(docId), [self] {
        if (self)
            startDetached(self->_pickConfession());
    });
    rows.addWidget(_confession);
    // The switch holds the sound store directly, not through this widget, so the store must
    // outlive the row.
    QuizSfx *sounds = _sources.sounds;
    _sound = new SettingsSwitchRow(QStringLiteral("Sound effects"), sounds->enabled(),
                                   [sounds](bool on) { sounds->setEnabled(on); });
    rows.addWidget(_sound);
}

QCoro::Task<> PathsSettingsControls::_pickCatechism()
{
    QPointer<PathsSettingsControls> self(this);
    const QString current = pathsCurrentSetId(*_sources.progress, *_sources.widgetPreferences);
    // Copied into the coroutine so the stores can still be reached through it after the wait.
    const PathsSettingsSources sources = _sources;
    const std::optional<QString> picked = co_await showPathsCatechismPicker(QPointer<QWidget>(this), current, sources);
    if (!picked || !self)
        co_return;
    co_await sources.progress->chooseSet(*picked);
}

QCoro::Task<> PathsSettingsControls::_pickConfession()
{
    QPointer<PathsSettingsControls> self(this);
    // Converted exactly as in buildRows, so the checked row in the picker matches the label shown
    // here.
    const QString current = pathsConfessionDocumentId(_sources.widgetPreferences->confessionSourceId());
    const PathsSettingsSources sources = _sources;
    const std::optional<QString> picked = co_await showPathsDocumentPicker(QPointer<QWidget>(this), current, sources);
    if (!picked || !self)
        co_return;
    co_await sources.widgetPreferences->setConfessionSourceId(*picked);
}

QCoro::Task<> showPathsSettingsSheet(QPointer<QWidget> context, PathsSettingsSources sources)
{
    // Not a coroutine itself: it passes on the sheet's task, and the callback keeps its own copy
    // of the sources.
    return showSettingsSheet(std::move(context), QStringLiteral("PathsSettingsSheet"), QStringLiteral("Paths settings"),
                             [sources] { return new PathsSettingsControls(sources); });
}

} // namespace lectorio
