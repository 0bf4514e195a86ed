#pragma once

// Follows the app-wide player's hymn on its score: fetches the current
// hymn's score when the hymn changes and moves the cursor and the verse
// with every change of the player.

#include "features/hymns/application/hymn_scores.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;
class HymnScoreFraction;

class HymnNowPlayingScoreFollow final : public QObject {
    Q_OBJECT
public:
    using ScoreLoader = std::function<QCoro::Task<HymnScore>(QString hymnId)>;

    // No loader means the hymn's saved, cached or catalogue score.
    explicit HymnNowPlayingScoreFollow(HymnAudioPlaybackStore &player, ScoreLoader load = {},
                                       QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] const std::optional<QString> &fetchedHymnId() const { return _fetchedId; }
    [[nodiscard]] const HymnScore &score() const { return _score; }
    [[nodiscard]] HymnScoreFraction *cursor() const { return _cursor; }
    [[nodiscard]] int verse() const { return _verse; }
    [[nodiscard]] int verseCount() const { return _verseCount; }

Q_SIGNALS:
    // A score arrived or the loading flag changed.
    void scoreChanged();
    // The sounding verse or the number of verses changed.
    void verseChanged();

private:
    void _onStore();
    void _fetch(const QString &hymnId);
    void _updateCursor();
    static QCoro::Task<> _load(QPointer<HymnNowPlayingScoreFollow> self, ScoreLoader load, QString hymnId);

    QPointer<HymnAudioPlaybackStore> _player;
    ScoreLoader _loadScore;
    HymnScoreFraction *_cursor;
    HymnScore _score;
    std::optional<QString> _fetchedId;
    bool _loading = false;
    int _verse = 1;
    int _verseCount = 1;
};

} // namespace lectorio
