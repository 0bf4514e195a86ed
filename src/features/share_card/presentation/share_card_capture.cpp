/*
 * Turns a live card into PNG bytes and passes a file or plain text on to the current share layer.
 * The capture is a coroutine that gives control back to the event loop before it renders, so the
 * card is held by a QPointer and tested again afterwards. The two share functions just wait for
 * the layer to finish.
 */
#include "features/share_card/presentation/share_card_capture.h"

#include "features/share_card/application/share_card_fonts.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_render.h"
#include "shared/desktop/share_layer.h"
#include "theme/reading_font_style.h"
#include "utils/async.h"

namespace lectorio {

QCoro::Task<std::optional<QByteArray>> captureShareCard(QPointer<ShareCard> boundary)
{
    if (boundary) {
        const QString family = shareCardFont(boundary->config().fontId).family;
        warmReadingFont(family, 400);
        warmReadingFont(family, 600);
    }
    // A layout or font change made just before is in place by then.
    for (int turn = 0; turn < 2; ++turn) {
        QCoro::Task<> next = nextTurn();
        co_await std::move(next);
    }
    // The card may have been destroyed during the two turns, so the test above the loop no longer
    // counts.
    if (!boundary)
        co_return std::nullopt;
    QByteArray png = encodeShareCardPng(renderShareCardImage(*boundary));
    // An empty encoding becomes nullopt, which leaves callers a single failure to test.
    if (png.isEmpty())
        co_return std::nullopt;
    co_return png;
}

std::optional<QRect> shareOriginFor(const QWidget *context)
{
    if (!context || !context->isVisible() || context->size().isEmpty())
        return std::nullopt;
    // The corner is in global coordinates and the size is the widget's own: a 48 by 48 button
    // whose corner maps to (300, 500) gives QRect(300, 500, 48, 48).
    return QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
}

QCoro::Task<> shareCardToSheet(QPointer<QWidget> context, ShareCardFile file, QString reference,
                               std::optional<QRect> anchor)
{
    QCoro::Task<> sheet = ShareLayer::current().shareFiles(context, {SharedFile{file.path, file.mimeType}},
                                                           std::move(reference), anchor);
    co_await std::move(sheet);
}

QCoro::Task<> shareCardTextToSheet(QPointer<QWidget> context, ShareCardContent content, std::optional<QRect> anchor)
{
    QCoro::Task<> sheet = ShareLayer::current().shareText(context, content.plainText(), content.reference, anchor);
    co_await std::move(sheet);
}

} // namespace lectorio
