#pragma once

// The full-screen page on which a verse, a passage or a word becomes a share
// card: the preview, the style carousel, the variant, colour and font rows
// and the actions (copy the text, save the picture, share it), with "Share
// as text" in the top bar. The choice is remembered for the user.

#include "features/share_card/application/share_card_config.h"
#include "features/share_card/application/share_card_content.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class KitText;
class ShareCard;
class ShareCardActions;
class ShareCardColorRow;
class ShareCardFontRow;
class ShareCardPreviewFrame;
class ShareCardStyleCarousel;
class ShareCardVariantRow;
class TapSurface;

class ShareCardComposer final : public QWidget {
    Q_OBJECT
public:
    ShareCardComposer(ShareCardContent content, std::optional<QString> notice, QWidget *host);

    // Over the window's top layer; completes when the page is closed.
    static QCoro::Task<> open(QPointer<QWidget> context, ShareCardContent content,
                              std::optional<QString> notice = std::nullopt);
    // The composer shown over the window of a widget now, if any.
    [[nodiscard]] static ShareCardComposer *shownOver(QWidget *context);

    [[nodiscard]] const ShareCardContent &content() const { return _content; }
    [[nodiscard]] const std::optional<QString> &notice() const { return _notice; }
    [[nodiscard]] const ShareCardConfig &config() const { return _config; }
    [[nodiscard]] bool busy() const { return _busy; }
    void close();

    // The four actions; each completes when its messages are out.
    QCoro::Task<> copyText();
    QCoro::Task<> saveImage();
    QCoro::Task<> shareImage();
    QCoro::Task<> shareText();
    // The card as PNG bytes; none while another capture runs or when nothing came out.
    QCoro::Task<std::optional<QByteArray>> capture();

    [[nodiscard]] ShareCard *card() const { return _card; }
    [[nodiscard]] ShareCardPreviewFrame *preview() const { return _preview; }
    [[nodiscard]] KitText *noticeText() const { return _noticeText; }
    [[nodiscard]] ShareCardStyleCarousel *carousel() const { return _carousel; }
    [[nodiscard]] ShareCardVariantRow *variantRow() const { return _variantRow; }
    [[nodiscard]] ShareCardColorRow *colorRow() const { return _colorRow; }
    [[nodiscard]] ShareCardFontRow *fontRow() const { return _fontRow; }
    [[nodiscard]] ShareCardActions *actions() const { return _actions; }
    [[nodiscard]] TapSurface *closeButton() const { return _closeButton; }
    [[nodiscard]] TapSurface *shareTextButton() const { return _shareTextButton; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<> _loadConfig(QPointer<ShareCardComposer> self);
    void _update(const ShareCardConfig &config);
    void _apply(const ShareCardConfig &config, bool animate);
    void _setBusy(bool busy);
    void _toast(const QString &message);
    // The capture, or "Couldn't build the image" said when it gave none.
    QCoro::Task<std::optional<QByteArray>> _captureOrSay();

    ShareCardContent _content;
    std::optional<QString> _notice;
    ShareCardConfig _config;
    bool _busy = false;
    bool _closing = false;
    ShareCard *_card = nullptr;
    ShareCardPreviewFrame *_preview = nullptr;
    KitText *_noticeText = nullptr;
    ShareCardStyleCarousel *_carousel = nullptr;
    ShareCardVariantRow *_variantRow = nullptr;
    ShareCardColorRow *_colorRow = nullptr;
    ShareCardFontRow *_fontRow = nullptr;
    ShareCardActions *_actions = nullptr;
    TapSurface *_closeButton = nullptr;
    TapSurface *_shareTextButton = nullptr;
};

} // namespace lectorio
