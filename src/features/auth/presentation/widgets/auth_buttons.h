#pragma once

// The auth pages' main button, their one message line, and the provider
// buttons with the "or use email" divider.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QTimer;

namespace lectorio {

class KitText;

// Destructive account actions and the auth pages' message line.
inline const QColor kAuthDangerRed{0xC1, 0x55, 0x4E};

// A raised button in the primary colour; busy, it shows a turning ring at
// half opacity and takes no taps.
class AuthPrimaryButton final : public TapSurface {
    Q_OBJECT
public:
    AuthPrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isBusy() const { return _busy; }
    void setBusy(bool busy);
    // Inactive, it takes no taps and looks the same.
    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return isTappable(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
    QTimer *_turn;
    int _angle = 0;
    bool _busy = false;
    bool _active = true;
};

// The one message of a page: small, centred, in the danger red.
class AuthErrorText final : public QWidget {
    Q_OBJECT
public:
    explicit AuthErrorText(QWidget *parent = nullptr);
    // None hides the line.
    void setMessage(const std::optional<QString> &message);
    [[nodiscard]] const std::optional<QString> &message() const { return _message; }

private:
    KitText *_text;
    std::optional<QString> _message;
};

class AuthProviderButton final : public TapSurface {
    Q_OBJECT
public:
    AuthProviderButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString label() const;
    [[nodiscard]] bool isActive() const { return isTappable(); }
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *_label;
};

// The provider buttons (Apple only when asked) above "or use email".
class AuthProviderSection final : public QWidget {
    Q_OBJECT
public:
    AuthProviderSection(bool showApple, std::function<void()> onApple, std::function<void()> onGoogle,
                        QWidget *parent = nullptr);

    [[nodiscard]] AuthProviderButton *google() const { return _google; }
    [[nodiscard]] AuthProviderButton *apple() const { return _apple; }
    // Busy: both buttons are inert.
    void setBusy(bool busy);

private:
    AuthProviderButton *_google = nullptr;
    AuthProviderButton *_apple = nullptr;
};

} // namespace lectorio
