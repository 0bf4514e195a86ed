#pragma once

// The size policy of a part whose height follows the width it is given
// (wrapped text, flows, grids), so that layouts ask it for that height.

#include <QSizePolicy>

namespace lectorio {

[[nodiscard]] inline QSizePolicy heightForWidthPolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(true);
    return policy;
}

} // namespace lectorio
