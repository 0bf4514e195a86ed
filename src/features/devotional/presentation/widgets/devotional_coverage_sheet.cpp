/*
 * Measures how much of the canon has been read and builds two bottom sheets around it: a grid of
 * books that doubles as a picker, and a congratulation for a finished book. Chapter counts pass
 * through DevotionalCoverage::of() for the totals and go separately to the tiles, which clamp them
 * by the same rule, so headline and grid agree. Both sheets are coroutines: a tap closes the sheet
 * with a QVariant, the awaiting function resumes with that value, and only then does the result
 * reach the caller or its callback run.
 */
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"

#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "features/devotional/presentation/widgets/devotional_plan_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {
namespace {

// An upper bound used to choose the column count; tiles are usually narrower, since the columns
// share the whole width.
constexpr int kCoverageTileMaxWidth = 150;
constexpr int kCoverageTileHeight = 62;

// Lays the tiles in as many equal columns as fit at most 150 wide.
class CoverageGrid final : public QWidget {
public:
    // Takes over tiles created without a parent, so the grid deletes them with itself. Their order
    // in the list is their order on screen, left to right and then down.
    explicit CoverageGrid(QList<DevotionalCoverageTile *> tiles) : _tiles(std::move(tiles))
    {
        for (DevotionalCoverageTile *tile : _tiles)
            tile->setParent(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Must use the same column count and gap as resizeEvent(), or the last row is cut off or
    // followed by blank space. With 66 tiles at width 480 there are 4 columns and 17 rows, so 17 ×
    // 62 + 16 × 8 = 1182.
    [[nodiscard]] int heightForWidth(int width) const override
    {
        const int columns = columnsAt(width);
        // Integer division rounded up, so a partly filled last row counts as a row. No tiles give
        // 0 rows, and the max() below then keeps the gap count from going to -1.
        const int rows = int((_tiles.size() + columns - 1) / columns);
        return rows * kCoverageTileHeight + std::max(0, rows - 1) * kGap;
    }
    [[nodiscard]] QSize sizeHint() const override { return {480, heightForWidth(480)}; }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int columns = columnsAt(width());
        // The gaps come off before the width is shared: at 480 with 4 columns, (480 - 24) / 4 =
        // 114. It stays a double so that each column's left edge is truncated from its exact
        // position and rounding losses don't add up across the row.
        const double tileWidth = (width() - (columns - 1) * kGap) / double(columns);
        for (qsizetype i = 0; i < _tiles.size(); ++i) {
            const int column = int(i % columns);
            const int row = int(i / columns);
            _tiles[i]->setGeometry(int(column * (tileWidth + kGap)), row * (kCoverageTileHeight + kGap), int(tileWidth),
                                   kCoverageTileHeight);
        }
    }

private:
    static constexpr int kGap = 8;
    // n tiles of 150 with 8 between them span n × 158 - 8, hence the added gap on both sides of
    // the division. Rounding up makes tiles shrink rather than exceed the maximum: 480 gives 488 /
    // 158 = 3.09, so 4 columns. At least one column is returned, since callers divide by the
    // result.
    static int columnsAt(int width)
    {
        return std::max(1, int(std::ceil((width + kGap) / double(kCoverageTileMaxWidth + kGap))));
    }
    QList<DevotionalCoverageTile *> _tiles;
};

KitText *finishCentred(const QString &text, const QFont &font, ColourRole colour)
{
    return new KitText(text, {.font = font, .colour = std::move(colour), .alignment = Qt::AlignHCenter | Qt::AlignTop});
}

} // namespace

// Walks the canon and looks each book up in the map, so a book missing from the map counts as 0
// read. A count of 60 for a book of 50 chapters adds 50, which keeps chaptersRead from passing
// totalChapters.
DevotionalCoverage DevotionalCoverage::of(const QList<CanonBook> &books, const QMap<QString, int> &read)
{
    DevotionalCoverage coverage;
    for (const CanonBook &book : books) {
        coverage.totalChapters += book.chapterCount;
        const int count = std::clamp(read.value(book.id, 0), 0, std::max(0, book.chapterCount));
        coverage.chaptersRead += count;
        // The chapterCount test keeps a book listed with no chapters from counting as finished,
        // because 0 >= 0 would hold. DevotionalCoverageTile::isFinished() applies the same rule.
        if (book.chapterCount >= 1 && read.value(book.id, 0) >= book.chapterCount)
            ++coverage.booksFinished;
    }
    // Multiplying by 100.0 first makes the division a floating-point one. Halves round up: 25 of
    // 200 chapters is 12.5 and gives 13. An empty canon gives 0 instead of dividing by zero.
    coverage.percent =
        coverage.totalChapters > 0 ? int(std::lround(coverage.chaptersRead * 100.0 / coverage.totalChapters)) : 0;
    return coverage;
}

// Each arg() fills the lowest marker still left, so the calls must keep this order. The bare %
// after %3 is followed by a space, not a digit, and so stays in the text as a percent sign. The 66
// is fixed text and doesn't follow the list given to of().
QString DevotionalCoverage::summary() const
{
    return QStringLiteral("%1 of %2 chapters · %3% · %4 of 66 books finished")
        .arg(chaptersRead)
        .arg(totalChapters)
        .arg(percent)
        .arg(booksFinished);
}

// _read is clamped against _book, not the parameter, which has already been moved from; _book must
// therefore stay declared before _read. The inner max() keeps the upper bound from falling below
// 0, which std::clamp doesn't allow.
DevotionalCoverageTile::DevotionalCoverageTile(CanonBook book, int read, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _book(std::move(book)), _read(std::clamp(read, 0, std::max(0, _book.chapterCount))),
      _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("DevotionalCoverageTile:") + _book.id);
    setCursor(Qt::PointingHandCursor);
}

QString DevotionalCoverageTile::countText() const
{
    return _read > 0 ? QStringLiteral("%1/%2").arg(_read).arg(_book.chapterCount)
                     : QStringLiteral("%1 ch").arg(_book.chapterCount);
}

bool DevotionalCoverageTile::isFinished() const { return _book.chapterCount >= 1 && _read >= _book.chapterCount; }

// Shows progress through the strength of the fill, from 0.06 for an unread book to 0.26 for a
// finished one; 25 of 50 chapters gives 0.16. A finished book also gets a primary-coloured border
// and a tick.
void DevotionalCoverageTile::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double fraction = _book.chapterCount > 0 ? double(_read) / _book.chapterCount : 0;
    QPainterPath shape;
    // The half-pixel inset centres the 1-pixel border inside the widget, so its outer half isn't
    // clipped.
    shape.addRoundedRect(rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(shape, withAlpha(AppColors::primary(), 0.06 + 0.2 * fraction));
    painter.strokePath(shape, QPen(isFinished() ? AppColors::primary() : AppColors::border(), 1));
    // At the usual height of 62 this leaves 44: 20 for the name at the top, 18 for the count at
    // the bottom and 6 between them.
    const QRectF inner = rect().toRectF().adjusted(10, 9, -10, -9);
    const QFont nameFont = kitFont(13.5, 600);
    const QFontMetricsF metrics(nameFont);
    // Space is held back before the name is shortened, because the tick is placed straight after
    // the drawn text and would otherwise be pushed out by a long name.
    const double checkWidth = isFinished() ? 18 : 0;
    const QString name = metrics.elidedText(_book.name, Qt::ElideRight, inner.width() - checkWidth);
    painter.setFont(nameFont);
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, name);
    if (isFinished()) {
        painter.setPen(AppColors::primary());
        painter.drawText(QRectF(inner.left() + metrics.horizontalAdvance(name) + 4, inner.top(), 16, 20),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("✓"));
    }
    painter.setFont(kitFont(12));
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(inner.left(), inner.bottom() - 18, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                     countText());
}

// Acts on release, so sliding off the tile before letting go cancels the tap. An empty _onTap is
// allowed and skipped, since calling an empty std::function throws.
void DevotionalCoverageTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

// Waits twice: for the canon, then for the sheet to close. The parameters are taken by value
// because they must outlive both suspensions.
QCoro::Task<std::optional<QString>> showDevotionalCoverageSheet(QPointer<QWidget> context,
                                                                QMap<QString, int> chaptersRead)
{
    QCoro::Task<QList<CanonBook>> booksTask = BibleCanon::instance().books();
    const QList<CanonBook> books = co_await std::move(booksTask);
    // The widget may have been destroyed while the books were loading, so the pointer is tested
    // again before it is used.
    if (!context)
        co_return std::nullopt;
    const DevotionalCoverage coverage = DevotionalCoverage::of(books, chaptersRead);
    // Captures copies, so the builder doesn't depend on this coroutine's locals.
    auto builder = [books, chaptersRead, coverage](ModalSheet &sheet) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("DevotionalCoverageSheet"));
        auto *column = paddedColumn(body, QMargins(20, 4, 20, 20), 8);
        column->addWidget(new KitText(QStringLiteral("Your journey through Scripture"),
                                      {.font = kitFont(20, QFont::Bold), .colour = &AppColors::text}));
        column->addWidget(new KitText(coverage.summary(), {.font = kitFont(13), .colour = &AppColors::textSecondary}));
        // The bar gets the exact ratio, not the rounded percent, so small progress still moves it:
        // 3 of 1000 chapters reads as 0% but fills 0.003 of the bar.
        const double share = coverage.totalChapters > 0 ? double(coverage.chaptersRead) / coverage.totalChapters : 0;
        column->addWidget(new DevotionalRatioBar(share, 6, 3, &AppColors::primary,
                                                 [] { return withAlpha(AppColors::primary(), 0.15); }));
        column->addSpacing(6);
        QList<DevotionalCoverageTile *> tiles;
        // Turns null when the sheet is destroyed, so a late tap does nothing instead of reaching a
        // deleted sheet.
        QPointer<ModalSheet> open(&sheet);
        for (const CanonBook &book : books)
            tiles.append(new DevotionalCoverageTile(book, chaptersRead.value(book.id, 0), [open, id = book.id] {
                if (open)
                    open->close(QVariant(id));
            }));
        auto *scroll = new QScrollArea;
        makePlainVerticalScroll(*scroll);
        scroll->setWidget(new CoverageGrid(tiles));
        scroll->setMinimumHeight(320);
        column->addWidget(scroll, 1);
        return body;
    };
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(context, builder);
    const std::optional<QVariant> picked = co_await std::move(sheet);
    // Besides a dismissal, this also turns away a close whose value can't be read as text, such as
    // an empty QVariant.
    if (!picked || !picked->canConvert<QString>())
        co_return std::nullopt;
    co_return picked->toString();
}

QCoro::Task<> showDevotionalBookFinishedCelebration(QPointer<QWidget> context, QString bookName,
                                                    std::optional<QString> nextBookName,
                                                    std::function<void()> onContinue)
{
    // Both a name and a callback are needed to offer the next book. The builder relies on this
    // when it dereferences nextBookName for the button's label.
    const bool offersNext = nextBookName && onContinue;
    auto builder = [bookName, nextBookName, offersNext](ModalSheet &sheet) -> QWidget * {
        auto *outer = new QWidget;
        outer->setObjectName(QStringLiteral("DevotionalBookFinishedSheet"));
        auto *outerLayout = new QVBoxLayout(outer);
        outerLayout->setContentsMargins(16, 0, 16, 16);
        auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(24, AppColors::primary()); });
        outerLayout->addWidget(card);
        auto *column = paddedColumn(card, QMargins(22, 24, 22, 18), 10);
        column->addWidget(finishCentred(QStringLiteral("📖"), kitFont(40), &AppColors::text));
        column->addWidget(finishCentred(QStringLiteral("You finished %1!").arg(bookName), kitFont(21, 700), &AppColors::text));
        column->addWidget(finishCentred(QStringLiteral("Every chapter, start to finish — the whole counsel of God, one "
                                                       "day at a time. Well done."),
                                        kitFont(14.5), &AppColors::textSecondary));
        column->addSpacing(6);
        QPointer<ModalSheet> open(&sheet);
        if (offersNext)
            column->addWidget(new DevotionalPlanButton(QStringLiteral("Continue to %1").arg(*nextBookName), true, [open] {
                if (open)
                    open->close(QVariant(true));
            }));
        column->addWidget(new DevotionalPlanButton(nextBookName ? QStringLiteral("Not yet") : QStringLiteral("Wonderful"), false,
                                           [open] {
                                               if (open)
                                                   open->close(QVariant(false));
                                           }));
        return outer;
    };
    QCoro::Task<std::optional<QVariant>> sheet =
        showModalBottomSheet(context, builder, {.background = QColor(Qt::transparent)});
    const std::optional<QVariant> outcome = co_await std::move(sheet);
    // onContinue runs here and not in the button, so the sheet has already finished when it
    // starts. A dismissal gives no outcome and the second button gives false; neither continues.
    if (offersNext && outcome && outcome->toBool())
        onContinue();
}

} // namespace lectorio
