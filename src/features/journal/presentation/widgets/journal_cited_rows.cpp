/*
 * Builds the tappable rows and the heading that a sermon's lists are made of. Both row kinds share
 * one layout, an icon, a column of texts and an optional chevron, and differ in margins, colours
 * and what they paint behind it. The shared base keeps the texts and the active flag and repaints
 * on a press, and each row's constructor then lays out its contents from what the base has stored.
 */
#include "features/journal/presentation/widgets/journal_cited_rows.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// The title, subtitle and extra line; the icon and chevron beside them.
QVBoxLayout *journalRowColumn(const JournalRowTexts &texts, const KitTextStyle &extraStyle)
{
    // The title is added even when empty; an empty subtitle or extra line gets no widget, so it
    // leaves no gap in the column.
    auto *column = flushColumn(nullptr, 2);
    column->addWidget(new KitText(texts.title, {.font = kitFont(14, 600), .lineHeight = 1.3}));
    if (!texts.subtitle.isEmpty())
        column->addWidget(new KitText(texts.subtitle, {.font = kitFont(12.5), .colour = [] { return AppColors::textSecondary(); },
                                                       .lineHeight = 1.35}));
    if (!texts.extra.isEmpty())
        column->addWidget(new KitText(texts.extra, extraStyle));
    return column;
}

// Installs the line as the row's layout, so the row owns it, and returns it for the caller to set
// its own margins.
QHBoxLayout *journalRowLine(QWidget *row, const QString &icon, ColourRole iconColour, const JournalRowTexts &texts,
                            const KitTextStyle &extraStyle, bool chevron)
{
    auto *line = new QHBoxLayout(row);
    line->setSpacing(12);
    // The icon stays beside the title when the texts wrap over several lines, while the chevron is
    // centred on the whole row.
    line->addWidget(new KitIcon(icon, 18, std::move(iconColour)), 0, Qt::AlignTop);
    line->addLayout(journalRowColumn(texts, extraStyle), 1);
    if (chevron)
        line->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, [] { return AppColors::textMuted(); }), 0,
                        Qt::AlignVCenter);
    return line;
}

} // namespace

// When the caller doesn't say, the base, already built from the action, is asked whether it can be
// tapped. An explicit false hides the chevron but leaves the action in place.
JournalListRow::JournalListRow(QString icon, JournalRowTexts texts, std::function<void()> onTap,
                               std::optional<bool> showChevron, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _texts(std::move(texts)),
      _active(showChevron.value_or(isTappable()))
{
    setAccessibleName(_texts.title);
}

// Both rows choose their background by isPressed(), so a press needs a repaint to show.
void JournalListRow::pressChanged(bool) { update(); }

JournalCitationRow::JournalCitationRow(QString icon, JournalRowTexts texts, std::function<void()> onTap,
                                       std::optional<bool> showChevron, QWidget *parent)
    : JournalListRow(std::move(icon), std::move(texts), std::move(onTap), showChevron, parent)
{
    setObjectName(QStringLiteral("JournalCitationRow"));
    // The parameters were moved into the base above and hide the accessors of the same name;
    // this-> reads the stored values rather than the emptied parameters.
    QHBoxLayout *line = journalRowLine(this, this->icon(), [] { return AppColors::primary(); }, this->texts(),
                                       {.font = kitFont(11.5, 600), .colour = [] { return AppColors::primary(); }},
                                       isActive());
    line->setContentsMargins(6, 9, 6, 9);
}

void JournalCitationRow::paintEvent(QPaintEvent *)
{
    // At rest nothing is painted, so whatever lies behind the row shows through.
    if (!isPressed())
        return;
    SmoothPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

JournalWordRow::JournalWordRow(QString icon, JournalRowTexts texts, std::function<void()> onTap,
                               std::optional<bool> showChevron, QWidget *parent)
    : JournalListRow(std::move(icon), std::move(texts), std::move(onTap), showChevron, parent)
{
    setObjectName(QStringLiteral("JournalWordRow"));
    // Copied so that the colour function holds the plain flag and not the row.
    const bool active = isActive();
    QHBoxLayout *line = journalRowLine(
        this, this->icon(), [active] { return active ? AppColors::primary() : AppColors::textMuted(); }, this->texts(),
        {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4}, active);
    // The card's inner space, and 8 below the card.
    line->setContentsMargins(12, 10, 12, 18);
}

void JournalWordRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    // The half units keep the 1-wide border inside the row, and the bottom leaves the gap of 8. In
    // a row 60 high the outline runs from 0.5 to 51.5, so its stroke ends at 52.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -8.5), 12, 12);
}

JournalCitedSectionLabel::JournalCitedSectionLabel(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JournalCitedSectionLabel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 18, 0, 8);
    _text = new KitText(text, {.font = kitFont(11, 800, 0.8), .colour = [] { return AppColors::textMuted(); }});
    column->addWidget(_text);
}

QString JournalCitedSectionLabel::text() const { return _text->text(); }

} // namespace lectorio
