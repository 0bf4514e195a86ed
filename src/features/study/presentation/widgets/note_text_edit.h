#pragma once

// The note's text view: a QTextEdit whose document is the note's Delta
// (note_delta_bridge.h). Paste and drop take only our own fragment or plain
// text, the document loads no resources but the note's own pictures, cards
// are hit-tested for their close button, and the format bar reads and sets
// attributes through it.

#include "services/study/notes/note_document.h"
#include "features/study/presentation/widgets/note_text_styles.h"
#include "utils/json.h"

#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace lectorio {

class NoteEmbedBuilder;

inline constexpr const char *kNoteFragmentMimeType = "application/x-lectorio-note-delta";

// Answers resources only for pictures that noteImageFile accepts: nothing a
// note holds makes it read another file or reach an address.
class NoteTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

class NoteTextEdit final : public QTextEdit {
    Q_OBJECT
public:
    explicit NoteTextEdit(NoteTextStyles styles, QWidget *parent = nullptr);

    [[nodiscard]] NoteTextDocument *noteDocument() const { return _document; }
    [[nodiscard]] const NoteTextStyles &styles() const { return _styles; }
    void setStyles(const NoteTextStyles &styles);

    // Room above and below the text inside the view.
    void setTextPadding(int top, int bottom) { setViewportMargins(0, top, 0, bottom); }

    // Replaces the document with the operations, not undoable.
    void loadDelta(const Json &delta);
    [[nodiscard]] Json delta() const;
    [[nodiscard]] QString plainText() const;

    // The attributes at the selection: line attributes and the inline ones
    // the whole selection shares (for a caret, those typed text would get).
    [[nodiscard]] Json selectionStyle() const;
    // Applies an attribute to the selection; null removes it.
    void formatSelection(const std::string &name, const Json &value);

    // Replaces [index, index + length) with an embed and puts the caret after it.
    void replaceWithEmbed(int index, int length, const NoteBlock &block);
    // Where an inserted embed goes: the caret once the user placed it (focus),
    // else before the final newline.
    [[nodiscard]] int insertionPoint() const;
    // Removes the embed character at the position; the caret stays there.
    void removeEmbedAt(int position);

    // Where the embed card at a position is drawn, in viewport coordinates.
    [[nodiscard]] std::optional<QRectF> embedRect(int position) const;
    // The embed character under a viewport point.
    [[nodiscard]] std::optional<int> embedAtPoint(const QPointF &point) const;
    [[nodiscard]] NoteEmbedBuilder *embedBuilder() const { return _builder; }
    // Lays the cards out again (their size follows the width and the mode);
    // the document reports it as a change, which is none.
    void relayoutCards();
    [[nodiscard]] bool isRelayingOut() const { return _relayingOut; }

    // Told when a card is tapped (not its close button).
    std::function<void(const NoteBlock &block)> onOpenEmbed;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void keepTypingFormatPlain();

    NoteTextStyles _styles;
    NoteTextDocument *_document;
    NoteEmbedBuilder *_builder;
    bool _caretPlaced = false;
    bool _relayingOut = false;
    int _laidOutWidth = -1;
};

} // namespace lectorio
