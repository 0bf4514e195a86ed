#pragma once

// A self-contained hymn player whose score follows the sound: a card with the
// score header over the pinch-zoomable score (or the words), and under it the
// transport when there is a recording. It plays on an audio player of its own
// and never together with the app-wide player.

#include "services/hymns/playback/hymn_score_map.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AudioQueuePlayer;
class HymnPreferencesStore;
class HymnScoreHeader;
class HymnScorePlayerContent;
class HymnScoreTransport;
class PinchHymnScoreZoomGesture;
class PreferenceStore;
class ScorePlayerController;

struct HymnScorePlayerInputs {
    std::optional<QString> svg;
    std::optional<HymnScoreMap> map;
    std::optional<QString> lyrics;
    // One recording per instrument label, the first one starting; none: no audio.
    QList<QPair<QString, QUrl>> sources;
    int passes = 1;
    bool lyricsShown = true;
    bool lyricsToggle = true;
    std::function<void()> onToggleFullscreen;
    bool fullscreen = false;
    bool autoplay = false;
    std::function<void(double)> onListened;
};

class HymnScorePlayerNative final : public QWidget {
    Q_OBJECT
public:
    // No player: the platform's media player; no store: the device's preferences.
    HymnScorePlayerNative(HymnScorePlayerInputs inputs, HymnPreferencesStore &preferences,
                          std::unique_ptr<AudioQueuePlayer> player = {}, PreferenceStore *store = nullptr,
                          QWidget *parent = nullptr);
    ~HymnScorePlayerNative() override;

    // The host's full-screen flag: the header's toggle and the zoom bounds follow it.
    void setFullscreen(bool fullscreen);
    [[nodiscard]] bool _hasScore() const;
    [[nodiscard]] bool showsLyrics() const { return _showLyrics; }
    void toggleLyrics();

    [[nodiscard]] ScorePlayerController *controller() const { return _controller; }
    [[nodiscard]] HymnScoreHeader *header() const { return _header; }
    [[nodiscard]] HymnScorePlayerContent *content() const { return _content; }
    [[nodiscard]] PinchHymnScoreZoomGesture *zoomGesture() const { return _zoom; }
    // None without a recording.
    [[nodiscard]] HymnScoreTransport *transport() const { return _transport; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _rebuildHeader();
    void _rewrapZoom();
    void _sync();

    HymnScorePlayerInputs _inputs;
    QPointer<HymnPreferencesStore> _preferences;
    ScorePlayerController *_controller;
    QWidget *_card;
    QVBoxLayout *_cardColumn;
    HymnScoreHeader *_header = nullptr;
    HymnScorePlayerContent *_content;
    PinchHymnScoreZoomGesture *_zoom = nullptr;
    HymnScoreTransport *_transport = nullptr;
    bool _showLyrics;
    int _shownVerse = 1;
};

} // namespace lectorio
