#pragma once

// The "Paths settings" sheet of the catechism mode: which catechism is
// walked, which creed or confession the paths draw from, and the quiz sounds.

#include "features/paths/presentation/widgets/paths_pickers.h"
#include "shared/widgets/sheets/settings_sheet.h"

namespace lectorio {

class SettingsChoiceRow;
class SettingsSwitchRow;

// The catechism the paths tab walks: the chosen set, else the widget's catechism.
[[nodiscard]] QString pathsCurrentSetId(const PathProgressStore &progress, const WidgetPreferencesStore &preferences);

class PathsSettingsControls final : public SettingsSheetRows {
    Q_OBJECT
public:
    explicit PathsSettingsControls(PathsSettingsSources sources, QWidget *parent = nullptr);
    [[nodiscard]] SettingsChoiceRow *catechismRow() const { return _catechism; }
    [[nodiscard]] SettingsChoiceRow *confessionRow() const { return _confession; }
    [[nodiscard]] SettingsSwitchRow *soundRow() const { return _sound; }
    [[nodiscard]] QStringList rowTitles() const;
    QCoro::Task<> _pickCatechism();
    QCoro::Task<> _pickConfession();

protected:
    void buildRows(QVBoxLayout &rows) override;

private:
    PathsSettingsSources _sources;
    SettingsChoiceRow *_catechism = nullptr;
    SettingsChoiceRow *_confession = nullptr;
    SettingsSwitchRow *_sound = nullptr;
};

QCoro::Task<> showPathsSettingsSheet(QPointer<QWidget> context, PathsSettingsSources sources);

} // namespace lectorio
