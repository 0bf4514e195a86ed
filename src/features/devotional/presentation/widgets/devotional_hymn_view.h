#pragma once

// A hymn step: the built-in sample score with its recordings, played by the
// score player, under a small header naming the hymn that folds away the
// first time playback advances. The step's hymn ("play") lends its lyrics,
// and its header when the sample cannot be loaded.

#include "services/hymns/playback/hymn_score_map.h"
#include "models/hymns/hymn_library.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QVBoxLayout;

namespace lectorio {

class AnimationController;
class AudioQueuePlayer;
class HymnPreferencesStore;
class HymnScorePlayerNative;
struct HymnSampleScore;

class DevotionalHymnMetaHeader final : public QWidget {
    Q_OBJECT
public:
    DevotionalHymnMetaHeader(const QString &title, const std::optional<QString> &firstLine,
                             const std::optional<QString> &meta, QWidget *parent = nullptr);
    [[nodiscard]] QStringList texts() const;
};

struct DevotionalHymnMeta {
    std::optional<QString> lyrics;
    std::optional<QString> title;
    std::optional<QString> firstLine;
    // Author and meter, those present, joined by " · ".
    std::optional<QString> meta;
};

struct DevotionalHymnBundle {
    std::optional<QString> svg;
    std::optional<HymnScoreMap> map;
    DevotionalHymnMeta meta;
    [[nodiscard]] bool hasScore() const { return svg && map; }
};

class DevotionalHymnView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFoldMs = 220;

    struct Sources {
        // The sample's score and map, or why not; the built-in assets by default.
        std::function<std::variant<HymnSampleScore, QString>()> sample;
        // The installed hymnals' hymns; the hymn library by default.
        std::function<QCoro::Task<HymnLibrary>()> hymns;
        // The player's audio; the platform's by default.
        std::function<std::unique_ptr<AudioQueuePlayer>()> player;
    };

    // The hymn step's route; its "play" names the step's hymn.
    DevotionalHymnView(QString route, HymnPreferencesStore &preferences, Sources sources = {},
                       QWidget *parent = nullptr);
    ~DevotionalHymnView() override;

    [[nodiscard]] static DevotionalHymnMeta metaOf(const Hymn &hymn);

    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] const DevotionalHymnBundle &bundle() const { return _bundle; }
    [[nodiscard]] bool isImmersive() const { return _immersive; }
    // None without a title.
    [[nodiscard]] DevotionalHymnMetaHeader *header() const { return _header; }
    // The header's share of its height: 1 shown, 0 folded.
    [[nodiscard]] double headerShown() const;
    [[nodiscard]] HymnScorePlayerNative *player() const { return _player; }
    // What the player is told when playback moves on.
    void _onFraction(double fraction);

private:
    static QCoro::Task<> _load(QPointer<DevotionalHymnView> self);
    void _show();
    void _placeHeader();

    QString _route;
    HymnPreferencesStore &_preferences;
    Sources _sources;
    bool _loading = true;
    DevotionalHymnBundle _bundle;
    bool _immersive = false;
    bool _advanced = false;
    QVBoxLayout *_outer;
    QWidget *_body = nullptr;
    QWidget *_headerArea = nullptr;
    DevotionalHymnMetaHeader *_header = nullptr;
    HymnScorePlayerNative *_player = nullptr;
    AnimationController *_fold;
};

} // namespace lectorio
