#pragma once

// Capturing the composed card and handing it, or its text, to the share layer.

#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_export.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class ShareCard;

// The card's font registered, two turns of the event loop, then the card
// rendered at ratio 3 (1080 × 1080) as PNG; none when the card is gone or
// nothing came out.
QCoro::Task<std::optional<QByteArray>> captureShareCard(QPointer<ShareCard> boundary);
// The box the widget covers on screen; none while it is not shown.
[[nodiscard]] std::optional<QRect> shareOriginFor(const QWidget *context);
// The one file with the reference as subject.
QCoro::Task<> shareCardToSheet(QPointer<QWidget> context, ShareCardFile file, QString reference,
                               std::optional<QRect> anchor);
// The card's plain text with its reference as subject.
QCoro::Task<> shareCardTextToSheet(QPointer<QWidget> context, ShareCardContent content, std::optional<QRect> anchor);

} // namespace lectorio
