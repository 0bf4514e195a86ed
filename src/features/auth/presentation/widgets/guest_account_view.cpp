/*
 * Lays out the guest's page as a column of two parts, the account card and the legal section. The
 * constructor collects the card's rows in display order, chosen by whether an account server is
 * configured, and _card() then stacks them, spacing each by its type and object name. Navigation
 * goes through pushing(), which holds the router weakly. Without a server both account buttons
 * stay null, so users of their accessors have to check.
 */
#include "features/auth/presentation/widgets/guest_account_view.h"

#include "features/auth/presentation/widgets/account_buttons.h"
#include "features/auth/presentation/widgets/account_legal_section.h"
#include "features/auth/presentation/widgets/no_account_server_note.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_config.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kOutlineAlpha = 0.55;

// The returned closure keeps its own copy of the location and tests the router at the time of the
// tap, so it may outlive the router and then does nothing.
std::function<void()> pushing(QPointer<Router> router, const QString &location)
{
    return [router, location] {
        if (router)
            router->push(location);
    };
}

} // namespace

GuestAccountView::GuestAccountView(QPointer<Router> router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GuestAccountView"));
    // Icon and text share one line, so they get a widget of their own that enters the card's
    // column as a single row.
    auto *status = new QWidget;
    auto *statusRow = flushRow(status, 8);
    statusRow->addWidget(new KitIcon(QStringLiteral("phone_android"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    statusRow->addWidget(new KitText(QStringLiteral("This device only"),
                                     {.font = kitFont(14), .colour = &AppColors::textSecondary, .wrap = false}),
                         1, Qt::AlignVCenter);
    auto *column = flushColumn(this, 16);
    QList<QWidget *> rows{_label(QStringLiteral("Signed in as")), _value(QStringLiteral("Guest — no account yet")),
                          _label(QStringLiteral("Sync Status")), status};
    // Without a server, account forms would only fail: the card says why instead.
    if (SupabaseConfig::isConfigured()) {
        auto *explanation = new KitText(
            QStringLiteral("Your notes, highlights and library live on this device. Create a free account to back them up "
                           "and sync across devices — everything you have made so far comes with you."),
            {.font = kitFont(14), .colour = &AppColors::textSecondary, .lineHeight = 1.4});
        _create = new AccountButton(QStringLiteral("person_add"), QStringLiteral("Create free account"), std::nullopt,
                                    pushing(router, QStringLiteral("/sign-up")));
        // The outline colour is passed as a function, so the alpha is applied to whatever the
        // primary colour is when it is asked for, not to a colour fixed here.
        _signIn = new AccountButton(QStringLiteral("login"), QStringLiteral("Sign in"),
                                    AccountButton::Outline{&AppColors::primary,
                                                           [] { return withAlpha(AppColors::primary(), kOutlineAlpha); }},
                                    pushing(router, QStringLiteral("/sign-in")));
        rows << explanation << _create << _signIn;
    } else {
        rows << new NoAccountServerNote;
    }
    column->addWidget(_card(rows));
    // The location is known only when a link is chosen, so the closure from pushing() is built and
    // called in one go, which reuses its router check.
    column->addWidget(new AccountLegalSection([router](const QString &location) { pushing(router, location)(); }));
}

// Takes the rows in the order they appear. An empty list gives an empty card, since first() is
// read only inside the loop.
QWidget *GuestAccountView::_card(const QList<QWidget *> &children)
{
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(kAccountCardRadius); });
    card->setObjectName(QStringLiteral("GuestAccountCard"));
    auto *column = paddedColumn(card, QMargins(16, 16, 16, 16), 6);
    for (QWidget *child : children) {
        // A caption gets extra space above it to part it from the previous group: "Sync Status"
        // gets 8 pixels, while "Signed in as" comes first and gets none. The name test is needed
        // because values and the explanation are KitText too.
        if (child != children.first() && (qobject_cast<KitText *>(child) && child->objectName() == QLatin1String("GuestCaption")))
            column->addSpacing(8);
        // Each button gets 4 extra pixels above it, so the two do not sit as close as lines of
        // text.
        if (qobject_cast<AccountButton *>(child))
            column->addSpacing(4);
        column->addWidget(child);
    }
    return card;
}

KitText *GuestAccountView::_label(const QString &text)
{
    auto *caption = new KitText(text.toUpper(), {.font = kitFont(11, 700, 1.2), .colour = &AppColors::textMuted, .wrap = false});
    // _card() recognises captions by this name, so changing it here alone would lose the gap
    // between the groups.
    caption->setObjectName(QStringLiteral("GuestCaption"));
    return caption;
}

KitText *GuestAccountView::_value(const QString &text)
{
    return new KitText(text, {.font = kitFont(15, 600), .colour = &AppColors::text});
}

} // namespace lectorio
