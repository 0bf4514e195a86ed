/*
 * Lays out a reply's styled runs in a read-only QTextEdit whose height follows its width.
 * setText() keeps the source, refills the document through fillAiMarkdownDocument() and announces
 * a new geometry. A layout then asks heightForWidth(), which measures a copy of the document, so
 * asking does not disturb the one on screen.
 */
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"

#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/text_view_look.h"
#include "theme/app_colors.h"

#include <QAbstractTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace lectorio {
namespace {

const AiTextStyle kReplyBaseStyle{.size = 14, .lineHeight = 1.4};

QTextCharFormat replyRunFormat(const AiTextStyle &style, const QColor &colour)
{
    QTextCharFormat format;
    QFont font = kitFont(style.size, style.weight);
    font.setItalic(style.italic);
    format.setFont(font);
    format.setForeground(colour);
    return format;
}

// Setting the width on the shown document would lay it out anew under the editor, so a clone is
// measured, one for each call. The height is rounded up, 40.2 to 41, to leave room for the last
// line.
int documentHeightAt(const QTextDocument &source, int width)
{
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->setTextWidth(width);
    return int(std::ceil(copy->size().height()));
}

} // namespace

void fillAiMarkdownDocument(QTextDocument &document, const QString &text, const QColor &colour)
{
    document.clear();
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    // Proportional heights are percentages: 1.4 becomes 140.
    block.setLineHeight(kReplyBaseStyle.lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    // Set before any text goes in, since the blocks that line breaks in the runs start take over
    // the current block's format.
    cursor.setBlockFormat(block);
    const QTextCharFormat base = replyRunFormat(kReplyBaseStyle, colour);
    for (const AiMarkdownRun &run : aiMarkdownSpans(text, kReplyBaseStyle))
        cursor.insertText(run.text, run.style ? replyRunFormat(*run.style, colour) : base);
}

AiMarkdownText::AiMarkdownText(const QString &text, std::function<QColor()> colour, QWidget *parent)
    : QTextEdit(parent), _colour(std::move(colour))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable, not editable: no caret in a finished reply.
    setCursorWidth(0);
    lookLikeText(*this);
    setAttribute(Qt::WA_TranslucentBackground);
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

// Hides QTextEdit's setText(), which is not virtual: a call through a QTextEdit pointer would skip
// the runs and leave markdown() stale.
void AiMarkdownText::setText(const QString &text)
{
    _markdown = text;
    fillAiMarkdownDocument(*document(), text, _colour ? _colour() : AppColors::text());
    // The text came in behind the caret, which would keep the end in view.
    setTextCursor(QTextCursor(document()));
    updateGeometry();
}

int AiMarkdownText::heightForWidth(int width) const
{
    // An empty QTextDocument still measures one line high, so emptiness is tested first.
    if (document()->isEmpty())
        return 0;
    return documentHeightAt(*document(), width);
}

QSize AiMarkdownText::sizeHint() const
{
    // At least 1, and the text's ideal width otherwise. The height is measured at the width the
    // widget has now, falling back on the ideal one when it has none.
    const int width = std::max(1, int(std::ceil(document()->idealWidth())));
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

// Lets a layout shrink the widget below the minimum QTextEdit would ask for.
QSize AiMarkdownText::minimumSizeHint() const { return {0, 0}; }

void AiMarkdownText::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // Only the width changes the height needed; answering height changes too would set off another
    // layout round for nothing.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}

} // namespace lectorio
