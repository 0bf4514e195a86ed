#pragma once

// The account page: who is signed in, with the name, the legal documents and
// account deletion; a guest sees the way to an account instead.

#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace lectorio {

class AccountDangerZone;
class AccountIdentityCard;
class AccountLegalSection;
class AppServices;
class GuestAccountView;
class Router;

class AccountScreen final : public QWidget {
    Q_OBJECT
public:
    AccountScreen(AppServices &services, Router &router, QWidget *parent = nullptr);

    // Of the view shown now; none when the other view shows.
    [[nodiscard]] GuestAccountView *guestView() const { return _guest; }
    [[nodiscard]] AccountIdentityCard *identityCard() const { return _identity; }
    [[nodiscard]] AccountDangerZone *dangerZone() const { return _danger; }
    [[nodiscard]] AccountLegalSection *legalSection() const { return _legal; }

    void editName();
    void deleteAccount();

private:
    struct Shown {
        bool guest = true;
        QString email;
        std::optional<QString> name;
        bool operator==(const Shown &) const = default;
    };
    [[nodiscard]] Shown current() const;
    void rebuildIfChanged();
    void rebuild();

    AppServices &_services;
    QPointer<Router> _router;
    QScrollArea *_scroll;
    std::optional<Shown> _shown;
    QPointer<GuestAccountView> _guest;
    QPointer<AccountIdentityCard> _identity;
    QPointer<AccountDangerZone> _danger;
    QPointer<AccountLegalSection> _legal;
};

} // namespace lectorio
