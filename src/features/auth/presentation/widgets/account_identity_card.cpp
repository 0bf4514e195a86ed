/*
 * Shows the name, the address and the sync state of the account in one column. Whether an account
 * server is configured is read once, in the card's constructor, and decides if the name is an
 * editable row or plain text, how the sync row looks and if a reason is added below. The accessors
 * read their text back from the labels, so they return what is displayed, placeholders included.
 */
#include "features/auth/presentation/widgets/account_identity_card.h"

#include "features/auth/presentation/widgets/account_buttons.h"

#include "services/session/supabase_config.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QVBoxLayout>

namespace lectorio {
// Needs a valid date: month() counts from 1 and the table from 0, so month 12 reads entry 11,
// "Dec".
QString _formatDate(const QDate &date)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(months[date.month() - 1])).arg(date.day()).arg(date.year());
}

QString noAccountServerReason()
{
    return QStringLiteral("This copy has no account server set up, so nothing syncs, and the name and the account "
                          "cannot be changed or deleted here.");
}

AccountNameRow::AccountNameRow(const std::optional<QString> &name, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("AccountNameRow"));
    // A missing name and an empty one are treated alike. Blanks are not trimmed here; the card
    // does that before it builds the row.
    const bool named = name && !name->isEmpty();
    setSemantics(this, named ? *name : QStringLiteral("Add your name"), true);
    auto *row = paddedRow(this, QMargins(0, 4, 0, 4), 4);
    _name = new KitText(named ? *name : QStringLiteral("Add your name"),
                        {.font = kitFont(15, 600), .colour = named ? ColourRole(&AppColors::text) : ColourRole(&AppColors::textMuted),
                         .wrap = false});
    // The stretch gives the name the spare width and pushes the action and the chevron to the
    // right edge.
    row->addWidget(_name, 1, Qt::AlignVCenter);
    _action = new KitText(named ? QStringLiteral("Edit") : QStringLiteral("Add"),
                          {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false});
    row->addWidget(_action, 0, Qt::AlignVCenter);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::primary), 0, Qt::AlignVCenter);
}

// For an unnamed account this is the prompt "Add your name", not an empty string.
QString AccountNameRow::shownName() const { return _name->text(); }

QString AccountNameRow::actionLabel() const { return _action->text(); }

// Icon, status text, colour and weight all follow from `connected`, which is not stored, so
// showing another state takes a new row.
AccountSyncRow::AccountSyncRow(bool connected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("AccountSyncRow"));
    setSemantics(this, QStringLiteral("Sync & Backup"), true);
    const ColourRole colour = connected ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted);
    auto *row = paddedRow(this, QMargins(0, 4, 0, 4), 8);
    row->addWidget(new KitIcon(connected ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"), 20, colour), 0,
                   Qt::AlignVCenter);
    _status = new KitText(connected ? QStringLiteral("Connected") : QStringLiteral("Local only"),
                          {.font = kitFont(14, connected ? 600 : 500), .colour = colour, .wrap = false});
    row->addWidget(_status, 1, Qt::AlignVCenter);
    row->addWidget(new KitText(QStringLiteral("Sync & Backup"),
                               {.font = kitFont(14, 700), .colour = &AppColors::primary, .wrap = false}),
                   0, Qt::AlignVCenter);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::primary), 0, Qt::AlignVCenter);
}

QString AccountSyncRow::shownStatus() const { return _status->text(); }

AccountIdentityCard::AccountIdentityCard(const std::optional<QString> &displayName, const std::optional<QString> &email,
                                         std::function<void()> onEditName, std::function<void()> onOpenSync,
                                         QWidget *parent)
    : DecoratedBox([] { return stainedGlassCardDecoration(kAccountCardRadius); }, parent)
{
    setObjectName(QStringLiteral("AccountIdentityCard"));
    auto *column = paddedColumn(this, QMargins(16, 16, 16, 16), 4);
    column->addWidget(_label(QStringLiteral("Name")));
    // Trimming comes before the emptiness tests below: "  Ann " becomes "Ann", and a name of
    // blanks becomes empty and is shown as missing in either branch.
    std::optional<QString> name = displayName ? std::optional<QString>(displayName->trimmed()) : std::nullopt;
    // A session kept from a run with a server syncs nothing, and names
    // nothing, in a copy that has none.
    const bool connected = SupabaseConfig::isConfigured();
    // Exactly one of `_nameRow` and `_plainName` is set here and the other stays null; shownName()
    // relies on that. Without a server `onEditName` is not used, so nothing can start an edit.
    if (connected) {
        _nameRow = new AccountNameRow(name, std::move(onEditName));
        column->addWidget(_nameRow);
    } else {
        _plainName = _value(name && !name->isEmpty() ? *name : QStringLiteral("No name"));
        column->addWidget(_plainName);
    }
    column->addSpacing(10);
    column->addWidget(_label(QStringLiteral("Signed in as")));
    // A missing address and an empty one both give the placeholder; unlike the name, the address
    // is not trimmed.
    _email = _value(email && !email->isEmpty() ? *email : QStringLiteral("No email"));
    column->addWidget(_email);
    column->addSpacing(10);
    column->addWidget(_label(QStringLiteral("Sync Status")));
    // The row gets its tap callback in both states, so the sync page can be opened from a "Local
    // only" card too.
    _sync = new AccountSyncRow(connected, std::move(onOpenSync));
    column->addWidget(_sync);
    if (!connected) {
        _reason = new KitText(noAccountServerReason(), {.font = kitFont(13), .colour = &AppColors::textMuted});
        column->addWidget(_reason);
    }
}

// Whichever widget the constructor built answers; `_plainName` is non-null whenever `_nameRow` is
// null.
QString AccountIdentityCard::shownName() const { return _nameRow ? _nameRow->shownName() : _plainName->text(); }

// The label exists only without a server, so its null pointer stands for "no reason to give".
QString AccountIdentityCard::shownReason() const { return _reason ? _reason->text() : QString(); }

QString AccountIdentityCard::shownEmail() const { return _email->text(); }


// Returned without a parent; adding it to the card's layout is what gives it one, so a caller has
// to place the result.
KitText *AccountIdentityCard::_label(const QString &text)
{
    return new KitText(text, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
}

KitText *AccountIdentityCard::_value(const QString &text)
{
    return new KitText(text, {.font = kitFont(15, 600), .colour = &AppColors::text});
}

} // namespace lectorio
