#pragma once

#include "features/share_card/presentation/styles/share_card_layout.h"

namespace lectorio {

// A short rule, the text, and the reference with the wordmark; left or centred.
class ShareCardMinimal final : public ShareCardLayoutView {
    Q_OBJECT
public:
    ShareCardMinimal(ShareCardContent content, ShareCardConfig config, QWidget *parent = nullptr);
    [[nodiscard]] bool centred() const { return config().safeVariant() == 1; }

protected:
    void arrange() override;
};

} // namespace lectorio
