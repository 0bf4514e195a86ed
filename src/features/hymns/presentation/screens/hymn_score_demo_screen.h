#pragma once

// The score follower on the built-in sample hymn: its score, map and two
// recordings of three verses each, in the full score player with a
// full-screen mode. Needs no network and no installed content.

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
#include <variant>

class QVBoxLayout;

namespace lectorio {

class AudioQueuePlayer;
class DesktopSidebarStore;
class HymnPreferencesStore;
class HymnScorePlayerNative;
class HymnSheetFullscreen;
class Router;

struct HymnSampleScore {
    QString svg;
    HymnScoreMap map;
};

class HymnScoreDemoScreen final : public QWidget {
    Q_OBJECT
public:
    using PlayerFactory = std::function<std::unique_ptr<AudioQueuePlayer>()>;

    static const QString kTitle;
    static const QString kFirstLine;
    // The author, the year and the meter.
    static const QString kCredit;

    // No factory: the platform's media player.
    HymnScoreDemoScreen(bool autoplay, Router &router, HymnPreferencesStore &preferences,
                        DesktopSidebarStore &sidebar, PlayerFactory players = {}, QWidget *parent = nullptr);
    ~HymnScoreDemoScreen() override;

    // The sample's score and map from the built-in assets, or the error's text.
    [[nodiscard]] static std::variant<HymnSampleScore, QString> _load();
    // A file the media backend can open: a resource is copied to a temporary file first.
    [[nodiscard]] static QUrl playableAsset(const QString &relative);
    // Piano, then organ: the first one starts.
    [[nodiscard]] static QList<QPair<QString, QUrl>> sampleRecordings();

    void _toggleFullscreen();
    [[nodiscard]] bool fullscreen() const;
    [[nodiscard]] QWidget *header() const { return _header; }
    [[nodiscard]] HymnScorePlayerNative *player() const { return _player; }
    // The centred error text; empty unless loading failed.
    [[nodiscard]] QString errorText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _showSample();
    void _close();

    Router &_router;
    QPointer<HymnPreferencesStore> _preferences;
    QPointer<DesktopSidebarStore> _sidebar;
    PlayerFactory _players;
    bool _autoplay;
    QWidget *_header;
    QWidget *_area;
    QVBoxLayout *_areaColumn;
    HymnScorePlayerNative *_player = nullptr;
    QWidget *_error = nullptr;
    HymnSheetFullscreen *_fullscreen;
    bool _sidebarHidden = false;
};

} // namespace lectorio
