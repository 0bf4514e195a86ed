#pragma once

// The studies tour's slide: what a study is, a sample study card of Romans
// 8:28 that does nothing when tapped, and the six views every study holds.

#include "models/study/bible_passage.h"
#include "models/study/reference_link.h"
#include "models/study/topic.h"

#include <QList>
#include <QWidget>

namespace lectorio {

class PassageCardView;
class TourSlideScroll;

struct FeatureTourStudySample {
    BiblePassage passage;
    QList<Topic> topics;
    QList<ReferenceLink> references;
    int noteCount = 0;
};

// The sample study, built anew on each call; every time in it is 0.
[[nodiscard]] FeatureTourStudySample featureTourStudySample();

class FeatureTourStudiesSlide final : public QWidget {
    Q_OBJECT
public:
    explicit FeatureTourStudiesSlide(QWidget *parent = nullptr);

    [[nodiscard]] PassageCardView *card() const { return _card; }
    [[nodiscard]] QStringList chipLabels() const { return _chipLabels; }
    [[nodiscard]] TourSlideScroll *scroll() const { return _scroll; }

private:
    PassageCardView *_card;
    QStringList _chipLabels;
    TourSlideScroll *_scroll;
};

} // namespace lectorio
