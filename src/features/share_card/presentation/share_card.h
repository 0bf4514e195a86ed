#pragma once

// The card itself: the 360 square on the swatch's background holding the
// layout of the configuration's style. A captured card is always this square.

#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_content.h"

#include <QWidget>

namespace lectorio {

class ShareCardLayoutView;

class ShareCard final : public QWidget {
    Q_OBJECT
public:
    ShareCard(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

    void setContent(ShareCardContent content);
    // A new style builds its layout anew; the same style keeps its grounds' drawings.
    void setConfig(ShareCardConfig config);
    [[nodiscard]] const ShareCardConfig &config() const { return _config; }
    [[nodiscard]] ShareCardLayoutView *layoutView() const { return _layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void warmCardFont() const;
    void rebuild();

    ShareCardContent _content;
    ShareCardConfig _config;
    ShareCardLayoutView *_layout = nullptr;
};

// The layout of a style, by the style's index.
[[nodiscard]] ShareCardLayoutView *shareCardLayoutFor(const ShareCardContent &content, const ShareCardConfig &config,
                                                 QWidget *parent);

} // namespace lectorio
