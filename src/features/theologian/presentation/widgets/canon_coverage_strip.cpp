/*
 * Draws a commentator's coverage as rows of small squares, one per book, split into two halves at
 * a fixed book. The strip finds the highest count once and passes it to every cell, which turns
 * its own count into a fill strength. A tap runs from the cell through a lambda to the strip's
 * callback with the book. Each half leaves its header and its cell container in two parallel
 * lists, which headers() and cells() read back.
 */
#include "features/theologian/presentation/widgets/canon_coverage_strip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kCellRadius = 3;
constexpr double kCellGap = 3;
constexpr double kOutline = 1.5;
constexpr int kHalfGap = 10;
constexpr int kHeaderGap = 5;
constexpr std::chrono::milliseconds kTooltipDelay{400};
const QString kSplitBook = QStringLiteral("matthew");

QString plural(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

} // namespace

CanonCell::CanonCell(CanonBook book, int count, int highest, bool current, std::function<void()> onTap, QWidget *parent)
    : TapSurface(count > 0 ? std::move(onTap) : std::function<void()>(), parent), _book(std::move(book)),
      _count(count), _current(current),
      _opacity(count > 0 && highest > 0 ? std::sqrt(double(count) / highest) * 0.62 + 0.28 : 0.35),
      _tooltipDelay(new QTimer(this))
{
    _tooltipDelay->setSingleShot(true);
    _tooltipDelay->setInterval(kTooltipDelay);
    // Shows the text at the cell's lower left corner. It is read when the timer fires, from the
    // tooltip set below.
    connect(_tooltipDelay, &QTimer::timeout, this,
            [this] { QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this); });
    setFixedSize(kSize, kSize);
    // Uses the member because the book parameter has been moved from by now.
    setToolTip(tooltipOf(_book.name, _count));
    // Only a covered book is a button.
    setSemantics(this,
                 _count > 0 ? _book.name + QStringLiteral(", ") + plural(_count)
                            : _book.name + QStringLiteral(", not covered"),
                 _count > 0);
}

QString CanonCell::tooltipOf(const QString &name, int count)
{
    return name + QStringLiteral(" · ") + (count > 0 ? plural(count) : QStringLiteral("not covered"));
}

bool CanonCell::event(QEvent *event)
{
    switch (event->type()) {
    // Swallows Qt's own tooltip request, which would otherwise show the same text a second time
    // after the system's delay.
    case QEvent::ToolTip: return true;
    case QEvent::Enter: _tooltipDelay->start(); break;
    case QEvent::Leave:
        // Stopping the timer matters as much as hiding: without it, a pointer that merely crossed
        // the cell would bring up a tooltip after it had left.
        _tooltipDelay->stop();
        QToolTip::hideText();
        break;
    default: break;
    }
    // Enter and leave events still go to the base class, so its own handling of them keeps
    // working.
    return TapSurface::event(event);
}

void CanonCell::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor fill = _count > 0 ? AppColors::primary() : AppColors::border();
    fill.setAlphaF(float(_opacity));
    // A pen is centred on its path, so the box is drawn in by half the pen's width, 0.75, on each
    // side. The outline then stays within the 15-pixel square instead of being cut off at its
    // edge.
    const QRectF box = QRectF(rect()).adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2);
    painter.setBrush(fill);
    painter.setPen(_current ? QPen(AppColors::text(), kOutline) : QPen(Qt::NoPen));
    painter.drawRoundedRect(_current ? box : QRectF(rect()), kCellRadius, kCellRadius);
}

CanonCoverageStrip::CanonCoverageStrip(QList<CanonBook> books, QHash<QString, int> counts,
                                       std::optional<QString> currentBookId,
                                       std::function<void(const CanonBook &)> onTap, QWidget *parent)
    : QWidget(parent), _counts(std::move(counts)), _current(std::move(currentBookId)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("CanonCoverageStrip"));
    auto *column = flushColumn(this, kHalfGap);
    // With no books there are no halves, so headers() is empty and cells() returns nothing for any
    // index.
    if (books.isEmpty())
        return;
    // Taken over all counts and not per half, so equal strength means an equal number of entries
    // in both halves.
    int highest = 0;
    for (int count : std::as_const(_counts))
        highest = std::max(highest, count);
    const auto split = std::find_if(books.cbegin(), books.cend(),
                                    [](const CanonBook &book) { return book.id == kSplitBook; });
    const qsizetype at = split - books.cbegin();
    // With no split point inside the list, all books go into a single half and cells(1) is empty.
    // Otherwise the split book itself opens the second half, which relies on the books arriving in
    // canon order.
    if (split == books.cend() || at == 0) {
        column->addWidget(_half(QStringLiteral("Old Testament"), books, highest));
        return;
    }
    column->addWidget(_half(QStringLiteral("Old Testament"), books.mid(0, at), highest));
    column->addWidget(_half(QStringLiteral("New Testament"), books.mid(at), highest));
}

QWidget *CanonCoverageStrip::_half(const QString &title, const QList<CanonBook> &books, int highest)
{
    auto *half = new QWidget;
    auto *column = flushColumn(half, kHeaderGap);
    // value() gives 0 for a book without a count, so books missing from the hash are treated as
    // not covered here and in the cells below.
    const int covered = int(std::count_if(books.cbegin(), books.cend(),
                                          [this](const CanonBook &book) { return _counts.value(book.id) > 0; }));
    auto *header = new KitText(title + QStringLiteral(" · ") + QString::number(covered) + QStringLiteral(" of ")
                                   + QString::number(books.size()),
                               {.font = kitFont(10.5, 600, 0.2), .colour = &AppColors::textMuted});
    column->addWidget(header);
    _headers.push_back(header);
    auto *cells = new QWidget;
    auto *wrap = flushWrap(cells, kCellGap, kCellGap);
    for (const CanonBook &book : books) {
        const bool current = _current && *_current == book.id;
        // The book is captured by copy because the loop's reference ends with each pass. The
        // callback is looked up at tap time and may be empty.
        auto *cell = new CanonCell(book, _counts.value(book.id), highest, current, [this, book] {
            if (_onTap)
                _onTap(book);
        });
        wrap->addWidget(cell);
    }
    column->addWidget(cells);
    // Keeps the container of the cells and not the whole half, because cells() searches direct
    // children only.
    _halves.push_back(cells);
    return half;
}

QStringList CanonCoverageStrip::headers() const
{
    QStringList texts;
    for (const KitText *header : _headers)
        texts.push_back(header->text());
    return texts;
}

QList<CanonCell *> CanonCoverageStrip::cells(int half) const
{
    // Also covers asking for the second half when only one was built.
    if (half < 0 || half >= _halves.size())
        return {};
    return _halves[half]->findChildren<CanonCell *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace lectorio
