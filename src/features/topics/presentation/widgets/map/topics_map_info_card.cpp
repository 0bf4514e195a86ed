/*
 * Builds a fixed-width card with a title row, a close button, explanatory paragraphs and three
 * figures taken from a cloud. Everything is put together in the constructor and the cloud is not
 * kept, so the figures stay as they were at that moment and another cloud needs a new card.
 * Closing is left to the callback given to the button.
 */
#include "features/topics/presentation/widgets/map/topics_map_info_card.h"

#include "features/topics/application/topic_cloud_text.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Each entry becomes one text block in this order. The literals contain curly quotes, which is why
// the constructor decodes them as UTF-8.
const char *const kInfoParagraphs[] = {
    "Each sphere is a topic. Its size is the number of Bible verses linked to it; its shade is how many of those links "
    "come from a confession proof-text or a theologian's citation rather than an AI tag.",
    "Two topics connect when they share more verses than chance predicts. Each topic keeps its strongest connections. "
    "Solid lines mean at least a quarter of the shared verses are cited; dashed lines are mostly AI-tagged.",
    "Topics sit in a 3D cloud laid out ahead of time, so topics that share a lot of Scripture sit near each other. "
    "Selecting one flies the camera to its far side: it becomes the nearest sphere, its connections fan out behind "
    "it, and the rest fades with distance.",
    "Drag to turn the cloud, scroll or pinch to move closer. “All topics” pulls back and lets the cloud drift.",
};

constexpr int kInfoFigureColumn = 64;

} // namespace

TopicsMapInfoCard::TopicsMapInfoCard(const TopicCloud &cloud, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsMapInfoCard"));
    setFixedWidth(cardWidth);
    auto *column = paddedColumn(this, QMargins(16, 12, 10, 16), 10);
    auto *title = new QHBoxLayout;
    title->addWidget(new KitText(QStringLiteral("How the map is drawn"), {.font = kitFont(15, 700), .wrap = false}, this), 1);
    auto *close = new RoundIconButton(QStringLiteral("close"), 18, 32, QStringLiteral("Close"), true, std::move(onClose), this);
    _close = close;
    title->addWidget(close, 0, Qt::AlignVCenter);
    column->addLayout(title);
    // The body is a layout without a widget of its own, so the texts and the line are given the
    // card as parent, and the layout itself is attached to the column at the end. Its right margin
    // of 6 adds to the card's 10 to match the 16 on the left, while the title row with the close
    // button reaches 6 further out.
    auto *body = paddedColumn(nullptr, QMargins(0, 0, 6, 0), 10);
    for (const char *paragraph : kInfoParagraphs)
        body->addWidget(new KitText(QString::fromUtf8(paragraph),
                                    {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45}, this));
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    fillBackground(*line, AppColors::border());
    body->addSpacing(2);
    body->addWidget(line);
    body->addSpacing(2);
    // The casts bring the two container sizes and the verse count to one type, so a single loop
    // can format them all.
    const std::pair<qint64, QString> figures[] = {
        {qint64(cloud.nodes().size()), QStringLiteral("topics with at least one connection")},
        {qint64(cloud.edges().size()), QStringLiteral("connections drawn")},
        {qint64(cloud.verses()), QStringLiteral("verses in the topic backbone")},
    };
    // Qt 6.4 offers no font features: the kit font's own figures stand in for tabular ones.
    const QFont number = kitFont(14, 700);
    for (const auto &[count, label] : figures) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *figure = new KitText(topicCloudCount(count), {.font = number, .wrap = false,
                                                            .alignment = Qt::AlignRight | Qt::AlignVCenter},
                                   this);
        // One fixed width with right alignment lines up the last digits of the three figures and
        // starts their labels at the same place, however long the numbers are.
        figure->setFixedWidth(kInfoFigureColumn);
        row->addWidget(figure);
        row->addWidget(new KitText(label, {.font = kitFont(12.5), .colour = &AppColors::textSecondary, .wrap = false}, this), 1);
        body->addLayout(row);
        // Keeps each row as one string too, count first and then label, in the order shown.
        _figures.append(topicCloudCount(count) + u' ' + label);
    }
    column->addLayout(body);
}

void TopicsMapInfoCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, 14);
}

} // namespace lectorio
