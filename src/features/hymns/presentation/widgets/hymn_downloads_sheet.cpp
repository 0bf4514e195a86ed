#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_download_bytes.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "services/downloads/unavailable_reason.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/sheets/content_sized_scroll.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kHymnRowRadius = 12;
constexpr int kHymnRowButton = 40;

QFont updateAllFont() { return kitFont(12.5, 700); }

// "Update all (n)": a pill in the primary colour.
class HymnUpdateAllPill final : public TapSurface {
public:
    HymnUpdateAllPill(QString label, std::function<void()> onTap) : TapSurface(std::move(onTap)), _label(std::move(label))
    {
        setObjectName(QStringLiteral("HymnUpdateAll"));
        setFixedSize(sizeHint());
    }
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override
    {
        return {int(std::ceil(QFontMetricsF(updateAllFont()).horizontalAdvance(_label))) + 12 + 16 + 6 + 14, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        paintPill(painter, QRectF(rect()), AppColors::primary());
        const QColor ink = Qt::white;
        paintIcon(painter, QRectF(12, height() / 2.0 - 8, 16, 16), QStringLiteral("sync"), std::nullopt, ink, 16);
        painter.setFont(updateAllFont());
        painter.setPen(ink);
        painter.drawText(QRectF(12 + 16 + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }

private:
    QString _label;
};

QString downloadMetaLine(const DownloadedHymn &download, bool update)
{
    QStringList parts;
    if (download.author && !download.author->isEmpty())
        parts.append(*download.author);
    parts.append(formatHymnBytes(download.sizeBytes));
    QString line = parts.join(QStringLiteral(" · "));
    if (update)
        line += QStringLiteral(" · Update available");
    return line;
}

} // namespace

HymnDownloadsSheet::HymnDownloadsSheet(HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _player(&player), _router(std::move(router)), _header(new QWidget), _list(new QWidget)
{
    setObjectName(QStringLiteral("HymnDownloadsSheet"));
    auto *layout = flushColumn(this, 0);
    new QHBoxLayout(_header);
    layout->addWidget(_header);
    layout->addWidget(new SheetRule(this));
    auto *column = new QVBoxLayout(_list);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(0);
    layout->addWidget(new ContentSizedScroll(_list, this), 1);

    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    connect(&store, &DownloadedHymnSource::changed, this, &HymnDownloadsSheet::rebuildSoon);
    rebuild();
    startDetached(_loadVersions(this));
}

QCoro::Task<> HymnDownloadsSheet::_loadVersions(QPointer<HymnDownloadsSheet> self)
{
    QCoro::Task<> initializing = DownloadedHymnsStore::instance().initialize();
    co_await std::move(initializing);
    if (self)
        self->rebuild();
    HymnLibrary catalog;
    try {
        QCoro::Task<HymnLibrary> loading = HymnDataService::instance().loadCatalog();
        catalog = co_await std::move(loading);
    } catch (...) {
        qInfo().noquote() << "[HymnDownloads] versions not read:" << describeException(std::current_exception());
    }
    if (!self)
        co_return;
    for (const Hymn &hymn : catalog.hymns)
        self->_latest.insert(hymn.id, hymn.version);
    self->_versionsLoaded = true;
    self->rebuild();
}

QString HymnDownloadsSheet::summary() const
{
    const DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    return savedHymnsSummary(store.count(), store.totalSizeBytes());
}

bool HymnDownloadsSheet::hasUpdate(const DownloadedHymn &download) const
{
    const auto latest = _latest.constFind(download.id);
    return latest != _latest.constEnd() && download.version < *latest;
}

// The store may change inside a row's own tap: the row goes after it.
void HymnDownloadsSheet::rebuildSoon() { _rebuildSoon.schedule(); }

void HymnDownloadsSheet::rebuild()
{
    const QList<DownloadedHymn> downloads = DownloadedHymnsStore::instance().all();
    QList<DownloadedHymn> updatable;
    for (const DownloadedHymn &download : downloads)
        if (hasUpdate(download))
            updatable.append(download);

    auto *header = static_cast<QHBoxLayout *>(_header->layout());
    while (QLayoutItem *item = header->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    header->setContentsMargins(20, 16, 16, 14);
    header->setSpacing(12);
    header->addWidget(new KitIcon(QStringLiteral("download_done"), 22, &AppColors::primary), 0, Qt::AlignVCenter);
    auto *titles = new QWidget;
    auto *titleColumn = flushColumn(titles, 2);
    titleColumn->addWidget(
        new KitText(QStringLiteral("Downloads"), {.font = kitFont(17, 700), .colour = &AppColors::text, .wrap = false}));
    auto *count = new KitText(summary(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false});
    count->setObjectName(QStringLiteral("HymnDownloadsSummary"));
    titleColumn->addWidget(count);
    header->addWidget(titles, 1);
    if (!updatable.isEmpty()) {
        QPointer<HymnDownloadsSheet> self(this);
        header->addWidget(new HymnUpdateAllPill(QStringLiteral("Update all (%1)").arg(updatable.size()),
                                                [self, updatable] {
                                                    if (self)
                                                        self->startUpdateAll(updatable);
                                                }),
                          0, Qt::AlignVCenter);
    }

    auto *column = static_cast<QVBoxLayout *>(_list->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (downloads.isEmpty()) {
        column->addSpacing(20);
        column->addWidget(new KitText(
            QStringLiteral("No downloads yet. Tap the download icon on a hymn to save it for offline playback."),
            {.font = kitFont(14), .colour = &AppColors::textMuted, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
        column->addSpacing(20);
    }
    QPointer<HymnDownloadsSheet> self(this);
    for (const DownloadedHymn &download : downloads) {
        const bool update = hasUpdate(download);
        auto *box = new DecoratedBox([] { return gradientCardDecoration(kHymnRowRadius, {.shadow = false}); });
        auto *row = paddedRow(box, QMargins(12, 10, 8, 10), 12);
        row->addWidget(new HymnLeadingThumb(download.author, download.traditions, 40), 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new KitText(download.title, {.font = kitFont(14, 700), .colour = &AppColors::text, .wrap = false}));
        auto *meta = new KitText(downloadMetaLine(download, update),
                                 {.font = kitFont(12),
                                  .colour = update ? ColourRole(&AppColors::primary) : ColourRole(&AppColors::textMuted),
                                  .wrap = false});
        meta->setObjectName(QStringLiteral("HymnDownloadMeta:") + download.id);
        texts->addWidget(meta);
        row->addLayout(texts, 1);
        if (_updating.contains(download.id)) {
            auto *spinner = new LoadingRing(nullptr, 18, 2.4);
            spinner->setObjectName(QStringLiteral("HymnUpdating:") + download.id);
            spinner->setFixedSize(kHymnRowButton, kHymnRowButton);
            row->addWidget(spinner, 0, Qt::AlignVCenter);
        } else if (update) {
            auto *sync = new PaintedIconButton(
                QSize(kHymnRowButton, kHymnRowButton),
                PaintedIconLook{.icon = QStringLiteral("sync"), .iconSize = 22, .iconColour = AppColors::primary()},
                [self, download] {
                    if (self)
                        self->startUpdate(download);
                });
            sync->setTip(QStringLiteral("Update"));
            sync->setObjectName(QStringLiteral("HymnUpdate:") + download.id);
            row->addWidget(sync, 0, Qt::AlignVCenter);
        }
        const QString id = download.id;
        auto *remove = new PaintedIconButton(
            QSize(kHymnRowButton, kHymnRowButton),
            PaintedIconLook{.icon = QStringLiteral("delete_outline"), .iconSize = 22, .iconColour = AppColors::textMuted()},
            [self, id] {
                if (self)
                    startDetached(_reportingFailure(self, HymnDownloadService::instance().deleteHymn(id), false));
            });
        remove->setTip(QStringLiteral("Remove download"));
        remove->setObjectName(QStringLiteral("HymnRemoveDownload:") + id);
        row->addWidget(remove, 0, Qt::AlignVCenter);
        auto *card = new InteractiveCard(box, [self, download] {
            if (self)
                self->play(download);
        }, CornerRadii::all(kHymnRowRadius));
        card->setObjectName(QStringLiteral("HymnDownloadRow:") + id);
        column->addSpacing(6);
        column->addWidget(card);
        column->addSpacing(6);
    }
    column->addStretch(1);
    updateGeometry();
}

QCoro::Task<> HymnDownloadsSheet::updateDownload(DownloadedHymn download)
{
    QPointer<HymnDownloadsSheet> self(this);
    _updating.insert(download.id);
    rebuild();
    std::exception_ptr failure;
    try {
        QCoro::Task<std::optional<DownloadedHymn>> downloading = HymnDownloadService::instance().download(
            download.id, QDateTime::currentMSecsSinceEpoch(), download.traditions);
        (void)co_await std::move(downloading);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->_updating.remove(download.id);
        self->rebuild();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HymnDownloadsSheet::updateAllDownloads(QList<DownloadedHymn> downloads)
{
    QPointer<HymnDownloadsSheet> self(this);
    for (const DownloadedHymn &download : downloads) {
        if (!self)
            co_return;
        QCoro::Task<> updating = self->updateDownload(download);
        co_await std::move(updating);
    }
}

QCoro::Task<> HymnDownloadsSheet::_reportingFailure(QPointer<HymnDownloadsSheet> self, QCoro::Task<> work, bool fetches)
{
    std::optional<QString> failure;
    try {
        co_await std::move(work);
    } catch (...) {
        failure = fetches ? failureSentence(std::current_exception(), QStringLiteral("this hymn"))
                          : QStringLiteral("Remove failed: ") + describeException(std::current_exception());
    }
    if (self && failure)
        startDetached(showSnackBar(self.get(), *failure));
}

void HymnDownloadsSheet::startUpdate(const DownloadedHymn &download)
{
    if (_updating.contains(download.id))
        return;
    startDetached(_reportingFailure(this, updateDownload(download)));
}

void HymnDownloadsSheet::startUpdateAll(const QList<DownloadedHymn> &downloads)
{
    startDetached(_reportingFailure(this, updateAllDownloads(downloads)));
}

void HymnDownloadsSheet::play(const DownloadedHymn &download)
{
    startDetached(playOrToggleHymn(this, _router, hymnFromDownload(download), _player, download.traditions));
}

QCoro::Task<> showHymnDownloadsSheet(QPointer<QWidget> context, HymnAudioPlaybackStore &player, QPointer<Router> router)
{
    QPointer<HymnAudioPlaybackStore> store(&player);
    auto builder = [store, router](ModalSheet &) -> QWidget * { return new HymnDownloadsSheet(*store, router); };
    QCoro::Task<std::optional<QVariant>> showing =
        showModalBottomSheet(context, builder, ModalSheetOptions{.background = AppColors::scaffold(), .topRadius = 20,
                                                                 .maxHeightFraction = 0.85});
    (void)co_await std::move(showing);
}

} // namespace lectorio
