/*
 * Lays a parsing matrix out as a grid of painted cells inside a sideways scroll area, with up to
 * two notes below it. The card takes the matrix apart in its constructor: each row and column pair
 * becomes a key, the key finds the cell's data, and the widget keeps its own copy of what it
 * paints. A tap hands the key back through onCell. Selection comes in from the caller and is not
 * changed here, so showing another selection takes a new card.
 */
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_card.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/sideways_scroll.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Heading and body rows reach the same columns in different ways. The heading has no spacing and
// uses 96 and then 84 per column; the body uses a label of 94 plus a gap of 2, then cells of 82
// plus 2. Column n therefore starts at 96 + 84n in both, so a new cell width or gap must be
// carried into kMatrixHeadCellWidth.
constexpr int kMatrixLabelWidth = 96;
constexpr int kMatrixHeadCellWidth = 84;
constexpr int kMatrixCellGap = 2;

KitText *matrixText(const QString &text, QFont font, ColourRole colour, int lines, QWidget *parent)
{
    return new KitText(text, KitTextStyle{std::move(font), std::move(colour), lines, lines != 1}, parent);
}

} // namespace

// A null cell stands for a pair without occurrences and gives count 0 and no form. Count and form
// are copied, so the pointer need not outlive the constructor. The tap handler goes to the base
// before _key and _count are initialised, which works because it reads them only when a tap
// arrives.
LexemeParsingCell::LexemeParsingCell(const ParsingCell *cell, QString key, int maxCount, LexiconScale scale,
                                     bool selected, std::function<void(const QString &)> onCell, QWidget *parent)
    : TapSurface(
          [this, onCell = std::move(onCell)] {
              if (onCell && _count > 0)
                  onCell(_key);
          },
          parent),
      _key(std::move(key)), _count(cell ? cell->count : 0), _form(cell ? cell->topForm : QString()), _max(maxCount),
      _scale(std::move(scale)), _selected(selected)
{
    setObjectName(QStringLiteral("LexemeParsingCell:") + _key);
    setFixedSize(kWidth, kHeight);
    setTappable(_count > 0);
}

QString LexemeParsingCell::countText() const { return _count > 0 ? QString::number(_count) : QStringLiteral("—"); }

QColor LexemeParsingCell::fill() const { return _scale.fill(_count, _max); }

// Ink is derived from the fill, so it follows the shade; the dash of an empty cell is muted
// instead.
QColor LexemeParsingCell::ink() const { return _count > 0 ? LexiconScale::inkOn(fill()) : AppColors::textMuted(); }

void LexemeParsingCell::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Inset by 1 because the selection pen is 2 wide and centred on the outline: its outer half
    // ends exactly at the widget's edge instead of being clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(_selected ? QPen(AppColors::accent(), 2) : QPen(Qt::NoPen));
    painter.setBrush(fill());
    painter.drawRoundedRect(box, 6, 6);
    const QColor ink = this->ink();
    painter.setPen(ink);
    painter.setFont(kitFont(14, 700));
    // With a form, the count takes y 6 to 28 and the form 28 to 46 of the 52 pixels. Without one,
    // the count or dash is centred over the full height.
    const bool withForm = _count > 0 && !_form.isEmpty();
    painter.drawText(QRectF(4, withForm ? 6 : 0, width() - 8, withForm ? 22 : height()), Qt::AlignCenter, countText());
    if (withForm) {
        painter.setFont(kitFont(11));
        painter.drawText(QRectF(4, 28, width() - 8, 18), Qt::AlignCenter,
                         painter.fontMetrics().elidedText(_form, Qt::ElideRight, width() - 8));
    }
}

LexemeParsingMatrixCard::LexemeParsingMatrixCard(const ParsingMatrix &matrix, std::optional<QString> selectedCell,
                                                 std::function<void(const QString &)> onCell, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeParsingMatrixCard"));
    const LexiconScale scale = LexiconScale::of().secondary();
    // One maximum and one scale serve all cells, so shades can be compared across the whole grid.
    const int maxCount = matrix.maxCount();
    auto *column = flushColumn(this, 10);

    // Created without a parent; setWidget() below makes the scroll area its owner.
    auto *grid = new QWidget;
    auto *rows = flushColumn(grid, kMatrixCellGap);
    const auto muted = [] { return AppColors::textMuted(); };
    auto *head = new QHBoxLayout;
    head->setSpacing(0);
    auto *axis = matrixText(parsingRowLabel(matrix.axes), kitFont(11, 700), muted, 1, grid);
    axis->setFixedWidth(kMatrixLabelWidth);
    head->addWidget(axis, 0, Qt::AlignBottom);
    for (const QString &value : matrix.columns) {
        auto *label = matrixText(value, kitFont(11.5, 600), [] { return AppColors::textSecondary(); }, 2, grid);
        label->setFixedWidth(kMatrixHeadCellWidth);
        head->addWidget(label, 0, Qt::AlignBottom);
    }
    head->addStretch(1);
    rows->addLayout(head);
    for (const QString &row : matrix.rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(kMatrixCellGap);
        auto *label = new KitText(row, KitTextStyle{kitFont(12.5, 600), {}, 1, false, 0, Qt::AlignLeft | Qt::AlignVCenter},
                                  grid);
        label->setFixedSize(kMatrixLabelWidth - kMatrixCellGap, LexemeParsingCell::kHeight);
        line->addWidget(label);
        for (const QString &value : matrix.columns) {
            // The key is row, bar, column: "Aorist" and "Active" give "Aorist|Active". The same
            // string looks up the data, marks the selection, goes to onCell and is what cellFor()
            // expects. An absent selection equals no key.
            const QString key = row + QLatin1Char('|') + value;
            auto *cell = new LexemeParsingCell(matrix.cell(key), key, maxCount, scale, selectedCell == key, onCell, grid);
            _cells << cell;
            line->addWidget(cell);
        }
        line->addStretch(1);
        rows->addLayout(line);
    }
    // Must follow the last row, since the size hint counts only what the layout already holds. The
    // scroll area's height is then taken from this size.
    grid->setFixedSize(grid->sizeHint());

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("LexemeParsingGridScroll"));
    makeSidewaysScroll(*_scroll, Qt::ScrollBarAsNeeded, false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _scroll->setWidget(grid);
    // Room for the horizontal bar is reserved even while it is hidden, so its appearance does not
    // cover the bottom row.
    _scroll->setFixedHeight(grid->height() + _scroll->horizontalScrollBar()->sizeHint().height());
    column->addWidget(_scroll);

    _finding = matrix.finding();
    if (_finding)
        column->addWidget(new KitText(*_finding, KitTextStyle{kitFont(12), [] { return AppColors::textSecondary(); }}, this));
    if (matrix.unparsed > 0) {
        _outside = QString::number(matrix.unparsed) + (matrix.unparsed == 1 ? QStringLiteral(" occurrence") : QStringLiteral(" occurrences"))
                   + QStringLiteral(" carry a tag that does not fit this grid and are not counted above.");
        column->addWidget(new KitText(*_outside, KitTextStyle{kitFont(11), muted}, this));
    }
}

// Returns null when no row and column pair of the matrix gives this key.
LexemeParsingCell *LexemeParsingMatrixCard::cellFor(const QString &key) const
{
    for (LexemeParsingCell *cell : _cells)
        if (cell->key() == key)
            return cell;
    return nullptr;
}

} // namespace lectorio
