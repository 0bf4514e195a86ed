/*
 * Shows the user's own topics under a header with a "New" button, in one of three forms: an
 * invitation card when there are none, a grid on the desktop, and otherwise a strip that scrolls
 * sideways. Grid and strip use the same card of fixed height and differ in who sets its width: the
 * grid reckons it on each resize, the strip fixes it. Taps go back to the caller through onOpen
 * with the topic, or through onNew.
 */
#include "features/topics/presentation/widgets/topics_your_topics.h"

#include "features/topics/presentation/widgets/topic_list_row.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kYourTopicRadius = 14;

QWidget *yourTopicCard(const Topic &topic, std::function<void()> onTap)
{
    // Goes through the same parsing as the list rows, so an unreadable stored colour becomes the
    // primary one here too.
    const QColor colour = topicDisplayColour(topic.color);
    auto *face = new DecoratedBox([colour] { return stainedGlassCardDecoration(kYourTopicRadius, withAlpha(colour, 0.55)); });
    auto *column = paddedColumn(face, QMargins(14, 14, 14, 12), 0);
    column->addWidget(new KitIcon(QStringLiteral("bookmark"), 20, [colour] { return tintOn(colour, AppColors::surface()); }),
                      0, Qt::AlignLeft);
    column->addSpacing(8);
    column->addWidget(new KitText(topic.name, {.font = kitFont(14, 700), .wrap = false, .lineHeight = 1.15}));
    // Trimmed first, so a description of blanks alone counts as none and adds no gap.
    const QString description = topic.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new KitText(description, {.font = kitFont(11.5), .colour = &AppColors::textMuted, .maxLines = 3,
                                                    .lineHeight = 1.22}));
    }
    // The card's height is fixed below; the stretch takes what short texts leave, keeping them at
    // the top.
    column->addStretch(1);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kYourTopicRadius));
    card->setObjectName(QStringLiteral("YourTopicCard:") + topic.id);
    card->setFixedHeight(TopicsYourTopics::kCardHeight);
    return card;
}

QWidget *makeItYoursCard(std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(kYourTopicRadius); });
    auto *row = paddedRow(face, QMargins(16, 16, 14, 16), 14);
    row->addWidget(new KitIcon(QStringLiteral("add_circle_outline"), 26, &AppColors::primary), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new KitText(QStringLiteral("Make it yours"), {.font = kitFont(15, 700)}));
    texts->addWidget(new KitText(QStringLiteral("Create your own topics to organize your study."),
                                 {.font = kitFont(13), .colour = &AppColors::textMuted}));
    row->addLayout(texts, 1);
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 22, &AppColors::textMuted), 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(kYourTopicRadius));
    card->setObjectName(QStringLiteral("TopicsMakeItYours"));
    return card;
}

// The desktop grid: as many columns as cells at most 260 wide fill, reckoned
// from the width it has whenever that changes, so that a grid built for
// another width (a page laid out while hidden) never keeps its columns.
class YourTopicsGrid final : public QWidget {
public:
    YourTopicsGrid(const QList<Topic> &topics, const std::function<std::function<void()>(const Topic &)> &opener)
    {
        setObjectName(QStringLiteral("YourTopicsGrid"));
        for (const Topic &topic : topics) {
            QWidget *card = yourTopicCard(topic, opener(topic));
            // No layout manages the cards: the grid owns them as children, and resizeEvent alone
            // places them.
            card->setParent(this);
            _cards.append(card);
        }
        setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // Rounds up to whole rows: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, with two gaps
        // between them.
        const int rows = int((_cards.size() + columnsFor(width) - 1) / columnsFor(width));
        return rows * TopicsYourTopics::kCardHeight + std::max(0, rows - 1) * kGap;
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        // The height depends on the width, so the hint uses the current one; at width 0 it assumes
        // a single cell of the widest size.
        const int width = this->width() > 0 ? this->width() : TopicsYourTopics::kGridCellMaxWidth;
        return {width, heightForWidth(width)};
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int columns = columnsFor(width());
        // The cell width stays fractional, since rounding it here would add up across the columns
        // and miss the right edge.
        const double cell = (width() - (columns - 1) * kGap) / double(columns);
        for (qsizetype i = 0; i < _cards.size(); ++i) {
            const int row = int(i / columns);
            const int column = int(i % columns);
            // Both edges are rounded, not the width. At 801 px and 4 columns a cell is 192.75: the
            // cards get widths 193, 193, 192 and 193, the gaps stay 10, and the last card ends at
            // 801.
            const int left = int(std::lround(column * (cell + kGap)));
            const int right = int(std::lround(column * (cell + kGap) + cell));
            _cards[i]->setGeometry(left, row * (TopicsYourTopics::kCardHeight + kGap), right - left,
                                   TopicsYourTopics::kCardHeight);
        }
        // A new width can change the number of rows. The layout is asked again only while the
        // height is off, so the exchange ends once it matches.
        if (height() != heightForWidth(width()))
            updateGeometry();
    }

private:
    static constexpr int kGap = 10;

    [[nodiscard]] static int columnsFor(int width)
    {
        // The fewest columns whose cells stay within the widest: width + gap <= columns * (cell + gap).
        const int pitch = TopicsYourTopics::kGridCellMaxWidth + kGap;
        // The division rounds up. With cells of 260 the pitch is 270: a width of 800 gives 1079 /
        // 270 = 3 columns of 260, and 801 gives 1080 / 270 = 4. The lower bound of 1 keeps callers
        // from dividing by zero.
        return std::max(1, (width + kGap + pitch - 1) / pitch);
    }

    QList<QWidget *> _cards;
};

} // namespace

TopicsYourTopics::TopicsYourTopics(const QList<Topic> &topics, bool desktop, std::function<void(const Topic &)> onOpen,
                                   std::function<void()> onNew, int side, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsYourTopics"));
    auto *column = paddedColumn(this, QMargins(side, 0, side, 0), 12);
    auto *header = new QHBoxLayout;
    header->addWidget(new KitText(QStringLiteral("Your Topics"), {.font = kitFont(19, 700), .wrap = false}), 1);
    // Copied rather than moved, because the invitation card below takes onNew as well.
    auto *add = new TapSurface(onNew);
    add->setObjectName(QStringLiteral("TopicsNewTopic"));
    auto *addRow = flushRow(add, 4);
    addRow->addWidget(new KitIcon(QStringLiteral("add"), 18, &AppColors::primary));
    addRow->addWidget(new KitText(QStringLiteral("New"), {.font = kitFont(13, 700), .colour = &AppColors::primary, .wrap = false}));
    header->addWidget(add);
    column->addLayout(header);
    if (topics.isEmpty()) {
        column->addWidget(makeItYoursCard(onNew));
        return;
    }
    // Makes one callback per topic. Each holds its own copies of onOpen and the topic, so it does
    // not depend on the caller's list staying alive.
    auto opener = [onOpen](const Topic &topic) {
        return [onOpen, topic] {
            if (onOpen)
                onOpen(topic);
        };
    };
    if (desktop) {
        column->addWidget(new YourTopicsGrid(topics, opener));
        return;
    }
    auto *strip = new QScrollArea;
    makeSidewaysScroll(*strip);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    // The strip reaches into the page's margins, its cards' shadows room all round them;
    // 12 px between the header and the cards.
    const QMargins room = cardStripMargins(side);
    column->setSpacing(0);
    // The strip's own top room counts towards the 12 px: a room of 8 adds 4 here, and one of 12 or
    // more adds nothing. The column's spacing is zeroed above so that it does not come on top.
    column->addSpacing(std::max(0, 12 - room.top()));
    auto *row = paddedRow(content, room, 10);
    for (const Topic &topic : topics) {
        QWidget *card = yourTopicCard(topic, opener(topic));
        card->setFixedWidth(kStripCardWidth);
        row->addWidget(card);
    }
    // Keeps a few cards together at the left when the content is wider than they need.
    row->addStretch(1);
    // The content gets its layout and cards before this call, as QScrollArea requires the layout
    // to be set first.
    strip->setWidget(content);
    // Card height plus the room above and below, so the shadows have space inside the strip.
    strip->setFixedHeight(kCardHeight + room.top() + room.bottom());
    insertBleeding(*column, -1, strip, side);
}

} // namespace lectorio
