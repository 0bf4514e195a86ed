#pragma once

// The card types the data-driven share card tests put in their tables.

#include "features/share_card/application/share_card_config.h"

#include <QMetaType>

Q_DECLARE_METATYPE(lectorio::ShareCardStyle)
Q_DECLARE_METATYPE(lectorio::ShareCardConfig)
