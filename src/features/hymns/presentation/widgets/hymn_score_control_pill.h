#pragma once

// The ground the score player's controls share: a hairline border around
// the surface at 60 %, its ends fully round.

class QPainter;
class QRectF;

namespace lectorio {

void paintScoreControlPill(QPainter &painter, const QRectF &box);

} // namespace lectorio
