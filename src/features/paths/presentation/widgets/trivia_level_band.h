#pragma once

// One level of a book's journey: its header strip over a band in the book's
// panel colour, with the level's node map and, when it has one, the round
// plate on the side away from the first node.

#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "models/commentary/plate_entry.h"

namespace lectorio {

class TriviaLevelHeader;
class TriviaLevelPath;

struct TriviaLevelBandSpec {
    QString bookId;
    int bookNumber = 1;
    int level = 1;
    QList<int> chapters;
    bool currentLevel = false;
    std::optional<int> currentChapter;
    std::optional<PlateEntry> plate;
    std::optional<QString> title;
    std::optional<int> height; // 420 when none
    bool hasNext = false;
};

class TriviaLevelBand final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultHeight = 420;
    TriviaLevelBand(TriviaLevelBandSpec spec, const TriviaProgressStore &store, TriviaPlayAt onPlay,
                    std::function<void()> onPlate = {}, QWidget *parent = nullptr);
    [[nodiscard]] bool mirrored() const { return _spec.level % 2 == 0; }
    [[nodiscard]] int bandHeight() const { return _spec.height.value_or(kDefaultHeight); }
    // (band height − 68) × 0.52, held between 140 and 196.
    [[nodiscard]] static double plateDiameter(int bandHeight);
    [[nodiscard]] TriviaLevelHeader *header() const { return _header; }
    [[nodiscard]] TriviaLevelPath *path() const { return _pathView; }
    [[nodiscard]] QWidget *art() const { return _artView; }

private:
    [[nodiscard]] QWidget *_art(QWidget *band, std::function<void()> onPlate);
    [[nodiscard]] TriviaLevelPath *_path(QWidget *band, const TriviaProgressStore &store, TriviaPlayAt onPlay);
    TriviaLevelBandSpec _spec;
    TriviaLevelHeader *_header;
    TriviaLevelPath *_pathView = nullptr;
    QWidget *_artView = nullptr;
};

} // namespace lectorio
