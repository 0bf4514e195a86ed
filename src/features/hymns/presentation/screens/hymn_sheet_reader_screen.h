#pragma once

// A hymn's sheet music, note roll and words when its recording cannot be
// played: the no-audio note above the still sheet, or the nothing-saved text.

#include "services/hymns/playback/recording_refusal.h"
#include "features/hymns/application/hymn_reader_entry.h"
#include "features/hymns/application/hymn_scores.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class HymnNowPlayingSheet;
class HymnPreferencesStore;
class HymnScoreFraction;
class KitIcon;
class KitText;
class Router;

class HymnSheetReaderScreen final : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<QCoro::Task<HymnScore>(QString hymnId)> loadScore;
        std::function<QCoro::Task<bool>()> isOffline;
    };

    HymnSheetReaderScreen(QString hymnId, std::optional<QString> title, Router &router,
                          HymnPreferencesStore &preferences, Sources sources = {}, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const { return _title; }
    [[nodiscard]] QString noteText() const;
    // The note says why the audio did not play, when the reader opened in its place.
    void showAudioMissing(RecordingBlock why);
    [[nodiscard]] bool scoreLoaded() const { return _scoreLoaded; }
    // Null until the score has loaded, and when there is nothing to read.
    [[nodiscard]] HymnNowPlayingSheet *sheet() const { return _sheet; }
    // Empty unless the nothing-saved text shows.
    [[nodiscard]] QString emptyText() const;

private:
    static QCoro::Task<> _loadScore(QPointer<HymnSheetReaderScreen> self, Sources sources, QString hymnId);
    static QCoro::Task<> _loadOffline(QPointer<HymnSheetReaderScreen> self, Sources sources);
    void _showScore(const HymnScore &score);

    QString _title;
    QPointer<HymnPreferencesStore> _preferences;
    KitText *_note;
    KitIcon *_noteIcon;
    QWidget *_area;
    HymnScoreFraction *_fraction;
    HymnNowPlayingSheet *_sheet = nullptr;
    KitText *_empty = nullptr;
    bool _scoreLoaded = false;
};

} // namespace lectorio
