/*
 * Lists the books of one division as selectable rows, ordered by figure and drawn against the
 * largest one. The constructor does the work once: it turns counts into figures, sorts them,
 * resolves the names and fills _rows and _ids side by side. A tap reports the book's id to the
 * caller and leaves the selection alone; setSelectedBook() later matches ids and passes the state
 * to the rows. Background, fade and tap handling come from CanonRowSurface, and BookRow paints its
 * content on top.
 */
#include "shared/widgets/cards/canon_division_books_card.h"

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Fixed name and count widths give the bars a common start and end, so that they can be compared
// down the list.
constexpr int kBookNameWidth = 90;
constexpr int kBookCountWidth = 32;

// Passed to DecoratedBox as a function, not as a finished value, so the theme's colours are read
// whenever it is called.
BoxDecoration booksCardDecoration()
{
    BoxDecoration decoration;
    decoration.color = AppColors::background();
    decoration.gradient = stainedGlassCardGradient();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = AppColors::border();
    decoration.radii = CornerRadii::all(12);
    return decoration;
}

} // namespace

BookRow::BookRow(QString name, CanonRowFigure figure, double peak, bool selected, std::function<void()> onTap,
                 QWidget *parent)
    : CanonRowSurface(6, std::move(onTap), parent), _name(std::move(name)), _figure(std::move(figure)), _peak(peak)
{
    setAccessibleName(_name);
    // Shows the first state without a fade. For an unselected row this returns at once, as the
    // flag starts out false.
    setSelected(selected, false);
}

// Uses the bold weight so that the height stays the same when a row is selected. The floor of 14
// is the icon's size, and 12 is the padding of 6 above and below in paintEvent().
QSize BookRow::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(12, 700));
    return {260, int(std::ceil(std::max(14.0, metrics.height()))) + 12};
}

// The bar takes the space between name and count. In a row 260 wide the icon spans 6 to 20, the
// name 26 to 116 and the count 222 to 254, which leaves the bar 116 to 214; in a very narrow row
// its width stops at 0.
void BookRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const bool selected = isSelected();
    paintSurface(painter, withAlpha(AppColors::primary(), 0.12), withAlpha(AppColors::primary(), 0.4));
    const QRectF content = QRectF(rect()).adjusted(6, 6, -6, -6);
    const double mid = content.center().y();
    paintIcon(painter, QRectF(content.left(), mid - 7, 14, 14),
              selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_off"), std::nullopt,
              selected ? AppColors::primary() : AppColors::textMuted(), 14);
    const QFont nameFont = kitFont(12, selected ? 700 : 500);
    const QRectF nameBox(content.left() + 14 + 6, content.top(), kBookNameWidth, content.height());
    painter.setFont(nameFont);
    painter.setPen(selected ? AppColors::primary() : AppColors::textSecondary());
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(nameFont).elidedText(_name, Qt::ElideRight, nameBox.width()));
    const QRectF countBox(content.right() - kBookCountWidth, content.top(), kBookCountWidth, content.height());
    const QRectF bar(nameBox.right(), mid - 3, std::max(0.0, countBox.left() - 8 - nameBox.right()), 6);
    paintFractionBar(painter, bar, fraction(), AppColors::surfaceLight(),
                     selected ? AppColors::primary() : withAlpha(AppColors::primary(), 0.6), 6);
    painter.setFont(kitFont(11, 600));
    painter.setPen(AppColors::textMuted());
    painter.drawText(countBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, _figure.text);
}

// Fallback for a book without an entry in bookNames. It capitalises small words too, so
// "song-of-songs" becomes "Song Of Songs"; a leading digit is unchanged by toUpper().
QString CanonDivisionBooksCard::_titleCaseFromId(const QString &id)
{
    QStringList pieces = id.split(QLatin1Char('-'));
    for (QString &piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

CanonDivisionBooksCard::CanonDivisionBooksCard(BibleCanonDivision division, BookCounts counts,
                                               QHash<QString, QString> bookNames, std::optional<QString> selectedBook,
                                               std::function<void(const QString &)> onSelectBook,
                                               CanonFigureOf figureOf, QWidget *parent)
    : DecoratedBox(&booksCardDecoration, parent)
{
    // Without counts the card stays hidden at no size. Returning here also protects shown.first()
    // below, which needs at least one entry.
    if (counts.isEmpty()) {
        setFixedSize(0, 0);
        hide();
        return;
    }
    struct Shown {
        QString id;
        CanonRowFigure figure;
    };
    QList<Shown> shown;
    for (const auto &[id, count] : std::as_const(counts))
        shown.append({id, figureOf ? figureOf(division, id, count) : CanonRowFigure::ofCount(count)});
    // Sorts by the figure's value, which figureOf may make differ from the count order. Books with
    // equal values keep their order from counts.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown &a, const Shown &b) { return a.figure.value > b.figure.value; });
    // After the sort the first figure is the largest. With plain counts of 10 and 4 the peak is
    // 10, and the bars fill 1.0 and 0.4 of their tracks.
    const double peak = shown.first().figure.value;
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 12), 0);
    auto *title = new KitText(canonDivisionLabel(division),
                              {.font = kitFont(13, 600), .colour = &AppColors::text, .wrap = false}, this);
    auto *titleRow = new QHBoxLayout;
    // Matches the inset of 6 that BookRow paints with, so the title lines up with the icons below
    // it.
    titleRow->setContentsMargins(6, 0, 0, 0);
    titleRow->addWidget(title);
    column->addLayout(titleRow);
    column->addSpacing(6);
    for (const Shown &book : std::as_const(shown)) {
        const QString id = book.id;
        // The closure keeps its own copy of the id, because the tap comes long after this loop and
        // its list are gone.
        const QString bookId = id;
        auto *row = new BookRow(bookNames.value(id, _titleCaseFromId(id)), book.figure, peak,
                                selectedBook && *selectedBook == id, [onSelectBook, bookId] {
                                    if (onSelectBook)
                                        onSelectBook(bookId);
                                }, this);
        // Both lists grow together, since setSelectedBook() finds a row's id by its index.
        _rows.append(row);
        _ids.append(id);
        column->addWidget(row);
    }
}

// No book, or an id from another division, deselects the rows here. Unlike the choice made in the
// constructor, this change fades.
void CanonDivisionBooksCard::setSelectedBook(std::optional<QString> book)
{
    for (qsizetype i = 0; i < _rows.size(); ++i)
        _rows[i]->setSelected(book && *book == _ids[i]);
}

// An empty _rows marks the hidden card, as the constructor adds at least one row whenever there
// are counts.
QSize CanonDivisionBooksCard::sizeHint() const { return _rows.isEmpty() ? QSize(0, 0) : DecoratedBox::sizeHint(); }

} // namespace lectorio
