#include "features/topics/presentation/widgets/featured_topics_grid.h"

#include "features/topics/presentation/widgets/topic_tint_badge.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kFeaturedShortList = 12;
constexpr int kFeaturedHeaderGap = 12;

QWidget *featuredDesktopTile(const FeaturedTopic &topic, std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(14); });
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(12, 0, 10, 0);
    row->setSpacing(10);
    row->addWidget(new TopicTintBadge(topic.color, topic.icon, 36, 20, 10), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(topic.label, {.font = kitFont(13, 600), .maxLines = 2, .lineHeight = 1.1,
                                             .alignment = Qt::AlignLeft | Qt::AlignVCenter}),
                   1, Qt::AlignVCenter);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(14));
    card->setObjectName(QStringLiteral("FeaturedTopicTile:") + topic.id);
    return card;
}

QWidget *featuredNarrowTile(const FeaturedTopic &topic, std::function<void()> onTap)
{
    auto *face = new DecoratedBox([] { return stainedGlassCardDecoration(16); });
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(8);
    column->addStretch(1);
    const QColor colour = topic.color;
    column->addWidget(new KitIcon(topic.icon, 26, [colour] { return colour; }), 0, Qt::AlignHCenter);
    column->addWidget(new KitText(topic.label, {.font = kitFont(11.5, 600), .maxLines = 2, .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addStretch(1);
    auto *card = new InteractiveCard(face, std::move(onTap), CornerRadii::all(16));
    card->setObjectName(QStringLiteral("FeaturedTopicTile:") + topic.id);
    return card;
}

} // namespace

const QList<FeaturedTopic> &featuredTopics()
{
    static const QList<FeaturedTopic> topics = {
        {QStringLiteral("prayer"), QStringLiteral("Prayer"), QStringLiteral("volunteer_activism"), QColor(0xFF3B5BA0u)},
        {QStringLiteral("grace"), QStringLiteral("Grace"), QStringLiteral("favorite_border"), QColor(0xFFD25C7Au)},
        {QStringLiteral("salvation"), QStringLiteral("Salvation"), QStringLiteral("health_and_safety_outlined"), QColor(0xFFD8A33Au)},
        {QStringLiteral("trinity"), QStringLiteral("Trinity"), QStringLiteral("change_history"), QColor(0xFF2E6BD6u)},
        {QStringLiteral("baptism"), QStringLiteral("Baptism"), QStringLiteral("water_drop_outlined"), QColor(0xFF2FA98Cu)},
        {QStringLiteral("discipleship"), QStringLiteral("Discipleship"), QStringLiteral("groups_outlined"), QColor(0xFF5E9B5Au)},
        {QStringLiteral("pastoral-care"), QStringLiteral("Pastoral Care"), QStringLiteral("diversity_1"), QColor(0xFFB07B3Eu)},
        {QStringLiteral("providence"), QStringLiteral("Providence"), QStringLiteral("back_hand_outlined"), QColor(0xFF8A63C4u)},
        {QStringLiteral("faith"), QStringLiteral("Faith"), QStringLiteral("wb_sunny_outlined"), QColor(0xFFCF8A2Eu)},
        {QStringLiteral("covenant"), QStringLiteral("Covenant"), QStringLiteral("handshake_outlined"), QColor(0xFF4E88C7u)},
        {QStringLiteral("justification"), QStringLiteral("Justification"), QStringLiteral("balance"), QColor(0xFFB65D8Cu)},
        {QStringLiteral("sanctification"), QStringLiteral("Sanctification"), QStringLiteral("auto_awesome"), QColor(0xFF3FA07Eu)},
        {QStringLiteral("atonement"), QStringLiteral("Atonement"), QStringLiteral("bloodtype_outlined"), QColor(0xFFB33A3Au)},
        {QStringLiteral("election"), QStringLiteral("Election"), QStringLiteral("how_to_reg_outlined"), QColor(0xFF6C5CC4u)},
        {QStringLiteral("adoption"), QStringLiteral("Adoption"), QStringLiteral("family_restroom"), QColor(0xFF3E8E9Eu)},
        {QStringLiteral("repentance"), QStringLiteral("Repentance"), QStringLiteral("autorenew"), QColor(0xFFC77D3Eu)},
        {QStringLiteral("holiness"), QStringLiteral("Holiness"), QStringLiteral("local_fire_department_outlined"), QColor(0xFFD46A4Au)},
        {QStringLiteral("assurance"), QStringLiteral("Assurance"), QStringLiteral("verified_outlined"), QColor(0xFF3B7BC0u)},
        {QStringLiteral("perseverance"), QStringLiteral("Perseverance"), QStringLiteral("timelapse"), QColor(0xFF6E8B3Du)},
        {QStringLiteral("bible"), QStringLiteral("Scripture"), QStringLiteral("menu_book_outlined"), QColor(0xFF9A6C3Au)},
        {QStringLiteral("church"), QStringLiteral("Church"), QStringLiteral("church_outlined"), QColor(0xFF7C6FB0u)},
        {QStringLiteral("resurrection"), QStringLiteral("Resurrection"), QStringLiteral("wb_twilight"), QColor(0xFFCBA13Cu)},
        {QStringLiteral("incarnation"), QStringLiteral("Incarnation"), QStringLiteral("child_care"), QColor(0xFF3F9AA0u)},
        {QStringLiteral("worship"), QStringLiteral("Worship"), QStringLiteral("music_note"), QColor(0xFF5E8FBFu)},
        {QStringLiteral("second-coming"), QStringLiteral("Second Coming"), QStringLiteral("cloud_outlined"), QColor(0xFF9B6BC8u)},
    };
    return topics;
}

NarrowFeaturedLayout narrowFeaturedLayout(int width)
{
    const int columns = std::clamp(width / 175, 4, 8);
    return {columns, columns == 4 ? 8 : kFeaturedShortList};
}

FeaturedTopicsGrid::FeaturedTopicsGrid(bool desktop, std::function<void(const QString &)> onTopicTap,
                                       std::function<void()> onViewAll, QWidget *parent)
    : QWidget(parent), _desktop(desktop), _onTopicTap(std::move(onTopicTap))
{
    setObjectName(QStringLiteral("FeaturedTopicsGrid"));
    _header = new QWidget(this);
    auto *row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new KitText(QStringLiteral("Browse Topics"), {.font = kitFont(19, 700), .wrap = false}), 1);
    auto *viewAll = new TapSurface(std::move(onViewAll));
    viewAll->setObjectName(QStringLiteral("FeaturedTopicsViewAll"));
    auto *link = new QHBoxLayout(viewAll);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(2);
    link->addWidget(new KitText(QStringLiteral("View all"), {.font = kitFont(13), .colour = &AppColors::textMuted, .wrap = false}));
    link->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
    row->addWidget(viewAll);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    rebuildTiles(desktop ? 1120 : 380);
}

int FeaturedTopicsGrid::columnsFor(int width) const
{
    if (!_desktop)
        return narrowFeaturedLayout(width).columns;
    return std::max(1, (width + kGap + kDesktopTileMaxWidth - 1) / (kDesktopTileMaxWidth + kGap));
}

int FeaturedTopicsGrid::tileCountFor(int width) const
{
    return _desktop ? int(featuredTopics().size()) : narrowFeaturedLayout(width).tiles;
}

int FeaturedTopicsGrid::tileHeightFor(int width) const
{
    if (_desktop)
        return kDesktopTileHeight;
    const int columns = columnsFor(width);
    const double cell = (width - (columns - 1) * kGap) / double(columns);
    return int(cell / 0.82);
}

int FeaturedTopicsGrid::gridTop() const { return _header->sizeHint().height() + kFeaturedHeaderGap; }

int FeaturedTopicsGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    const int rows = (tileCountFor(width) + columns - 1) / columns;
    return gridTop() + rows * tileHeightFor(width) + std::max(0, rows - 1) * kGap;
}

QSize FeaturedTopicsGrid::sizeHint() const { return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)}; }

void FeaturedTopicsGrid::rebuildTiles(int width)
{
    const int count = tileCountFor(width);
    if (_tiles.size() == count)
        return;
    qDeleteAll(_tiles);
    _tiles.clear();
    for (int i = 0; i < count; ++i) {
        const FeaturedTopic &topic = featuredTopics()[i];
        auto onTap = [tap = _onTopicTap, id = topic.id] {
            if (tap)
                tap(id);
        };
        QWidget *tile = _desktop ? featuredDesktopTile(topic, onTap) : featuredNarrowTile(topic, onTap);
        tile->setParent(this);
        tile->show();
        _tiles.append(tile);
    }
}

void FeaturedTopicsGrid::resizeEvent(QResizeEvent *)
{
    const int w = width();
    rebuildTiles(w);
    _columns = columnsFor(w);
    _header->setGeometry(0, 0, w, _header->sizeHint().height());
    const double cell = (w - (_columns - 1) * kGap) / double(_columns);
    const int tileHeight = tileHeightFor(w);
    for (int i = 0; i < _tiles.size(); ++i) {
        const int r = i / _columns;
        const int c = i % _columns;
        _tiles[i]->setGeometry(int(c * (cell + kGap)), gridTop() + r * (tileHeight + kGap), int(cell), tileHeight);
    }
    if (height() != heightForWidth(w))
        updateGeometry();
}

} // namespace lectorio
