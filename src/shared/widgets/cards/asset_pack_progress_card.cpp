/*
 * Shows the state of an AssetPackStore as a card with a headline, a body, a progress bar and a
 * button. assetPackCardView makes every decision about what to show, from the store, an optional
 * pack and a message, and returns it as a plain view. The widget keeps the latest view and rebuild
 * copies it into the child widgets, once in the constructor and again at each changed signal. A
 * tap just starts a detached download; the card does not alter itself then but waits for the
 * store's next signal. Without a pack the card speaks for all the missing packs.
 */
#include "shared/widgets/cards/asset_pack_progress_card.h"

#include "platform/motion_preference.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/status/pack_download_parts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kCardRadius = 12;
constexpr int kCardPadding = 14;
constexpr double kHeadlineIcon = 16;
const QString kReferenceData = QStringLiteral("Reference data");
// Joined straight onto the number, as in "43% — you can keep reading…".
const QString kKeepReading = QStringLiteral("% — you can keep reading while this finishes.");
const QString kRetryHint =
    QStringLiteral("Check your connection and try again — everything else in the app keeps working without it.");
// The leading space matters, as this is added after a finished sentence.
const QString kKeepsWorking = QStringLiteral(" Everything else in the app keeps working without it.");

const QString kNoServer = QStringLiteral(
    "This copy of Lectorio has no account server set up to download it from. Everything built in keeps working.");

QString packTitle(const std::optional<AssetPack> &pack) { return pack ? pack->title : kReferenceData; }

// With a pack, only that pack's failure counts. Without one, a single failed pack among the
// missing is enough, and an empty list gives false.
bool cardFailed(const AssetPackStore &store, const std::optional<AssetPack> &pack)
{
    if (pack)
        return store.didFail(pack->id);
    const QList<AssetPack> missing = store.missing();
    return std::any_of(missing.begin(), missing.end(), [&store](const AssetPack &p) { return store.didFail(p.id); });
}

// Blank space between two parts of the card, shown with the later part.
QWidget *cardGap(int height, QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedHeight(height);
    return gap;
}

// Why the card's pack (or the first missing pack that failed) failed, else the connection.
QString retryHint(const AssetPackStore &store, const std::optional<AssetPack> &pack)
{
    // Without a pack the list holds the missing packs whether they failed or not. The first with a
    // recorded shortfall or reason decides the text, and for one pack the shortfall goes before
    // the reason. If none has either, the connection hint is used.
    QList<AssetPack> failed = pack ? QList<AssetPack>{*pack} : store.missing();
    for (const AssetPack &p : failed) {
        if (const std::optional<DownloadShortfall> shortfall = store.shortfallOf(p.id))
            return shortfallSentence(p.title, shortfall->parts(), shortfall->arrived(), shortfall->total())
                   + kKeepsWorking;
        if (const std::optional<UnavailableReason> reason = store.failureReasonOf(p.id))
            return unavailableSentence(*reason, p.title) + kKeepsWorking;
    }
    return kRetryHint;
}

// True for a download that has no value to show yet, the one case in which the bar's animation has
// to run.
bool runsWithoutValue(const AssetPackCardView &view)
{
    return view.kind == AssetPackCardView::Kind::downloading && !view.progress;
}

// Both parameters are taken by value so that they live in the coroutine itself: nobody waits for
// it, and the card that started it may be deleted while it is suspended.
QCoro::Task<> downloadOneDetached(QPointer<AssetPackStore> store, AssetPack pack)
{
    if (store)
        (void)co_await store->downloadOne(std::move(pack));
}

} // namespace

QString taggedTextLacksBook(const QString &bookName, bool downloaded)
{
    QString text = QStringLiteral("The tagged Greek and Hebrew text on this device has no %1.").arg(bookName);
    if (downloaded)
        text += QStringLiteral(" The server offers none for it yet.");
    return text;
}

// The first matching check wins, so their order is part of the result. A running download comes
// before a failure, for instance, so that a retry shows its progress and not the old error.
AssetPackCardView assetPackCardView(const AssetPackStore &store, const std::optional<AssetPack> &pack,
                                    const QString &message)
{
    AssetPackCardView view;
    // Until the store has loaded, nothing can be said about what is missing; an offer here could
    // appear for data that is already on the device.
    if (!store.loaded())
        return view;
    if (pack ? store.isOfflineReady(pack->id) : store.complete())
        return view;
    if (!store.canDownload()) {
        view.kind = AssetPackCardView::Kind::unavailable;
        view.headline = packTitle(pack) + QStringLiteral(" not on this device");
        view.body = kNoServer;
        return view;
    }
    if (store.downloading()) {
        view.kind = AssetPackCardView::Kind::downloading;
        // The store may be busy with another pack than the card's, so the headline names the one
        // being fetched and falls back to the card's own title.
        const QString title = store.currentPack() ? store.currentPack()->title : packTitle(pack);
        view.headline = QStringLiteral("Downloading ") + title + QStringLiteral("…");
        const double progress = store.progress();
        // Exactly 0 is left unset, which makes the bar animate instead of looking empty; the body
        // still says 0%.
        if (progress != 0)
            view.progress = progress;
        // Clamped after scaling and before rounding: 0.426 reads 43, and 1.02 reads 100.
        view.body = QString::number(std::lround(std::clamp(progress * 100, 0.0, 100.0))) + kKeepReading;
        return view;
    }
    if (cardFailed(store, pack)) {
        view.kind = AssetPackCardView::Kind::failed;
        view.headline = QStringLiteral("Couldn't finish the download");
        view.body = retryHint(store, pack);
        view.buttonLabel = QStringLiteral("Try again");
        return view;
    }
    view.kind = AssetPackCardView::Kind::offer;
    view.headline = packTitle(pack) + QStringLiteral(" not downloaded yet");
    view.body = message;
    view.buttonLabel = QStringLiteral("Download");
    return view;
}

AssetPackProgressCard::AssetPackProgressCard(AssetPackStore &store, std::optional<AssetPack> pack, QString message,
                                             QWidget *parent)
    : QWidget(parent), _store(&store), _pack(std::move(pack)), _message(std::move(message)),
      _running(new AnimationController(std::chrono::milliseconds(900), this))
{
    // Lets what lies behind the card show at the corners, outside the rounded frame.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = paddedColumn(this, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding), 0);

    auto *headlineRow = new QHBoxLayout;
    headlineRow->setSpacing(8);
    _icon = new KitIcon(QStringLiteral("cloud_download_outlined"), kHeadlineIcon, &AppColors::textMuted, this);
    _icon->setFixedSize(int(kHeadlineIcon), int(kHeadlineIcon));
    _headline = new KitText({}, KitTextStyle{.font = kitFont(13.5, 700)}, this);
    headlineRow->addWidget(_icon, 0, Qt::AlignVCenter);
    headlineRow->addWidget(_headline, 1, Qt::AlignVCenter);
    column->addLayout(headlineRow);

    column->addSpacing(10);
    _bar = new PackProgressBar(*_running, this);
    column->addWidget(_bar);
    // The gaps are widgets because they must be hidden along with the part they belong to; spacing
    // added to the layout would stay.
    _barGap = cardGap(6, this);
    column->addWidget(_barGap);
    _body = new KitText({}, KitTextStyle{}, this);
    column->addWidget(_body);
    _buttonGap = cardGap(10, this);
    column->addWidget(_buttonGap);
    _button = new PackTonalButton([this] { startDownload(); }, this);
    column->addWidget(_button, 0, Qt::AlignLeft);

    // The condition reads _view, so the returned function has to be called after each change of
    // _view. It is set up before the first rebuild, which makes that call.
    _redecideRunning = repeatWhileAnimating(
        *_running, [this] { return runsWithoutValue(_view); }, true);
    connect(&store, &AssetPackStore::changed, this, &AssetPackProgressCard::rebuild);
    rebuild();
    // After the first frame, while the card still exists.
    const QPointer<AssetPackProgressCard> self(this);
    deferCall(this, [self] {
        if (self && self->_store)
            startDetached(self->_store->ensureLoaded());
    });
}

void AssetPackProgressCard::startDownload()
{
    // Drops a tap that comes while a download is already running, whichever pack it is for.
    if (!_store || _store->downloading())
        return;
    if (_pack)
        startDetached(downloadOneDetached(_store, *_pack));
    else
        startDetached(_store->downloadMissing());
}

// Works out the view afresh and writes it into the children. It builds no widgets, so it can run
// at each signal from the store.
void AssetPackProgressCard::rebuild()
{
    if (!_store)
        return;
    _view = assetPackCardView(*_store, _pack, _message);
    const bool downloading = _view.kind == AssetPackCardView::Kind::downloading;
    const bool failed = _view.kind == AssetPackCardView::Kind::failed;
    // The animation is decided again before leaving; a sweep that was running when the download
    // ended would otherwise go on behind a hidden card. The children keep their old texts, which
    // the next view with content overwrites.
    if (_view.kind == AssetPackCardView::Kind::nothing) {
        if (_redecideRunning)
            _redecideRunning();
        hide();
        return;
    }
    _icon->setName(failed                                                  ? QStringLiteral("error_outline")
                   : _view.kind == AssetPackCardView::Kind::unavailable ? QStringLiteral("cloud_off")
                                                                        : QStringLiteral("cloud_download_outlined"));
    _icon->setColour(failed ? ColourRole(&appErrorColour) : ColourRole(&AppColors::textMuted));
    _headline->setText(_view.headline);
    _bar->setVisible(downloading);
    // The cast holds because the constructor makes _bar as a PackProgressBar; the same goes for
    // _button further down.
    static_cast<PackProgressBar *>(_bar)->setProgress(_view.progress);
    _body->setText(_view.body);
    _barGap->setVisible(downloading);
    if (downloading)
        _body->setStyle(KitTextStyle{.font = kitFont(11.5), .colour = &AppColors::textMuted});
    else
        _body->setStyle(KitTextStyle{.font = kitFont(12), .colour = &AppColors::textSecondary, .lineHeight = 1.45});
    // An empty label means that this state has no action, so the button and the gap above it go
    // together.
    _buttonGap->setVisible(!_view.buttonLabel.isEmpty());
    _button->setVisible(!_view.buttonLabel.isEmpty());
    static_cast<PackTonalButton *>(_button)->setLabel(_view.buttonLabel);
    // Comes after _view and the bar's progress are set: the first real value stops the animation,
    // and a new run without one starts it.
    if (_redecideRunning)
        _redecideRunning();
    // Brings the card back after an earlier view with nothing to show had hidden it.
    show();
}

void AssetPackProgressCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in from each side, so the 1-wide border lies wholly inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(frame, kCardRadius, kCardRadius);
}

} // namespace lectorio
