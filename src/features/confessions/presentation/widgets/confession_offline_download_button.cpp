/*
 * Offers one part of a confession, its text or its narration, for offline use through a single
 * icon button. row() works out the present state from the running download, the offline services
 * and the connectivity store; refresh() turns it into look, tooltip and visibility, and press()
 * asks row() again to choose between downloading, removing and explaining. Because the state is
 * computed and not stored, a change in its sources shows only after the next refresh(). A running
 * download is known by _progress holding a value, even 0.
 */
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"

#include "services/confessions/downloads/downloaded_confession_audio_store.h"
#include "services/library/confession_catalog_service.h"
#include "services/session/supabase_config.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/fraction_ring.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDebug>
#include <QPainter>

namespace lectorio {
namespace {

constexpr double kOfflineRingStroke = 2.4;

QString partNoun(ConfessionDownloadPart part)
{
    return part == ConfessionDownloadPart::audio ? QStringLiteral("narration") : QStringLiteral("text");
}

} // namespace

ConfessionOfflineDownloadButton::ConfessionOfflineDownloadButton(ConfessionDocument document,
                                                                 ConfessionDownloadPart part, double iconSize,
                                                                 bool compact, ConnectivityStore &connectivity,
                                                                 QWidget *parent)
    : QWidget(parent), _document(std::move(document)), _part(part), _iconSize(iconSize), _connectivity(&connectivity)
{
    // The square leaves 12 pixels beyond the icon: an icon size of 24 gives a side of 36.
    const int side = int(iconSize + 12);
    setObjectName(QStringLiteral("ConfessionOffline:%1:%2").arg(partNoun(part), _document.meta.id));
    setFixedSize(side, side);
    _button = new PaintedIconButton(QSize(side, side), PaintedIconLook{}, [this] { press(); }, this);
    _spinner = new LoadingRing(this, iconSize - 4, kOfflineRingStroke);
    _spinner->setGeometry(rect());
    if (compact)
        _button->setContentsMargins(0, 0, 0, 0);
    if (part == ConfessionDownloadPart::audio) {
        DownloadedConfessionAudioStore &store = DownloadedConfessionAudioStore::instance();
        // Connected before initialize starts, so a change reported during it is not missed. The
        // text button does not listen to this store.
        connect(&store, &DownloadedConfessionAudioStore::changed, this, &ConfessionOfflineDownloadButton::refresh);
        startDetached(store.initialize());
    }
    // Back online, a catalogue that could not be read is read again.
    connect(&connectivity, &ConnectivityStore::changed, this, [this] {
        refresh();
        if (_connectivity && _connectivity->isOnline())
            readCatalogueIfUnread();
    });
    refresh();
    readCatalogueIfUnread();
}

// Does nothing once a catalogue is cached or when the text is already offline, so calling it on
// every connectivity change does not repeat a finished read.
void ConfessionOfflineDownloadButton::readCatalogueIfUnread()
{
    // Whether the server offers the text is known once its catalogue is read.
    if (SupabaseConfig::isConfigured() && !ConfessionCatalogService::instance().cached() &&
        !ConfessionOfflinePackService::isTextOffline(_document.meta.id))
        startDetached(_readCatalogue(this));
}

QCoro::Task<> ConfessionOfflineDownloadButton::_readCatalogue(QPointer<ConfessionOfflineDownloadButton> self)
{
    try {
        QCoro::Task<QList<ConfessionCatalogEntry>> reading = ConfessionCatalogService::instance().fetchCatalog();
        (void)co_await std::move(reading);
    } catch (...) {
        // The catalogue keeps why it could not be read: the button says it.
    }
    // Reached after success and failure alike, since either can change what row() returns. The
    // button may have been destroyed during the wait.
    if (self)
        self->refresh();
}

std::optional<UnavailableReason> ConfessionOfflineDownloadButton::unavailable() const
{
    return _part == ConfessionDownloadPart::audio ? ConfessionOfflinePackService::narrationUnavailable(_document)
                                                  : ConfessionOfflinePackService::textUnavailable(_document.meta.id);
}

QString ConfessionOfflineDownloadButton::partWhat() const
{
    return _part == ConfessionDownloadPart::audio ? QStringLiteral("this narration") : QStringLiteral("this text");
}

// The first match wins. A running download comes before everything, then a copy on the device,
// then a reason why the part cannot be had, and connectivity last. So a downloaded narration can
// still be removed without a connection, while one that could be downloaded disappears until the
// device is online.
ConfessionOfflineDownloadButton::Row ConfessionOfflineDownloadButton::row() const
{
    const QString &id = _document.meta.id;
    if (_progress)
        return Row::downloading;
    if (_part == ConfessionDownloadPart::audio) {
        if (ConfessionOfflinePackService::isAudioDownloaded(id))
            return Row::audioOffline;
        // A text that cannot be had has no narration either: the text's own button says why.
        if (ConfessionOfflinePackService::textUnavailable(id))
            return Row::hidden;
    } else if (ConfessionOfflinePackService::isTextInstalled(id)) {
        // Tested before the built-in text, so a text that is both counts as installed and keeps
        // its remove action.
        return Row::textInstalled;
    } else if (ConfessionOfflinePackService::isBuiltInText(id)) {
        return Row::textBuiltIn;
    }
    if (unavailable())
        return Row::unavailable;
    return _connectivity && _connectivity->isOnline() ? Row::downloadable : Row::hidden;
}

QString ConfessionOfflineDownloadButton::iconName() const
{
    const Row now = row();
    // In these two rows refresh() leaves the button's earlier look in place, so the stale icon
    // must not be reported.
    return now == Row::downloading || now == Row::hidden ? QString() : _button->look().icon;
}

QString ConfessionOfflineDownloadButton::tip() const
{
    const Row now = row();
    return now == Row::downloading || now == Row::hidden ? QString() : _button->toolTip();
}

bool ConfessionOfflineDownloadButton::isTappable() const
{
    const Row now = row();
    // An unavailable part counts as tappable because a press explains the reason. These four rows
    // must stay the ones press() acts on.
    return now == Row::audioOffline || now == Row::textInstalled || now == Row::downloadable || now == Row::unavailable;
}

void ConfessionOfflineDownloadButton::refresh()
{
    // One reading of the state serves the whole pass. Below, a widget without a parent is not
    // shown, because show() would open it as a window of its own.
    const Row now = row();
    // Nothing to offer takes no room: no empty square beside the document's other buttons.
    if (now == Row::hidden)
        hide();
    else if (isHidden() && parentWidget())
        show();
    // The dereference is covered by the test before it: row() returns downloading only while
    // _progress holds a value. The spinner stands for a download at 0; above that it gives way to
    // the ring drawn in paintEvent.
    _spinner->setVisible(now == Row::downloading && *_progress <= 0);
    _button->setVisible(now != Row::downloading && now != Row::hidden);
    _button->setEnabled(now != Row::textBuiltIn);
    const bool audio = _part == ConfessionDownloadPart::audio;
    switch (now) {
    case Row::audioOffline:
    case Row::textInstalled:
    case Row::textBuiltIn:
        _button->setLook(PaintedIconLook{.icon = audio ? QStringLiteral("headphones") : QStringLiteral("check_circle"),
                                         .iconSize = _iconSize,
                                         .iconColour = AppColors::primary(),
                                         .opacity = now == Row::textBuiltIn ? 0.5 : 1.0});
        _button->setTip(now == Row::textBuiltIn ? QStringLiteral("Included with the app")
                        : audio                 ? QStringLiteral("Narration downloaded · tap to remove")
                                                : QStringLiteral("Text downloaded · tap to remove"));
        break;
    case Row::downloadable:
        _button->setLook(PaintedIconLook{.icon = audio ? QStringLiteral("headphones_outlined")
                                                       : QStringLiteral("arrow_circle_down_outlined"),
                                         .iconSize = _iconSize,
                                         .iconColour = AppColors::textSecondary()});
        _button->setTip(audio ? QStringLiteral("Download narration for offline")
                              : QStringLiteral("Download text for offline"));
        break;
    case Row::unavailable:
        _button->setLook(PaintedIconLook{.icon = QStringLiteral("cloud_off"),
                                         .iconSize = _iconSize,
                                         .iconColour = AppColors::textMuted(),
                                         .opacity = 0.6});
        // Reading the reason again relies on row() having just found one through the same call.
        _button->setTip(unavailableLabel(*unavailable()));
        break;
    case Row::downloading:
    case Row::hidden:
        _button->setTip(QString());
        break;
    }
    // The ring is painted by this widget and not by a child, so each new fraction needs a repaint
    // here.
    update();
}

void ConfessionOfflineDownloadButton::press()
{
    // The state is worked out at the moment of the press, not taken from the last look. If the
    // connection has just gone, a download button yields hidden and the press does nothing.
    switch (row()) {
    case Row::audioOffline:
    case Row::textInstalled:
        startDetached(_remove(this));
        break;
    case Row::downloadable:
        startDetached(_download(this));
        break;
    case Row::unavailable:
        startDetached(showSnackBar(this, unavailableSentence(*unavailable(), partWhat())));
        break;
    case Row::downloading:
    case Row::textBuiltIn:
    case Row::hidden:
        break;
    }
}

void ConfessionOfflineDownloadButton::paintEvent(QPaintEvent *)
{
    if (!_progress || *_progress <= 0)
        return;
    SmoothPainter painter(this);
    // Uses the same size and stroke as the spinner, so the ring takes over from it without a jump.
    paintFractionRing(painter, QPointF(width() / 2.0, height() / 2.0), _iconSize - 4, kOfflineRingStroke, *_progress);
}

QCoro::Task<> ConfessionOfflineDownloadButton::_download(QPointer<ConfessionOfflineDownloadButton> self)
{
    // Set before the first wait, so that a second press finds the downloading row and starts
    // nothing.
    self->_progress = 0.0;
    self->refresh();
    // Copied out because the button may be destroyed while the coroutine waits.
    const QString id = self->_document.meta.id;
    const ConfessionDownloadPart part = self->_part;
    ConfessionOfflinePackService::PartDownload outcome;
    if (part == ConfessionDownloadPart::audio) {
        // Progress can arrive after the button has gone, so the callback checks its guarded
        // pointer each time.
        ConfessionOfflinePackService::Progress onProgress = [self](double fraction) {
            if (!self)
                return;
            self->_progress = fraction;
            self->refresh();
        };
        QCoro::Task<ConfessionOfflinePackService::PartDownload> narration =
            ConfessionOfflinePackService::instance().downloadAudio(id, onProgress);
        outcome = co_await std::move(narration);
    } else {
        // No progress callback is passed for a text, so _progress stays at 0 and the spinner runs
        // for the whole installation.
        QCoro::Task<ConfessionOfflinePackService::PartDownload> text =
            ConfessionOfflinePackService::instance().installText(id);
        outcome = co_await std::move(text);
    }
    if (!self)
        co_return;
    // Cleared before refresh(), since row() would otherwise still answer downloading.
    self->_progress.reset();
    self->refresh();
    if (!outcome.done)
        startDetached(showSnackBar(self.get(), outcome.sentence(self->partWhat())));
}

QCoro::Task<> ConfessionOfflineDownloadButton::_remove(QPointer<ConfessionOfflineDownloadButton> self)
{
    const bool audio = self->_part == ConfessionDownloadPart::audio;
    const QString id = self->_document.meta.id;
    const QString body = audio ? QStringLiteral("The narration will be removed. The text stays readable offline, and "
                                                "you can download the audio again anytime.")
                               : QStringLiteral("The text will no longer be available offline. The narration stays on "
                                                "this device.");
    // The order matters: the answer is compared below with 1, the position of Remove after Cancel
    // at 0.
    QList<AlertAction> actions;
    actions.push_back(AlertAction{QStringLiteral("Cancel")});
    actions.push_back(AlertAction{QStringLiteral("Remove"), AlertAction::Tone::emphasised});
    QCoro::Task<std::optional<int>> asking =
        showAlertDialog(self.get(), QStringLiteral("Remove offline download?"), body, std::move(actions));
    const std::optional<int> answer = co_await std::move(asking);
    // An empty answer also differs from 1, so a dialog left without a choice removes nothing.
    if (answer != 1)
        co_return;
    // From here on only the copied id and flag are used, so a confirmed removal goes ahead even if
    // the button was destroyed while the dialog was open.
    try {
        if (audio)
            co_await ConfessionOfflinePackService::instance().removeAudio(id);
        else
            co_await ConfessionOfflinePackService::instance().removeText(id);
    } catch (...) {
        // A failure is only logged. The refresh below asks the services again, so a part they
        // still report as present keeps its downloaded look.
        qWarning().noquote() << QStringLiteral("[ConfessionOffline] %1 not removed: %2")
                                    .arg(id, describeException(std::current_exception()));
    }
    if (self)
        self->refresh();
}

} // namespace lectorio
