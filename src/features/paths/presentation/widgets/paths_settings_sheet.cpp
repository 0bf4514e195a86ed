#include "features/paths/presentation/widgets/paths_settings_sheet.h"

#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/study_path.h"
#include "services/settings/widget_preferences_store.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/controls/settings_choice_row.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {

QString pathsCurrentSetId(const PathProgressStore &progress, const WidgetPreferencesStore &preferences)
{
    return pathsDefaultSetId(progress.selectedSetId(), preferences.catechismSourceId());
}

PathsSettingsControls::PathsSettingsControls(PathsSettingsSources sources, QWidget *parent)
    : QWidget(parent), _sources(resolvedPathsSources(std::move(sources)))
{
    setObjectName(QStringLiteral("PathsSettingsControls"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _sources.sounds->load();
    connect(_sources.progress, &PathProgressStore::changed, this, &PathsSettingsControls::_scheduleRebuild);
    connect(_sources.widgetPreferences, &WidgetPreferencesStore::changed, this, &PathsSettingsControls::_scheduleRebuild);
    connect(_sources.sounds, &QuizSfx::changed, this, &PathsSettingsControls::_scheduleRebuild);
    _rebuild();
}

QStringList PathsSettingsControls::rowTitles() const
{
    return {QStringLiteral("Catechism"), QStringLiteral("Creed / confession"), QStringLiteral("Sound effects")};
}

void PathsSettingsControls::_scheduleRebuild()
{
    if (_queued)
        return;
    _queued = true;
    deferCall(this, [this] {
        _queued = false;
        _rebuild();
    });
}

void PathsSettingsControls::_rebuild()
{
    delete _rows;
    _rows = new QWidget(this);
    auto *rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QPointer<PathsSettingsControls> self(this);
    const QString setId = pathsCurrentSetId(*_sources.progress, *_sources.widgetPreferences);
    _catechism = new SettingsChoiceRow(QStringLiteral("Catechism"), catechismSourceLabel(setId), [self] {
        if (self)
            startDetached(self->_pickCatechism());
    });
    rows->addWidget(_catechism);
    const QString docId = pathsConfessionDocumentId(_sources.widgetPreferences->confessionSourceId());
    _confession = new SettingsChoiceRow(QStringLiteral("Creed / confession"), catechismSourceLabel(docId), [self] {
        if (self)
            startDetached(self->_pickConfession());
    });
    rows->addWidget(_confession);
    QuizSfx *sounds = _sources.sounds;
    _sound = new SettingsSwitchRow(QStringLiteral("Sound effects"), sounds->enabled(),
                                   [sounds](bool on) { sounds->setEnabled(on); });
    rows->addWidget(_sound);
    layout()->addWidget(_rows);
}

QCoro::Task<> PathsSettingsControls::_pickCatechism()
{
    QPointer<PathsSettingsControls> self(this);
    const QString current = pathsCurrentSetId(*_sources.progress, *_sources.widgetPreferences);
    const PathsSettingsSources sources = _sources;
    const std::optional<QString> picked = co_await showPathsCatechismPicker(QPointer<QWidget>(this), current, sources);
    if (!picked || !self)
        co_return;
    co_await sources.progress->chooseSet(*picked);
}

QCoro::Task<> PathsSettingsControls::_pickConfession()
{
    QPointer<PathsSettingsControls> self(this);
    const QString current = pathsConfessionDocumentId(_sources.widgetPreferences->confessionSourceId());
    const PathsSettingsSources sources = _sources;
    const std::optional<QString> picked = co_await showPathsDocumentPicker(QPointer<QWidget>(this), current, sources);
    if (!picked || !self)
        co_return;
    co_await sources.widgetPreferences->setConfessionSourceId(*picked);
}

QCoro::Task<> showPathsSettingsSheet(QPointer<QWidget> context, PathsSettingsSources sources)
{
    auto builder = [sources](ModalSheet &) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("PathsSettingsSheet"));
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(20, 4, 20, 24);
        column->setSpacing(4);
        column->addWidget(new KitText(QStringLiteral("Paths settings"),
                                      {.font = kitFont(20, QFont::Bold), .colour = &AppColors::text}));
        column->addWidget(new PathsSettingsControls(sources));
        return body;
    };
    (void)co_await showModalBottomSheet(context, builder);
}

} // namespace lectorio
