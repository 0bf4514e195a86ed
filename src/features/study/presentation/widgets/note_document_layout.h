#pragma once

// The note editor's own document layout: blocks top to bottom, lines broken
// as Qt breaks them, with one difference that matters for cards. Qt's line
// breaker grows a line by the height of the object it tried and moved to the
// next line, so a short card followed by a tall one (or a text line before a
// card) stood in the middle of a line as tall as the next card. Here an
// object only counts with its height on the line it starts, so every card
// sits on a line of exactly its own height, and no character is added to the
// document: an embed stays one position, as in Delta.

#include <QAbstractTextDocumentLayout>

class QTextLayout;

namespace lectorio {

class NoteDocumentLayout final : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit NoteDocumentLayout(QTextDocument *document);

    // Makes this the document's layout unless it already is; handlers must be registered again after.
    static NoteDocumentLayout *installOn(QTextDocument &document);

    void draw(QPainter *painter, const PaintContext &context) override;
    [[nodiscard]] int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    [[nodiscard]] int pageCount() const override { return 1; }
    [[nodiscard]] QSizeF documentSize() const override { return _size; }
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame *frame) const override;
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void positionInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat &format) override;

private:
    [[nodiscard]] double availableWidth() const;
    [[nodiscard]] double lineLeft(const QTextBlock &block) const;
    void layoutBlock(const QTextBlock &block);
    // Stacks the blocks from the top; true when the document's size changed.
    bool placeBlocks();
    void drawListMarker(QPainter &painter, const QTextBlock &block, const QPalette &palette) const;

    QSizeF _size;
    double _laidOutWidth = -1;
    int _lineStart = -1; // where the line being broken starts, while one is
};

} // namespace lectorio
