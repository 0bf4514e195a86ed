/*
 * Builds the rows and chip grids of a passage picker. Each grid turns its input into chips once,
 * in its constructor, and gives every chip a handler that passes the chip's own id or number to
 * the shared selection callback. A tap changes no chip by itself: the highlight moves when the
 * caller rebuilds the grid or calls setSelected on its chips.
 */
#include "shared/widgets/controls/passage_picker_parts.h"

#include "services/bible/bible_book_table.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

namespace {

constexpr int kGridGap = 6;

// Makes the grid layout both chip grids use. The equal stretch holds for empty columns too, so
// three chips in an eight-column grid keep their eighth of the width instead of spreading out.
QGridLayout *chipGrid(QWidget *owner, int columns, const QMargins &insets)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(insets);
    grid->setHorizontalSpacing(kGridGap);
    grid->setVerticalSpacing(kGridGap);
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(column, 1);
    return grid;
}

} // namespace

PickerSectionHeader::PickerSectionHeader(QString title, bool expanded, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 12, 4, 12);
    layout->addWidget(new KitText(title, {.font = kitFont(14, 600), .colour = [] { return withAlpha(AppColors::text(), 0.65); },
                                          .wrap = false}),
                      1);
    layout->addWidget(new KitIcon(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                                  &AppColors::textMuted));
    setSemantics(this, title, true);
}

PassageLocationField::PassageLocationField(QString label, QString value, std::function<void()> onTap, bool expanded,
                                           QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    auto *layout = paddedRow(this, QMargins(12, 10, 12, 10), 6);
    layout->addWidget(new KitText(label, {.font = kitFont(14, 500), .colour = [] { return withAlpha(AppColors::text(), 0.7); },
                                          .wrap = false}),
                      1);
    layout->addWidget(new KitText(value, {.font = kitFont(15, 700), .colour = &AppColors::text, .wrap = false}));
    layout->addWidget(new KitIcon(expanded ? QStringLiteral("unfold_less") : QStringLiteral("unfold_more"), 16,
                                  &AppColors::textMuted));
    // Label and value are announced as one phrase, such as "From: 3", since they are separate
    // texts on screen.
    setSemantics(this, label + QStringLiteral(": ") + value, isTappable());
}

void PassageLocationField::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset puts the one-pixel outline on pixel centres: in a field 100 wide it
    // runs from 0.5 to 99.5 and stays sharp and unclipped.
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(8));
    painter.fillPath(box, AppColors::surfaceLight());
    // The press tint lies over the ground but under the outline, which therefore keeps its colour.
    if (isPressed())
        painter.fillPath(box, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(box);
}

// A disabled chip hands its base an empty callback, so a tap on it has nothing to run, whatever
// the caller passed.
PickerChip::PickerChip(QString label, Look look, bool selected, bool enabled, std::function<void()> onTap,
                       QWidget *parent)
    : TapSurface(enabled ? std::move(onTap) : std::function<void()>(), parent), _label(std::move(label)), _look(look),
      _selected(selected), _enabled(enabled)
{
    setFixedHeight(look == Look::book ? BookAbbreviationGrid::kCellHeight : NumberChipGrid::kCellHeight);
    // The label's width is ignored, so the grid's equal stretch alone sets the chip's width and a
    // long book name cannot widen its column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Uses the member, because the parameter `label` has been moved from by now.
    setSemantics(this, _label, enabled);
}

void PickerChip::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    setSemanticsSelected(this, selected);
    update();
}

// Selection is tested first, so a selected chip has the contrasting colour even when disabled.
// Only the book look fades when disabled; a number chip keeps the full text colour.
QColor PickerChip::labelColour() const
{
    if (_selected)
        return AppColors::background();
    if (_look == Look::number)
        return AppColors::text();
    return withAlpha(AppColors::text(), _enabled ? 0.75 : 0.28);
}

void PickerChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath box = roundedPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CornerRadii::all(8));
    // An unselected book chip gets neither ground nor outline and shows as bare text, while a
    // number chip has both.
    if (_selected)
        painter.fillPath(box, AppColors::primary());
    else if (_look == Look::number)
        painter.fillPath(box, AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(box, withAlpha(AppColors::text(), 0.08));
    if (_look == Look::number) {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(box);
    }
    painter.setFont(kitFont(13, 600));
    painter.setPen(labelColour());
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

BookAbbreviationGrid::BookAbbreviationGrid(QList<PickerBook> books, std::optional<QString> selectedId,
                                           std::function<void(const QString &)> onSelect,
                                           std::function<bool(const QString &)> isEnabled, QWidget *parent)
    : QWidget(parent)
{
    QGridLayout *grid = chipGrid(this, kColumns, {});
    for (int i = 0; i < books.size(); ++i) {
        const PickerBook &book = books[i];
        // A book without a known abbreviation shows its full name.
        const QString label = bibleBookAbbreviation(book.id).value_or(book.name);
        // Asked once per book while building, so a later change in availability needs a new grid.
        // Without a callback every book is enabled.
        const bool enabled = !isEnabled || isEnabled(book.id);
        // The handler keeps its own copy of the id, because `books` is gone once the constructor
        // returns. Cells fill row by row: index 10 lands in row 1, column 2.
        grid->addWidget(new PickerChip(label, PickerChip::Look::book, selectedId == book.id, enabled,
                                       [onSelect, id = book.id] { if (onSelect) onSelect(id); }),
                        i / kColumns, i % kColumns);
    }
}

// The layout makes each chip a child of this widget when it is added, so the chips can be found
// without a list of their own.
QList<PickerChip *> BookAbbreviationGrid::chips() const { return findChildren<PickerChip *>(); }

NumberChipGrid::NumberChipGrid(QList<int> numbers, std::optional<int> selected,
                               std::function<void(std::optional<int>)> onSelect, std::optional<QString> leadingLabel,
                               QWidget *parent)
    : QWidget(parent)
{
    struct Item {
        QString label;
        std::optional<int> value;
    };
    QList<Item> items;
    // The leading chip stands for "no number": it carries an empty value, and tapping it passes
    // that on to the callback.
    if (leadingLabel)
        items.append({*leadingLabel, std::nullopt});
    for (int number : numbers)
        items.append({QString::number(number), number});
    QGridLayout *grid = chipGrid(this, kColumns, {4, 8, 4, 8});
    for (int i = 0; i < items.size(); ++i) {
        const Item &item = items[i];
        // An empty `selected` equals the leading item's empty value and highlights that chip;
        // without a leading label nothing is highlighted. The leading chip also shifts the numbers
        // by one cell, so of 1 to 8 the 8 opens the second row.
        grid->addWidget(new PickerChip(item.label, PickerChip::Look::number, item.value == selected, true,
                                       [onSelect, value = item.value] { if (onSelect) onSelect(value); }),
                        i / kColumns, i % kColumns);
    }
}

QList<PickerChip *> NumberChipGrid::chips() const { return findChildren<PickerChip *>(); }

} // namespace lectorio
