/*
 * Collects mouse strokes on a white page and stores the page as a PNG with a journal entry that
 * points to it. The canvas holds no strokes: it passes mouse events to the screen's beginStroke
 * and extendStroke and paints the list the screen keeps. Choosing a tool, undo, clear and save
 * change the screen's state and then call refresh, which brings buttons and dots in line with it.
 * Saving is a detached coroutine that captures the canvas, writes the file, awaits the entry and
 * closes, or reports failure and allows another try.
 */
#include "features/journal/presentation/screens/journal_drawing_screen.h"

#include "features/journal/application/journal_new_entries.h"
#include "features/journal/application/journal_store.h"
#include "platform/file_replacement.h"
#include "services/downloads/documents_folder.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/micro_date_time.h"
#include "utils/state_error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace lectorio {

namespace {

constexpr double kDrawingCanvasRadius = 16;

// One ink or width to choose: a 26 by 26 disc ringed when it is the current one.
class DrawingToolDot final : public TapSurface {
public:
    // `current` is asked at each paint instead of being stored, so after a new choice the dots
    // only need an update() to move the ring.
    DrawingToolDot(std::function<void()> onTap, std::function<void(QPainter &, QRectF)> paintFace,
                   std::function<bool()> current, QColor ring, double ringWidth)
        : TapSurface(std::move(onTap)), _paintFace(std::move(paintFace)), _current(std::move(current)), _ring(ring),
          _ringWidth(ringWidth)
    {
        setFixedSize(30, 30);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // Leaves 2 units free on each side of the 30 by 30 widget.
        const QRectF disc(2, 2, 26, 26);
        _paintFace(painter, disc);
        const bool current = _current();
        const double ringWidth = current ? _ringWidth : 1;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(current ? _ring : AppColors::border(), ringWidth));
        // A pen straddles its outline, so the ellipse is pulled in by half the ring. A 2.5 ring
        // gives an ellipse 23.5 across, whose outer edge is back at 26.
        painter.drawEllipse(disc.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    }

private:
    std::function<void(QPainter &, QRectF)> _paintFace;
    std::function<bool()> _current;
    QColor _ring;
    double _ringWidth;
};

PaintedIconLook drawingToolLook(const QString &icon, bool enabled)
{
    return PaintedIconLook{.icon = icon, .iconSize = 24, .iconColour = enabled ? AppColors::text() : AppColors::textMuted()};
}

// A null image, as from a canvas without size, fails here just like an encoder error, so the
// caller never gets empty bytes.
QByteArray pngBytesOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw StateError(QStringLiteral("The drawing could not be encoded."));
    return bytes;
}

// Each failure throws, so a returned path means that replaceFileContents reported success. The
// file is named by the microseconds of `at`, the same moment the entry is given.
QString writeDrawingFile(const QByteArray &png, const MicroDateTime &at)
{
    const std::optional<QString> documents = currentDocumentsDir();
    if (!documents)
        throw StateError(QStringLiteral("No documents folder."));
    const QString folder = QDir(*documents).filePath(QStringLiteral("journal_drawings"));
    // mkpath also succeeds when the folder is already there, so later saves need no separate
    // check.
    if (!QDir().mkpath(folder))
        throw StateError(QStringLiteral("The drawings folder could not be made."));
    const QString path = folder + QStringLiteral("/journal-") + QString::number(at.epochMicros) + QStringLiteral(".png");
    if (!replaceFileContents(path, png))
        throw StateError(QStringLiteral("The drawing could not be written."));
    return path;
}

} // namespace

void DrawingPainter::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawStroke &stroke : _strokes) {
        if (stroke.points.isEmpty())
            continue;
        // A path holding only its starting point has no line to draw, so a click needs a disc of
        // its own. A width of 6 gives radii of 3, as wide as a line from the same pen.
        if (stroke.points.size() == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(stroke.color);
            painter.drawEllipse(stroke.points.first(), stroke.width / 2, stroke.width / 2);
            continue;
        }
        QPainterPath path(stroke.points.first());
        for (qsizetype i = 1; i < stroke.points.size(); ++i)
            path.lineTo(stroke.points.at(i));
        // Without this the brush left by an earlier dot would fill the area a curved stroke
        // encloses.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(stroke.color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
}

JournalDrawingCanvas::JournalDrawingCanvas(JournalDrawingScreen &screen) : QWidget(&screen), _screen(screen)
{
    setObjectName(QStringLiteral("journal-drawing-canvas"));
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The size is scaled to pixels while the device pixel ratio keeps painting in logical units: a 400
// by 300 canvas at 2.5 becomes 1000 by 750, with strokes in proportion.
QImage JournalDrawingCanvas::capture(double pixelRatio)
{
    QImage image((QSizeF(size()) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage has undefined contents, and the page does not cover the corners.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so the area outside the rounded page
    // stays transparent in the PNG.
    render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void JournalDrawingCanvas::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QPainterPath page = roundedPath(QRectF(rect()), CornerRadii::all(kDrawingCanvasRadius));
    painter.fillPath(page, Qt::white);
    // Keeps strokes inside the rounded corners, on screen and in the capture alike, since both go
    // through this paint.
    painter.setClipPath(page);
    DrawingPainter(_screen.strokes()).paint(painter);
}

void JournalDrawingCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Set for the left button only, so dragging with another button does not lengthen the previous
    // stroke.
    _drawing = true;
    _screen.beginStroke(event->position());
}

void JournalDrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (_drawing)
        _screen.extendStroke(event->position());
}

// The stroke is already in the screen's list; ending it only stops further moves from adding
// points.
void JournalDrawingCanvas::mouseReleaseEvent(QMouseEvent *) { _drawing = false; }

JournalDrawingScreen::JournalDrawingScreen(AddEntry addEntry, std::function<void()> close, QWidget *parent)
    : QWidget(parent), _addEntry(std::move(addEntry)), _close(std::move(close))
{
    setObjectName(QStringLiteral("journal-drawing-screen"));
    fillBackground(*this, AppColors::scaffold());

    auto *column = paddedColumn(this, QMargins(16, 10, 16, 16), 12);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(4);
    // The callback is taken out of the member before it runs, so it is called at most once, and it
    // runs from a temporary that does not depend on the screen still existing.
    auto *discard = new PaintedIconButton(QSize(40, 40), drawingToolLook(QStringLiteral("close"), true), [this] {
        if (_close)
            std::exchange(_close, nullptr)();
    });
    discard->setObjectName(QStringLiteral("journal-drawing-discard"));
    discard->setTip(QStringLiteral("Discard"));
    bar->addWidget(discard);
    bar->addStretch(1);
    // Undo and Clear start without an action; refresh gives them one as soon as there is a stroke.
    _undo = new PaintedIconButton(QSize(40, 40), drawingToolLook(QStringLiteral("undo"), false));
    _undo->setObjectName(QStringLiteral("journal-drawing-undo"));
    _undo->setTip(QStringLiteral("Undo"));
    bar->addWidget(_undo);
    _clear = new PaintedIconButton(QSize(40, 40), drawingToolLook(QStringLiteral("cleaning_services"), false));
    _clear->setObjectName(QStringLiteral("journal-drawing-clear"));
    _clear->setTip(QStringLiteral("Clear"));
    bar->addWidget(_clear);
    bar->addSpacing(8);
    _save = new QPushButton(QStringLiteral("Save"));
    _save->setObjectName(QStringLiteral("journal-drawing-save"));
    _save->setCursor(Qt::PointingHandCursor);
    _save->setFixedSize(84, 38);
    _save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 19px;"
                                        " font-weight: 700; font-size: 14px; }"
                                        "QPushButton:disabled { background: %2; color: %3; }")
                             .arg(AppColors::primary().name(), AppColors::border().name(), AppColors::textMuted().name()));
    connect(_save, &QPushButton::clicked, this, [this] { save(); });
    bar->addWidget(_save);
    column->addLayout(bar);

    _canvas = new JournalDrawingCanvas(*this);
    column->addWidget(_canvas, 1);

    auto *tools = new QHBoxLayout;
    tools->setSpacing(10);
    tools->addStretch(1);
    for (const QColor &ink : kInks) {
        auto *dot = new DrawingToolDot(
            [this, ink] {
                // Only later strokes get the new ink, since each stroke keeps the colour and width
                // it began with.
                _ink = ink;
                refresh();
            },
            [ink](QPainter &painter, QRectF disc) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink);
                painter.drawEllipse(disc);
            },
            [this, ink] { return _ink == ink; }, Qt::white, 2.5);
        dot->setAccessibleName(QStringLiteral("Ink ") + ink.name());
        _inkDots.append(dot);
        tools->addWidget(dot);
    }
    auto *divider = new QWidget;
    divider->setFixedSize(1, 22);
    fillBackground(*divider, AppColors::border());
    tools->addSpacing(4);
    tools->addWidget(divider);
    tools->addSpacing(4);
    for (const double width : kWidths) {
        auto *dot = new DrawingToolDot(
            [this, width] {
                // The width comes from kWidths or is the initial 6, which is also in that list, so
                // comparing doubles exactly finds one current dot.
                _width = width;
                refresh();
            },
            [width](QPainter &painter, QRectF disc) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(AppColors::text());
                // Shows the pen at its real size: width 11 is a disc 11 across, well inside the 26
                // unit ring.
                painter.drawEllipse(disc.center(), width / 2, width / 2);
            },
            [this, width] { return _width == width; }, AppColors::primary(), 2);
        dot->setAccessibleName(QStringLiteral("Width %1").arg(width));
        _widthDots.append(dot);
        tools->addWidget(dot);
    }
    tools->addStretch(1);
    column->addLayout(tools);
    // Has to come last, because refresh uses the canvas, all three buttons and both dot lists.
    refresh();
}

// value() gives null for an index out of range, where at() would assert.
QWidget *JournalDrawingScreen::inkDot(int index) const { return _inkDots.value(index); }
QWidget *JournalDrawingScreen::widthDot(int index) const { return _widthDots.value(index); }

// The pressed point is stored at once, so a stroke is never empty. The full refresh is needed
// because the first stroke enables Undo, Clear and Save.
void JournalDrawingScreen::beginStroke(QPointF at)
{
    _strokes.append(DrawStroke{_ink, _width, {at}});
    refresh();
}

void JournalDrawingScreen::extendStroke(QPointF at)
{
    // last() must not be called on an empty list, so a move with no stroke left is dropped.
    if (_strokes.isEmpty())
        return;
    _strokes.last().points.append(at);
    // The buttons depend on whether there are strokes, not on their points, so repainting the
    // canvas is enough.
    _canvas->update();
}

void JournalDrawingScreen::save()
{
    if (_strokes.isEmpty() || _saving)
        return;
    // Blocks a second save while one runs. It is reset only after a failure; after success the
    // screen is on its way out.
    _saving = true;
    refresh();
    startDetached(saveDrawing(this));
}

// Static with a QPointer, because the screen can be deleted while the entry is being added. Until
// that await the task runs straight on from save(), so `self` is still set.
QCoro::Task<> JournalDrawingScreen::saveDrawing(QPointer<JournalDrawingScreen> self)
{
    bool saved = false;
    try {
        const QByteArray png = pngBytesOf(self->_canvas->capture(kCapturePixelRatio));
        const MicroDateTime at = MicroDateTime::now();
        const QString path = writeDrawingFile(png, at);
        if (self->_addEntry) {
            QCoro::Task<> adding = self->_addEntry(newJournalDrawingEntry(path, at));
            co_await std::move(adding);
        }
        saved = true;
    } catch (...) {
        // Encoding, writing and storing errors all end up here as one flag, and are handled alike
        // below.
        saved = false;
    }
    // With the screen gone there is nothing to close and nowhere to show a message.
    if (!self)
        co_return;
    if (saved) {
        if (self->_close)
            std::exchange(self->_close, nullptr)();
        co_return;
    }
    // The strokes are untouched, so Save becomes available again for the same drawing.
    self->_saving = false;
    self->refresh();
    startDetached(showSnackBar(self.data(), kSaveFailed, std::chrono::seconds(4)));
}

void JournalDrawingScreen::refresh()
{
    const bool any = !_strokes.isEmpty();
    _undo->setLook(drawingToolLook(QStringLiteral("undo"), any));
    // With no strokes the button gets an empty function, matching its muted icon.
    _undo->setAction(any ? std::function<void()>([this] {
        if (!_strokes.isEmpty())
            _strokes.removeLast();
        refresh();
    })
                         : std::function<void()>());
    _clear->setLook(drawingToolLook(QStringLiteral("cleaning_services"), any));
    _clear->setAction(any ? std::function<void()>([this] {
        _strokes.clear();
        refresh();
    })
                          : std::function<void()>());
    _save->setEnabled(any && !_saving);
    _save->setText(_saving ? QString() : QStringLiteral("Save"));
    _canvas->update();
    for (QWidget *dot : _inkDots)
        dot->update();
    for (QWidget *dot : _widthDots)
        dot->update();
}

QCoro::Task<> showJournalDrawingScreen(QPointer<QWidget> context, QPointer<JournalStore> journal)
{
    JournalDrawingScreen::AddEntry add = [journal](JournalEntry entry) -> QCoro::Task<> {
        // The store is looked at when saving, not when opening. This throw is caught in
        // saveDrawing and shows the failure message.
        if (!journal)
            throw StateError(QStringLiteral("The journal is gone."));
        QCoro::Task<> adding = journal->addEntry(std::move(entry));
        co_await std::move(adding);
    };
    std::function<QWidget *(BarrierDialog &)> build = [add](BarrierDialog &dialog) -> QWidget * {
        QPointer<BarrierDialog> guard(&dialog);
        return new JournalDrawingScreen(add, [guard] {
            if (guard)
                guard->close();
        });
    };
    BarrierDialogOptions options;
    options.barrier = QColor(Qt::transparent);
    options.dismissible = false;
    // 1048576 units, in effect no width limit; the place function below then gives the screen the
    // host's whole area.
    options.maxWidth = 1 << 20;
    options.place = [](const QSize &host) { return QRect(QPoint(), host); };
    QCoro::Task<std::optional<QVariant>> showing = showBarrierDialog(std::move(context), std::move(build), options);
    co_await std::move(showing);
}

} // namespace lectorio
