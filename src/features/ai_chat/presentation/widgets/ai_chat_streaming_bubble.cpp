/*
 * Feeds the reply text into a reveal and, on a 16 ms timer, shows a growing part of it as
 * Markdown. `setInputs` and `_onTick` both end in `refresh`, which derives the text, tool line,
 * loading line and preview card from `_inputs` and `_reveal`. The timer stops once the reveal has
 * caught up and starts again when new text puts it behind. The caret's blinking runs on its own
 * animation and repaints only the caret's area.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_streaming_bubble.h"

#include "features/ai_chat/presentation/widgets/ai_chat_reply_cards.h"

#include "features/ai_chat/presentation/widgets/ai_chat_bubble_paint.h"
#include "features/ai_chat/application/assistant_directives.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sections_loading.h"
#include "features/ai_chat/presentation/widgets/ai_chat_tool_status_line.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace lectorio {
namespace {

// Width and gap together take 4.5 px off the text's width, so a caret after a full line still
// fits: a 300 px view wraps its document at 295.5.
constexpr double kStreamCaretWidth = 2.5;
constexpr double kStreamCaretHeight = 15;
constexpr double kStreamCaretGap = 2;
constexpr int kStreamResizeMs = 140;

} // namespace

AiChatStreamingText::AiChatStreamingText(QWidget *parent) : QWidget(parent)
{
    // Without a margin, document coordinates equal widget coordinates, which `caretRect` and the
    // unshifted drawing rely on.
    _document.setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AiChatStreamingText::setMarkdown(const QString &visible)
{
    // Equal text is skipped to spare a new parse and layout, but an empty document is filled even
    // then, as on a first call with an empty string.
    if (visible == _markdown && !_document.isEmpty())
        return;
    _markdown = visible;
    fillAiMarkdownDocument(_document, visible, AppColors::text());
    // Before the view has a width, -1 leaves the text unwrapped; `resizeEvent` sets the real wrap
    // width later.
    _document.setTextWidth(width() > 0 ? width() - kStreamCaretGap - kStreamCaretWidth : -1);
    updateGeometry();
    update();
}

void AiChatStreamingText::setCaretOpacity(double opacity)
{
    _caretOpacity = opacity;
    update(caretRect().toAlignedRect().adjusted(-2, -2, 2, 2));
}

int AiChatStreamingText::heightForWidth(int width) const
{
    // Measures a clone, because changing the width of `_document` would rewrap the text being
    // painted. The result is at least 20 px, so an empty reply still has room for the caret.
    std::unique_ptr<QTextDocument> copy(_document.clone());
    copy->setTextWidth(std::max(1.0, width - kStreamCaretGap - kStreamCaretWidth));
    return std::max(int(kStreamCaretHeight) + 5, int(std::ceil(copy->size().height())));
}

QSize AiChatStreamingText::sizeHint() const
{
    // Measured unwrapped: the document wraps at the width it was last given,
    // which the first short delta would keep for the whole reply.
    std::unique_ptr<QTextDocument> unwrapped(_document.clone());
    unwrapped->setTextWidth(-1);
    const int ideal = int(std::ceil(unwrapped->idealWidth() + kStreamCaretGap + kStreamCaretWidth));
    return {std::max(ideal, 8), heightForWidth(width() > 0 ? width() : std::max(ideal, 8))};
}

void AiChatStreamingText::resizeEvent(QResizeEvent *)
{
    _document.setTextWidth(std::max(1.0, width() - kStreamCaretGap - kStreamCaretWidth));
}

QRectF AiChatStreamingText::caretRect() const
{
    const QTextBlock last = _document.lastBlock();
    const QTextLayout *layout = last.layout();
    // With no line laid out yet, the caret stands at the left, centred in the 20 px minimum
    // height: its top is at 2.5.
    if (!layout || layout->lineCount() == 0)
        return {0, (20 - kStreamCaretHeight) / 2, kStreamCaretWidth, kStreamCaretHeight};
    const QTextLine line = layout->lineAt(layout->lineCount() - 1);
    const QRectF block = _document.documentLayout()->blockBoundingRect(last);
    // A block's length counts its closing separator, so length minus one is the position after the
    // last character: for "Amen" the length is 5 and the cursor position 4.
    const double x = line.cursorToX(last.length() - 1) + kStreamCaretGap;
    const double lineTop = block.top() + line.y();
    // The centre lies 65 % of the ascent below the line's top. With an ascent of 14 that is 9.1,
    // so the 15 px caret spans 1.6 to 16.6 from the line's top.
    const double centre = lineTop + line.ascent() - line.ascent() * 0.35;
    return {x, centre - kStreamCaretHeight / 2, kStreamCaretWidth, kStreamCaretHeight};
}

void AiChatStreamingText::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    _document.drawContents(&painter);
    QColor caret = AppColors::primary();
    caret.setAlphaF(caret.alphaF() * _caretOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(caret);
    painter.drawRoundedRect(caretRect(), kStreamCaretWidth / 2, kStreamCaretWidth / 2);
}

AiChatStreamingBubble::AiChatStreamingBubble(AiChatStreamingInputs inputs, QWidget *parent)
    : QWidget(parent), _caret(new AnimationController(std::chrono::milliseconds(650), this))
{
    setObjectName(QStringLiteral("AiChatStreamingBubble"));
    auto *outer = flushColumn(this);
    // The bubble grows with the reply over a short ease instead of jumping line by line.
    _resize = new AnimatedHeightBox(std::chrono::milliseconds(kStreamResizeMs), this);
    _resize->setCurve(easeOutCurve());
    _resize->setEasesChildResizes(true);
    outer->addWidget(_resize);
    auto *body = new QWidget;
    _column = paddedColumn(body, QMargins(14, 12, 14, 12), 0);
    _text = new AiChatStreamingText(body);
    _column->addWidget(_text);
    _resize->setChild(body);
    connect(_caret, &AnimationController::valueChanged, this,
            [this] { _text->setCaretOpacity(caretOpacity()); });
    _caret->repeat(true);
    _ticker.setInterval(16);
    // Each tick passes the whole time since construction in microseconds, not the step since the
    // last tick.
    connect(&_ticker, &QTimer::timeout, this,
            [this] { _onTick(std::chrono::microseconds(_clock.nsecsElapsed() / 1000)); });
    _clock.start();
    // Comes last because `refresh` uses `_text` and `_column`, which must exist by then.
    setInputs(std::move(inputs));
}

double AiChatStreamingBubble::caretOpacity() const
{
    // Maps the animation's 0 to 1 onto 0.25 to 1, so the caret dims but does not vanish: a value
    // of 0.5 gives 0.625.
    return 0.25 + 0.75 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(_caret->value());
}

void AiChatStreamingBubble::setInputs(AiChatStreamingInputs inputs)
{
    _inputs = std::move(inputs);
    _reveal.setText(_inputs.text);
    // The reveal must have the new text before this check. The refresh that follows shows a
    // changed tool status at once instead of on the next tick.
    keepTicking();
    refresh();
}

void AiChatStreamingBubble::keepTicking()
{
    // An active timer is left alone: starting it again would restart its interval, and fast deltas
    // could keep putting off the tick.
    if (!_reveal.caughtUp() && !_ticker.isActive())
        _ticker.start();
}

void AiChatStreamingBubble::_onTick(std::chrono::microseconds elapsed)
{
    const bool advanced = _reveal.tick(elapsed);
    if (_reveal.caughtUp())
        _ticker.stop();
    // Refreshes on catching up even if nothing advanced, since `gathering` in `refresh` depends on
    // it.
    if (advanced || _reveal.caughtUp())
        refresh();
}

void AiChatStreamingBubble::refresh()
{
    _text->setMarkdown(stripAssistantDirectives(_reveal.shown(), true));
    if (_inputs.toolStatus) {
        if (!_tool) {
            _tool = new AiChatToolStatusLine(*_inputs.toolStatus, false, _text->parentWidget());
            // Index 1 keeps the tool line directly under the text, above a loading line or preview
            // that is already there.
            _column->insertWidget(1, _tool, 0, Qt::AlignLeft);
        }
        _tool->setLabel(*_inputs.toolStatus);
    } else if (_tool) {
        delete _tool;
        _tool = nullptr;
    }
    // Both conditions must hold, so when more text puts the reveal behind again, the loading line
    // and the preview are removed until it catches up.
    const bool gathering = _inputs.hasDirectives && _reveal.caughtUp();
    if (gathering && !_loading) {
        _loading = new AiChatSectionsLoading(_text->parentWidget());
        _column->addWidget(_loading);
    } else if (!gathering && _loading) {
        delete _loading;
        _loading = nullptr;
    }
    // The preview is remade only when the proposal read so far changes.
    const std::optional<AiChatFeatureProposal> preview = gathering ? _inputs.featureProposal : std::nullopt;
    // `_previewShown` records what `_preview` was built from and must change together with it.
    // When gathering ends, `preview` is empty, so the card is deleted and none replaces it.
    if (preview != _previewShown) {
        delete _preview;
        _preview = nullptr;
        _previewShown = preview;
        if (preview) {
            _preview = new AiChatFeatureProposalCard(*preview, {}, true, _text->parentWidget());
            _column->addWidget(_preview);
        }
    }
    updateGeometry();
}

void AiChatStreamingBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAiChatBubble(painter, QRectF(rect()), AppColors::surface());
}

} // namespace lectorio
