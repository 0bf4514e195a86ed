#pragma once

// The account card at the top of the settings page: sign-in offer or the
// signed-in identity, always opening the account page.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class AuthStore;
class KitText;

class SettingsAccountCard final : public TapSurface {
    Q_OBJECT
public:
    SettingsAccountCard(AuthStore &auth, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString secondLine() const;
    [[nodiscard]] QString pillText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    AuthStore &_auth;
    KitText *_title;
    KitText *_second;
    KitText *_pill;
};

} // namespace lectorio
