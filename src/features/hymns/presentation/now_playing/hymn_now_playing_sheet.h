#pragma once

// A hymn's sheet as the now-playing surfaces show it: a rounded card whose
// header carries the verse label, the view switch and the actions, over the
// chosen view (score, note roll, lyrics or portrait) of what the hymn has.

#include "services/hymns/playback/hymn_score_map.h"
#include "features/hymns/domain/hymn_sheet_view.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class HymnPreferencesStore;
class HymnScoreFraction;
class HymnScoreHeader;
class HymnSheetViewSwitch;

struct HymnNowPlayingSheetInputs {
    std::optional<QString> svg;
    std::optional<HymnScoreMap> map;
    std::optional<QString> lyrics;
    // A local copy of the artwork, when it may be shown.
    std::optional<QString> artworkFile;
    HymnScoreFraction *cursor = nullptr;
    int verse = 1;
    int verseCount = 1;
    std::function<void()> ask;
    std::function<void()> toggleFullscreen;
    bool fullscreen = false;
    // Builds the transport for the header, when it carries one.
    std::function<QWidget *()> transport;
};

// The views a hymn's data allows, in the switch's order.
[[nodiscard]] QList<HymnSheetView> hymnSheetViews(const HymnNowPlayingSheetInputs &inputs);
// The first of (picked, stored, notes) among the views; else the first view; else the sheet.
[[nodiscard]] HymnSheetView hymnSheetViewFor(const QList<HymnSheetView> &views, std::optional<HymnSheetView> picked,
                                             const std::optional<QString> &storedName);

class HymnNowPlayingSheet final : public QWidget {
    Q_OBJECT
public:
    HymnNowPlayingSheet(HymnPreferencesStore &preferences, HymnNowPlayingSheetInputs inputs,
                        QWidget *parent = nullptr);

    // A new lyrics or SVG text forgets the view picked on this sheet; a new
    // verse alone moves the views in place.
    void setInputs(HymnNowPlayingSheetInputs inputs);

    [[nodiscard]] HymnSheetView currentView() const { return _shownView; }
    [[nodiscard]] QList<HymnSheetView> views() const { return hymnSheetViews(_inputs); }
    // Null when the hymn offers one view or none.
    [[nodiscard]] HymnSheetViewSwitch *viewSwitch() const { return _switch; }
    [[nodiscard]] HymnScoreHeader *header() const { return _header; }
    [[nodiscard]] QWidget *fill() const { return _fill; }
    void _select(HymnSheetView view);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _rebuild();
    [[nodiscard]] bool _hasScore() const;

    QPointer<HymnPreferencesStore> _preferences;
    HymnNowPlayingSheetInputs _inputs;
    std::optional<HymnSheetView> _picked;
    HymnSheetView _shownView = HymnSheetView::sheet;
    HymnScoreHeader *_header = nullptr;
    HymnSheetViewSwitch *_switch = nullptr;
    QWidget *_fill = nullptr;
};

} // namespace lectorio
