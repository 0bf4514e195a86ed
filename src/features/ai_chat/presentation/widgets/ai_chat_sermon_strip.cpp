/*
 * Offers sermons and video links for summarizing and reports the user's choice through callbacks,
 * without removing or hiding anything itself. The strip puts its cards side by side in a row wider
 * than itself and scrolls that row inside an area with hidden scroll bars. The row's size is set
 * on each resize, and the scroll offset is the one source for which page is in view. The page dots
 * are painted by the strip below the scroll area, so they must be repainted whenever that offset
 * moves.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"

#include "features/ai_chat/presentation/widgets/ai_chat_card_button.h"
#include "features/sermons/presentation/widgets/journal_suggested_sermons.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// Extra height below the cards for the dots: a 2 px gap, 5 px of dot and 4 px left over.
constexpr int kSermonDotsHeight = 11;

// Shared by the chip and the sermon card so both keep the same look. The half-pixel inset keeps
// the 1 px outline inside the widget.
void paintTintedBox(QWidget *widget, double radius)
{
    SmoothPainter painter(widget);
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.4), 1));
    painter.setBrush(withAlpha(AppColors::primary(), 0.08));
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// The caller's parent owns the button; the callback is moved into it.
QWidget *closeCross(std::function<void()> onClose, QWidget *parent)
{
    auto *close = new PaintedIconButton(QSize(34, 34), {.icon = QStringLiteral("close"), .iconSize = 16,
                                                        .iconColour = AppColors::textMuted()},
                                        std::move(onClose), parent);
    close->setTip(QStringLiteral("Dismiss"));
    return close;
}

} // namespace

AiChatVideoLinkChip::AiChatVideoLinkChip(std::function<void()> onSummarize, std::function<void()> onClose,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AiChatVideoLinkChip"));
    auto *row = paddedRow(this, QMargins(12, 8, 6, 8), 10);
    row->addWidget(new KitIcon(QStringLiteral("play_circle_outline"), 22, &AppColors::primary, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new KitText(kQuestion, {.font = kitFont(12.5, 700), .colour = &AppColors::text}, this));
    texts->addWidget(new KitText(QStringLiteral("cited notes, transcript and topics."),
                                 {.font = kitFont(11), .colour = &AppColors::textSecondary}, this));
    row->addLayout(texts, 1);
    _summarize = new AiChatCardButton(QStringLiteral("Summarize"), true, QString(), std::move(onSummarize), this);
    row->addWidget(_summarize, 0, Qt::AlignVCenter);
    _close = closeCross(std::move(onClose), this);
    row->addWidget(_close, 0, Qt::AlignVCenter);
}

void AiChatVideoLinkChip::paintEvent(QPaintEvent *) { paintTintedBox(this, 12); }

AiChatSermonCard::AiChatSermonCard(const SermonSuggestion &suggestion, std::function<void()> onSummarize,
                                   std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent), _suggestion(suggestion)
{
    setObjectName(QStringLiteral("AiChatSermonCard"));
    auto *row = paddedRow(this, QMargins(10, 8, 4, 8), 10);
    auto *still = new SermonStill(suggestion.sermon.url,
                                  {.radius = 8, .placeholder = AppColors::surfaceLight(),
                                   .iconColour = AppColors::textMuted(), .iconSize = 20},
                                  this);
    still->setFixedSize(64, 36);
    row->addWidget(still, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    // Together with the stretch after the texts, this centres them vertically whether the title
    // takes one line or two.
    texts->addStretch(1);
    texts->addWidget(new KitText(QStringLiteral("Teaching on ") + suggestion.label,
                                 {.font = kitFont(10.5, 800, 0.4), .colour = &AppColors::primary, .wrap = false}, this));
    texts->addWidget(new KitText(suggestion.sermon.title,
                                 {.font = kitFont(12.5, 700), .colour = &AppColors::text, .maxLines = 2,
                                  .lineHeight = 1.25},
                                 this));
    // A sermon without a byline gets no label at all, so no blank line pushes the title off
    // centre.
    if (const QString byline = suggestion.sermon.byline(); !byline.isEmpty())
        texts->addWidget(new KitText(byline, {.font = kitFont(11), .colour = &AppColors::textSecondary, .wrap = false},
                                     this));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    _summarize = new AiChatCardButton(QStringLiteral("Summarize"), true, QString(), std::move(onSummarize), this);
    row->addWidget(_summarize, 0, Qt::AlignVCenter);
    _close = closeCross(std::move(onDismiss), this);
    row->addWidget(_close, 0, Qt::AlignVCenter);
}

void AiChatSermonCard::paintEvent(QPaintEvent *) { paintTintedBox(this, 12); }

AiChatSermonStrip::AiChatSermonStrip(QList<SermonSuggestion> suggestions,
                                     std::function<void(const SermonSuggestion &)> onAccept,
                                     std::function<void(const SermonSuggestion &)> onDismiss, QWidget *parent)
    : QWidget(parent), _pages(new QScrollArea(this)), _row(new QWidget)
{
    setObjectName(QStringLiteral("AiChatSermonStrip"));
    _pages->setFrameShape(QFrame::NoFrame);
    _pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _pages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _pages->viewport()->setAutoFillBackground(false);
    _row->setAutoFillBackground(false);
    _pages->setWidget(_row);
    auto *line = flushRow(_row, 0);
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        // Copied for the closures below, since the list passed in is gone once the constructor
        // returns.
        const SermonSuggestion suggestion = suggestions.at(i);
        auto *card = new AiChatSermonCard(
            suggestion,
            [onAccept, suggestion] {
                if (onAccept)
                    onAccept(suggestion);
            },
            [onDismiss, suggestion] {
                if (onDismiss)
                    onDismiss(suggestion);
            },
            _row);
        _cards << card;
        line->addWidget(card);
    }
    // Scrolling moves only the row inside the scroll area. The dots lie outside it on the strip,
    // so without this they would keep marking the old page.
    connect(_pages->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    // Has to follow the loop, because showsDots counts the cards. One card gives 96, two or more
    // give 96 + 11 = 107.
    setFixedHeight(kHeight + (showsDots() ? kSermonDotsHeight : 0));
}

// Divides the scroll offset by the first card's width plus the gap and rounds to the nearest page.
// With a card of 348 the step is 360, so an offset of 170 is page 0 and one of 190 is page 1. The
// clamp keeps the result a valid card index at the ends; an empty strip gives 0.
int AiChatSermonStrip::pageInView() const
{
    if (_cards.isEmpty())
        return 0;
    const int page = _cards.first()->width() + 12;
    const int index = page > 0 ? int(std::lround(double(_pages->horizontalScrollBar()->value()) / page)) : 0;
    return std::clamp(index, 0, int(_cards.size()) - 1);
}

// Each page takes 92 % of the strip, so part of the next card shows at the edge. At a width of 400
// a page is 368: the first card is 368 - 16 - 4 = 348 wide, later ones 356. Three cards give a row
// of 3 * 368 + 16 = 1120.
void AiChatSermonStrip::resizeEvent(QResizeEvent *)
{
    _pages->setGeometry(0, 0, width(), kHeight);
    const int pageWidth = int(width() * kPageShare);
    int x = 0;
    for (qsizetype i = 0; i < _cards.size(); ++i) {
        const int left = i == 0 ? 16 : 8;
        // The 8 px taken off the height are the row's top and bottom margins of 4 each.
        _cards.at(i)->setFixedSize(pageWidth - left - 4, kHeight - 8);
        x += pageWidth;
    }
    auto *line = qobject_cast<QHBoxLayout *>(_row->layout());
    line->setContentsMargins(16, 4, 4, 4);
    line->setSpacing(12);
    // Never narrower than the strip, so a single card leaves nothing to scroll.
    _row->setFixedSize(std::max(x + 16, width()), kHeight);
}

void AiChatSermonStrip::paintEvent(QPaintEvent *)
{
    if (!showsDots())
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    const int inView = pageInView();
    // The full width is summed first so the dots can be centred. With three cards and the first in
    // view it is 12 + 5 + 5 plus two gaps of 4, 30 in all; at a width of 400 they start at 185,
    // 201 and 210.
    double total = 0;
    for (qsizetype i = 0; i < _cards.size(); ++i)
        total += (i == inView ? 12 : 5) + (i ? 4 : 0);
    double x = (width() - total) / 2;
    const double y = kHeight + 2;
    for (qsizetype i = 0; i < _cards.size(); ++i) {
        const double w = i == inView ? 12 : 5;
        painter.setBrush(i == inView ? AppColors::primary() : AppColors::border());
        painter.drawRoundedRect(QRectF(x, y, w, 5), 2.5, 2.5);
        x += w + 4;
    }
}

} // namespace lectorio
