/*
 * Builds the topics tab's pieces from values given at construction and reports taps through
 * callbacks. The group and the section share one box layout and fill it with topic cards, binding
 * each card's topic id into its callbacks. Selection is only displayed here: a card keeps the flag
 * it was built with, so a changed selection needs new cards. The pills and chips measure their
 * text in sizeHint and draw it with the same font in paintEvent, so the two must be changed
 * together.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_topics_parts.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/study/presentation/widgets/topic_color.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/colour_dot.h"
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

constexpr double kTopicBoxRadius = 12;
constexpr int kTopicDot = 9;
constexpr int kTopicCardGap = 8;

// The group's and the section's box: the background at 35 % under the glass, a border.
BoxDecoration topicsBoxDecoration()
{
    // Passed to DecoratedBox as a function rather than a finished value, so the colours can be
    // read from the palette whenever it is called.
    BoxDecoration decoration;
    decoration.color = withAlpha(AppColors::background(), 0.35);
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(kTopicBoxRadius);
    return decoration;
}

// The close icon is a tap surface of its own inside the card, which is what separates a tap that
// removes from one that toggles.
class TopicCardClose final : public TapSurface {
public:
    TopicCardClose(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("BackboneTopicRemove"));
        setToolTip(QStringLiteral("Remove"));
        setFixedSize(24, 24);
        auto *layout = new QHBoxLayout(this);
        // Margins of 3 leave 24 - 6 = 18, just the icon's size, while the tap area stays 24 wide.
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(new KitIcon(QStringLiteral("close"), 18, &AppColors::textMuted, this));
    }
};

// The small header line of a box: an icon and a bold text in the secondary colour.
QWidget *topicsBoxHeader(const QString &icon, const QString &text, const QFont &font, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = flushRow(line, 6);
    row->addWidget(new KitIcon(icon, 16, &AppColors::textSecondary, line));
    // The stretch gives the text the rest of the line, and it stays on one line.
    row->addWidget(new KitText(text, {.font = font, .colour = &AppColors::textSecondary, .wrap = false}, line), 1);
    return line;
}

// Puts a decorated box into the owner and hands back two things: the box, to be the parent of the
// content, and through the reference the column the content is added to. What the caller passed in
// as column is overwritten.
DecoratedBox *topicsBox(QWidget *owner, QVBoxLayout *&column)
{
    auto *outer = flushColumn(owner);
    auto *box = new DecoratedBox(topicsBoxDecoration, owner);
    column = paddedColumn(box, QMargins(12, 12, 12, 12), kTopicCardGap);
    outer->addWidget(box);
    return box;
}

QList<BackboneTopicCard *> cardsUnder(const QWidget *root)
{
    // The search is recursive, so it finds the cards although they are children of the box and not
    // of the root. It reads the live widget tree, so no separate list has to be kept in step.
    return root->findChildren<BackboneTopicCard *>();
}

// The label's width sets the pill's width, and the fixed size policy keeps a layout from
// stretching it.
class TopicAiPill final : public TapSurface {
public:
    TopicAiPill(QString label, std::function<void()> onTap, QWidget *parent)
        : TapSurface(std::move(onTap), parent), _label(std::move(label))
    {
        setObjectName(QStringLiteral("TopicAiAction"));
        setAccessibleName(_label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Leaves 14 on each side of the centred label: an advance of 80.4 gives 81 + 28 = 109 by
        // 32.
        return {int(std::ceil(QFontMetricsF(kitFont(13, 700)).horizontalAdvance(_label))) + 28, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the box's height as radius makes the ends round: 32 high less the inset is 31, so
        // 15.5.
        const QPainterPath path = roundedPath(box, CornerRadii::all(box.height() / 2));
        const QColor primary = AppColors::primary();
        // The press is shown only by a stronger tint of the same colour.
        painter.fillPath(path, withAlpha(primary, isPressed() ? 0.24 : 0.14));
        painter.setPen(QPen(withAlpha(primary, 0.5), 1));
        painter.drawPath(path);
        painter.setPen(primary);
        painter.setFont(kitFont(13, 700));
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
};

} // namespace

// The toggle is copied into the base rather than moved, because the checkbox below needs it as
// well. Both then run the same action, so a tap on the box and one on the card have the same
// effect.
BackboneTopicCard::BackboneTopicCard(Topic topic, bool selected, std::function<void()> onToggle,
                                     std::function<void()> onRemove, QWidget *parent)
    : TapSurface(onToggle, parent), _topic(std::move(topic)), _selected(selected)
{
    setObjectName(QStringLiteral("BackboneTopicCard"));
    setAccessibleName(_topic.name);
    auto *row = paddedRow(this, QMargins(12, 10, 10, 10), 10);
    // A card without a toggle keeps its box still under a tap.
    _checkbox = new MrSelectCheckbox(selected, onToggle ? onToggle : [] {}, this);
    // Top alignment keeps the checkbox beside the name when a description makes the card taller.
    row->addWidget(_checkbox, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(new ColourDot(parseTopicColor(_topic.color), kTopicDot, this), 0, Qt::AlignVCenter);
    auto *name = new KitText(_topic.name, {.font = kitFont(14, 700), .wrap = false}, this);
    name->setObjectName(QStringLiteral("BackboneTopicName"));
    // Ignoring the name's own width lets a long name shrink with the card instead of widening it
    // or pushing out the close icon.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(name, 1);
    if (onRemove) {
        _remove = new TopicCardClose(std::move(onRemove), this);
        titleRow->addWidget(_remove, 0, Qt::AlignVCenter);
    }
    column->addLayout(titleRow);
    // A missing description and one of only spaces both end up empty here, and then no line is
    // added.
    const QString description = _topic.description.value_or(QString()).trimmed();
    if (!description.isEmpty()) {
        auto *text = new KitText(description, {.font = kitFont(12), .colour = &AppColors::textMuted, .maxLines = 2},
                                 this);
        text->setObjectName(QStringLiteral("BackboneTopicDescription"));
        column->addWidget(text);
    }
    row->addLayout(column, 1);
}

void BackboneTopicCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    BoxDecoration decoration;
    decoration.color = AppColors::surface();
    decoration.gradient = stainedGlassCardGradient();
    decoration.image = stainedGlassCardOverlay();
    // A selected card takes its border from the topic's colour and widens it from 1.0 to 1.5; the
    // fill stays the same.
    decoration.borderColor = _selected ? withAlpha(parseTopicColor(_topic.color), 0.7) : AppColors::border();
    decoration.borderWidth = _selected ? 1.5 : 1.0;
    decoration.radii = CornerRadii::all(kTopicBoxRadius);
    paintBoxDecoration(painter, QRectF(rect()), decoration, false);
    // The press tint is painted last, over the finished card, and follows the same corner radii.
    if (isPressed())
        painter.fillPath(roundedPath(QRectF(rect()), decoration.radii), withAlpha(AppColors::text(), 0.05));
}

// Both actions must be callable: each card gets them wrapped in lambdas, which are never empty
// themselves. For the same reason each card here has its close icon.
StudyTopicsGroup::StudyTopicsGroup(BiblePassage passage, const QList<Topic> &topics, const QSet<QString> &selected,
                                   TopicIdAction onToggle, TopicIdAction onRemove, QWidget *parent)
    : QWidget(parent), _passage(std::move(passage))
{
    setObjectName(QStringLiteral("StudyTopicsGroup"));
    QVBoxLayout *column = nullptr;
    DecoratedBox *box = topicsBox(this, column);
    column->addWidget(topicsBoxHeader(QStringLiteral("menu_book"), formatReference(_passage), kitFont(13, 700), box));
    for (const Topic &topic : topics) {
        // The id is copied, since the lambdas outlive the loop and the caller's list.
        const QString id = topic.id;
        column->addWidget(new BackboneTopicCard(
            topic, selected.contains(id), [onToggle, id] { onToggle(id); }, [onRemove, id] { onRemove(id); }, box));
    }
    // An empty study still shows its box and reference, with this text in place of cards.
    if (topics.isEmpty())
        column->addWidget(new KitText(QStringLiteral("No topics on this study yet."),
                                      {.font = kitFont(13), .colour = &AppColors::textMuted}, box));
}

QList<BackboneTopicCard *> StudyTopicsGroup::cards() const { return cardsUnder(this); }

// Differs from a study's group in that its topics can be selected but not removed. With no topics
// it still shows the header and the hint, and no cards.
BackboneTopicsSection::BackboneTopicsSection(const QList<Topic> &topics, const QSet<QString> &selected,
                                             TopicIdAction onToggle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BackboneTopicsSection"));
    QVBoxLayout *column = nullptr;
    DecoratedBox *box = topicsBox(this, column);
    column->addWidget(
        topicsBoxHeader(QStringLiteral("format_quote"), QStringLiteral("CITED BY THE REFORMERS"), kitFont(11, 700), box));
    auto *hint = new QWidget(box);
    auto *hintRow = flushRow(hint, 6);
    hintRow->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 14, &AppColors::primary, hint), 0, Qt::AlignTop);
    hintRow->addWidget(
        new KitText(QStringLiteral("Select topics, then tap Analyze above \u2014 see how strongly this verse carries each."),
                    {.font = kitFont(12), .colour = &AppColors::textMuted}, hint),
        1);
    column->addWidget(hint);
    for (const Topic &topic : topics) {
        const QString id = topic.id;
        // The empty remove callback leaves out the close icon.
        column->addWidget(new BackboneTopicCard(topic, selected.contains(id), [onToggle, id] { onToggle(id); }, {}, box));
    }
}

QList<BackboneTopicCard *> BackboneTopicsSection::cards() const { return cardsUnder(this); }

TopicsEmptyState::TopicsEmptyState(const QString &verseLabel, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsEmptyState"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(new KitText(messageFor(verseLabel), {.font = kitFont(14), .colour = &AppColors::textMuted}, this));
}

// Static, so the text can be had without building the widget. The label goes into the sentence as
// given: "Psalm 90:1" gives "No topics on Psalm 90:1 yet."
QString TopicsEmptyState::messageFor(const QString &verseLabel)
{
    return QStringLiteral("No topics on ") + verseLabel
           + QStringLiteral(" yet. Add one above, or tap an AI suggestion below. Topics group under each study that "
                            "includes this verse.");
}

SuggestionsSectionLabel::SuggestionsSectionLabel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SuggestionsSectionLabel"));
    auto *layout = new QVBoxLayout(this);
    // Only a top margin, to set the label off from what stands above it.
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(topicsBoxHeader(QStringLiteral("lightbulb"), QStringLiteral("SUGGESTIONS"), kitFont(11, 700), this));
}

SuggestionChip::SuggestionChip(TopicSuggestion suggestion, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _suggestion(std::move(suggestion))
{
    setObjectName(QStringLiteral("SuggestionChip"));
    setAccessibleName(_suggestion.name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SuggestionChip::sizeHint() const
{
    // The 44 covers the 30 before the text and 14 after it: an advance of 60.2 gives 61 + 44 = 105
    // by 32.
    return {int(std::ceil(QFontMetricsF(kitFont(13, 600)).horizontalAdvance(_suggestion.name))) + 44, 32};
}

void SuggestionChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half a pixel in on each side keeps the 1 wide outline inside the widget and sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath path = roundedPath(box, CornerRadii::all(box.height() / 2));
    painter.fillPath(path, AppColors::surfaceLight());
    // Laid over the base fill and under the outline, so a press changes only the inside.
    if (isPressed())
        painter.fillPath(path, withAlpha(AppColors::primary(), 0.12));
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.5), 1));
    painter.drawPath(path);
    // The icon spans x 10 to 26, which leaves 4 before the text at 30, and is centred in height:
    // (32 - 16) / 2 = 8.
    paintIcon(painter, QRectF(10, (height() - 16) / 2.0, 16, 16), QStringLiteral("add"), std::nullopt,
              AppColors::primary(), 16);
    painter.setPen(AppColors::text());
    painter.setFont(kitFont(13, 600));
    // The text's area ends 10 before the right edge. On a chip 105 wide it is 65 wide for a text
    // of 61, so rounding cannot cut the name.
    painter.drawText(QRectF(30, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, _suggestion.name);
}

TopicAiMessage::TopicAiMessage(const QString &message, const QString &actionLabel, std::function<void()> onAction,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicAiMessage"));
    auto *column = flushColumn(this, 10);
    column->addWidget(new KitText(message, {.font = kitFont(13), .colour = &AppColors::textMuted}, this));
    // Kept as a plain TapSurface, the only type the header needs to know; the pill's class stays
    // private to these sources.
    _action = new TopicAiPill(actionLabel, std::move(onAction), this);
    // Left alignment leaves the pill at its own width while the message above takes the full one.
    column->addWidget(_action, 0, Qt::AlignLeft);
}

} // namespace lectorio
