#pragma once

// Stepping through the six card styles: two round arrows around the counter
// ("STYLE 2 / 6") and the style's name, which cross-fades on a change.

#include "features/share_card/application/share_card_config.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class TapSurface;

class ShareCardStyleCarousel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kArrowSide = 46;

    ShareCardStyleCarousel(ShareCardConfig config, std::function<void(const ShareCardConfig &)> onChanged,
                           QWidget *parent = nullptr);

    // A changed style's name cross-fades unless told otherwise.
    void setConfig(const ShareCardConfig &config, bool animate = true);
    // The position reached by a step of -1 or +1, wrapping round the six styles.
    [[nodiscard]] static int steppedIndex(int index, int step);
    void step(int step);

    [[nodiscard]] QString counterText() const;
    [[nodiscard]] QString styleLabel() const;
    [[nodiscard]] TapSurface *previousArrow() const { return _previous; }
    [[nodiscard]] TapSurface *nextArrow() const { return _next; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] int index() const;

    ShareCardConfig _config;
    std::function<void(const ShareCardConfig &)> _onChanged;
    TapSurface *_previous;
    TapSurface *_next;
    AnimationController *_fade;
    QString _fadingLabel;
};

} // namespace lectorio
