/*
 * Builds the explore part of the hymns tab as one widget tree: a topics rail, a hero with the hymn
 * of the day and featured hymns, and a rail of cards for each tradition. hymnsExploreBand() is the
 * entry; it wraps inputs and services in a BandContext that the section builders share. Builders
 * with nothing to show return null, and their callers use that to choose the gaps. Sections
 * overlap by parts of their shadow room, so margins, overlaps and spacings have to be changed
 * together. HymnTileBackground paints the picture tiles and loads each picture after its first
 * real size is known.
 */
#include "features/hymns/presentation/widgets/tab/hymns_explore_band.h"

#include "data/default_topics.h"
#include "features/hymns/application/hymn_topics.h"
#include "features/hymns/presentation/widgets/hymn_card_pieces.h"
#include "services/hymns/hymn_author_portrait.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/two_row_chip_marquee.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/images/kit_image_source.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/card_strip_room.h"
#include "shared/widgets/layout/overlapping_column_layout.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/tradition_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kBandInset = 20;
constexpr int kNarrowHeroHeight = 178;
constexpr int kDesktopHeroRow = 300;
constexpr int kRecentGridHeight = 168;
constexpr int kRecentListTile = 58;
constexpr int kCategoryListHeight = 148;
constexpr int kCategoryCardWidth = 150;
// A rail's cards keep 24 px to the next row, their shadows room all round them.
QMargins categoryRailMargins() { return cardStripMargins(kBandInset); }
// The part of a rail's bottom room that the next row may cover. With a bottom margin of 40, for
// example, the rows would overlap by 16 and 24 px would stay between them.
int categoryShadowOverlap() { return categoryRailMargins().bottom() - 24; }
// Below a card, all of its resting shadow (12 down, 22 blur, 4 in).
constexpr int kCardShadowRoom = 30;
constexpr int kNarrowHeroGap = 20;
constexpr int kHeroRowsGap = 8;
constexpr int kRowsEndGap = 18;
constexpr int kCategoryCards = 10;
constexpr int kTileTopics = 3;
constexpr double kTileRadius = 16;

QColor hymnCream() { return QColor::fromRgba(0xFFF8F4ECu); }
// The same cream with alpha 0xC7, 199 of 255, so about 78 % opaque.
QColor hymnCreamMuted() { return QColor::fromRgba(0xC7F8F4ECu); }
QColor hymnWhite() { return QColor(Qt::white); }

// fromRgb ignores the alpha bits, so these six-digit values come out opaque; fromRgba would read
// them as fully transparent. A plain hymn leaves the switch and shares the last colour with any
// value not listed.
QColor hymnKindColour(HymnKind kind)
{
    switch (kind) {
    case HymnKind::psalm: return QColor::fromRgb(0xE0A63C);
    case HymnKind::canticle: return QColor::fromRgb(0x2DA66F);
    case HymnKind::doxology: return QColor::fromRgb(0x9A6BD8);
    case HymnKind::hymn: break;
    }
    return QColor::fromRgb(0x7E9CD8);
}

QColor hymnTopicColour(const Topic &topic)
{
    // The parsed value carries its alpha in the top byte, hence fromRgba here.
    const std::optional<quint32> argb = parseHymnTopicHex(topic.color);
    return argb ? QColor::fromRgba(*argb) : AppColors::primary();
}

// Puts margins round a child that has none of its own. Here they hold the side inset and the room
// for a card's shadow, which would otherwise be cut off at the edge of the parent.
QWidget *insetBox(QWidget *child, int left, int top, int right, int bottom)
{
    auto *box = new QWidget;
    auto *layout = paddedColumn(box, QMargins(left, top, right, bottom), 0);
    layout->addWidget(child);
    return box;
}

QWidget *exploreSectionHeader(const QString &title, std::function<void()> seeAll, const QString &name)
{
    auto *header = new QWidget;
    header->setObjectName(name);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kBandInset, 0, kBandInset, 0);
    auto *text = new KitText(title, {.font = kitFont(17, 700), .wrap = false});
    text->setObjectName(QStringLiteral("ExploreSectionTitle"));
    row->addWidget(text, 1);
    // An empty function means a header without the link, as the featured header uses it. The
    // link's object name is the header's name with "SeeAll" added.
    if (seeAll) {
        auto *more = new TapSurface(std::move(seeAll));
        more->setObjectName(name + QStringLiteral("SeeAll"));
        auto *moreLayout = new QHBoxLayout(more);
        moreLayout->setContentsMargins(6, 4, 0, 4);
        moreLayout->addWidget(new KitText(QStringLiteral("See All"),
                                          {.font = kitFont(13, 700), .colour = &AppColors::textSecondary, .wrap = false}));
        row->addWidget(more);
    }
    return header;
}

// Gives null without a tradition, so callers must test the result before adding it to a layout.
QWidget *traditionPill(const QStringList &traditions)
{
    if (traditions.isEmpty())
        return nullptr;
    return new HymnTraditionChip(hymnTraditionLabel(traditions.first()), traditionColor(traditions.first()));
}

// Up to three distinct built-in topics of the ids, 22 px high.
QWidget *tileTopicStrip(const QStringList &topicIds)
{
    QList<Topic> topics;
    QSet<QString> taken;
    for (const QString &id : topicIds) {
        // Counts topics found, not ids read, so unknown and repeated ids take no place: a, a, x,
        // b, c with x unknown gives a, b, c.
        if (topics.size() == kTileTopics)
            break;
        if (taken.contains(id))
            continue;
        for (const Topic &topic : defaultTopics())
            if (topic.id == id) {
                topics.append(topic);
                taken.insert(id);
                break;
            }
    }
    // Null rather than an empty strip, so the caller also leaves out the spacing above it.
    if (topics.isEmpty())
        return nullptr;
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("HymnTileTopicStrip"));
    strip->setFixedHeight(22);
    auto *row = flushRow(strip, 4);
    for (const Topic &topic : topics)
        row->addWidget(new HymnTopicChip(topic));
    row->addStretch(1);
    return strip;
}

// Holds references to the caller's inputs and services, so it is good only while the band is being
// built. Callbacks that outlive the build must copy what they need instead of capturing the
// context.
struct BandContext {
    const HymnsExploreBandInputs &inputs;
    const HymnCardServices &services;

    [[nodiscard]] QStringList traditions(const Hymn &hymn) const { return inputs.traditionsOf(hymn); }
    [[nodiscard]] QColor colour(const Hymn &hymn) const { return hymnAccentColour(traditions(hymn)); }
    [[nodiscard]] std::optional<QString> background(const Hymn &hymn) const
    {
        return hymnBackgroundUrl(hymn.author, traditions(hymn));
    }
    [[nodiscard]] std::function<void()> playing(const Hymn &hymn) const
    {
        // Copies the play function and the hymn, because the tap comes long after the inputs may
        // have gone. An unset function makes the tap do nothing.
        return [play = inputs.play, hymn] {
            if (play)
                play(hymn);
        };
    }
    [[nodiscard]] QWidget *playButton(const Hymn &hymn, double size) const
    {
        return new HymnCardPlayButton(hymn, traditions(hymn), colour(hymn), size, services.player, services.router);
    }
};

// A height fixes the card, as the narrow layout does with 178. Without one the card takes its
// height from the row around it, as in the 300 px desktop row.
QWidget *hymnOfTheDayCard(const BandContext &band, const Hymn &hymn, std::optional<int> height)
{
    // The shade is darkest where text lies: alpha 153 at the top behind the label, 34 at two
    // fifths of the height, 204 at the bottom behind the title.
    auto *face = new HymnTileBackground(band.colour(hymn), band.background(hymn), {{0.0, 0x99}, {0.4, 0x22}, {1.0, 0xCC}},
                                        kTileRadius);
    auto *column = paddedColumn(face, QMargins(14, 14, 14, 14), 0);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 14, &hymnWhite));
    auto *label = new KitText(QStringLiteral("HYMN OF THE DAY"), {.font = kitFont(11, 800, 1.2), .colour = &hymnWhite,
                                                                  .wrap = false});
    label->setObjectName(QStringLiteral("HymnOfTheDayLabel"));
    top->addWidget(label);
    top->addStretch(1);
    if (QWidget *pill = traditionPill(band.traditions(hymn)))
        top->addWidget(pill);
    column->addLayout(top);
    // Pushes the label row to the top and the title block to the bottom, leaving the picture clear
    // between them.
    column->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    auto *title = new KitText(hymn.title, {.font = kitFont(22, 800), .colour = &hymnWhite, .maxLines = 2});
    title->setObjectName(QStringLiteral("HymnOfTheDayTitle"));
    text->addWidget(title);
    if (const QString meta = hymnMetaLine(hymn); !meta.isEmpty())
        text->addWidget(new KitText(meta, {.font = kitFont(13), .colour = [] { return withAlpha(Qt::white, 0.85); },
                                           .wrap = false}));
    bottom->addLayout(text, 1);
    bottom->addWidget(band.playButton(hymn, 46), 0, Qt::AlignBottom);
    column->addLayout(bottom);
    if (QWidget *strip = tileTopicStrip(band.inputs.topicIdsOf(hymn))) {
        column->addSpacing(8);
        column->addWidget(strip);
    }
    auto *card = new InteractiveCard(face, band.playing(hymn), CornerRadii::all(kTileRadius));
    card->setObjectName(QStringLiteral("HymnOfTheDayCard"));
    if (height)
        card->setFixedHeight(*height);
    return card;
}

// One builder for both sizes. The large tile also gets the author and the topic strip; the small
// one keeps to the title, the tradition and the play button.
QWidget *recentHymnTile(const BandContext &band, const Hymn &hymn, bool large)
{
    // The first stop is at 0.4, not 0, so the background adds a clear stop at the top and the
    // shade fades in from there.
    auto *face = new HymnTileBackground(band.colour(hymn), band.background(hymn), {{0.4, 0x11}, {1.0, 0xCC}}, 14);
    auto *column = new QVBoxLayout(face);
    const int inset = large ? 14 : 10;
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    if (QWidget *pill = traditionPill(band.traditions(hymn)))
        top->addWidget(pill, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(band.playButton(hymn, large ? 48 : 34), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(new KitText(hymn.title, {.font = kitFont(large ? 15 : 12, 700), .colour = &hymnWhite,
                                               .maxLines = large ? 4 : 2, .lineHeight = 1.15}));
    // The author is optional and may also be an empty string; both cases must leave out the line
    // and its spacing.
    if (large && hymn.author && !hymn.author->isEmpty()) {
        column->addSpacing(2);
        column->addWidget(new KitText(*hymn.author, {.font = kitFont(12), .colour = [] { return withAlpha(Qt::white, 0.8); },
                                                     .wrap = false}));
    }
    if (large)
        if (QWidget *strip = tileTopicStrip(band.inputs.topicIdsOf(hymn))) {
            column->addSpacing(6);
            column->addWidget(strip);
        }
    auto *card = new InteractiveCard(face, band.playing(hymn), CornerRadii::all(14));
    card->setObjectName(large ? QStringLiteral("RecentHymnTileLarge") : QStringLiteral("RecentHymnTileSmall"));
    return card;
}

// Needs at least one hymn, since it takes the first without a test; narrowHeroSection() checks for
// that. One large tile stands left, up to two small ones are stacked right, in widths of 3 to 2.
QWidget *recentlyPlayedGrid(const BandContext &band, const QList<Hymn> &hymns)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("RecentlyPlayedGrid"));
    grid->setFixedHeight(kRecentGridHeight);
    auto *row = flushRow(grid, 12);
    row->addWidget(recentHymnTile(band, hymns.first(), true), 3);
    // With a single hymn no second column is made, so the large tile has the full width.
    if (hymns.size() > 1) {
        auto *small = new QVBoxLayout;
        small->setSpacing(12);
        // Two small tiles share the fixed height: (168 - 12) / 2 leaves 78 px for each. Hymns
        // after the third are ignored.
        for (qsizetype i = 1; i < std::min<qsizetype>(hymns.size(), 3); ++i)
            small->addWidget(recentHymnTile(band, hymns.at(i), false), 1);
        row->addLayout(small, 2);
    }
    return grid;
}

QWidget *recentListTile(const BandContext &band, const Hymn &hymn)
{
    auto *face = new DecoratedBox([] {
        BoxDecoration decoration = stainedGlassCardDecoration(12);
        // A decoration without a gradient gets the background colour, so the tile doesn't stay
        // unfilled.
        if (!decoration.gradient)
            decoration.color = AppColors::background();
        return decoration;
    });
    auto *row = paddedRow(face, QMargins(8, 8, 8, 8), 0);
    row->addWidget(new HymnLeadingThumb(hymn.author, band.traditions(hymn), 40), 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addStretch(1);
    text->addWidget(new KitText(hymn.title, {.font = kitFont(14, 700), .wrap = false}));
    if (hymn.author && !hymn.author->isEmpty())
        text->addWidget(new KitText(*hymn.author, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}));
    text->addStretch(1);
    row->addLayout(text, 1);
    row->addSpacing(8);
    row->addWidget(band.playButton(hymn, 34), 0, Qt::AlignVCenter);
    auto *card = new InteractiveCard(face, band.playing(hymn), CornerRadii::all(12));
    card->setObjectName(QStringLiteral("RecentHymnListTile"));
    card->setFixedHeight(kRecentListTile);
    return card;
}

// Four tiles, the most the desktop hero passes, need 4 * 58 + 3 * 8 = 256 px. In the 300 px row,
// less the 10 px gap, that leaves 34 px for the title above them.
QWidget *recentlyPlayedList(const BandContext &band, const QList<Hymn> &hymns)
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("RecentlyPlayedList"));
    auto *column = flushColumn(list, 8);
    for (const Hymn &hymn : hymns)
        column->addWidget(recentListTile(band, hymn));
    // Keeps a short list at the top instead of spreading its tiles over the height.
    column->addStretch(1);
    return list;
}

QString featuredTitle(bool recent) { return recent ? QStringLiteral("Recently Played") : QStringLiteral("Featured"); }

QWidget *narrowHeroSection(const BandContext &band)
{
    const HymnsExploreBandInputs &inputs = band.inputs;
    // Null when there is neither a hymn of the day nor a featured one; the band then chooses other
    // gaps.
    if (!inputs.hymnOfTheDay && inputs.featured.hymns.isEmpty())
        return nullptr;
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("HymnsNarrowHero"));
    // The hero's box reaches under the featured header, so all of its card's
    // shadow shows while the gap between them stays kNarrowHeroGap.
    auto *column = new OverlappingColumnLayout(kCardShadowRoom - kNarrowHeroGap, section);
    // The box is 20 + 178 + 30 = 228 px high and the next one starts 10 px higher, at 218, which
    // is 20 px below the card's lower edge at 198.
    if (inputs.hymnOfTheDay)
        column->addWidget(insetBox(hymnOfTheDayCard(band, *inputs.hymnOfTheDay, kNarrowHeroHeight), kBandInset,
                                   kNarrowHeroGap, kBandInset, kCardShadowRoom));
    if (!inputs.featured.hymns.isEmpty()) {
        auto *featured = new QWidget;
        // The top margin is needed only when the featured block comes first; below the hymn of the
        // day the gap is already in that card's box.
        auto *featuredColumn = paddedColumn(featured, QMargins(0, inputs.hymnOfTheDay ? 0 : kNarrowHeroGap, 0, 0), 0);
        featuredColumn->addWidget(
            exploreSectionHeader(featuredTitle(inputs.featured.recent), {}, QStringLiteral("HymnsFeaturedHeader")));
        featuredColumn->addSpacing(10);
        featuredColumn->addWidget(insetBox(recentlyPlayedGrid(band, inputs.featured.hymns.mid(0, 3)), kBandInset, 0,
                                           kBandInset, kCardShadowRoom));
        column->addWidget(featured);
    }
    return section;
}

QWidget *desktopHeroSection(const BandContext &band)
{
    const HymnsExploreBandInputs &inputs = band.inputs;
    // The same test as in the narrow layout, so both return null for the same inputs.
    if (!inputs.hymnOfTheDay && inputs.featured.hymns.isEmpty())
        return nullptr;
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("HymnsDesktopHero"));
    auto *outer = new QVBoxLayout(section);
    outer->setContentsMargins(kBandInset, kBandInset, kBandInset, kCardShadowRoom);
    auto *rowBox = new QWidget;
    // The fixed height is what sizes the hymn of the day here, as its card is built without a
    // height of its own.
    rowBox->setFixedHeight(kDesktopHeroRow);
    auto *row = flushRow(rowBox, 0);
    // The stretch factors 3 and 2 share the width when both parts are there; a part that stands
    // alone gets the whole row, and the 16 px gap is left out.
    if (inputs.hymnOfTheDay)
        row->addWidget(hymnOfTheDayCard(band, *inputs.hymnOfTheDay, std::nullopt), 3);
    if (inputs.hymnOfTheDay && !inputs.featured.hymns.isEmpty())
        row->addSpacing(16);
    if (!inputs.featured.hymns.isEmpty()) {
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("HymnsFeaturedColumn"));
        auto *columnLayout = flushColumn(column, 10);
        auto *title = new KitText(featuredTitle(inputs.featured.recent), {.font = kitFont(17, 700), .wrap = false});
        title->setObjectName(QStringLiteral("ExploreSectionTitle"));
        columnLayout->addWidget(title);
        // Shows up to four hymns, where the narrow grid takes three.
        columnLayout->addWidget(recentlyPlayedList(band, inputs.featured.hymns.mid(0, 4)), 1);
        row->addWidget(column, 2);
    }
    outer->addWidget(rowBox);
    return section;
}

// The kind's name on a pill of its colour.
class HymnKindBadge final : public QWidget {
public:
    // Label and colour are fixed at construction, which lets the size be worked out once.
    explicit HymnKindBadge(HymnKind kind) : _label(hymnKindLabel(kind)), _colour(hymnKindColour(kind))
    {
        // The text is measured with the font used for painting, plus 8 px at either end. A
        // different font in one of the two places would clip or misplace the label.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(_label) + 16, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Half a pixel in from each edge keeps the 1 px outline inside the widget and on whole
        // pixels. The 18 px badge gives a box 17 high, so the radius of 8.5 makes round ends.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(withAlpha(_colour, 0.55), 1));
        painter.setBrush(withAlpha(_colour, 0.2));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(_colour);
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter, _label);
    }

private:
    // Hides QWidget::font() within the class, so both the measuring and the painting get this font
    // and not the widget's own.
    [[nodiscard]] static QFont font() { return kitFont(9, 800, 0.6); }
    QString _label;
    QColor _colour;
};

QWidget *hymnCategoryCard(const BandContext &band, const Hymn &hymn)
{
    const QStringList traditions = band.traditions(hymn);
    const QColor accent = hymnAccentColour(traditions);
    // The accent is captured by value because the decoration function stays with the box after
    // this call has returned.
    auto *face = new DecoratedBox([accent] { return accentCardDecoration(accent, 14); });
    auto *column = paddedColumn(face, QMargins(10, 10, 10, 10), 0);
    auto *top = new QHBoxLayout;
    top->addWidget(new HymnLeadingThumb(hymn.author, traditions, 30));
    top->addStretch(1);
    top->addWidget(new HymnKindBadge(hymn.kind), 0, Qt::AlignTop);
    column->addLayout(top);
    column->addStretch(1);
    column->addWidget(new KitText(hymn.title, {.font = kitFont(13, 700), .colour = &hymnCream, .maxLines = 2}));
    if (hymn.author && !hymn.author->isEmpty()) {
        column->addSpacing(2);
        column->addWidget(new KitText(*hymn.author, {.font = kitFont(11), .colour = &hymnCreamMuted, .wrap = false}));
    }
    auto *card = new InteractiveCard(face, band.playing(hymn), CornerRadii::all(14));
    card->setObjectName(QStringLiteral("HymnCategoryCard:") + hymn.id);
    // Both sides are fixed, so long titles can't widen a card and the rail keeps an even height.
    card->setFixedSize(kCategoryCardWidth, kCategoryListHeight);
    return card;
}

QWidget *hymnCategoryRow(const BandContext &band, const QString &tradition, const QList<Hymn> &hymns)
{
    const QColor colour = traditionColor(tradition);
    auto colourRole = [colour] { return colour; };
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("HymnCategoryRow:") + tradition);
    auto *column = flushColumn(box, 0);
    // Made without a widget because it is nested in the column further down; addLayout then gives
    // its widgets their parent.
    auto *header = paddedRow(nullptr, QMargins(kBandInset, 0, kBandInset, 0), 8);
    auto *dot = new DecoratedBox([colour] {
        BoxDecoration decoration;
        decoration.color = colour;
        decoration.radii = CornerRadii::all(4);
        return decoration;
    });
    // A side of 8 with the radius of 4 gives a round dot.
    dot->setFixedSize(8, 8);
    header->addWidget(dot, 0, Qt::AlignVCenter);
    auto *title = new KitText(hymnTraditionLabel(tradition).toUpper(),
                              {.font = kitFont(12, 800, 1.0), .colour = colourRole, .wrap = false});
    title->setObjectName(QStringLiteral("HymnCategoryTitle"));
    header->addWidget(title, 0, Qt::AlignVCenter);
    // Counts the whole group, not the cards shown: a tradition with 25 hymns reads 25 above a rail
    // of ten.
    header->addWidget(new KitText(QString::number(hymns.size()), {.font = kitFont(12, 600), .colour = &AppColors::textMuted,
                                                                  .wrap = false}),
                      0, Qt::AlignVCenter);
    auto *pill = new DecoratedBox([] {
        BoxDecoration decoration;
        decoration.color = AppColors::surface();
        decoration.borderColor = AppColors::border();
        decoration.radii = CornerRadii::all(8);
        return decoration;
    });
    auto *pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(6, 1, 6, 1);
    pillLayout->addWidget(new KitText(QStringLiteral("Tradition"), {.font = kitFont(10, 600), .colour = &AppColors::textMuted,
                                                                    .wrap = false}));
    header->addWidget(pill, 0, Qt::AlignVCenter);
    header->addStretch(1);
    // Takes copies of the callback and the tradition, since the inputs are only borrowed during
    // the build.
    auto *more = new TapSurface([toggle = band.inputs.toggleTradition, tradition] {
        if (toggle)
            toggle(tradition);
    });
    more->setObjectName(QStringLiteral("HymnCategorySeeAll:") + tradition);
    auto *moreLayout = new QHBoxLayout(more);
    moreLayout->setContentsMargins(6, 2, 0, 2);
    moreLayout->addWidget(new KitText(QStringLiteral("See All"), {.font = kitFont(13, 700), .colour = &AppColors::primary,
                                                                  .wrap = false}));
    header->addWidget(more, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // The rail's top margin already separates header and cards, so only what it lacks of 10 px is
    // added: a margin of 6 adds 4, a margin of 16 adds nothing rather than a negative gap.
    const QMargins room = categoryRailMargins();
    // 10 px between the header and the cards, over their shadows' room.
    column->addSpacing(std::max(0, 10 - room.top()));
    auto *rail = new QWidget;
    auto *railLayout = new QHBoxLayout(rail);
    railLayout->setContentsMargins(room);
    railLayout->setSpacing(12);
    for (const Hymn &hymn : hymns.mid(0, kCategoryCards))
        railLayout->addWidget(hymnCategoryCard(band, hymn));
    // Keeps the cards at the left when there are too few to fill the rail.
    railLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    makePlainHorizontalStrip(*scroll, rail);
    column->addWidget(scroll);
    return box;
}

QWidget *hymnCategoryRows(const BandContext &band)
{
    const auto groups = hymnTraditionGroups(band.inputs.playable, band.inputs.traditionsOf);
    // No groups means no widget, which hymnsExploreBand() reads as a missing section and not as an
    // empty one.
    if (groups.isEmpty())
        return nullptr;
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("HymnCategoryRows"));
    // Each row's shadow room reaches under the next row's header.
    auto *column = new OverlappingColumnLayout(categoryShadowOverlap(), rows);
    // The 12 px add to the 8 that the band leaves after the hero, so the first row header starts
    // 20 px below the hero's card. Without a hero the band adds the same 8 px itself.
    column->setContentsMargins(0, 12, 0, 0);
    for (const auto &[tradition, hymns] : groups)
        column->addWidget(hymnCategoryRow(band, tradition, hymns));
    return rows;
}

QWidget *topicsRail(const HymnsExploreBandInputs &inputs)
{
    QList<MarqueeChip> chips;
    // Each chip owns a copy of its topic id and of the select function, so a tap works after the
    // inputs are gone.
    for (const Topic &topic : inputs.topics)
        chips.append({topic.name, hymnTopicColour(topic), [select = inputs.selectTopic, id = topic.id] {
                          if (select)
                              select(id);
                      }});
    auto *rail = new TwoRowChipMarquee(chips);
    rail->setObjectName(QStringLiteral("HymnsTopicsRail"));
    return rail;
}

} // namespace

HymnTileBackground::HymnTileBackground(QColor colour, std::optional<QString> imageAddress, ShadeStops shade,
                                       double radius, QWidget *parent)
    : QWidget(parent), _colour(std::move(colour)), _address(std::move(imageAddress)), _shade(std::move(shade)),
      _radius(radius)
{
    // The address is checked once here; when it is dropped, no request is made and the tile keeps
    // its colour gradient.
    setObjectName(QStringLiteral("HymnTileBackground"));
    // Addresses come from catalogue rows: only the web's schemes are fetched.
    if (!isWebPictureAddress(_address))
        _address.reset();
}

// The picture is asked for here and not in the constructor, because the size to load is known only
// once the layout has placed the tile.
void HymnTileBackground::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    requestPicture();
}

void HymnTileBackground::requestPicture()
{
    // A tile asks once at most. An empty size returns before the flag is set, so a later resize
    // can still start the request.
    if (_requested || !_address || width() <= 0 || height() <= 0)
        return;
    _requested = true;
    // Twice the logical size, to stay sharp on dense screens: a tile of 200 by 168 asks for 400 by
    // 336. Later resizes scale this picture and don't load another.
    const QSize pixels = size() * 2;
    // Assigns and tests in one step: a picture already kept is there for the first paint, and no
    // load is started.
    if ((_picture = keptKitImage(*_address, pixels)))
        return;
    startDetached(_loadPicture(this, *_address, pixels));
}

// Takes its arguments by value because the coroutine goes on after requestPicture() has returned.
// The tile comes as a guarded pointer, since it may be deleted while the load is waiting.
QCoro::Task<> HymnTileBackground::_loadPicture(QPointer<HymnTileBackground> tile, QString address, QSize pixels)
{
    QCoro::Task<std::optional<QImage>> loading = loadKitImage(address, pixels);
    std::optional<QImage> picture = co_await std::move(loading);
    // The tile must be tested after the wait, not before. A failed load leaves the gradient in
    // place, and as the request flag stays set it is not tried again.
    if (!tile || !picture)
        co_return;
    tile->_picture = std::move(picture);
    tile->update();
}

// Paints from back to front: the picture or the colour ground, then the shade. The rounded clip is
// set first so that it cuts every layer.
void HymnTileBackground::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, _radius, _radius);
    painter.setClipPath(clip);
    if (_picture) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fills the whole box, so a tile whose proportions changed after the request stretches its
        // picture.
        painter.drawImage(box, *_picture);
    } else {
        QLinearGradient ground(box.topLeft(), box.bottomRight());
        ground.setColorAt(0, withAlpha(_colour, 0.55));
        ground.setColorAt(1, withAlpha(_colour, 0.22));
        // The surface goes under the gradient because the gradient is translucent, 55 % to 22 % of
        // the accent, and would let the parent show through.
        painter.fillRect(box, AppColors::surface());
        painter.fillRect(box, ground);
    }
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    for (const auto &[at, alpha] : _shade)
        shade.setColorAt(at, QColor(0, 0, 0, alpha));
    // Qt extends the first stop's colour back to the start. For the recent tiles that would lay
    // alpha 17 over the whole top; the clear stop at 0 makes it rise from nothing to 17 at 0.4
    // instead.
    if (!_shade.isEmpty() && _shade.first().first > 0)
        shade.setColorAt(0, QColor(0, 0, 0, 0));
    painter.fillRect(box, shade);
}

// Inputs and services need to live only until this returns, as far as the callbacks built here go.
// The optional last widget is placed under the sections and gets the band as its parent.
QWidget *hymnsExploreBand(const HymnsExploreBandInputs &inputs, const HymnCardServices &services, QWidget *last)
{
    const BandContext band{inputs, services};
    auto *bandBox = new QWidget;
    bandBox->setObjectName(QStringLiteral("HymnsExploreBand"));
    auto *column = flushColumn(bandBox, 0);
    // The leading 6 px belong to the topics block, so they disappear together with it.
    if (!inputs.topics.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(exploreSectionHeader(QStringLiteral("Topics"), inputs.seeAllTopics, QStringLiteral("HymnsTopicsHeader")));
        column->addSpacing(10);
        column->addWidget(topicsRail(inputs));
    }
    // Both sections are built before anything is added, because the gap between them depends on
    // which of the two exist.
    QWidget *hero = inputs.desktop ? desktopHeroSection(band) : narrowHeroSection(band);
    QWidget *rows = hymnCategoryRows(band);
    if (hero && rows) {
        // The hero's shadow room reaches under the rows' top margin.
        auto *heroAndRows = new QWidget;
        // The overlap of 30 - 8 = 22 px hides that much of the hero's shadow room under the rows
        // and leaves 8 px between card and rows.
        auto *stack = new OverlappingColumnLayout(kCardShadowRoom - kHeroRowsGap, heroAndRows);
        stack->addWidget(hero);
        stack->addWidget(rows);
        column->addWidget(heroAndRows);
    } else if (hero) {
        column->addWidget(hero);
    } else {
        // Without a hero there is no shadow room to borrow from, so the gap is added outright,
        // even when there are no rows either.
        column->addSpacing(kHeroRowsGap);
        if (rows)
            column->addWidget(rows);
    }
    // A last shadow room is part of the gap.
    column->addSpacing(rows ? kRowsEndGap - categoryShadowOverlap() : (hero ? 0 : kRowsEndGap));
    // The end gap just added counts the room already there: after rows it is 18 less their
    // overlap, after a hero alone it is 0 because 30 px lie below its card, and with neither it is
    // the full 18.
    if (last)
        column->addWidget(last);
    // Takes the height left over, so the sections stay at the top when the band is taller than its
    // content.
    column->addStretch(1);
    return bandBox;
}

} // namespace lectorio
