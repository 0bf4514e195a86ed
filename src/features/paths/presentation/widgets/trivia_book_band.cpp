/*
 * Paints one book's card and fills it with a header and, for a book with chapters, a glass foot
 * holding an optional plate and a short chapter map. The store is read while the band is built and
 * passed on to the map; the band keeps no reference to it and has no setters, so new progress is
 * shown by building a new band. Taps on the header and the plate meet in _openFromBand, while the
 * play callback goes to the map. The tint of the book's number colours the card, the glass and the
 * map.
 */
#include "features/paths/presentation/widgets/trivia_book_band.h"

#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/widgets/paths_kicker.h"
#include "features/paths/presentation/widgets/paths_styles.h"
#include "features/paths/presentation/widgets/trivia_band_plate.h"
#include "shared/navigation/app_router_transitions.h"
#include "shared/widgets/effects/kept_picture.h"
#include "shared/widgets/effects/press_bounce.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/stained_glass_band.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QCache>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kBookBandRadius = 16;
constexpr int kBookBandGlow = 8; // room around the card for the next band's glow

// Glass feet kept across rebuilds of the hub (an answer builds a new band of
// the same book); a few screenfuls of pixels at most.
constexpr qsizetype kBandGlassCacheBytes = 16 * 1024 * 1024;

// The limit is the cache's total cost, so it means bytes only as long as pictures are inserted at
// their size in bytes.
QCache<QString, QPixmap> &bandGlassCache()
{
    static QCache<QString, QPixmap> cache(kBandGlassCacheBytes);
    return cache;
}

class TriviaBandGlass final : public QWidget {
public:
    TriviaBandGlass(QColor tint, int seed) : _glass(seed, std::move(tint), std::nullopt) {}

protected:
    // Each pane is laid over the others at the foot's opacity, so the picture
    // of them over nothing, laid over the card, is the same pixels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The key joins tint and seed, which differ from book to book. Whatever else paintFoot
        // comes to depend on must join it, or a band could be given a picture made for another
        // look.
        drawSharedPicture(painter, *this, bandGlassCache(), colourKey({*_glass.color()}) + QString::number(_glass.seed()),
                          [this](QPainter &into) { paintFoot(into); });
    }

private:
    void paintFoot(QPainter &painter) const
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // The card's lower corners: the block is its foot.
        QPainterPath foot;
        // The shape starts 16 px above the widget, so its upper corners fall outside and only the
        // lower two are cut: a foot 150 px high gets a shape from -16 to 150.
        foot.addRoundedRect(QRectF(rect()).adjusted(0, -kBookBandRadius, 0, 0), kBookBandRadius, kBookBandRadius);
        painter.setClipPath(foot);
        painter.setOpacity(0.55);
        _glass.paint(painter, size());
    }

    StainedGlassPainter _glass;
};

ColourRole triviaBandWhite(double alpha)
{
    return [alpha] { return withAlpha(Qt::white, alpha); };
}

} // namespace

TriviaBookBand::TriviaBookBand(CanonBook book, int number, QList<int> chapters, const TriviaProgressStore &store,
                               bool holdsNext, std::optional<PlateEntry> plate, std::optional<int> current,
                               Open onOpen, TriviaPlayAt onPlay, QWidget *parent)
    : QWidget(parent), _book(std::move(book)), _number(number), _chapters(std::move(chapters)), _holdsNext(holdsNext),
      _current(current), _onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("TriviaBookBand"));
    // These margins mirror the card rectangle in paintEvent: 8 at the sides, 2 above and 12 below.
    // Change both together, or the content slips off the card.
    auto *column = paddedColumn(this, QMargins(kBookBandGlow, 2, kBookBandGlow, kBookBandGlow + 4), 0);
    column->addWidget(_header(store));
    // Without chapters there is no foot, and both map() and headerControl() stay null.
    if (!_chapters.isEmpty())
        column->addWidget(_body(store, std::move(plate), std::move(onPlay)));
}

QColor TriviaBookBand::_tint() const { return pathTint(_number); }

QList<int> TriviaBookBand::preview(const QList<int> &chapters, std::optional<int> current)
{
    if (chapters.size() <= 4)
        return chapters;
    // More than four chapters are left at this point, so last is at least 1 and the clamp below
    // has a valid range.
    const int last = int(chapters.size()) - 4;
    const int index = current ? int(chapters.indexOf(*current)) : -1;
    // Takes one chapter before the current for context, held within the list. With chapters 1 to
    // 8, current 5 has index 4 and start 3, giving 4 to 7; current 1 gives 1 to 4, and current 8
    // gives 5 to 8. A current that isn't in the list is treated like none and gives the last four.
    const int start = index < 0 ? last : std::clamp(index - 1, 0, last);
    return chapters.mid(start, 4);
}

void TriviaBookBand::_openFromBand()
{
    if (!_onOpen)
        return;
    // The whole band is the origin, whether the header or the plate was tapped.
    _onOpen(pushOriginRect(this));
}

QWidget *TriviaBookBand::_header(const TriviaProgressStore &store)
{
    const QColor tint = _tint();
    auto *header = new QWidget;
    auto *row = paddedRow(header, QMargins(16, 12, 12, 12), 8);
    auto *names = new QVBoxLayout;
    names->setSpacing(3);
    // Padded to two digits: 7 gives "Book 07".
    names->addWidget(makePathsKicker(QStringLiteral("Book %1").arg(_number, 2, 10, QLatin1Char('0')),
                                     pathAccentOnPanel(tint)));
    names->addWidget(new KitText(_book.name, {.font = kitFont(16, QFont::ExtraBold),
                                              .colour = triviaBandWhite(1),
                                              .maxLines = 1,
                                              .wrap = false}));
    row->addLayout(names, 1);
    // The count comes from the store and the chapters from the caller, so the two can disagree; a
    // count above the list's size still reads as done.
    const int finished = store.completedCount(_book.id);
    const KitTextStyle side{.font = kitFont(12.5), .colour = triviaBandWhite(0.82), .maxLines = 1, .wrap = false};
    // Tested first, because an empty list would also pass the next test with 0 finished out of 0
    // and show the book as done.
    if (_chapters.isEmpty()) {
        _side = QStringLiteral("Coming soon");
        row->addWidget(new KitText(_side, side), 0, Qt::AlignVCenter);
    } else if (finished >= _chapters.size()) {
        // No text is shown in this case, but the word still goes into the header's accessible
        // name.
        _side = QStringLiteral("done");
        row->addWidget(new KitIcon(QStringLiteral("check_circle"), 22, [] { return QColor::fromRgba(kPathsDoneGreen); }),
                       0, Qt::AlignVCenter);
    } else {
        _side = QStringLiteral("%1 / %2").arg(finished).arg(_chapters.size());
        row->addWidget(new KitText(_side, side), 0, Qt::AlignVCenter);
    }
    // A book without chapters gets a bare header, with no chevron and no press control.
    if (_chapters.isEmpty())
        return header;
    row->addWidget(new KitIcon(QStringLiteral("chevron_right"), 20, triviaBandWhite(0.82)), 0, Qt::AlignVCenter);
    // Guarded, so that a tap delivered after the band is gone does nothing.
    QPointer<TriviaBookBand> self(this);
    _headerControl = new PressBounce(
            header,
            [self] {
                if (self)
                    self->_openFromBand();
            },
            {.pressedScale = 0.985, .hoverScale = 1});
    // Needs _side, so it comes after the branches above; a book might read "Genesis, 3 / 5".
    _headerControl->setAccessibleName(_book.name + QStringLiteral(", ") + _side);
    return _headerControl;
}

QWidget *TriviaBookBand::_body(const TriviaProgressStore &store, std::optional<PlateEntry> plate, TriviaPlayAt onPlay)
{
    const QColor tint = _tint();
    // The seed depends on the number alone, so book 3 gets 26 at every rebuild and finds its kept
    // picture again.
    auto *body = new TriviaBandGlass(tint, _number * 5 + 11);
    body->setFixedHeight(TriviaBandPlate::kHeight);
    auto *row = flushRow(body, 0);
    QPointer<TriviaBookBand> self(this);
    if (plate)
        row->addWidget(new TriviaBandPlate(*plate, pathPanel(tint),
                                           [self] {
                                               if (self)
                                                   self->_openFromBand();
                                           }),
                       11);
    // The preview is placed around _current in any case, but the map is told of a current chapter
    // only in the band that holds the next one.
    _map = new TriviaChapterPath(preview(), _book.id, tint, store, _holdsNext ? _current : std::nullopt,
                                 std::move(onPlay));
    auto *mapBox = new QVBoxLayout;
    mapBox->setContentsMargins(14, 0, 14, 0);
    mapBox->addStretch(1);
    mapBox->addWidget(_map);
    mapBox->addStretch(1);
    // Plate and map share the width 11 to 9, about 220 and 180 px of 400; without a plate the map
    // has the row to itself.
    row->addLayout(mapBox, plate ? 9 : 20);
    return body;
}

void TriviaBookBand::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor tint = _tint();
    const QRectF card = QRectF(rect()).adjusted(kBookBandGlow, 2, -kBookBandGlow, -kBookBandGlow - 4);
    if (_holdsNext) {
        painter.setPen(Qt::NoPen);
        // Seven faint rings, widest first, overlap into a glow that is densest near the card. The
        // widest reaches 7 px to the side, within the 8 px kept free there. They come before the
        // card, whose fill then covers their middle.
        for (int ring = 7; ring >= 1; --ring) {
            painter.setBrush(withAlpha(tint, 0.30 / 8));
            painter.drawRoundedRect(card.translated(0, 6).adjusted(-ring, -ring, ring, ring), kBookBandRadius + ring,
                                    kBookBandRadius + ring);
        }
    }
    QPainterPath shape;
    shape.addRoundedRect(card, kBookBandRadius, kBookBandRadius);
    painter.fillPath(shape, pathPanel(tint));
    painter.setBrush(Qt::NoBrush);
    if (_holdsNext)
        painter.setPen(QPen(withAlpha(tint, 0.85), 1.4));
    else
        painter.setPen(QPen(withAlpha(Qt::white, 0.10), 1));
    painter.drawPath(shape);
}

} // namespace lectorio
