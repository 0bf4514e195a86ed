#pragma once

#include "features/share_card/presentation/styles/share_card_layout.h"

namespace lectorio {

// A dot and the translation on top, the text at the left of the middle, the
// reference and the wordmark at the foot.
class ShareCardStudio final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardStudio(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);

protected:
    void arrange() override;
};

} // namespace lectorio
