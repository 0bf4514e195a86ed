/*
 * Shows a summary of the saved hymns on a tappable card and hides the whole widget while the count
 * is zero. The constructor builds the face, subscribes to the shared downloads store and starts
 * its initialisation; from then on each change signal runs refresh(), which sets visibility and
 * text from the store. A tap goes to open(), which shows the downloads sheet with the player and
 * router held here.
 */
#include "features/hymns/presentation/widgets/tab/hymns_downloads_card.h"

#include "features/hymns/application/downloaded_hymns_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/application/hymn_download_bytes.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kHymnsDownloadsRadius = 14;
constexpr int kHymnsDownloadsBadge = 42;

QWidget *hymnsDownloadsBadge()
{
    auto *badge = new DecoratedBox([] {
        BoxDecoration disc;
        disc.color = withAlpha(AppColors::primary(), 0.14);
        // Half of the 42 px side, 21, makes the square box a disc.
        disc.radii = CornerRadii::all(kHymnsDownloadsBadge / 2.0);
        return disc;
    });
    badge->setFixedSize(kHymnsDownloadsBadge, kHymnsDownloadsBadge);
    auto *layout = flushRow(badge);
    layout->addWidget(new KitIcon(QStringLiteral("download_done"), 22, &AppColors::primary), 0, Qt::AlignCenter);
    return badge;
}

} // namespace

HymnsDownloadsCard::HymnsDownloadsCard(HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent)
    : QWidget(parent), _player(&player), _router(std::move(router)),
      _summary(new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}))
{
    setObjectName(QStringLiteral("HymnsDownloadsCard"));
    auto *face = new DecoratedBox([] { return gradientCardDecoration(kHymnsDownloadsRadius, {.shadow = false}); });
    auto *row = paddedRow(face, QMargins(14, 14, 14, 14), 12);
    row->addWidget(hymnsDownloadsBadge(), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(QStringLiteral("Downloads"), {.font = kitFont(15, 700), .wrap = false}));
    texts->addWidget(_summary);
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted), 0, Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    // The margins belong to this widget, so the inset and the shadow room vanish with the card
    // when it is hidden.
    layout->setContentsMargins(kSideInset, 0, kSideInset, kShadowRoom);
    layout->addWidget(new InteractiveCard(face, [this] { open(); }, CornerRadii::all(kHymnsDownloadsRadius)));

    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    // Connected before the initialisation starts, so that a change signalled during it is not
    // missed.
    connect(&store, &DownloadedHymnSource::changed, this, &HymnsDownloadsCard::refresh);
    startDetached(store.initialize());
    // Sets the first state at once, without waiting for the initialisation that may still be
    // running.
    refresh();
}

QString HymnsDownloadsCard::summary() const { return _summary->text(); }

void HymnsDownloadsCard::refresh()
{
    const DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    // Hiding doesn't end the subscription, so the card comes back when the first hymn is saved.
    setVisible(store.count() > 0);
    _summary->setText(savedHymnsSummary(store.count(), store.totalSizeBytes()) + QStringLiteral(" · available offline"));
}

void HymnsDownloadsCard::open()
{
    // The player is held by a guarded pointer; once it is gone a tap does nothing.
    if (_player)
        startDetached(showHymnDownloadsSheet(this, *_player, _router));
}

} // namespace lectorio
