#pragma once

// "/settings/reading", the "Reading & Text" page: the live preview pinned
// above the Bible version, font, size, weight, layout switches, the reading
// mode and the zoom of hymn sheet music.

#include "features/reader_core/presentation/translation/translation_sheet.h"

#include <QPointer>
#include <QWidget>

class QSlider;

namespace lectorio {

class DrawerUtilityScaffold;
class HymnPreferencesStore;
class ReadingPresetSelector;
class ReadingPreferencesStore;
class ReadingTextFeaturesSection;
class ReadingWeightSelector;
class Router;
class SettingsPreviewPane;
class SettingsRow;
class SettingsToggleRow;
class TranslationStore;

class SettingsReadingScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeaderShare = 0.34;
    static constexpr int kSliderWidth = 180;

    // The "Bible Version" sheet's rows carry the marks and controls whose stores versionSheet gives.
    SettingsReadingScreen(ReadingPreferencesStore &reading, HymnPreferencesStore &hymns, TranslationStore &translation,
                          QPointer<Router> router, TranslationSheetOptions versionSheet = {},
                          QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    [[nodiscard]] SettingsPreviewPane *preview() const { return _preview; }
    [[nodiscard]] SettingsRow *versionRow() const { return _version; }
    [[nodiscard]] SettingsRow *sizeRow() const { return _size; }
    [[nodiscard]] SettingsRow *fontRow() const { return _font; }
    [[nodiscard]] SettingsRow *zoomRow() const { return _zoom; }
    [[nodiscard]] QSlider *sizeSlider() const { return _sizeSlider; }
    [[nodiscard]] QSlider *zoomSlider() const { return _zoomSlider; }
    [[nodiscard]] ReadingWeightSelector *weightSelector() const { return _weights; }
    [[nodiscard]] ReadingPresetSelector *presetSelector() const { return _presets; }
    [[nodiscard]] ReadingTextFeaturesSection *features() const { return _features; }
    // The value text at the end of a settings row.
    [[nodiscard]] static QString valueOf(const SettingsRow *row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    ReadingPreferencesStore &_reading;
    HymnPreferencesStore &_hymns;
    TranslationStore &_translation;
    DrawerUtilityScaffold *_scaffold = nullptr;
    SettingsPreviewPane *_preview = nullptr;
    SettingsRow *_version = nullptr;
    SettingsRow *_size = nullptr;
    SettingsRow *_font = nullptr;
    SettingsRow *_zoom = nullptr;
    QSlider *_sizeSlider = nullptr;
    QSlider *_zoomSlider = nullptr;
    ReadingWeightSelector *_weights = nullptr;
    ReadingPresetSelector *_presets = nullptr;
    ReadingTextFeaturesSection *_features = nullptr;
    QList<QPair<SettingsToggleRow *, bool (ReadingPreferencesStore::*)() const>> _toggles;
};

} // namespace lectorio
