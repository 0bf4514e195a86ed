#pragma once

// The "Your name" dialog: one field for the name the app greets the user
// with, saved to the account. A save the backend refused keeps the dialog
// open with a message.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace lectorio {

class AuthErrorText;
class AuthStore;
class BarrierDialog;
class _DialogTextButton;

class _DisplayNameDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;

    _DisplayNameDialog(AuthStore &store, BarrierDialog &dialog, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *field() const { return _controller; }
    [[nodiscard]] QWidget *saveButton() const;
    [[nodiscard]] QWidget *cancelButton() const;
    [[nodiscard]] bool canSave() const;
    [[nodiscard]] bool canCancel() const;
    [[nodiscard]] AuthErrorText *error() const { return _error; }
    [[nodiscard]] bool _valid() const;
    void _save();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    static QCoro::Task<> saving(QPointer<_DisplayNameDialog> self, QPointer<AuthStore> store,
                                QPointer<BarrierDialog> dialog, QString name);

    QPointer<AuthStore> _store;
    QPointer<BarrierDialog> _dialog;
    QLineEdit *_controller;
    AuthErrorText *_error;
    _DialogTextButton *_cancel;
    _DialogTextButton *_saveButton;
    bool _saving = false;
};

// Shows the dialog over the window of `context`; completes when it closes.
QCoro::Task<> showDisplayNameDialog(QPointer<QWidget> context, QPointer<AuthStore> store);

} // namespace lectorio
