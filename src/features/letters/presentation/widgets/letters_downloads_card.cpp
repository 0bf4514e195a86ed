/*
 * Shows a tappable card that sums up the saved letters and takes itself off the page while the
 * store holds none. The constructor lays out the badge, the two texts and the chevron, then
 * subscribes to the store, starts its initialization as a detached task and fills the card once
 * with what the store holds at that moment. Later changes reach the card through the store's
 * signal, and refresh derives both the visibility and the text from the same count. A tap goes
 * through open, which starts the downloads sheet with the router the card was given.
 */
#include "features/letters/presentation/widgets/letters_downloads_card.h"

#include "services/letters/downloads/downloaded_letters_store.h"
#include "features/letters/application/letter_download_sizes.h"
#include "features/letters/presentation/widgets/letters_downloads_sheet.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/async.h"

#include <QBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kCardRadius = 14;
constexpr int kBadgeSide = 42;

// The 42 × 42 primary disc behind the card's download-done mark.
class DownloadsBadge final : public QWidget {
public:
    explicit DownloadsBadge(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(kBadgeSide, kBadgeSide);
        auto *layout = flushRow(this);
        layout->addWidget(new KitIcon(QStringLiteral("download_done"), 22, &AppColors::primary, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        // The 0.14 alpha leaves a faint tint, so the mark in the full primary colour stands out on
        // its own disc.
        painter.setBrush(withAlpha(AppColors::primary(), 0.14));
        painter.drawEllipse(rect());
    }
};

} // namespace

// The router is kept as a reference, so it has to outlive the card.
LettersDownloadsCard::LettersDownloadsCard(Router &router, QWidget *parent) : QWidget(parent), _router(router)
{
    auto *box = new DecoratedBox([] { return gradientCardDecoration(kCardRadius, {.shadow = false}); });
    auto *row = paddedRow(box, QMargins(14, 14, 14, 14), 0);
    row->addWidget(new DownloadsBadge(box), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new KitText(QStringLiteral("Downloads"), {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}, box));
    _summary = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}, box);
    texts->addWidget(_summary);
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, &AppColors::textMuted, box), 0, Qt::AlignVCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 4, 20, 8);
    layout->addWidget(new InteractiveCard(box, [this] { open(); }, CornerRadii::all(kCardRadius), this));

    DownloadedLettersStore &store = DownloadedLettersStore::instance();
    // The subscription comes before initialize, so a change reported while the store loads is not
    // missed; the direct refresh below covers letters that are already there.
    connect(&store, &DownloadedLetterSource::changed, this, &LettersDownloadsCard::refresh);
    startDetached(store.initialize());
    refresh();
}

QString LettersDownloadsCard::summary() const { return _summary->text(); }

void LettersDownloadsCard::refresh()
{
    const DownloadedLettersStore &store = DownloadedLettersStore::instance();
    setVisible(store.count() > 0);
    _summary->setText(savedLettersSummary(store.count(), store.totalSizeBytes()) + QStringLiteral(" · available offline"));
}

// The sheet's task is detached because the tap handler cannot wait for the sheet to close.
void LettersDownloadsCard::open() { startDetached(showLettersDownloadsSheet(this, _router)); }

} // namespace lectorio
