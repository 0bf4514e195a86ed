/*
 * Builds the card about the focused topic, along with the small pills and the relation box inside
 * it. The TopicsCloudCard constructor does the work once, adding its parts from top to bottom, and
 * keeps none of its inputs, so a change of topic needs a new card. Taps leave through the
 * callbacks in TopicsCloudCardActions, which may be empty and are checked before the call.
 * TopicsCloudPill measures and paints itself from the same constants, so its sizeHint and
 * paintEvent must change together.
 */
#include "features/topics/presentation/widgets/map/topics_cloud_card.h"

#include "features/topic_orbit/domain/orbit_node_kind.h"
#include "features/topics/application/topic_cloud_text.h"
#include "features/topics/presentation/widgets/map/topic_cloud_link_chip.h"
#include "shared/widgets/effects/outlined_surface.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/reference_format.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kPillHeight = 28;
constexpr double kPillPadding = 10;
constexpr double kPillIcon = 14;
constexpr double kPillGap = 5;
constexpr double kCardRadius = 16;
constexpr int kCardPadding = 16;
// The 18 px arrow plus the row's spacing of 6, so that the summary and verse chips line up under
// the "From" text. It must follow if either of those changes.
constexpr int kRelationIndent = 24;

QColor topicColour() { return QColor::fromRgba(orbitNodeKindColor(OrbitNodeKind::topic)); }

QFont pillFont() { return kitFont(12.5, 600); }

// The policy is Preferred both ways so that the layout can stretch or squeeze the text to the
// card's width, whatever KitText sets for itself.
KitText *cardText(const QString &text, KitTextStyle style, QWidget *parent)
{
    auto *label = new KitText(text, std::move(style), parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Tries both directions because a link may be found from one end only: going from A to B, A's link
// to B is looked up first, then B's link to A. Returns null when there is neither, and callers
// then leave the relation out.
const TopicCloudLink *topicsCloudRelationLink(const TopicCloud &cloud, const QString &previous, const QString &focused)
{
    if (const TopicCloudLink *link = cloud.linkBetween(previous, focused))
        return link;
    return cloud.linkBetween(focused, previous);
}

TopicsCloudPill::TopicsCloudPill(QString label, Look look, QString spokenLabel, std::function<void()> onTap,
                                 QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _look(std::move(look))
{
    // The spoken label is passed separately because it can say more than the drawn one, as a verse
    // pill does with the full book name.
    setSemantics(this, spokenLabel, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TopicsCloudPill::sizeHint() const
{
    // The fixed part is 20 px of padding, and each icon adds 19 px with its gap. A label of 70.4
    // px with one icon gives 109.4, rounded up to 110.
    double width = kPillPadding * 2 + QFontMetricsF(pillFont()).horizontalAdvance(_label);
    if (!_look.leadingIcon.isEmpty())
        width += kPillIcon + kPillGap;
    if (!_look.trailingIcon.isEmpty())
        width += kPillIcon + kPillGap;
    return {int(std::ceil(width)), int(kPillHeight)};
}

void TopicsCloudPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_look.framed)
        paintPill(painter, box, AppColors::surface(), AppColors::border(), 1.0);
    // Painted for unframed pills too, so that a bare text button still shows that it is pressed.
    if (isPressed())
        paintPill(painter, box, withAlpha(AppColors::text(), 0.08));
    const double mid = height() / 2.0;
    double x = kPillPadding;
    if (!_look.leadingIcon.isEmpty()) {
        paintIcon(painter, QRectF(x, mid - kPillIcon / 2, kPillIcon, kPillIcon), _look.leadingIcon, std::nullopt,
                  AppColors::textMuted(), kPillIcon);
        x += kPillIcon + kPillGap;
    }
    const QFont font = pillFont();
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(_label);
    painter.setFont(font);
    // A default-constructed QColor is invalid, so a Look without a text colour falls back to the
    // normal one. The trailing icon follows this colour, while the leading icon is always muted.
    painter.setPen(_look.text.isValid() ? _look.text : AppColors::text());
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    // The gap is added even without a trailing icon, which is harmless since nothing else is
    // placed after the label.
    x += labelWidth + kPillGap;
    if (!_look.trailingIcon.isEmpty())
        paintIcon(painter, QRectF(x, mid - kPillIcon / 2, kPillIcon, kPillIcon), _look.trailingIcon, std::nullopt,
                  _look.text.isValid() ? _look.text : AppColors::text(), kPillIcon);
}

TopicsCloudRelation::TopicsCloudRelation(const QString &fromName, const TopicCloudLink &link,
                                         std::function<void(const TopicCloudVerse &)> onVerse, QWidget *parent)
    : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 10), 4);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // Aligned to the top so that the arrow stays beside the first line when a long name wraps.
    row->addWidget(new KitIcon(QStringLiteral("subdirectory_arrow_right"), 18, &topicColour, this), 0, Qt::AlignTop);
    row->addWidget(cardText(QStringLiteral("From ") + fromName, {.font = kitFont(13, 700)}, this), 1);
    column->addLayout(row);
    auto *summary = cardText(topicCloudLinkSummary(link), {.font = kitFont(12), .colour = &AppColors::textMuted}, this);
    summary->setContentsMargins(kRelationIndent, 0, 0, 0);
    column->addWidget(summary);
    if (!link.examples.isEmpty()) {
        auto *chips = new QWidget(this);
        auto *wrap = new WrapLayout(6, 6, Qt::AlignLeft, chips);
        wrap->setContentsMargins(kRelationIndent, 4, 0, 0);
        for (const TopicCloudVerse &verse : link.examples) {
            // Shared by both labels: for Genesis 1:1 it is "1:1", drawn after the shortened book
            // name and spoken as "Read Genesis 1:1".
            const QString reference = QStringLiteral("%1:%2").arg(verse.chapter).arg(verse.verse);
            // The tap captures the verse and callback by value, because the link is only borrowed
            // for the length of this constructor.
            auto *chip = new TopicsCloudPill(
                abbreviateBookName(verse.bookName) + u' ' + reference, {.leadingIcon = QStringLiteral("menu_book_outlined")},
                QStringLiteral("Read %1 %2").arg(verse.bookName, reference),
                [onVerse, verse] {
                    if (onVerse)
                        onVerse(verse);
                },
                chips);
            wrap->addWidget(chip);
            _verses.append(chip);
        }
        column->addWidget(chips);
    }
}

void TopicsCloudRelation::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(withAlpha(topicColour(), 0.3), 1));
    painter.setBrush(withAlpha(topicColour(), 0.08));
    // The half-pixel inset puts the centre of the 1 px pen on pixel centres, so the border is
    // neither cut off at the widget's edge nor spread over two pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

TopicsCloudCard::TopicsCloudCard(TopicsCloudCardInputs inputs, TopicsCloudCardActions actions, QWidget *parent)
    : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding), 8);
    const TopicCloudNode *node = inputs.node;
    // Without a topic the card ends after this hint: relation() and openButton() stay null and
    // chips() stays empty, so callers must check them.
    if (!node || !inputs.cloud) {
        column->addWidget(cardText(QStringLiteral("Tap a sphere to see the topics that share the most Scripture with it."),
                                   {.font = kitFont(13), .colour = &AppColors::textSecondary}, this));
        return;
    }
    const TopicCloud &cloud = *inputs.cloud;
    if (inputs.previous) {
        // The box is shown only if the two topics are linked in either direction. A jump between
        // unlinked topics leaves _relation null.
        if (const TopicCloudLink *link = topicsCloudRelationLink(cloud, inputs.previous->id, node->id)) {
            _relation = new TopicsCloudRelation(inputs.previous->name, *link, actions.onVerse, this);
            column->addWidget(_relation);
            column->addSpacing(4);
        }
    }
    auto *kind = new QHBoxLayout;
    kind->setSpacing(6);
    kind->addWidget(new ColourDot(topicColour(), 8, this), 0, Qt::AlignVCenter);
    kind->addWidget(cardText(QStringLiteral("TOPIC · %1 VERSES").arg(topicCloudCount(node->verseCount)),
                             {.font = kitFont(11, 700, 0.6), .colour = &topicColour, .wrap = false}, this),
                    1);
    column->addLayout(kind);
    column->addWidget(cardText(node->name, {.font = kitFont(20, 700)}, this));
    // A description of nothing but spaces counts as none, so no empty line is left under the name.
    if (inputs.description && !inputs.description->trimmed().isEmpty())
        column->addWidget(cardText(inputs.description->trimmed(),
                                   {.font = kitFont(13), .colour = &AppColors::textSecondary, .maxLines = 3}, this));
    column->addWidget(cardText(QStringLiteral("%1% of its verses are cited by theologians; the rest are AI-tagged.")
                                   .arg(topicsCloudCitedPercent(*node)),
                               {.font = kitFont(13), .colour = &AppColors::textSecondary}, this));
    column->addSpacing(4);
    column->addWidget(cardText(QStringLiteral("CONNECTS TO"), {.font = kitFont(11, 700, 0.8), .colour = &AppColors::textMuted}, this));
    // No visited set or spotlight callback is passed, so names keep the full text colour and
    // hovering reports nothing.
    TopicCloudLinkChipRow chips = topicCloudLinkChipRow(cloud, *node, actions.onFocus, this);
    _chips = chips.chips;
    column->addWidget(chips.row);
    column->addWidget(cardText(kTopicCloudLinkFinePrint,
                               {.font = kitFont(11.5), .colour = &AppColors::textMuted}, this));
    // The button keeps a copy of the id rather than the node pointer, which is valid only as long
    // as its cloud.
    const QString id = node->id;
    _open = new TopicsCloudPill(QStringLiteral("Open topic"),
                                {.trailingIcon = QStringLiteral("arrow_forward"), .text = AppColors::primary(), .framed = false},
                                QStringLiteral("Open topic"), [onOpen = actions.onOpen, id] {
                                    if (onOpen)
                                        onOpen(id);
                                },
                                this);
    column->addWidget(_open, 0, Qt::AlignRight);
}

QStringList TopicsCloudCard::texts() const
{
    QStringList all;
    // The search is recursive and follows the order in which children were created, not their
    // place in the layout, so widgets must be created from top to bottom. Labels of chips and
    // pills are painted directly and are not KitText children.
    for (const KitText *text : findChildren<KitText *>())
        all.append(text->text());
    return all;
}

void TopicsCloudCard::paintEvent(QPaintEvent *)
{
    paintOutlinedSurface(*this, kCardRadius);
}

} // namespace lectorio
