/*
 * Shows the history eras in two shapes, a strip of dot stops and a card of text rows, and opens an
 * era's timeline when one is pressed. Both widgets walk historyEras() once in their constructor,
 * so stops and rows keep its order. Each stop or row is a HistoryPressable whose callback comes
 * from openEraTimeline(), and carries an EraDot in the era's colour. The strip paints its joining
 * line itself, beneath its child widgets, and the dots' rings interrupt that line.
 */
#include "features/library/presentation/widgets/history/library_century_views.h"

#include "shared/widgets/catalog/history_pressable.h"
#include "shared/widgets/catalog/history_style.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kStripLineInset = 28;
constexpr int kStripDot = 20;

// A dot in the era's mark colour, optionally ringed in the page background.
class EraDot final : public QWidget {
public:
    EraDot(QString eraId, int size, int ring, QWidget *parent = nullptr)
        : QWidget(parent), _eraId(std::move(eraId)), _ring(ring)
    {
        // The ring is added outside the dot, so `size` stays the coloured diameter: 20 with a ring
        // of 3 gives a 26 pixel widget, and 12 without a ring stays 12.
        setFixedSize(size + 2 * ring, size + 2 * ring);
        // The dot takes no presses itself; they go to the pressable it sits on.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        if (_ring > 0) {
            painter.setBrush(AppColors::background());
            painter.drawEllipse(QRectF(rect()));
        }
        painter.setBrush(eraMark(_eraId, AppColors::background()));
        painter.drawEllipse(QRectF(rect()).adjusted(_ring, _ring, -_ring, -_ring));
    }

private:
    QString _eraId;
    int _ring;
};

std::function<void()> openEraTimeline(Router *router, const HistoryEra &era)
{
    // The callback outlives this call, so it holds its own copy of the route and a QPointer, which
    // turns null if the router is destroyed first.
    QPointer<Router> target(router);
    return [target, location = timelineRoute(era)] { pushHistoryRoute(target, location); };
}

QWidget *centuryStop(const HistoryEra &era, Router *router)
{
    auto *stop = new HistoryPressable(openEraTimeline(router, era), 10);
    stop->setObjectName(QStringLiteral("CenturyStop:") + era.id);
    stop->setMinimumHeight(60);
    setSemantics(stop, era.name + QStringLiteral(", ") + era.span, true);
    auto *column = paddedColumn(stop, QMargins(2, 0, 2, 6), 2);
    column->addWidget(new EraDot(era.id, kStripDot, 3), 0, Qt::AlignHCenter);
    column->addSpacing(4);
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    column->addWidget(new KitText(era.shortLabel, {.font = kitFont(12.5, 700), .wrap = false, .alignment = centre}));
    column->addWidget(new KitText(era.span, {.font = kitFont(11), .colour = &AppColors::textMuted, .wrap = false,
                                             .alignment = centre}));
    return stop;
}

QWidget *centuryRow(const HistoryEra &era, int count, Router *router)
{
    auto *row = new HistoryPressable(openEraTimeline(router, era), 12);
    row->setObjectName(QStringLiteral("CenturyRow:") + era.id);
    // countShown() reads this property back, so it must follow the same rule as the number drawn
    // below: a count of 0 is stored as an empty string, not as "0".
    row->setProperty("eraCount", count > 0 ? QString::number(count) : QString());
    setSemantics(row, era.name + QStringLiteral(", ") + era.span, true);
    auto *layout = paddedRow(row, QMargins(8, 8, 8, 8), 12);
    layout->addWidget(new EraDot(era.id, 12, 0), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new KitText(era.name + QStringLiteral(" · ") + era.span, {.font = kitFont(14.5, 700), .wrap = false}));
    texts->addWidget(new KitText(era.tagline, {.font = kitFont(12), .colour = &AppColors::textSecondary, .wrap = false}));
    layout->addLayout(texts, 1);
    if (count > 0)
        layout->addWidget(new KitText(QString::number(count), {.font = kitFont(13, 700), .colour = &AppColors::textMuted,
                                                               .wrap = false}));
    layout->addWidget(new KitIcon(QStringLiteral("chevron_right"), 18, &AppColors::textMuted));
    return row;
}

} // namespace

LibraryCenturyStrip::LibraryCenturyStrip(Router *router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyStrip"));
    auto *row = flushRow(this, 0);
    for (const HistoryEra &era : historyEras()) {
        QWidget *stop = centuryStop(era, router);
        _stops.push_back(stop);
        // Equal stretch gives each stop the same share of the width, whatever the length of its
        // label.
        row->addWidget(stop, 1);
    }
}

void LibraryCenturyStrip::paintEvent(QPaintEvent *)
{
    // The line behind the dots, through their centres.
    QPainter painter(this);
    painter.fillRect(QRectF(kStripLineInset, 3 + kStripDot / 2.0 - 1, width() - 2 * kStripLineInset, 2), AppColors::border());
}

LibraryCenturyList::LibraryCenturyList(const LibraryHistory &history, Router *router, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LibraryCenturyList"));
    auto *card = new DecoratedBox([] { return gradientCardDecoration(20); });
    auto *column = paddedColumn(card, QMargins(16, 18, 16, 12), 2);
    auto *title = historySectionTitle(QStringLiteral("Through the centuries"));
    column->addWidget(title);
    column->addSpacing(8);
    for (const HistoryEra &era : historyEras()) {
        // Counts are taken once here; a later history needs a new list.
        QWidget *row = centuryRow(era, history.countInEra(era), router);
        _rows.push_back(row);
        column->addWidget(row);
    }
    // Spare height goes below the last row when the card is stretched to match a taller neighbour.
    column->addStretch(1);
    auto *layout = flushColumn(this);
    layout->addWidget(card);
}

QString LibraryCenturyList::countShown(const QWidget *row) { return row->property("eraCount").toString(); }

} // namespace lectorio
