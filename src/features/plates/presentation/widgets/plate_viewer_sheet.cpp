/*
 * Shows plates full screen, one page each, with a zoomable picture above its credit. Opening the
 * sheet builds all the pages at once, stacked in the same rectangle, and _place shows only the
 * current one. Mouse presses go to the picture first: zoomed in, it pans; at scale 1 it ignores
 * them, and they climb to the page, where the sheet's event filter turns them into swipes. Closing
 * deletes the sheet, and that deletion completes the task returned by open.
 */
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"

#include "features/plates/presentation/widgets/plate_text_button.h"
#include "features/plates/presentation/widgets/plate_thumb.h"
#include "services/downloads/binary_download_client.h"
#include "services/links/external_link.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/modal_overlay.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr int kViewerBarHeight = 56;
constexpr qint64 kMaxFullPlate = 24 * 1024 * 1024;
constexpr double kSwipeDistance = 60;

QColor whiteAt(double alpha)
{
    QColor white(Qt::white);
    white.setAlphaF(float(alpha));
    return white;
}

// Opens a link from the data only when it is a web address with a host.
void openPlateLink(const QString &text)
{
    // The trimmed text is both tested and parsed, so stray spaces in the data do not block a link.
    // A refused link does nothing visible.
    const QUrl url(text.trimmed());
    if (!text.trimmed().isEmpty() && url.isValid() && isOpenableWebLink(url))
        openWebLink(url);
}

// The licence line: plain, or underlined and opening the deed.
class PlateLicenceLine final : public QWidget {
public:
    PlateLicenceLine(QString licence, QString url, QWidget *parent)
        : QWidget(parent), _licence(std::move(licence)), _url(std::move(url))
    {
        setObjectName(QStringLiteral("PlateLicenceLine"));
        setAccessibleName(_licence);
        if (!_url.isEmpty())
            setCursor(Qt::PointingHandCursor);
        setFixedHeight(22);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    [[nodiscard]] bool isLink() const { return !_url.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font = kitFont(11.5);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QString shown = metrics.elidedText(_licence, Qt::ElideRight, width());
        // Centres the text by its ascent and descent. With height 22, ascent 11 and descent 3 the
        // baseline is 15, so the text spans 4 to 18 with 4 left on both sides.
        const double baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
        painter.setPen(whiteAt(0.5));
        painter.drawText(QPointF(0, baseline), shown);
        // Measured on the elided text, so the underline ends where the visible words end.
        if (isLink())
            painter.fillRect(QRectF(0, baseline + 2, metrics.horizontalAdvance(shown), 1), whiteAt(0.35));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the line cancels the click.
        if (isLink() && rect().contains(event->position().toPoint()))
            openPlateLink(_url);
    }

private:
    QString _licence;
    QString _url;
};

} // namespace

// Starts two loads side by side: the thumbnail's own, and the full image when the plate names one.
// Since the sheet builds an area for every plate, opening it starts these loads for all of them,
// not just the visible page.
PlateZoomArea::PlateZoomArea(const PlateEntry &plate, QWidget *parent)
    : QWidget(parent), _thumb(new PlateThumb(plate, 0, PlateFit::contain, nullptr, this))
{
    setObjectName(QStringLiteral("PlateZoomArea"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The thumbnail loads through its own view; the area paints it zoomed.
    _thumb->hide();
    // A hidden thumbnail never paints, so its state changes have to repaint the area instead.
    connect(_thumb, &PlateThumb::stateChanged, this, qOverload<>(&QWidget::update));
    if (!plate.image.isEmpty())
        startDetached(_loadFull(this, plate.image));
}

// Static with a guarded pointer, as the area can be deleted during the download. A refused
// address, a failed download or undecodable bytes all leave _full null, and paintEvent goes on
// using the thumbnail.
QCoro::Task<> PlateZoomArea::_loadFull(QPointer<PlateZoomArea> self, QString url)
{
    const QUrl address(url);
    if (!isOpenableWebLink(address))
        co_return;
    QImage image;
    try {
        image = QImage::fromData(co_await BinaryDownloadClient::readBytes(url, {}, kMaxFullPlate));
    } catch (...) {
        co_return;
    }
    if (self && !image.isNull()) {
        self->_full = std::move(image);
        self->update();
    }
}

// The pan is an offset from the centre in widget pixels. In a 400 by 300 area at scale 1, doubling
// about (300, 150) gives a pan of 100 - 100 * 2 = -100 in x; the picture point 100 right of centre
// then lands at 100 * 2 - 100 = 100, where it was. The ratio uses the clamped scale, so at either
// limit the pan does not drift.
void PlateZoomArea::zoomBy(double factor, QPointF about)
{
    const double next = std::clamp(_scale * factor, 1.0, kMaxScale);
    // Keep the point under the pointer where it is.
    const QPointF centre = QRectF(rect()).center();
    _pan = about - centre - (about - centre - _pan) * (next / _scale);
    _scale = next;
    _clampPan();
    update();
}

// Keeps the scaled area covering the widget. At width 400 and scale 2 the pan stays within -200 to
// 200; at scale 1 both limits are 0, so zooming fully out recentres the picture.
void PlateZoomArea::_clampPan()
{
    const double limitX = width() * (_scale - 1) / 2;
    const double limitY = height() * (_scale - 1) / 2;
    _pan = {std::clamp(_pan.x(), -limitX, limitX), std::clamp(_pan.y(), -limitY, limitY)};
}

void PlateZoomArea::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 for one notch of a common mouse wheel. Finer devices give fractions, which
    // the power handles evenly: two notches scale by 1.44, half a notch by about 1.1.
    const double steps = event->angleDelta().y() / 120.0;
    // A purely sideways scroll has no vertical part and is passed on to the parent.
    if (steps == 0) {
        event->ignore();
        return;
    }
    zoomBy(std::pow(1.2, steps), event->position());
    event->accept();
}

void PlateZoomArea::mousePressEvent(QMouseEvent *event)
{
    if (_scale <= 1.0) {
        event->ignore(); // the sheet swipes between plates
        return;
    }
    _dragFrom = event->position();
}

void PlateZoomArea::mouseMoveEvent(QMouseEvent *event)
{
    // Without a drag begun in mousePressEvent the event goes up, as the press did.
    if (!_dragFrom) {
        event->ignore();
        return;
    }
    _pan += event->position() - *_dragFrom;
    // Moves the start point along, so the next event adds only its own step and not the whole
    // distance again.
    _dragFrom = event->position();
    _clampPan();
    update();
}

void PlateZoomArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_dragFrom) {
        event->ignore();
        return;
    }
    _dragFrom.reset();
}

void PlateZoomArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (_scale > 1.0) {
        _scale = 1.0;
        _pan = {};
        update();
    } else {
        zoomBy(2.5, event->position());
    }
}

void PlateZoomArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both pictures are fitted by pictureBox, so when the full image replaces a thumbnail of the
    // same proportions, zoom and pan stay valid.
    const QImage &picture = _full.isNull() ? _thumb->image() : _full;
    if (picture.isNull()) {
        const QRectF box(QRectF(rect()).center() - QPointF(60, 45), QSizeF(120, 90));
        PlateThumb::paintPlaceholder(painter, box, _thumb->state() == PlateThumb::State::failed);
        return;
    }
    const QPointF centre = QRectF(rect()).center();
    // The calls apply to the picture in reverse: move the centre to the origin, scale, then move
    // back with the pan. zoomBy relies on exactly this mapping, so change the two together.
    painter.translate(centre + _pan);
    painter.scale(_scale, _scale);
    painter.translate(-centre);
    painter.drawImage(PlateThumb::pictureBox(picture.size(), rect(), PlateFit::contain), picture);
}

PlateCredit::PlateCredit(const PlateEntry &plate, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PlateCredit"));
    auto *column = paddedColumn(this, QMargins(18, 14, 18, 12), 4);
    column->addWidget(new KitText(plate.title, {.font = kitFont(15, 700), .colour = [] { return QColor(Qt::white); }}, this));
    column->addWidget(new KitText(plate.credit() + QStringLiteral(" · ") + plate.ref,
                                  {.font = kitFont(12.5), .colour = [] { return whiteAt(0.72); }}, this));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 2, 0, 0);
    _licence = new PlateLicenceLine(plate.licence, plate.licenceUrl(), this);
    row->addWidget(_licence, 1);
    // Without a page address _source stays null, so callers of viewAtSource() must check it.
    if (!plate.pageUrl.trimmed().isEmpty()) {
        _source = new PlateTextButton(QStringLiteral("View at source"), QString(), &AppColors::primary, this);
        // Copied for the click handler, because the plate reference may be gone by the time the
        // button is pressed.
        const QString page = plate.pageUrl;
        connect(_source, &QAbstractButton::clicked, this, [page] { openPlateLink(page); });
        row->addWidget(_source, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
}

PlateViewerSheet::PlateViewerSheet(QList<PlateEntry> plates, int initialIndex, QWidget *parent)
    : QWidget(parent), _plates(std::move(plates)), _bar(new QWidget(this))
{
    setObjectName(QStringLiteral("PlateViewerSheet"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(title());
    auto *close = new PlateTextButton(QString(), QStringLiteral("close"), [] { return QColor(Qt::white); }, _bar);
    close->setAccessibleName(QStringLiteral("Close"));
    close->move(8, (kViewerBarHeight - close->height()) / 2);
    connect(close, &QAbstractButton::clicked, this, &PlateViewerSheet::close);
    for (const PlateEntry &plate : std::as_const(_plates)) {
        auto *page = new QWidget(this);
        auto *column = flushColumn(page, 0);
        column->addWidget(new PlateZoomArea(plate, page), 1);
        column->addWidget(new PlateCredit(plate, page));
        // The filter sees presses that the page's children ignored, before the page handles them
        // itself.
        page->installEventFilter(this);
        _pages.append(page);
    }
    // The inner maximum keeps the clamp's range valid when there are no plates; _page is then 0
    // with no page behind it.
    _page = std::clamp(initialIndex, 0, std::max(0, int(_pages.size()) - 1));
    _place();
}

QString PlateViewerSheet::titleFor(const QList<PlateEntry> &plates)
{
    if (plates.size() == 1)
        return plates.constFirst().ref;
    return QStringLiteral("%1 plates").arg(plates.size());
}

void PlateViewerSheet::setPage(int page)
{
    // Stops at both ends without wrapping, so a swipe past the last plate changes nothing.
    const int next = std::clamp(page, 0, std::max(0, int(_pages.size()) - 1));
    if (next == _page)
        return;
    _page = next;
    _place();
}

// Sizes the hidden pages too, so a page already fits when it is turned to.
void PlateViewerSheet::_place()
{
    _bar->setGeometry(0, 0, width(), kViewerBarHeight);
    for (int i = 0; i < _pages.size(); ++i) {
        _pages.at(i)->setGeometry(0, kViewerBarHeight, width(), std::max(0, height() - kViewerBarHeight));
        _pages.at(i)->setVisible(i == _page);
    }
    update();
}

void PlateViewerSheet::resizeEvent(QResizeEvent *) { _place(); }

void PlateViewerSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setFont(kitFont(16, 700));
    painter.setPen(Qt::white);
    // Leaves 60 free on each side, which keeps the title clear of the close button: at width 400
    // it gets 280.
    const QRectF titleBox(60, 0, std::max(0, width() - 120), kViewerBarHeight);
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(painter.font()).elidedText(title(), Qt::ElideRight, titleBox.width()));
}

void PlateViewerSheet::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Back: close(); return;
    case Qt::Key_Left: setPage(_page - 1); return;
    case Qt::Key_Right: setPage(_page + 1); return;
    default: QWidget::keyPressEvent(event);
    }
}

void PlateViewerSheet::mousePressEvent(QMouseEvent *event) { _swipeFrom = event->position(); }

void PlateViewerSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_swipeFrom)
        return;
    // A press at x 300 released at 230 gives -70, past the distance of 60, and turns to the next
    // page; shorter moves do nothing.
    const double dx = event->position().x() - _swipeFrom->x();
    _swipeFrom.reset();
    if (dx <= -kSwipeDistance)
        setPage(_page + 1);
    else if (dx >= kSwipeDistance)
        setPage(_page - 1);
}

bool PlateViewerSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Presses the page leaves reach the sheet as swipes.
    if (_pages.contains(qobject_cast<QWidget *>(watched))) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Positions are stored in the sheet's coordinates, and the release below is mapped the
            // same way, so both ends of the swipe compare. Returning true keeps the event from
            // also climbing to the sheet and being handled twice.
            _swipeFrom = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            QMouseEvent mapped(QEvent::MouseButtonRelease, mapFromGlobal(mouse->globalPosition()), mouse->globalPosition(),
                               mouse->button(), mouse->buttons(), mouse->modifiers());
            mouseReleaseEvent(&mapped);
            return true;
        }
    }
    // Follows the host's size. The host is watched only when open() installed this filter on it.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void PlateViewerSheet::close()
{
    // Guards against a second call, for example Escape pressed again before the deferred deletion
    // runs, so closed is emitted once.
    if (std::exchange(_closing, true))
        return;
    Q_EMIT closed();
    hide();
    deleteLater();
}

QCoro::Task<> PlateViewerSheet::open(QPointer<QWidget> context, QList<PlateEntry> plates, int initialIndex)
{
    if (!context || plates.isEmpty())
        co_return;
    QWidget *host = overlayHostOf(context);
    auto *sheet = new PlateViewerSheet(std::move(plates), initialIndex, host);
    // Qt drops the filter when the sheet is destroyed, so no removal is needed.
    host->installEventFilter(sheet);
    sheet->setGeometry(host->rect());
    sheet->show();
    sheet->raise();
    // Arrow keys and Escape reach the sheet only while it has the focus.
    sheet->setFocus();
    // Settles when the viewer closes or is torn down with its window.
    auto outcome = std::make_shared<ModalSheetOutcome>();
    QObject::connect(sheet, &QObject::destroyed, outcome.get(), &ModalSheetOutcome::settled);
    co_await awaitModalOutcome(outcome);
}

} // namespace lectorio
