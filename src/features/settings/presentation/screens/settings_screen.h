#pragma once

// "/settings": the account card, the home-screen widget, reminders,
// interface and about sections and, for operators, the admin dashboard.
// Every value is read from the stores; every control calls a store setter
// or opens another page or sheet.

#include "shared/navigation/admin_gate_screen.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class AppServices;
class DrawerUtilityScaffold;
class Router;
class SettingsAccountCard;
class SettingsInterfaceSection;
class SettingsWidgetsSection;

class SettingsScreen final : public QWidget {
    Q_OBJECT
public:
    SettingsScreen(AppServices &services, QPointer<Router> router, AdminAccessCheck adminAccess,
                   QWidget *parent = nullptr);

    [[nodiscard]] DrawerUtilityScaffold *scaffold() const { return _scaffold; }
    [[nodiscard]] SettingsAccountCard *accountCard() const { return _account; }
    [[nodiscard]] SettingsWidgetsSection *widgetsSection() const { return _widgets; }
    [[nodiscard]] SettingsInterfaceSection *interfaceSection() const { return _interface; }
    // The "ADMIN" caption and its "Dashboard" row, shown only for operators.
    [[nodiscard]] QWidget *adminSection() const { return _admin; }
    // The captions in page order, as shown ("[ACCOUNT]").
    [[nodiscard]] QStringList sectionTitles() const;

private:
    static QCoro::Task<> checkAdmin(QPointer<SettingsScreen> self, AdminAccessCheck check, int generation);
    void runAdminCheck();

    AppServices &_services;
    AdminAccessCheck _adminAccess;
    DrawerUtilityScaffold *_scaffold = nullptr;
    SettingsAccountCard *_account = nullptr;
    SettingsWidgetsSection *_widgets = nullptr;
    SettingsInterfaceSection *_interface = nullptr;
    QWidget *_admin = nullptr;
    QString _checkedUser;
    int _adminGeneration = 0;
};

} // namespace lectorio
