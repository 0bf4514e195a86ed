#pragma once

// The signed-in user's card: the name line, the address and the sync status.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QDate>

#include <functional>
#include <optional>

namespace lectorio {

class KitText;

// "Mar 7, 2025": the short month, the day without a leading zero, the year.
[[nodiscard]] QString _formatDate(const QDate &date);

// Why a copy with no account server syncs nothing, names nothing and deletes no account.
[[nodiscard]] QString noAccountServerReason();

// The name and "Edit", or "Add your name" and "Add"; a tap edits it.
class AccountNameRow final : public TapSurface {
    Q_OBJECT
public:
    AccountNameRow(const std::optional<QString> &name, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString actionLabel() const;

private:
    KitText *_name;
    KitText *_action;
};

// The sync status and "Sync & Backup"; a tap opens that page, where the library is restored.
class AccountSyncRow final : public TapSurface {
    Q_OBJECT
public:
    AccountSyncRow(bool connected, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QString shownStatus() const;

private:
    KitText *_status;
};

class AccountIdentityCard final : public DecoratedBox {
    Q_OBJECT
public:
    AccountIdentityCard(const std::optional<QString> &displayName, const std::optional<QString> &email,
                        std::function<void()> onEditName, std::function<void()> onOpenSync,
                        QWidget *parent = nullptr);

    // Null when this copy has no account server, where the name cannot change.
    [[nodiscard]] AccountNameRow *nameRow() const { return _nameRow; }
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] QString shownEmail() const;
    // "Connected", or "Local only" when this copy has no account server.
    [[nodiscard]] QString shownStatus() const { return _sync->shownStatus(); }
    [[nodiscard]] AccountSyncRow *syncRow() const { return _sync; }
    // Why nothing syncs; empty when something does.
    [[nodiscard]] QString shownReason() const;

private:
    [[nodiscard]] static KitText *_label(const QString &text);
    [[nodiscard]] static KitText *_value(const QString &text);

    AccountNameRow *_nameRow = nullptr;
    KitText *_plainName = nullptr;
    KitText *_email;
    AccountSyncRow *_sync;
    KitText *_reason = nullptr;
};

} // namespace lectorio
