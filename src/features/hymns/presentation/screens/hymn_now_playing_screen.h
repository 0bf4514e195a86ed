#pragma once

// "/now-playing": the playing hymn's sheet with its transport, laid out by
// the window's shape, with full screen and "Ask about this hymn". It closes
// itself once when playback stops.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ConnectivityStore;
class HymnAudioPlaybackStore;
class HymnNowPlayingMetaBar;
class HymnScoreSync;
class HymnSheetFullscreen;
class HymnNowPlayingSheet;
class HymnPreferencesStore;
class PaintedIconButton;
class Router;

// What the page shows at a window size, in or out of full screen.
struct HymnNowPlayingLayout {
    bool compact = false;
    bool headerTransport = false;
    bool topBar = true;
    bool metaBar = true;

    [[nodiscard]] static HymnNowPlayingLayout of(QSize window, bool fullscreen);
    friend bool operator==(const HymnNowPlayingLayout &, const HymnNowPlayingLayout &) = default;
};

// The top bar: "Collapse" and the centred "Now Playing".
class HymnNowPlayingTopBar final : public QWidget {
    Q_OBJECT
public:
    explicit HymnNowPlayingTopBar(Router &router, QWidget *parent = nullptr);
    [[nodiscard]] PaintedIconButton *collapseButton() const { return _collapse; }

private:
    PaintedIconButton *_collapse;
};

class HymnNowPlayingScreen final : public QWidget {
    Q_OBJECT
public:
    HymnNowPlayingScreen(std::optional<QString> play, std::optional<QString> instrument, Router &router,
                         HymnAudioPlaybackStore &player, HymnPreferencesStore &preferences,
                         ConnectivityStore &connectivity, QWidget *parent = nullptr);
    ~HymnNowPlayingScreen() override;

    [[nodiscard]] const HymnNowPlayingLayout &layoutShown() const { return _layout; }
    [[nodiscard]] bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    [[nodiscard]] bool closing() const { return _closing; }
    [[nodiscard]] HymnNowPlayingSheet *sheet() const { return _sheet; }
    [[nodiscard]] HymnNowPlayingTopBar *topBar() const { return _topBar; }
    // The scrub row or the full controls below the sheet; null when the header carries the transport.
    [[nodiscard]] QWidget *transport() const { return _transport; }
    [[nodiscard]] HymnScoreSync *scoreFollow() const { return _follow; }
    // Null in compact layouts.
    [[nodiscard]] HymnNowPlayingMetaBar *metaBar() const { return _metaBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A back request in full screen leaves full screen instead of the page.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _onStore();
    void _relayout(bool force = false);
    [[nodiscard]] QWidget *_buildTransport(bool compact);
    void _askAssistant();
    void _close();
    static QCoro::Task<> _launch(QPointer<HymnNowPlayingScreen> self, QString hymnId);

    Router &_router;
    QPointer<HymnAudioPlaybackStore> _player;
    std::optional<QString> _instrument;
    QPointer<HymnPreferencesStore> _preferences;
    ConnectivityStore &_connectivity;
    HymnScoreSync *_follow;
    HymnNowPlayingLayout _layout;
    bool _built = false;
    HymnSheetFullscreen *_sheetFullscreen;
    bool _closing = false;
    bool _launching = false;
    HymnNowPlayingTopBar *_topBar = nullptr;
    HymnNowPlayingSheet *_sheet = nullptr;
    QWidget *_transport = nullptr;
    QWidget *_sheetArea = nullptr;
    HymnNowPlayingMetaBar *_metaBar = nullptr;
};

} // namespace lectorio
