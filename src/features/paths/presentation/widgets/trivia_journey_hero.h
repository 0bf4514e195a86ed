#pragma once

// The hub's hero: the book of the next chapter as its strip over the level
// band that holds that chapter.

#include "features/paths/application/trivia_bank.h"
#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "services/bible/bible_canon.h"

namespace lectorio {

class TriviaJourneyStrip;
class TriviaLevelBand;
class TriviaPlateSource;

class TriviaJourneyHero final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBandHeight = 360;
    TriviaJourneyHero(CanonBook book, int number, QList<int> chapters, const TriviaProgressStore &store,
                      std::optional<int> next, std::function<void(std::optional<QRectF>)> onOpen, TriviaPlayAt onPlay,
                      const TriviaPlateSource *plates, const TriviaHeadings *headings, QWidget *parent = nullptr);
    [[nodiscard]] TriviaJourneyStrip *strip() const { return _strip; }
    [[nodiscard]] TriviaLevelBand *band() const { return _band; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TriviaJourneyStrip *_strip;
    TriviaLevelBand *_band = nullptr;
};

} // namespace lectorio
