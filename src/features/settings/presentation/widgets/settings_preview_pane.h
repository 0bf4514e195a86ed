#pragma once

// The live sample at the top of the "Reading & Text" page: the opening of
// Mark 9 as the reader would show it under the current reading
// preferences, rebuilt at every change of the store.

#include "features/settings/presentation/widgets/settings_preview_composition.h"

#include <QWidget>

class QScrollArea;

namespace lectorio {

class ChronologyRail;
class DecoratedBox;
class ReadingPreferencesStore;

class SettingsPreviewPane final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 260;
    static constexpr int kMarginBelow = 16;
    // The chronology strip's room while its data is not loaded.
    static constexpr int kRailPlaceholderHeight = 51;

    explicit SettingsPreviewPane(ReadingPreferencesStore &store, QWidget *parent = nullptr);

    // The box height when the page gives the pane less than its full height.
    void setHeightLimit(int limit);
    // Builds the sample again from the store.
    void rebuild();

    [[nodiscard]] QWidget *box() const;
    [[nodiscard]] QWidget *rail() const { return _rail; }
    // The real strip for Mark 9:1 once the chronology has loaded.
    [[nodiscard]] ChronologyRail *railView() const { return _railView; }
    [[nodiscard]] QWidget *sample() const { return _sample; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }

private:
    void _ensureChronology(bool wanted);
    void _placeChronology(bool headings);

    ReadingPreferencesStore &_store;
    ChronologyRail *_railView = nullptr;
    bool _chronologyRequested = false;
    DecoratedBox *_box;
    QWidget *_rail;
    QScrollArea *_scroll;
    QWidget *_sample = nullptr;
};

// The sample's column for these settings and colours.
[[nodiscard]] QWidget *buildPreviewSample(const PreviewSettings &settings, const PreviewColours &colours);

} // namespace lectorio
