#pragma once

// The card that starts the deletion of the account.

#include "shared/widgets/effects/box_decoration.h"

#include <functional>

namespace lectorio {

class AccountButton;

class AccountDangerZone final : public DecoratedBox {
    Q_OBJECT
public:
    explicit AccountDangerZone(std::function<void()> onDelete, QWidget *parent = nullptr);

    [[nodiscard]] AccountButton *deleteButton() const { return _delete; }

private:
    AccountButton *_delete;
};

} // namespace lectorio
