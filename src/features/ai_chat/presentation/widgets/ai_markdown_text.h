#pragma once

// An assistant reply's Markdown as selectable styled text: the runs of
// aiMarkdownSpans inserted as plain text with character formats (never as
// HTML or through a Markdown reader, so links, code and quotes stay as
// written), at 14 px with a line height of 1.4 in the given colour.

#include "features/ai_chat/application/ai_markdown_spans.h"

#include <QColor>
#include <QTextEdit>

#include <functional>

namespace lectorio {

// Replaces the document's content with the runs of the text, in that colour.
void fillAiMarkdownDocument(QTextDocument &document, const QString &text, const QColor &colour);

class AiMarkdownText final : public QTextEdit {
    Q_OBJECT
public:
    // `colour` is read again at every setText; AppColors::text when empty.
    explicit AiMarkdownText(const QString &text, std::function<QColor()> colour = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    [[nodiscard]] const QString &markdown() const { return _markdown; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _markdown;
    std::function<QColor()> _colour;
};

} // namespace lectorio
