#include "features/hymns/presentation/widgets/hymn_download_button.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/application/hymn_downloads_running.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/fraction_ring.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QDateTime>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kHymnDownloadStroke = 2.4;

} // namespace

HymnDownloadButton::HymnDownloadButton(QString hymnId, QStringList traditions, std::optional<int> catalogVersion,
                                       double iconSize, ConnectivityStore &connectivity, QWidget *parent)
    : QWidget(parent), _hymnId(std::move(hymnId)), _traditions(std::move(traditions)),
      _catalogVersion(catalogVersion), _iconSize(iconSize), _connectivity(&connectivity),
      _button(new PaintedIconButton(sizeHint(), PaintedIconLook{}, [this] { press(); }, this)),
      _spinner(new LoadingRing(this, iconSize - 4, kHymnDownloadStroke))
{
    HymnDownloadsRunning &running = HymnDownloadsRunning::instance();
    _progress = running.progressOf(_hymnId);
    connect(&running, &HymnDownloadsRunning::changed, this, [this](const QString &hymnId) {
        if (hymnId == _hymnId)
            setProgress(HymnDownloadsRunning::instance().progressOf(hymnId));
    });
    setObjectName(QStringLiteral("HymnDownload:") + _hymnId);
    setFixedSize(sizeHint());
    _button->setGeometry(rect());
    _spinner->setGeometry(rect());
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    connect(&store, &DownloadedHymnSource::changed, this, &HymnDownloadButton::refresh);
    connect(&connectivity, &ConnectivityStore::changed, this, &HymnDownloadButton::refresh);
    startDetached(store.initialize());
    refresh();
}

QSize HymnDownloadButton::sizeHint() const
{
    const int side = int(std::ceil(_iconSize + 12));
    return {side, side};
}

HymnDownloadButton::Idle HymnDownloadButton::idleState() const
{
    const DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    if (store.byId(_hymnId))
        return _catalogVersion && store.hasUpdate(_hymnId, *_catalogVersion) ? Idle::update : Idle::downloaded;
    return _connectivity && _connectivity->isOnline() ? Idle::offer : Idle::hidden;
}

QString HymnDownloadButton::iconName() const { return isBusy() || isHidden() ? QString() : _button->look().icon; }

QString HymnDownloadButton::tip() const { return isBusy() || isHidden() ? QString() : _button->toolTip(); }

void HymnDownloadButton::refresh()
{
    const Idle state = idleState();
    const bool shown = isBusy() || state != Idle::hidden;
    // Not placed yet, it is shown with the card it goes in: shown now, it would be a window of its own
    // that takes the activation from the program's window.
    if (parentWidget() || !shown)
        setVisible(shown);
    else
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    _button->setVisible(!isBusy());
    // The ring turns only while the fraction is unknown.
    _spinner->setVisible(isBusy() && *_progress <= 0);
    update();
    if (isBusy())
        return;
    switch (state) {
    case Idle::update:
        _button->setLook({.icon = QStringLiteral("sync"), .iconSize = _iconSize, .iconColour = AppColors::primary()});
        _button->setTip(QStringLiteral("Update available · tap to update"));
        break;
    case Idle::downloaded:
        _button->setLook(
            {.icon = QStringLiteral("check_circle"), .iconSize = _iconSize, .iconColour = AppColors::primary()});
        _button->setTip(QStringLiteral("Downloaded · tap to remove"));
        break;
    case Idle::offer:
        _button->setLook({.icon = QStringLiteral("arrow_circle_down_outlined"), .iconSize = _iconSize,
                          .iconColour = AppColors::textMuted()});
        _button->setTip(QStringLiteral("Download for offline"));
        break;
    case Idle::hidden:
        break;
    }
}

void HymnDownloadButton::setProgress(std::optional<double> progress)
{
    _progress = progress;
    refresh();
}

void HymnDownloadButton::press()
{
    if (isBusy())
        return;
    switch (idleState()) {
    case Idle::update:
    case Idle::offer:
        startDetached(_download(this));
        break;
    case Idle::downloaded:
        startDetached(_remove(this));
        break;
    case Idle::hidden:
        break;
    }
}

void HymnDownloadButton::paintEvent(QPaintEvent *)
{
    if (!_progress || *_progress <= 0)
        return;
    SmoothPainter painter(this);
    paintFractionRing(painter, QPointF(width() / 2.0, height() / 2.0), _iconSize - 4, kHymnDownloadStroke, *_progress);
}

QCoro::Task<> HymnDownloadButton::_download(QPointer<HymnDownloadButton> self)
{
    const QString hymnId = self->_hymnId;
    const QStringList traditions = self->_traditions;
    // The list may be built again meanwhile, this icon with it: the failure is then said over the window.
    const QPointer<QWidget> window = self->window();
    std::optional<QString> failure;
    try {
        // The icon follows the download's progress through HymnDownloadsRunning.
        QCoro::Task<std::optional<DownloadedHymn>> downloading =
            HymnDownloadService::instance().download(hymnId, QDateTime::currentMSecsSinceEpoch(), traditions);
        if (!co_await std::move(downloading))
            failure = QStringLiteral("This hymn has no recording to download.");
    } catch (...) {
        failure = failureSentence(std::current_exception(), QStringLiteral("this hymn"));
    }
    if (failure && (self || window))
        startDetached(showSnackBar(self ? QPointer<QWidget>(self.get()) : window, *failure));
}

QCoro::Task<> HymnDownloadButton::_remove(QPointer<HymnDownloadButton> self)
{
    const QString hymnId = self->_hymnId;
    QList<AlertAction> actions{AlertAction{QStringLiteral("Cancel")},
                               AlertAction{QStringLiteral("Remove"), AlertAction::Tone::primary}};
    QCoro::Task<std::optional<int>> asking =
        showAlertDialog(self.get(), QStringLiteral("Remove download?"),
                        QStringLiteral("This hymn will no longer play offline. You can download it again anytime."),
                        std::move(actions));
    const std::optional<int> answer = co_await std::move(asking);
    if (answer != 1)
        co_return;
    std::optional<QString> failure;
    try {
        QCoro::Task<> removing = HymnDownloadService::instance().deleteHymn(hymnId);
        co_await std::move(removing);
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (self && failure)
        startDetached(showSnackBar(self.get(), QStringLiteral("Remove failed: ") + *failure));
}

} // namespace lectorio
