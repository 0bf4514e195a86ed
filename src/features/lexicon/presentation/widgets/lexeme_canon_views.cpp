/*
 * Draws how a word is spread over the books of its corpus, either as a wrapping strip of shaded
 * cells with a legend or as a column of rows with bars. Both constructors read the maximum of the
 * chosen measure once and pass it to each child, so shades and bar lengths can be compared between
 * books. Values, names and selection are set at construction and then only painted. A tap carries
 * the book id to the caller's onBook, and nothing here changes its own selection or sort. The list
 * leaves placement to a column layout, while the strip positions its cells by hand on each resize.
 */
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"

#include "constants/canon_divisions.h"
#include "features/lexicon/application/lexeme_page_texts.h"
#include "features/lexicon/presentation/widgets/lexicon_view_toggles.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

bool canonIsRate(LexemeMeasure measure) { return measure == LexemeMeasure::ratePerThousand; }

// The dash depends on attestation, not on the value, so a word with a very small rate still shows
// a figure.
QString canonValueText(bool attested, bool rate, double value)
{
    return attested ? formatLexiconMeasure(rate, value) : QStringLiteral("—");
}

// The swatch, "not attested", "0", the gradient bar and the maximum.
class CanonScaleLegend final : public QWidget {
public:
    CanonScaleLegend(double maximum, bool rate, QWidget *parent) : QWidget(parent), _maximum(maximum), _rate(rate)
    {
        // Painting centres everything on half this height: with 18 the middle is 9, and the swatch
        // runs from 4 to 14.
        setFixedHeight(18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const LexiconScale scale = LexiconScale::of();
        SmoothPainter painter(this);
        const QFont font = kitFont(10.5);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // The running left edge: each item is drawn at x, then moves it on by its own width plus a
        // gap. An item added in between shifts the ones after it without further changes.
        double x = 0;
        const double mid = height() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(scale.empty);
        painter.drawRoundedRect(QRectF(x, mid - 5, 10, 10), 2, 2);
        x += 16;
        painter.setPen(AppColors::textMuted());
        const QString none = QStringLiteral("not attested");
        // Drawing at a point sets the baseline, not the top of the text. Dropping it by ascent /
        // 2.5 centres the letters by eye: an ascent of 10 puts the baseline 4 pixels below the
        // middle.
        painter.drawText(QPointF(x, mid + metrics.ascent() / 2.5), none);
        x += metrics.horizontalAdvance(none) + 18;
        painter.drawText(QPointF(x, mid + metrics.ascent() / 2.5), QStringLiteral("0"));
        x += metrics.horizontalAdvance(QStringLiteral("0")) + 6;
        const QRectF bar(x, mid - 4, 96, 8);
        QLinearGradient gradient(bar.topLeft(), bar.topRight());
        // Only the two end shades come from the scale, and the gradient blends straight between
        // them. The left end is sampled just above zero, because the separate swatch already
        // stands for books without the word.
        gradient.setColorAt(0, scale.fill(0.001, _maximum));
        gradient.setColorAt(1, scale.fill(_maximum, _maximum));
        // The muted pen is still set from the text, and would outline the bar if it were kept.
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(bar, 4, 4);
        x = bar.right() + 6;
        painter.setPen(AppColors::textMuted());
        QString top = formatLexiconMeasure(_rate, _maximum);
        if (_rate)
            top += QStringLiteral(" per 1,000 words");
        painter.drawText(QPointF(x, mid + metrics.ascent() / 2.5), top);
    }

private:
    double _maximum;
    bool _rate;
};

} // namespace

// The body reads the members rather than the parameters, since book and name have already been
// moved from when it runs.
LexemeCanonCell::LexemeCanonCell(LexemeBookStat book, QString name, double value, double maximum, bool rate,
                                 bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _book(std::move(book)), _name(std::move(name)), _value(value),
      _maximum(maximum), _rate(rate), _selected(selected)
{
    // The raw count closes the tooltip under either measure, so a high rate can be weighed against
    // the few occurrences that may stand behind it.
    if (_book.count >= 1)
        setToolTip(_name + QStringLiteral(" · ") + formatLexiconMeasure(_rate, _value)
                   + (_rate ? QStringLiteral(" per 1,000 words") : QStringLiteral(" occurrences")) + QStringLiteral(" · ")
                   + QString::number(_book.count) + QStringLiteral(" total"));
    else
        setToolTip(_name + QStringLiteral(" · not attested"));
    setAccessibleName(_name + QStringLiteral(", ") + valueText());
}

QString LexemeCanonCell::abbreviation() const { return abbreviateCanonBook(_name); }

QString LexemeCanonCell::valueText() const { return canonValueText(_book.count >= 1, _rate, _value); }

void LexemeCanonCell::paintEvent(QPaintEvent *)
{
    const LexiconScale scale = LexiconScale::of();
    SmoothPainter painter(this);
    const QColor fill = scale.fill(_value, _maximum);
    // Neighbouring cells touch, as _arrange leaves no space between them. One pixel off each side
    // makes the visible 2-pixel gap, equal to kGap between lines.
    const QRectF box = QRectF(rect()).adjusted(1, 0, -1, 0);
    painter.setPen(_selected ? QPen(AppColors::accent(), 2) : Qt::NoPen);
    painter.setBrush(fill);
    // A 2-pixel pen straddles its path, one pixel to each side. Shrinking the box by one keeps the
    // selection outline inside the area an unselected cell fills.
    painter.drawRoundedRect(_selected ? box.adjusted(1, 1, -1, -1) : box, 6, 6);
    const QColor ink = _book.count >= 1 ? LexiconScale::inkOn(fill) : AppColors::textMuted();
    painter.setPen(ink);
    painter.setFont(kitFont(9, 600));
    const QRectF top(box.left() + 2, box.top() + 8, box.width() - 4, 16);
    // A long abbreviation is cut at the box instead of running over the edge. The clip must be
    // lifted before the value is drawn: in a cell 56 high it covers 8 to 24, and the value sits at
    // 30 to 48.
    painter.save();
    painter.setClipRect(top);
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, abbreviation());
    painter.restore();
    painter.setFont(kitFont(11, 700));
    painter.drawText(QRectF(box.left(), box.bottom() - 26, box.width(), 18), Qt::AlignCenter, valueText());
}

LexemeCanonStrip::LexemeCanonStrip(LexemeCanonInputs inputs, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeCanonStrip"));
    const bool rate = canonIsRate(inputs.measure);
    const double maximum = inputs.stats.maxValueFor(inputs.measure);
    QStringList divisions;
    for (const LexemeBookStat &book : inputs.stats.books) {
        const QString id = book.bookId;
        // Each cell keeps its own copy of the callback and the id, because inputs ends with the
        // constructor. The check inside the lambda matters, as calling an empty std::function
        // throws.
        auto onBook = inputs.onBook;
        _cells << new LexemeCanonCell(book, inputs.names.nameOf(id), book.valueFor(inputs.measure), maximum, rate,
                                      inputs.selectedBook == id, [onBook, id] { if (onBook) onBook(id); }, this);
        const QString label = canonDivisionLabel(book.division);
        // Compares with the last label only, so each run of books in one division gives one label.
        // Books ordered A, A, B, A would list A, B, A.
        if (divisions.isEmpty() || divisions.constLast() != label)
            divisions << label;
    }
    // The strip has no layout of its own, so this child gets its place from _arrange; the top
    // margin of 10 parts it from the cells.
    _legends = new QWidget(this);
    auto *column = paddedColumn(_legends, QMargins(0, 10, 0, 0), 10);
    column->addWidget(new KitText(divisions.join(QStringLiteral("    ")),
                                  KitTextStyle{kitFont(10.5), [] { return AppColors::textMuted(); }}, _legends));
    column->addWidget(new CanonScaleLegend(maximum, rate, _legends));
}

double LexemeCanonStrip::cellWidth() const { return canonStripCellWidth(width(), int(_cells.size())); }

int LexemeCanonStrip::lineCount() const
{
    // The small addition keeps a quotient such as 32.9999999 from being cut to 32 when 33 cells
    // fit. The lower bound of 1 keeps the division below from dividing by zero.
    const int perLine = std::max(1, int(width() / cellWidth() + 1e-6));
    // Rounds up, so a partly filled line counts: 66 cells at 20 to a line give 85 / 20, which is 4
    // lines.
    return int((_cells.size() + perLine - 1) / perLine);
}

// Repeats the sum of lineCount for a given width, since a layout may ask about widths the strip
// doesn't have yet. The line arithmetic here, in lineCount and in _arrange has to stay the same,
// or the reported height won't match the placed cells.
int LexemeCanonStrip::_cellsHeightAt(int width) const
{
    // Without this exit an empty strip would have 0 lines and a height of -2, from the gap term.
    if (_cells.isEmpty())
        return 0;
    const double cell = canonStripCellWidth(width, int(_cells.size()));
    const int perLine = std::max(1, int(width / cell + 1e-6));
    const int lines = int((_cells.size() + perLine - 1) / perLine);
    // Gaps lie only between lines: two lines take 2 * 56 + 2 = 114 pixels.
    return lines * kCellHeight + (lines - 1) * kGap;
}

int LexemeCanonStrip::heightForWidth(int width) const
{
    return _cellsHeightAt(width) + _legends->heightForWidth(width);
}

QSize LexemeCanonStrip::sizeHint() const { return {600, heightForWidth(600)}; }

void LexemeCanonStrip::resizeEvent(QResizeEvent *) { _arrange(); }

void LexemeCanonStrip::_arrange()
{
    const double cell = cellWidth();
    const int perLine = std::max(1, int(width() / cell + 1e-6));
    for (qsizetype i = 0; i < _cells.size(); ++i) {
        const int line = int(i / perLine);
        const int slot = int(i % perLine);
        // Rounds the edges, not the width, so each cell starts where the one before it ends. With
        // cells 33.4 wide the edges fall at 33, 67 and 100, giving widths of 33, 34 and 33 with no
        // drift.
        const int left = int(std::round(slot * cell));
        const int right = int(std::round((slot + 1) * cell));
        _cells.at(i)->setGeometry(left, line * (kCellHeight + kGap), right - left, kCellHeight);
    }
    const int top = _cellsHeightAt(width());
    _legends->setGeometry(0, top, width(), _legends->heightForWidth(width()));
}

// An unattested book gets an empty callback, so its row never reports a tap to onBook. The strip's
// cells differ here: they pass theirs on whatever the count.
LexemeCanonRow::LexemeCanonRow(QString name, double value, double maximum, bool rate, bool attested, bool selected,
                               std::function<void()> onTap, QWidget *parent)
    : TapSurface(attested ? std::move(onTap) : std::function<void()>(), parent), _name(std::move(name)),
      _value(value), _maximum(maximum), _rate(rate), _attested(attested), _selected(selected)
{
    setMinimumHeight(44);
    setAccessibleName(_name + QStringLiteral(", ") + valueText());
}

double LexemeCanonRow::barFraction() const
{
    // Also keeps the division below from a zero maximum.
    if (!_attested || _maximum <= 0)
        return 0;
    // With a maximum of 200, a value of 1 would fill 0.005 of the track and is raised to 0.02,
    // while 50 fills 0.25.
    return std::clamp(_value / _maximum, 0.02, 1.0);
}

QString LexemeCanonRow::valueText() const { return canonValueText(_attested, _rate, _value); }

QSize LexemeCanonRow::sizeHint() const { return {320, 44}; }

void LexemeCanonRow::paintEvent(QPaintEvent *)
{
    const LexiconScale scale = LexiconScale::of();
    SmoothPainter painter(this);
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(lexiconAlpha(AppColors::accent(), 0.12));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QRectF nameBox(8, 0, 92, height());
    painter.setFont(kitFont(12.5, _selected ? 700 : 400));
    painter.setPen(_attested ? AppColors::text() : AppColors::textMuted());
    // The name is shortened by the metrics of the painter's current font, so the font has to be
    // set first; the bold of a selected row takes more room.
    painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(_name, Qt::ElideRight, nameBox.width() - 6));
    const QRectF valueBox(width() - 8 - 46, 0, 46, height());
    // The track takes what the two fixed boxes leave. In a row 320 wide the name ends at 100 and
    // the value starts at 266, so the track runs from 104 to 256.
    const QRectF track(nameBox.right() + 4, height() / 2.0 - 6, valueBox.left() - nameBox.right() - 14, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(track, 6, 6);
    if (barFraction() > 0) {
        painter.setBrush(scale.fill(_value, _maximum));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * barFraction(), track.height()), 6, 6);
    }
    painter.setFont(kitFont(12.5, 600));
    painter.setPen(_attested ? AppColors::text() : AppColors::textMuted());
    painter.drawText(valueBox, Qt::AlignRight | Qt::AlignVCenter, valueText());
}

LexemeCanonList::LexemeCanonList(LexemeCanonInputs inputs, CanonListSort sort,
                                 std::function<void(CanonListSort)> onSort, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LexemeCanonList"));
    auto *column = flushColumn(this, 0);

    // Switching only reports the new order through onSort. The rows below stay as built until the
    // owner makes a new list.
    auto *toggle = new LexiconSegmentedSwitch(
        {QStringLiteral("Canonical"), QStringLiteral("Ranked")}, sort == CanonListSort::ranked ? 1 : 0,
        LexiconSegmentedSwitch::Metrics{8, 30, 12, 12.5, true},
        [onSort](int index) {
            if (onSort)
                onSort(index == 1 ? CanonListSort::ranked : CanonListSort::canonical);
        },
        this);
    _segments = toggle->segments();
    column->addWidget(toggle);
    column->addSpacing(10);

    const bool rate = canonIsRate(inputs.measure);
    const double maximum = inputs.stats.maxValueFor(inputs.measure);
    // Canonical order shows the stats' own list, including books with a zero count.
    const QList<LexemeBookStat> books = sort == CanonListSort::ranked
                                            ? inputs.stats.ranked(inputs.measure, inputs.stats.attestedBookCount())
                                            : inputs.stats.books;
    // Starts empty, which compares unequal to any division, so the first book always gets a
    // header. Ranked order has no headers, as neighbours there may come from different divisions.
    std::optional<BibleCanonDivision> division;
    for (const LexemeBookStat &book : books) {
        if (sort == CanonListSort::canonical && division != book.division) {
            division = book.division;
            const QString header = canonDivisionLabel(book.division).toUpper();
            _headers << header;
            auto *label = new KitText(header, KitTextStyle{kitFont(10.5, 700, 0.6), [] { return AppColors::textMuted(); }},
                                      this);
            column->addSpacing(10);
            column->addWidget(label);
            column->addSpacing(4);
        }
        // Copied because book refers into a list local to this constructor, while the lambda lives
        // on with the row.
        const QString id = book.bookId;
        auto onBook = inputs.onBook;
        auto *row = new LexemeCanonRow(inputs.names.nameOf(id), book.valueFor(inputs.measure), maximum, rate,
                                       book.count >= 1, inputs.selectedBook == id,
                                       [onBook, id] { if (onBook) onBook(id); }, this);
        column->addWidget(row);
        _rows << row;
    }
}

} // namespace lectorio
