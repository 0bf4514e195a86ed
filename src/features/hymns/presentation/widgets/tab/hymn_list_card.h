#pragma once

// A hymn's row card: its picture, title and first tradition, the meta line,
// its topics, the download control and the play button. The card has no tap
// of its own: screens wrap it in an InteractiveCard that plays the hymn.

#include "models/hymns/hymn.h"
#include "shared/widgets/cards/hymn_card_hooks.h"

#include <QStringList>
#include <QWidget>

namespace lectorio {

class HymnListCard final : public QWidget {
    Q_OBJECT
public:
    HymnListCard(const Hymn &hymn, const QStringList &traditions, const QStringList &topicIds,
                 const HymnCardServices &services, QWidget *parent = nullptr);
};

// The first tradition's colour, the primary colour without one.
[[nodiscard]] QColor hymnAccentColour(const QStringList &traditions);

} // namespace lectorio
