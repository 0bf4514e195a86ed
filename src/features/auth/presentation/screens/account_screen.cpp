/*
 * Shows the guest or the signed-in view of the account in one scroll area and swaps the whole
 * column when the account data changes. AuthStore::changed leads to rebuildIfChanged(), which
 * compares a fresh snapshot from current() with the one last drawn and calls rebuild() only if
 * they differ. rebuild() stores the new snapshot, fills a new column and retires the old one, so a
 * widget taken from an accessor is good only until the next rebuild.
 */
#include "features/auth/presentation/screens/account_screen.h"

#include "services/session/supabase_config.h"

#include "features/auth/presentation/widgets/account_danger_zone.h"
#include "features/auth/presentation/widgets/account_identity_card.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/delete_account_sheet.h"
#include "features/auth/presentation/widgets/display_name_dialog.h"
#include "features/auth/presentation/widgets/guest_account_view.h"
#include "services/session/supabase_config.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kAccountTitleSize = 28;
constexpr int kAccountSideMargin = 20;
constexpr int kAccountCardGap = 16;

} // namespace

AccountScreen::AccountScreen(AppServices &services, Router &router, QWidget *parent)
    : QWidget(parent), _services(services), _router(&router), _scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("AccountScreen"));
    makeFramelessVerticalScroll(*_scroll);
    _scroll->viewport()->setAutoFillBackground(false);
    auto *layout = flushColumn(this);
    layout->addWidget(_scroll);
    AuthStore &auth = services.authStore();
    connect(&auth, &AuthStore::changed, this, &AccountScreen::rebuildIfChanged);
    rebuild();
    // Started after the connection, so that a name which arrives with a changed signal is drawn.
    startDetached(auth.refreshDisplayName());
}

AccountScreen::Shown AccountScreen::current() const
{
    const AuthStore &auth = _services.authStore();
    // The defaults of Shown describe a guest without e-mail or name, so two guest snapshots
    // compare equal and cause no rebuild.
    if (auth.needsAccount())
        return {};
    return {.guest = false, .email = auth.email(), .name = auth.displayName()};
}

void AccountScreen::rebuildIfChanged()
{
    if (_shown != current())
        rebuild();
}

void AccountScreen::rebuild()
{
    _shown = current();
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("AccountColumn"));
    auto *layout = paddedColumn(column, QMargins(kAccountSideMargin, 8, kAccountSideMargin, 28), kAccountCardGap);
    if (_router)
        layout->addWidget(new PageHeader(QStringLiteral("Account"), kAccountTitleSize, *_router));
    // The old widgets live on until deleteLater() takes effect, so these pointers would not yet be
    // null by themselves. _legal needs no reset, as both branches below assign it.
    _guest = nullptr;
    _identity = nullptr;
    _danger = nullptr;
    if (_shown->guest) {
        _guest = new GuestAccountView(_router);
        layout->addWidget(_guest);
        _legal = _guest->findChild<AccountLegalSection *>();
    } else {
        QPointer<Router> router = _router;
        _identity = new AccountIdentityCard(_shown->name, _shown->email, [this] { editName(); }, [router] {
            if (router)
                router->push(QStringLiteral("/sync-backup"));
        });
        layout->addWidget(_identity);
        _legal = new AccountLegalSection([router](const QString &location) {
            if (router)
                router->push(location);
        });
        layout->addWidget(_legal);
        // Deleting the account needs its server; the card says why it is not offered.
        if (SupabaseConfig::isConfigured()) {
            _danger = new AccountDangerZone([this] { deleteAccount(); });
            layout->addWidget(_danger);
        }
    }
    layout->addStretch(1);
    // Taken out first because setWidget() deletes the widget it replaces at once, which would be
    // too early if a handler inside that column had led to this rebuild. The first build finds
    // nothing to take.
    QWidget *previous = _scroll->takeWidget();
    _scroll->setWidget(column);
    if (previous)
        previous->deleteLater();
}

void AccountScreen::editName()
{
    startDetached(showDisplayNameDialog(this, QPointer<AuthStore>(&_services.authStore())));
}

void AccountScreen::deleteAccount() { startDetached(DeleteAccountSheet::open(this, _services, _router)); }

} // namespace lectorio
