#pragma once

// What a user without an account sees on the account page: the guest card
// that leads to sign-up and sign-in, and the legal card.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace lectorio {

class AccountButton;
class KitText;
class Router;

class GuestAccountView final : public QWidget {
    Q_OBJECT
public:
    explicit GuestAccountView(QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] AccountButton *createAccountButton() const { return _create; }
    [[nodiscard]] AccountButton *signInButton() const { return _signIn; }

private:
    [[nodiscard]] static QWidget *_card(const QList<QWidget *> &children);
    [[nodiscard]] static KitText *_label(const QString &text);
    [[nodiscard]] static KitText *_value(const QString &text);

    // None where no account server is set up.
    AccountButton *_create = nullptr;
    AccountButton *_signIn = nullptr;
};

} // namespace lectorio
