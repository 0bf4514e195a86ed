#pragma once

// One wrapped paragraph of preview spans in the reading style: text runs in
// their colours, pilcrows in bold, small verse numbers set at the top of the
// line and picture marks centred on it.

#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "features/settings/presentation/widgets/settings_preview_composition.h"

#include <QTextObjectInterface>
#include <QWidget>

#include <memory>

class QTextDocument;

namespace lectorio {

// Sizes and draws the inline verse numbers and picture marks of a document.
class PreviewInlineMarks final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int kObjectType = QTextFormat::UserObject + 41;

    explicit PreviewInlineMarks(QObject *parent) : QObject(parent) {}

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;
};

class PreviewRichText final : public QWidget {
    Q_OBJECT
public:
    PreviewRichText(QList<PreviewSpan> spans, VerseTextStyle style, Qt::Alignment alignment, QWidget *parent = nullptr);
    ~PreviewRichText() override;

    [[nodiscard]] const QList<PreviewSpan> &spans() const { return _spans; }
    [[nodiscard]] const VerseTextStyle &style() const { return _style; }
    [[nodiscard]] Qt::Alignment alignment() const { return _alignment; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOutAt(double width) const;

    QList<PreviewSpan> _spans;
    VerseTextStyle _style;
    Qt::Alignment _alignment;
    std::unique_ptr<QTextDocument> _document;
};

} // namespace lectorio
