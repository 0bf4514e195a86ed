/*
 * Lays out the share page and keeps one configuration in step across the card, the carousel and
 * the control rows. A choice in any of them arrives at _update, which applies it everywhere and
 * saves it; the stored configuration loaded at the start goes through _apply alone. The image
 * actions run as coroutines that wait for a capture, with _busy barring a second one. The page can
 * be closed or destroyed during a wait, so they hold a QPointer to it and look at it and at
 * _closing before going on.
 */
#include "features/share_card/presentation/share_card_composer.h"

#include "features/share_card/application/share_card_export.h"
#include "features/share_card/application/share_card_prefs.h"
#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_actions.h"
#include "features/share_card/presentation/share_card_capture.h"
#include "features/share_card/presentation/share_card_control_row.h"
#include "features/share_card/presentation/share_card_permission.h"
#include "features/share_card/presentation/share_card_preview.h"
#include "features/share_card/presentation/share_card_style_carousel.h"
#include "platform/picture_gallery.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kComposerToastDuration{2000};
constexpr int kComposerMaxWidth = 600;
constexpr int kComposerBarHeight = 56;
constexpr int kComposerPreviewShare = 6;
constexpr int kComposerRowsShare = 5;
constexpr int kComposerGap = 14;

const QString kCouldNotBuildImage = QStringLiteral("Couldn't build the image");

} // namespace

ShareCardComposer::ShareCardComposer(ShareCardContent content, std::optional<QString> notice, QWidget *host)
    : QWidget(host), _content(std::move(content)), _notice(std::move(notice))
{
    setObjectName(QStringLiteral("ShareCardComposer"));
    setFocusPolicy(Qt::StrongFocus);
    // One callback serves the carousel and the three rows: each hands over a whole configuration,
    // not just the field it changed.
    auto changed = [this](const ShareCardConfig &config) { _update(config); };

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 16);
    auto *page = new QWidget(this);
    page->setMaximumWidth(kComposerMaxWidth);
    outer->addWidget(page);
    auto *column = flushColumn(page, 0);

    auto *bar = flushRow(nullptr);
    _closeButton = new RoundIconButton(QStringLiteral("close"), 24, 44, QStringLiteral("Close"), true,
                                       [this] { close(); }, page);
    bar->addWidget(_closeButton);
    auto *title = new KitText(_content.reference, {.font = kitFont(17, 700), .wrap = false,
                                                   .alignment = Qt::AlignCenter},
                              page);
    // An ignored width hint keeps a long reference from widening the page; the title takes what
    // the two buttons leave.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(title, 1);
    _shareTextButton = new RoundIconButton(QStringLiteral("short_text"), 24, 44, QStringLiteral("Share as text"), true,
                                           [this] { startDetached(shareText()); }, page);
    bar->addWidget(_shareTextButton);
    auto *barBox = new QWidget(page);
    barBox->setFixedHeight(kComposerBarHeight);
    // The layout was made without a widget. Setting it here also moves the buttons and the title,
    // created under the page, into this box, whose fixed height then holds them.
    barBox->setLayout(bar);
    column->addWidget(barBox);

    // The configuration is still the default one here; the stored choice follows through
    // _loadConfig.
    _card = new ShareCard(_content, _config);
    _preview = new ShareCardPreviewFrame(_card, page);
    // The preview and the scrolled rows share the spare height 6 to 5: of 550 free pixels about
    // 300 go to the preview and 250 to the rows, as far as their size limits allow.
    column->addWidget(_preview, kComposerPreviewShare);
    if (_notice) {
        _noticeText = new KitText(*_notice, {.font = kitFont(12), .colour = &AppColors::textMuted,
                                             .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                  page);
        column->addSpacing(8);
        column->addWidget(_noticeText);
    }
    column->addSpacing(kComposerGap);
    _carousel = new ShareCardStyleCarousel(_config, changed, page);
    column->addWidget(_carousel);
    column->addSpacing(kComposerGap);

    auto *scroll = new QScrollArea(page);
    // No room kept for a bar the few rows seldom need: the rows reach the page's edge, where the
    // twelve swatches just fit the widest page.
    makeFramelessVerticalScroll(*scroll);
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget;
    auto *rowColumn = flushColumn(rows, kComposerGap);
    _variantRow = new ShareCardVariantRow(_config, changed, rows);
    _colorRow = new ShareCardColorRow(_config, changed, rows);
    _fontRow = new ShareCardFontRow(_config, changed, rows);
    rowColumn->addWidget(_variantRow);
    rowColumn->addWidget(_colorRow);
    rowColumn->addWidget(_fontRow);
    rowColumn->addStretch(1);
    scroll->setWidget(rows);
    // Has to follow setWidget, which turns background filling on for the widget it receives. With
    // both fills off, the page's own background shows through.
    rows->setAutoFillBackground(false);
    column->addWidget(scroll, kComposerRowsShare);
    column->addSpacing(kComposerGap);

    _actions = new ShareCardActions({.onCopy = [this] { startDetached(copyText()); },
                                     .onSave = [this] { startDetached(saveImage()); },
                                     .onShare = [this] { startDetached(shareImage()); }},
                                    page);
    column->addWidget(_actions);

    // Lets eventFilter follow the host's size, since no layout places this page in its host.
    if (host)
        host->installEventFilter(this);
    // Started last, because _apply touches the card, the preview, the carousel and all three rows.
    startDetached(_loadConfig(this));
}

QCoro::Task<> ShareCardComposer::open(QPointer<QWidget> context, ShareCardContent content,
                                      std::optional<QString> notice)
{
    if (!context)
        co_return;
    QWidget *host = overlayHostOf(context);
    auto *composer = new ShareCardComposer(std::move(content), std::move(notice), host);
    composer->setGeometry(host->rect());
    composer->show();
    composer->raise();
    composer->setFocus();
    // Settles when the page closes or is torn down with its window.
    auto outcome = std::make_shared<ModalSheetOutcome>();
    // Listens for destruction and not for closed(), since a host that is torn down deletes the
    // page without close() being called. The outcome is also the receiver, so it has to live until
    // the signal comes; the shared pointer in this coroutine's frame sees to that.
    QObject::connect(composer, &QObject::destroyed, outcome.get(), &ModalSheetOutcome::settled);
    QCoro::Task<std::optional<QVariant>> closing = awaitModalOutcome(outcome);
    co_await std::move(closing);
}

ShareCardComposer *ShareCardComposer::shownOver(QWidget *context)
{
    QWidget *host = context ? overlayHostOf(context) : nullptr;
    if (!host)
        return nullptr;
    // A composer is a direct child of its host, so deeper levels need no search. One that was
    // closed remains a child until its deferred deletion runs, which is why _closing is tested
    // too.
    for (ShareCardComposer *composer : host->findChildren<ShareCardComposer *>(Qt::FindDirectChildrenOnly))
        if (composer->isVisible() && !composer->_closing)
            return composer;
    return nullptr;
}

// A static function with a guarded pointer, because the page may be gone when the load completes.
// The result goes to _apply and not to _update: it needs no animation and is not written back to
// where it came from.
QCoro::Task<> ShareCardComposer::_loadConfig(QPointer<ShareCardComposer> self)
{
    QCoro::Task<ShareCardConfig> loading = loadShareCardConfig();
    const ShareCardConfig stored = co_await std::move(loading);
    if (self && !self->_closing)
        self->_apply(stored, false);
}

// Brings every view to the given configuration without saving it. The card comes before the
// preview, which is told that the card has changed.
void ShareCardComposer::_apply(const ShareCardConfig &config, bool animate)
{
    _config = config;
    _card->setConfig(config);
    _preview->cardChanged();
    _carousel->setConfig(config, animate);
    _variantRow->setConfig(config);
    _colorRow->setConfig(config);
    _fontRow->setConfig(config);
}

void ShareCardComposer::_update(const ShareCardConfig &config)
{
    _apply(config, true);
    // Saving runs detached, so the new look does not wait for the storage.
    startDetached(saveShareCardConfig(config));
}

void ShareCardComposer::_setBusy(bool busy)
{
    // A capture may end after close(); the action row is then left as it is.
    if (_closing)
        return;
    _busy = busy;
    _actions->setBusy(busy);
}

void ShareCardComposer::_toast(const QString &message)
{
    if (_closing)
        return;
    // Above the action row, which the bar would otherwise cover.
    const QWidget *host = overlayHostOf(this);
    // The distance from the top of the action row to the host's bottom edge. In a host 800 high, a
    // row 48 high above the 16 margin starts at 736 and gives 64. The maximum keeps a row that
    // lies below the host's edge from giving a negative value.
    const int clearance = _actions && host ? std::max(0, host->height() - _actions->mapTo(host, QPoint(0, 0)).y()) : 0;
    startDetached(showSnackBar(this, message, kComposerToastDuration, SnackBarOptions{.bottomClearance = clearance}));
}

void ShareCardComposer::close()
{
    // Sets the flag and reads its old value in one step, so a second call ends here and closed()
    // is emitted once.
    if (std::exchange(_closing, true))
        return;
    Q_EMIT closed();
    hide();
    // Deletion is deferred because close() is called from the close button's tap and from
    // keyPressEvent, which still run on this page or its child.
    deleteLater();
}

QCoro::Task<std::optional<QByteArray>> ShareCardComposer::capture()
{
    // The flag is set before the first wait, so a second call made during a capture finds it and
    // gets nullopt at once.
    if (_busy)
        co_return std::nullopt;
    QPointer<ShareCardComposer> self = this;
    _setBusy(true);
    QCoro::Task<std::optional<QByteArray>> capturing = captureShareCard(_card);
    std::optional<QByteArray> png = co_await std::move(capturing);
    // The page may have been destroyed during the wait, so members are reached through the guard.
    // The bytes live in the coroutine's frame and are returned in either case.
    if (self)
        self->_setBusy(false);
    co_return png;
}

QCoro::Task<std::optional<QByteArray>> ShareCardComposer::_captureOrSay()
{
    QPointer<ShareCardComposer> self = this;
    QCoro::Task<std::optional<QByteArray>> capturing = capture();
    std::optional<QByteArray> png = co_await std::move(capturing);
    // Callers can return silently on nullopt, since the message has been shown here.
    if (self && !png)
        _toast(kCouldNotBuildImage);
    co_return png;
}

QCoro::Task<> ShareCardComposer::copyText()
{
    QGuiApplication::clipboard()->setText(_content.plainText());
    _toast(QStringLiteral("Copied ") + _content.reference);
    // Nothing is awaited, but co_return makes this a coroutine like the other three actions, so
    // all can be started the same way.
    co_return;
}

QCoro::Task<> ShareCardComposer::shareText()
{
    QWidget *button = _shareTextButton;
    QCoro::Task<> sharing = shareCardTextToSheet(this, _content, shareOriginFor(button ? button : this));
    co_await std::move(sharing);
}

QCoro::Task<> ShareCardComposer::shareImage()
{
    QPointer<ShareCardComposer> self = this;
    // The menu opens at the button that asked for it.
    const std::optional<QRect> anchor = shareOriginFor(_actions ? _actions->shareButton() : this);
    // Copied into the frame before the wait, so that the file name and the subject do not depend
    // on the page afterwards.
    const QString reference = _content.reference;
    QCoro::Task<std::optional<QByteArray>> capturing = _captureOrSay();
    const std::optional<QByteArray> png = co_await std::move(capturing);
    if (!self || !png)
        co_return;
    const std::optional<ShareCardFile> file = shareCardTempFile(*png, reference);
    if (!file) {
        _toast(kCouldNotBuildImage);
        co_return;
    }
    // The page can be closed but not yet deleted: the guard is then still set, and _closing alone
    // keeps the share sheet from opening.
    if (_closing)
        co_return;
    QCoro::Task<> sharing = shareCardToSheet(self.data(), *file, reference, anchor);
    co_await std::move(sharing);
}

QCoro::Task<> ShareCardComposer::saveImage()
{
    QPointer<ShareCardComposer> self = this;
    // Access is asked for before the capture, so a refusal costs no rendering.
    QCoro::Task<bool> asking = ensurePhotoSaveAccess(self.data());
    const bool allowed = co_await std::move(asking);
    // The order matters: _closing is a member and may be read only once self is known to be alive.
    if (!allowed || !self || _closing)
        co_return;
    QCoro::Task<std::optional<QByteArray>> capturing = _captureOrSay();
    const std::optional<QByteArray> png = co_await std::move(capturing);
    if (!self || !png)
        co_return;
    // The result is the text of a failure, and its absence means success. The toast shows that
    // text or else the place the picture went to.
    const std::optional<QString> failure = saveCardToGallery(*png, _content.reference);
    // A desktop has no photo library: the toast names the folder the card went to.
    _toast(failure.value_or(QStringLiteral("Saved to ") + PictureGallery::current().placeName()));
}

void ShareCardComposer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole page, as the host's other content lies beneath it.
    painter.fillRect(rect(), AppColors::background());
}

void ShareCardComposer::keyPressEvent(QKeyEvent *event)
{
    // Android's back button arrives as Key_Back. Returning without the base call leaves the event
    // accepted, so the parent does not act on it as well.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ShareCardComposer::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the page covering its host when the host is resized. The event is observed and not
    // consumed, so the host still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
