/*
 * Draws a topic's verse counts as tappable bar rows, one per counted book, under a summary line.
 * The section widget gets the books from topicVerseCountsByBook() in its constructor only, so
 * changed sources need a new widget. It hands each row a count to keep and an action that opens
 * that book's insights. A row then paints itself: _trackRect() places the bar from the current
 * width, fillRect() scales it, and sizeHint() adds up the same columns, so a changed column must
 * be changed in all of them.
 */
#include "features/topics/presentation/widgets/detail/topic_scripture_by_book.h"

#include "features/topics/application/topic_locations.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kBookRowGap = 8;
constexpr int kBookRowChevron = 16;
constexpr int kBookRowPadY = 5;
constexpr double kBookBarHeight = 8;

} // namespace

TopicBookRow::TopicBookRow(TopicBookCount book, QColor color, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _book(std::move(book)), _color(color)
{
    // Reads the member, as the parameter has already been moved from.
    setObjectName(QStringLiteral("TopicBookRow:") + _book.bookId);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSemantics(this, QStringLiteral("%1, %2").arg(_book.name).arg(_book.count), true);
}

QSize TopicBookRow::sizeHint() const
{
    // The 40 is what the hint leaves for the bar: 104 + 3 * 8 + 30 + 16 + 40 = 214, and at a width
    // of 214 _trackRect() is 40 wide.
    return {kNameWidth + 3 * kBookRowGap + kCountWidth + kBookRowChevron + 40,
            int(QFontMetricsF(kitFont(12.5)).height()) + 2 * kBookRowPadY};
}

QRectF TopicBookRow::_trackRect() const
{
    const double left = kNameWidth + kBookRowGap;
    const double right = width() - kBookRowChevron - kCountWidth - kBookRowGap;
    // At a width of 400 the track runs from 112 to 338, so it is 226 wide. A row too narrow for
    // its columns gets a width of 0, not a negative one.
    return {left, (height() - kBookBarHeight) / 2, std::max(0.0, right - kBookRowGap - left), kBookBarHeight};
}

QRectF TopicBookRow::fillRect() const
{
    QRectF track = _trackRect();
    // Scales only the width, so the fill keeps the track's left edge and height.
    track.setWidth(track.width() * topicBookBarFraction(_book.fraction));
    return track;
}

void TopicBookRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The pressed tint goes first, so that the text and bar stay on top of it.
    if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::primary(), 0.08));
        painter.drawRoundedRect(rect(), 8, 8);
    }
    const QFont nameFont = kitFont(12.5);
    painter.setFont(nameFont);
    painter.setPen(AppColors::text());
    const QString name = QFontMetricsF(nameFont).elidedText(_book.name, Qt::ElideRight, kNameWidth);
    painter.drawText(QRectF(0, 0, kNameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::surfaceLight());
    painter.drawRoundedRect(_trackRect(), 4, 4);
    painter.setBrush(_color);
    painter.drawRoundedRect(fillRect(), 4, 4);
    painter.setFont(kitFont(11.5));
    painter.setPen(AppColors::textSecondary());
    const double countLeft = width() - kBookRowChevron - kCountWidth;
    painter.drawText(QRectF(countLeft, 0, kCountWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(_book.count));
    paintIcon(painter, QRectF(width() - kBookRowChevron, (height() - kBookRowChevron) / 2.0, kBookRowChevron, kBookRowChevron),
              QStringLiteral("chevron_right"), std::nullopt, AppColors::textMuted(), kBookRowChevron);
}

TopicScriptureByBook::TopicScriptureByBook(const TopicScriptureSources &sources, QString topicId, QColor color,
                                           QPointer<Router> router, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicScriptureByBook"));
    auto *column = flushColumn(this, 0);
    const QList<TopicBookCount> books = topicVerseCountsByBook(sources, BibleCanon::instance().loadedBooks());
    // With no books, rows() and summary() stay empty.
    if (books.isEmpty()) {
        column->setContentsMargins(0, 18, 0, 18);
        column->addWidget(new KitText(kEmpty, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
        return;
    }
    _summary = topicBooksSummary(books);
    column->addWidget(new KitText(_summary, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    column->addSpacing(10);
    for (const TopicBookCount &book : books) {
        // The action captures its own ids and a guarded pointer, so it needs nothing from this
        // widget, and a tap after the router is gone does nothing.
        auto *row = new TopicBookRow(book, color, [router, bookId = book.bookId, topicId] {
            if (router)
                router->push(topicBookInsightsLocation(bookId, topicId));
        });
        _rows.append(row);
        column->addWidget(row);
    }
}

} // namespace lectorio
