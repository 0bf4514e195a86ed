/*
 * Declares widgets that hold their content from construction on: there are no setters, so new
 * suggestions need a new strip. Taps leave through the callbacks given to the constructors, and
 * the accessors expose the child widgets without giving up ownership.
 */
#pragma once

// Above the assistant's input: the chip that offers to summarise a pasted
// video link into the journal, or else a paged strip of sermons that fit
// the conversation, each with "Summarize" and a close button.

#include "features/ai_chat/application/sermon_suggestions.h"

#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace lectorio {

class AiChatCardButton;
class PaintedIconButton;

class AiChatVideoLinkChip final : public QWidget {
    Q_OBJECT
public:
    // Inline, so the header can define it once for all files that include it.
    static inline const QString kQuestion = QStringLiteral("Summarize this video into your Journal?");

    AiChatVideoLinkChip(std::function<void()> onSummarize, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] AiChatCardButton *summarizeButton() const { return _summarize; }
    [[nodiscard]] QWidget *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AiChatCardButton *_summarize;
    QWidget *_close;
};

class AiChatSermonCard final : public QWidget {
    Q_OBJECT
public:
    AiChatSermonCard(const SermonSuggestion &suggestion, std::function<void()> onSummarize,
                     std::function<void()> onDismiss, QWidget *parent = nullptr);

    [[nodiscard]] const SermonSuggestion &suggestion() const { return _suggestion; }
    [[nodiscard]] AiChatCardButton *summarizeButton() const { return _summarize; }
    [[nodiscard]] QWidget *closeButton() const { return _close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A copy, so the card stays valid after the list it came from is gone.
    SermonSuggestion _suggestion;
    AiChatCardButton *_summarize;
    QWidget *_close;
};

class AiChatSermonStrip final : public QWidget {
    Q_OBJECT
public:
    // Height of the card area alone; the dots add to it.
    static constexpr int kHeight = 96;
    // Share of the strip's width that one page takes. Below 1, so the next card peeks in.
    static constexpr double kPageShare = 0.92;

    AiChatSermonStrip(QList<SermonSuggestion> suggestions, std::function<void(const SermonSuggestion &)> onAccept,
                      std::function<void(const SermonSuggestion &)> onDismiss, QWidget *parent = nullptr);

    [[nodiscard]] const QList<AiChatSermonCard *> &cards() const { return _cards; }
    // No dots for a single suggestion.
    [[nodiscard]] bool showsDots() const { return _cards.size() >= 2; }
    // Index of the card nearest the scroll position, 0 when there are no cards.
    [[nodiscard]] int pageInView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *_pages;
    // Content of the scroll area, which owns it; the cards are its children.
    QWidget *_row;
    // In the order of the suggestions, which is also the order of pages and dots.
    QList<AiChatSermonCard *> _cards;
};

} // namespace lectorio
