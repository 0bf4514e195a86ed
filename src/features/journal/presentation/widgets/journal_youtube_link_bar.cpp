/*
 * Shows a tappable card for a video and opens its link outside the app. A tap goes from the base
 * class's callback into the opening coroutine, which shows a snack bar if the link cannot be
 * opened. The card is painted by hand from fixed offsets, so its height, badge and text positions
 * depend on one another. The captioned variant stacks a line of text over the same card.
 */
#include "features/journal/presentation/widgets/journal_youtube_link_bar.h"

#include "features/journal/application/journal_youtube_links.h"
#include "services/links/external_link.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kLinkBarHeight = 62;
constexpr double kLinkBarBadge = 38;
const QColor kVideoRed(0xff, 0x00, 0x00);

} // namespace

QCoro::Task<> openJournalYoutube(QPointer<QWidget> context, QString link, std::optional<int> atSeconds)
{
    // The link is this coroutine's own copy, so adding the time changes nothing for the caller.
    if (atSeconds)
        link = youtubeUrlAt(link, *atSeconds);
    // Strict parsing makes a malformed address an invalid URL instead of repairing it.
    if (openWebLink(QUrl(link.trimmed(), QUrl::StrictMode)))
        co_return;
    // Needed only for the message; the link is opened even when the context is gone.
    if (context)
        startDetached(showSnackBar(context, QStringLiteral("Couldn't open the video.")));
}

// The base is built before _link, which is fine because the callback reads the member only when
// tapped.
JournalYoutubeLinkBar::JournalYoutubeLinkBar(QString link, QWidget *parent)
    : TapSurface([this] { startDetached(openJournalYoutube(this, _link)); }, parent), _link(std::move(link))
{
    setObjectName(QStringLiteral("JournalYoutubeLinkBar"));
    setAccessibleName(QStringLiteral("Watch on YouTube"));
    setFixedHeight(kLinkBarHeight);
}

QString JournalYoutubeLinkBar::shownAddress() const { return youtubeDisplayUrl(_link); }

QSize JournalYoutubeLinkBar::sizeHint() const { return {360, kLinkBarHeight}; }

// The fill colour depends on the pressed state, so a change needs a repaint.
void JournalYoutubeLinkBar::pressChanged(bool) { update(); }

void JournalYoutubeLinkBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset keeps the one-pixel outline inside the widget and on whole pixels.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    painter.drawRoundedRect(card, 14, 14);

    // At a height of 62 the top is (62 - 38) / 2 = 12, equal to the left margin.
    const QRectF badge(12, (height() - kLinkBarBadge) / 2, kLinkBarBadge, kLinkBarBadge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kVideoRed);
    painter.drawRoundedRect(badge, 9, 9);
    paintIcon(painter, badge.adjusted(7, 7, -7, -7), QStringLiteral("play_arrow"), std::nullopt, Qt::white, 24);

    const double textLeft = badge.right() + 12;
    const double iconSize = 20;
    // The 24 is a gap of 12 before the icon and a margin of 12 after it. At a width of 360 the
    // text starts at 62 and is 360 - 62 - 20 - 24 = 254 wide, ending at 316, with the icon at 328.
    const double textWidth = width() - textLeft - iconSize - 24;
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(14, 600));
    painter.drawText(QRectF(textLeft, height() / 2.0 - 19, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Watch on YouTube"));
    const QFont addressFont = kitFont(12);
    painter.setFont(addressFont);
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(textLeft, height() / 2.0 + 1, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(addressFont).elidedText(shownAddress(), Qt::ElideRight, textWidth));
    paintIcon(painter, QRectF(width() - 12 - iconSize, (height() - iconSize) / 2, iconSize, iconSize),
              QStringLiteral("open_in_new"), std::nullopt, AppColors::textMuted(), iconSize);
}

JournalWatchInstead::JournalWatchInstead(QString link, QString caption, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalWatchInstead"));
    auto *column = flushColumn(this, 10);
    auto *label = new KitText(caption, {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                        .alignment = Qt::AlignHCenter});
    column->addWidget(label);
    column->addWidget(new JournalYoutubeLinkBar(std::move(link), this));
}

} // namespace lectorio
