#pragma once

// The two handles of the reader's word selection, drawn in the window's top
// layer above the text and its sheets. After each change of the selection or
// scroll they are measured once the frame is laid out and placed on the run's
// first token and on its last (after closing punctuation); a handle whose
// token left the verses area hides.

#include "features/reader_core/application/word_selection/selection_handle_moves.h"
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace lectorio {

class ReaderWordLayer;

class ReaderSelectionHandles final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // A token's box on screen while built.
        SelectionHandleMoves::TokenRect tokenRect;
        // The edge of the band at a token, on screen (a verse's number too where the band covers it);
        // the token's box without it.
        SelectionHandleMoves::TokenRect bandRect;
        // The verses area on screen.
        std::function<std::optional<QRectF>()> viewportRect;
        std::function<bool()> rightToLeft;
        // Whether the reader shows, and the widget whose window's top layer carries the handles.
        QPointer<QWidget> reader;
        // The verses area, whose size changes reflow the text.
        QPointer<QWidget> textArea;
    };

    ReaderSelectionHandles(const VisibleVerseScopes &scopes, ReaderWordLayer &layer, Hooks hooks,
                           QObject *parent = nullptr);
    ~ReaderSelectionHandles() override;

    [[nodiscard]] SelectionHandleMoves &moves() { return _moves; }
    [[nodiscard]] SelectionHandle *startHandle() const { return _start; }
    [[nodiscard]] SelectionHandle *endHandle() const { return _end; }
    // At most one measurement waits for the end of the frame.
    void scheduleResolve();
    // Measured rectangles on screen: the first token, the extended last token.
    [[nodiscard]] const std::optional<QRectF> &startRect() const { return _startRect; }
    [[nodiscard]] const std::optional<QRectF> &endRect() const { return _endRect; }
    // A new chapter or book: measured places are forgotten.
    void forget();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _resolve();
    void _place();
    void _ensureHandles();

    const VisibleVerseScopes &_scopes;
    ReaderWordLayer &_layer;
    Hooks _hooks;
    SelectionHandleMoves _moves;
    QPointer<SelectionHandle> _start;
    QPointer<SelectionHandle> _end;
    std::optional<QRectF> _startRect;
    std::optional<QRectF> _endRect;
    std::optional<QRectF> _viewport;
    QString _signature;
    bool _resolveScheduled = false;
};

} // namespace lectorio
