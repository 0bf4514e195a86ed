#pragma once

// The sheet that deletes the account: what deletion means, the typed
// DELETE, the password or a provider re-sign-in, then the deletion itself,
// after which the app starts over at the welcome page.

#include "features/auth/application/account_deletion_flow.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace lectorio {

class AppServices;
class AuthTextField;
class KitText;
class ModalSheet;
class Router;
class _DeleteButton;

class DeleteAccountSheetHeader final : public QWidget {
    Q_OBJECT
public:
    explicit DeleteAccountSheetHeader(QWidget *parent = nullptr);
};

class DeleteAccountSheetFields final : public QWidget {
    Q_OBJECT
public:
    DeleteAccountSheetFields(AuthTextField *confirmation, AuthTextField *password, bool usesPassword,
                             const QString &hint, QWidget *parent = nullptr);
};

class DeleteAccountSheet final : public QWidget {
    Q_OBJECT
public:
    DeleteAccountSheet(AccountDeletionFlow flow, QPointer<Router> router, QWidget *parent = nullptr);

    // Opens the sheet over the window of `context`; completes when it closes.
    static QCoro::Task<> open(QPointer<QWidget> context, AppServices &services, QPointer<Router> router);
    // The flow the sheet runs, from the stores of `services`.
    [[nodiscard]] static AccountDeletionFlow _buildFlow(AppServices &services);

    [[nodiscard]] const AccountDeletionFlow &flow() const { return _flow; }
    [[nodiscard]] AuthTextField *confirmation() const { return _confirmation; }
    // None for a provider account.
    [[nodiscard]] AuthTextField *password() const { return _flow.usesPassword() ? _password : nullptr; }
    [[nodiscard]] QWidget *deleteButton() const;
    [[nodiscard]] QString deleteLabel() const;
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] const std::optional<QString> &message() const { return _error; }

    void _onDelete();

private:
    void _showError(const QString &message);
    void refresh();
    static QCoro::Task<> attempt(QPointer<DeleteAccountSheet> self, AccountDeletionFlow flow, QPointer<Router> router,
                                 QString password);

    AccountDeletionFlow _flow;
    QPointer<Router> _router;
    AuthTextField *_confirmation;
    AuthTextField *_password;
    _DeleteButton *_button;
    KitText *_errorText;
    bool _busy = false;
    std::optional<QString> _error;
};

} // namespace lectorio
