#pragma once

// The card behind the sounding system of an engraved score, so that it looks
// lifted off the page; it glides to the next system as the music moves on.

#include "services/hymns/playback/hymn_score_map.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

namespace lectorio {

class AnimationController;
class HymnScoreFraction;

class HymnScoreStage final : public QWidget {
    Q_OBJECT
public:
    HymnScoreStage(std::shared_ptr<const HymnScoreMap> map, HymnScoreFraction *fraction, double scale, QColor accent,
                   QWidget *parent = nullptr);

    void setScale(double scale);
    void setFraction(HymnScoreFraction *fraction);
    [[nodiscard]] int systemIndex() const { return _index; }
    // The card as drawn now (it moves while gliding).
    [[nodiscard]] QRectF cardRect() const;
    [[nodiscard]] bool isGliding() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
    // In score units.
    [[nodiscard]] QRectF cardFor(int index) const;
    [[nodiscard]] QRectF currentCard() const;

    std::shared_ptr<const HymnScoreMap> _map;
    QPointer<HymnScoreFraction> _fraction;
    double _scale;
    QColor _accent;
    int _index = 0;
    QRectF _fromCard; // in score units
    AnimationController *_glide;
};

} // namespace lectorio
