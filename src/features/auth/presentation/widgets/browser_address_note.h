#pragma once

// When no browser could be opened for a provider's sign-in: the address to open by hand, shown
// read-only and selectable, with a Copy button. Hidden while the sign-in has none to offer.

#include <QWidget>

class QLineEdit;

namespace lectorio {

class AuthProviderButton;
class AuthStore;

class BrowserAddressNote final : public QWidget {
    Q_OBJECT
public:
    explicit BrowserAddressNote(AuthStore &auth, QWidget *parent = nullptr);

    [[nodiscard]] QString address() const;
    [[nodiscard]] QLineEdit *addressField() const { return _field; }
    [[nodiscard]] AuthProviderButton *copyButton() const { return _copy; }

private:
    void refresh();

    AuthStore &_auth;
    QLineEdit *_field;
    AuthProviderButton *_copy;
};

} // namespace lectorio
