#pragma once

// The body of a score player: the score when it has one it can follow, else
// the hymn's words, else a note that nothing has been rendered yet.

#include "services/hymns/playback/hymn_score_map.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

class HymnLyricsView;
class HymnPreferencesStore;
class HymnScoreFraction;
class HymnScoreView;

// A music-off icon over "Score and audio have not been rendered for this hymn yet.".
[[nodiscard]] QWidget *hymnScoreNotYetBody();

// Svg present and a map with a system and a cursor point.
[[nodiscard]] bool hymnScoreIsFollowable(const std::optional<QString> &svg, const std::optional<HymnScoreMap> &map);

class HymnScorePlayerContent final : public QWidget {
    Q_OBJECT
public:
    HymnScorePlayerContent(const std::optional<QString> &svg, const std::optional<HymnScoreMap> &map,
                           const std::optional<QString> &lyrics, HymnScoreFraction *fraction, int verse,
                           bool lyricsShown, HymnPreferencesStore *preferences, QWidget *parent = nullptr);

    void setVerse(int verse);
    void setLyricsShown(bool shown);
    [[nodiscard]] HymnScoreView *scoreView() const { return _score; }
    [[nodiscard]] HymnLyricsView *lyricsView() const { return _lyrics; }

private:
    HymnScoreView *_score = nullptr;
    HymnLyricsView *_lyrics = nullptr;
};

} // namespace lectorio
