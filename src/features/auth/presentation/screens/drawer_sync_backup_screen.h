#pragma once

// "Sync & Backup": whether the user's data is tied to an account, with the
// matching actions (export, library restore and sign-out; or account
// creation and sign-in).

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AuthStore;
class DrawerUtilityScaffold;
class Router;

// What the library's restore prompt answers.
enum class LibraryRestoreOutcome { shown, nothingToRestore, failed };
using LibraryRestoreCheck = std::function<QCoro::Task<LibraryRestoreOutcome>(QPointer<QWidget> context)>;

class DrawerSyncBackupScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kUpToDateMs = 4000;

    // Without a restore check (the library's prompt is not there yet) the
    // check reads as failed.
    DrawerSyncBackupScreen(AuthStore &auth, QPointer<Router> router, LibraryRestoreCheck restore = {},
                           QWidget *parent = nullptr);

    [[nodiscard]] bool connected() const;
    [[nodiscard]] QStringList actionLabels() const;
    [[nodiscard]] QWidget *action(const QString &label) const;
    [[nodiscard]] QString metaValue(const QString &label) const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool explanationShown() const;
    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }

private:
    void rebuild();
    QCoro::Task<> restoreLibrary();

    AuthStore &_auth;
    QPointer<Router> _router;
    LibraryRestoreCheck _restore;
    DrawerUtilityScaffold *_scaffold = nullptr;
};

} // namespace lectorio
