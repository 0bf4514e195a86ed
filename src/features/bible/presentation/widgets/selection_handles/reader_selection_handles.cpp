/*
 * Keeps two handle widgets standing at the ends of the selected words while the text moves beneath
 * them. A change in the word layer, or a show, hide, move or resize caught by the event filter,
 * asks for a measurement. _resolve takes it on a later turn of the event loop and _place turns the
 * stored rectangles into widget positions, until two passes in a row agree. Taps and drags on the
 * handles come back through callbacks to _moves.
 */
#include "features/bible/presentation/widgets/selection_handles/reader_selection_handles.h"

#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"
#include "shared/widgets/shell/app_root_overlay.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lectorio {
namespace {

// These offsets put the drawn bar on the token's edge. The bar lies 16 from the touch area's outer
// side and 50 - 16 = 34 from the inner one, and its box of height 28 starts (48 - 28) / 2 = 10
// below the top. They must change together with kBarInset, kTouchArea and kHandle.
constexpr double kOuterReach = 16;
constexpr double kInnerReach = 34;
constexpr double kAboveTop = 10;

QString rectSignature(const std::optional<QRectF> &rect)
{
    return rect ? QString::number(rect->left()) + QLatin1Char(',') + QString::number(rect->top()) : QStringLiteral("-");
}

} // namespace

// _moves is built from the member _hooks, which works because _hooks is declared before it; the
// parameter has been moved from by then. Both references must outlive this object.
ReaderSelectionHandles::ReaderSelectionHandles(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, Hooks hooks,
                                               QObject *parent)
    : QObject(parent), _scopes(scopes), _layer(layer), _hooks(std::move(hooks)),
      _moves(scopes, layer, _hooks.tokenRect)
{
    // Placing at once with the old rectangles hides the handles without delay when the selection
    // ends; the fresh places follow with the measurement.
    connect(&_layer, &ReaderWordLayer::changed, this, [this] {
        scheduleResolve();
        _place();
    });
    if (_hooks.reader)
        _hooks.reader->installEventFilter(this);
    if (_hooks.textArea)
        _hooks.textArea->installEventFilter(this);
}

bool ReaderSelectionHandles::eventFilter(QObject *watched, QEvent *event)
{
    // Another route covers the reader: the handles in the top layer go with it.
    if (watched == _hooks.reader && (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
        _place();
        scheduleResolve();
    }
    // The text reflowed (an inspector or a sheet opened beside or under it).
    if (watched == _hooks.textArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        scheduleResolve();
    return QObject::eventFilter(watched, event);
}

ReaderSelectionHandles::~ReaderSelectionHandles()
{
    // The handles are children of the overlay host, not of this object, so they are deleted here;
    // if the host went first, the QPointers are null and the deletes do nothing.
    delete _start;
    delete _end;
}

void ReaderSelectionHandles::forget()
{
    _startRect.reset();
    _endRect.reset();
    _viewport.reset();
    // Without an empty signature, a later measurement equal to the last one would return early and
    // leave the handles hidden.
    _signature.clear();
    _place();
}

void ReaderSelectionHandles::scheduleResolve()
{
    if (std::exchange(_resolveScheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the measurement so that _resolve can ask for another pass.
        _resolveScheduled = false;
        _resolve();
    });
}

void ReaderSelectionHandles::_resolve()
{
    const std::optional<VerseSelectionBounds> bounds = _layer.currentSelectionBounds();
    if (!bounds || !_hooks.reader || !_hooks.reader->isVisible()) {
        _startRect.reset();
        _endRect.reset();
        _signature.clear();
        _place();
        return;
    }
    const std::optional<QRectF> viewport = _hooks.viewportRect ? _hooks.viewportRect() : std::nullopt;
    const QString startId = bounds->first.interactionId;
    const QString endId = extendedEndTokenInteractionId(*bounds, _scopes);
    const SelectionHandleMoves::TokenRect &edgeOf = _hooks.bandRect ? _hooks.bandRect : _hooks.tokenRect;
    const std::optional<QRectF> start = edgeOf(startId);
    const std::optional<QRectF> end = edgeOf(endId);
    if (!start && !end && (_startRect || _endRect)) {
        // Neither token is laid out yet: keep the places and try after the next frame.
        scheduleResolve();
        return;
    }
    const QString signature = startId + QLatin1Char('|') + endId + QLatin1Char('|') + rectSignature(start)
                              + QLatin1Char('|') + rectSignature(end) + QLatin1Char('|') + rectSignature(viewport)
                              + (viewport ? QLatin1Char(',') + QString::number(viewport->height()) : QString());
    // An unchanged signature ends the repeated passes: after a change the first pass places and
    // schedules, and the second, finding the same numbers, stops here.
    if (signature == _signature)
        return;
    _signature = signature;
    _startRect = start;
    _endRect = end;
    _viewport = viewport;
    _place();
    // Measured again after the next frame: the places settle once the signature holds.
    scheduleResolve();
}

void ReaderSelectionHandles::_ensureHandles()
{
    // The two are made as a pair in one host, so _start alone tells whether they exist; when the
    // host has destroyed them they are made anew.
    if (_start || !_hooks.reader)
        return;
    QWidget *host = overlayHostOf(_hooks.reader);
    _start = new SelectionHandle(host);
    _start->setObjectName(QStringLiteral("SelectionStartHandle"));
    _end = new SelectionHandle(host);
    _end->setObjectName(QStringLiteral("SelectionEndHandle"));
}

void ReaderSelectionHandles::_place()
{
    const bool shows = _layer.hasActiveWordSelection() && (_startRect || _endRect) && _hooks.reader
                       && _hooks.reader->isVisible();
    if (!shows) {
        if (_start)
            _start->hide();
        if (_end)
            _end->hide();
        _layer.setSelectionHandleRects(std::nullopt, std::nullopt);
        return;
    }
    _ensureHandles();
    const bool rtl = _hooks.rightToLeft && _hooks.rightToLeft();
    // The callbacks are held by widgets in another tree, so they check that this object still
    // exists.
    QPointer<ReaderSelectionHandles> self(this);
    const auto specFor = [&](bool isStart) {
        SelectionHandleSpec spec{.isStart = isStart,
                                 .barOnLeft = isStart != rtl,
                                 .canExpand = _moves.canExpand(isStart),
                                 .canContract = _moves.canContract()};
        spec.onExpand = [self, isStart] {
            if (self)
                self->_moves.adjustFromHandle(true, isStart);
        };
        spec.onContract = [self, isStart] {
            if (self)
                self->_moves.adjustFromHandle(false, isStart);
        };
        spec.onDragTo = [self, isStart](QPointF global) {
            if (self)
                self->_moves.setBoundaryFromGlobalPosition(isStart, global);
        };
        spec.onTouchStart = [self] {
            if (self)
                self->_layer._beginSelectionHandleTouchHold();
        };
        spec.onTouchEnd = [self] {
            if (self)
                self->_layer._endSelectionHandleTouchHold();
        };
        return spec;
    };
    std::optional<QRectF> startBox;
    std::optional<QRectF> endBox;
    const auto placeOne = [&](SelectionHandle *handle, const std::optional<QRectF> &token, bool isStart,
                              std::optional<QRectF> &box) {
        if (!token) {
            handle->hide();
            return;
        }
        const bool outerOnLeft = isStart != rtl;
        const double left = outerOnLeft ? token->left() - kOuterReach : token->right() - kInnerReach;
        const QPointF global(left, token->top() - kAboveTop);
        const QRectF drawn(global, QSizeF(SelectionHandle::kTouchArea));
        // The whole handle keeps above the text's bottom edge, which a sheet over the text lowers
        // to its top: a knob below a word on the last line would stand on the sheet's header.
        const bool inside = !_viewport || (_viewport->contains(token->center()) && drawn.bottom() <= _viewport->bottom());
        // With the viewport's bottom at 600, a token at top 560 gives a handle from 550 to 598,
        // which shows; at top 565 it would reach 603 and hides.
        if (!inside) {
            handle->hide();
            return;
        }
        handle->setSpec(specFor(isStart));
        box = drawn;
        handle->move(handle->parentWidget()->mapFromGlobal(global).toPoint());
        handle->show();
        handle->raise();
    };
    placeOne(_start, _startRect, true, startBox);
    placeOne(_end, _endRect, false, endBox);
    // A hidden handle leaves its box empty, so the layer gets rectangles only for handles that are
    // shown.
    _layer.setSelectionHandleRects(startBox, endBox);
}

} // namespace lectorio
