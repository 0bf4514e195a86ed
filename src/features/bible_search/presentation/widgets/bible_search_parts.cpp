/*
 * Draws and lays out the rows of the search list and the buttons inside them. Each widget keeps
 * its own copy of the entry it was built from and has no setter, so changed data needs a new
 * widget. Painted rows read that copy in paintEvent, while the message, idle and note rows hand
 * their texts to child widgets in a column. Taps travel from a button's closure to the command
 * handler given to the row, or straight to the onTap callback for the icon button and the
 * reference card. Nothing here searches or changes the list.
 */
#include "features/bible_search/presentation/widgets/bible_search_parts.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/equal_width_figures.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kButtonHeight = 36.0;
constexpr double kSuggestionHeight = 32.0;

// Shared by sizeHint and paintEvent, so the width measured is that of the text drawn. A font
// changed in only one of them would clip the label or leave it loose in its pill.
QFont actionButtonFont(const BibleSearchButton &button)
{
    return button.style == BibleSearchButton::Style::suggestion ? kitFont(13, 500) : kitFont(13.5, 600);
}


// The buttons become children of the parent widget, which owns them and lets findChildren reach
// them later. The layout itself is returned without an owner, so the caller must add it to another
// layout.
QLayout *actionRows(const QList<BibleSearchButton> &buttons, const BibleSearchCommandHandler &onCommand,
                    Qt::Alignment alignment, QWidget *parent)
{
    auto *wrap = new WrapLayout(8, 8, alignment);
    for (const BibleSearchButton &button : buttons) {
        // Copied by value because the closure outlives the list: BibleSearchIdle passes a local
        // list that is gone once its constructor returns.
        const BibleSearchCommand command = button.command;
        wrap->addWidget(new BibleSearchActionButton(button, [onCommand, command] {
            // Calling an empty std::function throws, so without a handler a tap does nothing.
            if (onCommand)
                onCommand(command);
        }, parent));
    }
    return wrap;
}

} // namespace

BibleSearchActionButton::BibleSearchActionButton(BibleSearchButton button, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _button(std::move(button))
{
    // Reads the member, since the parameter has already been moved from.
    setSemantics(this, _button.label, true);
    // Fixed both ways, so a layout gives the button exactly its sizeHint and never stretches the
    // pill.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The width is the label plus padding, 18 a side or 14 for a suggestion, rounded up so that a
// fraction of a pixel is not lost. A label 70.2 wide gives 107 by 36, or 99 by 32 as a suggestion.
QSize BibleSearchActionButton::sizeHint() const
{
    const bool suggestion = _button.style == BibleSearchButton::Style::suggestion;
    const double text = QFontMetricsF(actionButtonFont(_button)).horizontalAdvance(_button.label);
    return {int(std::ceil(text + (suggestion ? 28 : 36))), int(suggestion ? kSuggestionHeight : kButtonHeight)};
}

// The pressed state alters only colours, not the size, so a repaint is enough and no new layout is
// asked for.
void BibleSearchActionButton::pressChanged(bool) { update(); }

void BibleSearchActionButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Pulled in by half a pixel so that the 1 wide outline, centred on the edge, falls wholly
    // inside the widget. A button 36 high gets a box 35 high and a radius of 17.5, which makes the
    // ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2.0;
    QColor label = AppColors::primary();
    switch (_button.style) {
    case BibleSearchButton::Style::filled:
        painter.setPen(Qt::NoPen);
        painter.setBrush(isPressed() ? AppColors::primaryDark() : AppColors::primary());
        painter.drawRoundedRect(box, radius, radius);
        label = legibleOn(AppColors::primary());
        break;
    case BibleSearchButton::Style::outlined:
        painter.setPen(QPen(withAlpha(AppColors::primary(), 0.6), 1));
        painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.12) : QColor(Qt::transparent));
        painter.drawRoundedRect(box, radius, radius);
        // The fill is transparent or a faint tint here, so the label colour is chosen against the
        // background colour rather than against the fill.
        label = accentOn(AppColors::background());
        break;
    case BibleSearchButton::Style::text:
        painter.setPen(Qt::NoPen);
        painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.12) : QColor(Qt::transparent));
        painter.drawRoundedRect(box, radius, radius);
        label = accentOn(AppColors::background());
        break;
    case BibleSearchButton::Style::suggestion:
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? withAlpha(AppColors::primary(), 0.12) : AppColors::surface());
        painter.drawRoundedRect(box, radius, radius);
        label = AppColors::textSecondary();
        break;
    }
    painter.setFont(actionButtonFont(_button));
    painter.setPen(label);
    painter.drawText(rect(), Qt::AlignCenter, _button.label);
}

BibleSearchIconButton::BibleSearchIconButton(QString icon, const QString &tooltip, std::function<void()> onTap,
                                             QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon))
{
    setFixedSize(40, 40);
    setToolTip(tooltip);
    setSemantics(this, tooltip, true);
}

void BibleSearchIconButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::text(), 0.08));
        painter.drawEllipse(QRectF(rect()));
    }
    // The 24 icon starts at 8, which centres it in the fixed 40 square; the three numbers must
    // change together.
    paintIcon(painter, QRectF(8, 8, 24, 24), _icon, std::nullopt, AppColors::text(), 24);
}

BibleSearchGroupHeader::BibleSearchGroupHeader(SearchHeaderEntry entry, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Built from the shown title, so it is read with its brackets: "[GENESIS] 12", or "[GENESIS]"
    // alone when the entry has no count.
    setAccessibleName(shownTitle() + (_entry.count ? QLatin1Char(' ') + QString::number(*_entry.count) : QString()));
}

// Capitals and brackets are added only for show; the entry keeps the title as it was given.
QString BibleSearchGroupHeader::shownTitle() const { return QLatin1Char('[') + _entry.title.toUpper() + QLatin1Char(']'); }

// The space is split unevenly, 14 above and 6 below, which sets the header nearer to the rows
// under it. At a height of 40 the text line is 20 high and the hairline lies at y 24.
void BibleSearchGroupHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont title = kitFont(11, 700, 1.2);
    const QFont count = kitFont(11.5, 600);
    const double top = 14;
    const double lineHeight = height() - top - 6;
    const double left = kSearchRowInset + 4;
    const double right = width() - kSearchRowInset - 4;
    const QFontMetricsF metrics(title);
    const double titleWidth = std::min(metrics.horizontalAdvance(shownTitle()), right - left);
    painter.setFont(title);
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(left, top, titleWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(shownTitle(), Qt::ElideRight, right - left));
    double lineEnd = right;
    if (_entry.count) {
        const QString text = QString::number(*_entry.count);
        // Measured with the same font and helper family that draws it, so the figures end flush
        // with the right inset.
        const double width = equalWidthFiguresAdvance(text, count);
        drawEqualWidthFigures(painter, QRectF(right - width, top, width, lineHeight), text, count, AppColors::textMuted());
        lineEnd = right - width - 10;
    }
    // The hairline fills what is left, 10 clear of the texts. In a row 360 wide, a title of 80 and
    // a count of 20 give a line from 106 to 314; without a count it runs to 344. When no room is
    // left it is skipped, as its width would be zero or negative.
    const double lineStart = left + titleWidth + 10;
    if (lineEnd > lineStart)
        painter.fillRect(QRectF(lineStart, top + lineHeight / 2.0, lineEnd - lineStart, 1), AppColors::border());
}

BibleSearchMetaLine::BibleSearchMetaLine(SearchMetaEntry entry, QWidget *parent) : QWidget(parent), _entry(std::move(entry))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(_entry.text());
}

void BibleSearchMetaLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont bold = kitFont(12.5, 700);
    const QFont plain = kitFont(12.5, 400);
    const double left = kSearchRowInset + 4;
    const double width = this->width() - 2 * kSearchRowInset - 8;
    const double countWidth = QFontMetricsF(bold).horizontalAdvance(_entry.count);
    painter.setFont(bold);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(left, 0, countWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, _entry.count);
    painter.setFont(plain);
    painter.setPen(AppColors::textSecondary());
    // The rest starts right where the bold count ends, with no gap added. Any space between them
    // must be part of the entry's texts, just as text() joins them.
    const double restLeft = left + countWidth;
    // Only the rest is shortened with an ellipsis. The lower bound of zero keeps the width from
    // going negative when the count alone fills the row.
    painter.drawText(QRectF(restLeft, 0, std::max(0.0, width - countWidth), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(plain).elidedText(_entry.rest, Qt::ElideRight, std::max(0.0, width - countWidth)));
}

BibleSearchFooter::BibleSearchFooter(SearchFooterEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSearchRowInset, 0, kSearchRowInset, 0);
    layout->setAlignment(Qt::AlignCenter);
    switch (_entry.kind) {
    case SearchFooterEntry::Kind::loading:
        layout->addWidget(listLoadingRing(18, this));
        break;
    case SearchFooterEntry::Kind::retry:
        // Asks for loadMore, not for the retry command, so a tap requests more results rather than
        // repeating the search. The pointer is set in this case only; retryButton() returns null
        // for the other kinds.
        _retry = new BibleSearchActionButton({BibleSearchButton::Style::text, _entry.text,
                                              {BibleSearchCommand::Kind::loadMore, {}}},
                                             [onCommand] {
                                                 if (onCommand)
                                                     onCommand({BibleSearchCommand::Kind::loadMore, {}});
                                             },
                                             this);
        layout->addWidget(_retry);
        break;
    case SearchFooterEntry::Kind::room:
    case SearchFooterEntry::Kind::end:
        // These kinds hold nothing to tap, so the mouse passes through. The attribute also cuts
        // off child widgets, so setting it for the retry kind would deaden its button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    }
    setAccessibleName(_entry.text);
}

void BibleSearchFooter::paintEvent(QPaintEvent *)
{
    // Only the end kind paints its text. The retry button already draws the same text as its
    // label, and the room kind leaves its space empty, with the text going to the accessible name
    // alone.
    if (_entry.kind != SearchFooterEntry::Kind::end)
        return;
    QPainter painter(this);
    painter.setFont(kitFont(12.5, 500));
    painter.setPen(AppColors::textMuted());
    painter.drawText(rect(), Qt::AlignCenter, _entry.text);
}

BibleSearchSearching::BibleSearchSearching(SearchSearchingEntry entry, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *ring = listLoadingRing(16, this);
    // Placed by hand, as there is no layout. It uses kHeight because the widget has not yet been
    // given its size in the constructor, so the row must be shown at that height for the ring to
    // sit in the middle.
    ring->move(kSearchRowInset + 4, (kHeight - ring->height()) / 2);
    setAccessibleName(_entry.text);
}

void BibleSearchSearching::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(kitFont(13.5));
    painter.setPen(AppColors::textSecondary());
    // Comes to 46: the ring starts at 16, and 30 covers the ring and the gap after it.
    const double left = kSearchRowInset + 4 + 30;
    painter.drawText(QRectF(left, 0, std::max(0.0, width() - left - kSearchRowInset), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, _entry.text);
}

BibleSearchMessage::BibleSearchMessage(SearchMessageEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    auto *column = paddedColumn(this, QMargins(kSearchRowInset + 12, 24, kSearchRowInset + 12, 12), 0);
    column->addWidget(new KitIcon(_entry.icon, 36, [] { return AppColors::textMuted(); }, this), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(new KitText(_entry.title, {.font = kitFont(15.5, 600), .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                  this));
    // Each optional part brings its own spacing, so a message without a body or without actions
    // leaves no hole in the column.
    if (_entry.body) {
        column->addSpacing(6);
        column->addWidget(new KitText(*_entry.body,
                                      {.font = kitFont(13),
                                       .colour = [] { return AppColors::textSecondary(); },
                                       .lineHeight = 1.4,
                                       .alignment = Qt::AlignHCenter | Qt::AlignTop},
                                      this));
    }
    if (!_entry.actions.isEmpty()) {
        column->addSpacing(12);
        column->addLayout(actionRows(_entry.actions, onCommand, Qt::AlignHCenter, this));
    }
}

// Finds the buttons through the parent that actionRows gave them, so no separate list has to be
// kept in step.
QList<BibleSearchActionButton *> BibleSearchMessage::buttons() const
{
    return findChildren<BibleSearchActionButton *>();
}

BibleSearchIdle::BibleSearchIdle(SearchIdleEntry entry, BibleSearchCommandHandler onCommand, QWidget *parent)
    : QWidget(parent), _entry(std::move(entry))
{
    auto *column = paddedColumn(this, QMargins(kSearchRowInset + 4, 4, kSearchRowInset + 4, 12), 0);
    column->addWidget(new KitText(_entry.help, {.font = kitFont(14), .colour = [] { return AppColors::textSecondary(); },
                                                .lineHeight = 1.45},
                                  this));
    column->addSpacing(12);
    QList<BibleSearchButton> chips;
    // The suggestion serves as both label and argument, so a tap on a chip tries exactly the words
    // it shows. An empty list simply gives no chips.
    for (const QString &text : _entry.suggestions)
        chips.append({BibleSearchButton::Style::suggestion, text, {BibleSearchCommand::Kind::tryText, text}});
    column->addLayout(actionRows(chips, onCommand, Qt::AlignLeft, this));
    column->addSpacing(12);
    column->addWidget(new KitText(_entry.footnote, {.font = kitFont(12), .colour = [] { return AppColors::textMuted(); }},
                                  this));
}

QList<BibleSearchActionButton *> BibleSearchIdle::suggestions() const
{
    return findChildren<BibleSearchActionButton *>();
}

// The card does not read the entry's target itself; whoever creates it supplies an onTap that
// knows where to go.
BibleSearchReferenceCard::BibleSearchReferenceCard(SearchReferenceEntry entry, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _entry(std::move(entry))
{
    setSemantics(this, _entry.title + QStringLiteral(", ") + _entry.subtitle, true);
}

void BibleSearchReferenceCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The insets are painted inside the widget, so the widget spans the full row. At 360 by 64 the
    // card runs from 12.5 to 347.5 across.
    const QRectF card = QRectF(kSearchRowInset, 0, width() - 2 * kSearchRowInset, height()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(AppColors::primary(), 0.45), 1));
    painter.setBrush(withAlpha(AppColors::primary(), isPressed() ? 0.2 : 0.1));
    painter.drawRoundedRect(card, 14, 14);
    const double left = card.left() + 16;
    // Takes off 16 on the left and 48 on the right for the arrow. On a card 335 wide the text gets
    // 271 and ends at 299.5, which leaves 10 before the arrow at 309.5.
    const double textWidth = std::max(0.0, card.width() - 16 - 48);
    painter.setFont(kitFont(15.5, 700));
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(left, card.top() + 11, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(kitFont(15.5, 700)).elidedText(_entry.title, Qt::ElideRight, textWidth));
    painter.setFont(kitFont(12.5));
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(left, card.top() + 33, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, _entry.subtitle);
    paintIcon(painter, QRectF(card.right() - 38, card.center().y() - 11, 22, 22), QStringLiteral("arrow_forward"),
              std::nullopt, accentOn(AppColors::background()), 22);
}

// The text lives only in the child KitText, which this widget owns as its parent; text() reads it
// back from there.
BibleSearchNoteLine::BibleSearchNoteLine(const QString &text, QWidget *parent)
    : QWidget(parent),
      _text(new KitText(text, {.font = kitFont(12.5), .colour = [] { return AppColors::textSecondary(); }, .lineHeight = 1.4},
                        this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSearchRowInset + 4, 2, kSearchRowInset + 4, 8);
    layout->addWidget(_text);
}

QString BibleSearchNoteLine::text() const { return _text->text(); }

} // namespace lectorio
