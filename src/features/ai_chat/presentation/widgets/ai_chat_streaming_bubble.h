#pragma once

// The reply while it streams: typed out cluster by cluster with a blinking
// caret, the running tool under it, and "GATHERING SOURCES" once the typing
// caught up with a reply whose directive blocks have begun.

#include "features/ai_chat/application/ai_chat_feature_proposal.h"
#include "features/ai_chat/application/grapheme_reveal.h"

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class AiChatFeatureProposalCard;
class AiChatSectionsLoading;
class AnimatedHeightBox;
class AiChatToolStatusLine;
class AnimationController;

// The revealed text rendered as Markdown with the caret after its last glyph.
class AiChatStreamingText final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatStreamingText(QWidget *parent = nullptr);

    void setMarkdown(const QString &visible);
    void setCaretOpacity(double opacity);
    [[nodiscard]] const QString &markdown() const { return _markdown; }
    // Where the caret stands, in this view's coordinates.
    [[nodiscard]] QRectF caretRect() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString _markdown;
    QTextDocument _document;
    double _caretOpacity = 1.0;
};

struct AiChatStreamingInputs {
    QString text;
    std::optional<QString> toolStatus;
    std::optional<AiChatFeatureProposal> featureProposal;
    bool hasDirectives = false;
};

class AiChatStreamingBubble final : public QWidget {
    Q_OBJECT
public:
    explicit AiChatStreamingBubble(AiChatStreamingInputs inputs, QWidget *parent = nullptr);

    void setInputs(AiChatStreamingInputs inputs);
    // One frame of the ticker, `elapsed` since it started.
    void _onTick(std::chrono::microseconds elapsed);

    [[nodiscard]] const GraphemeReveal &reveal() const { return _reveal; }
    [[nodiscard]] AiChatStreamingText *textView() const { return _text; }
    [[nodiscard]] AiChatToolStatusLine *toolLine() const { return _tool; }
    [[nodiscard]] AiChatSectionsLoading *sectionsLoading() const { return _loading; }
    [[nodiscard]] AiChatFeatureProposalCard *featureProposalPreview() const { return _preview; }
    // Eases the bubble's height to its content's.
    [[nodiscard]] AnimatedHeightBox *resizeBox() const { return _resize; }
    [[nodiscard]] bool ticking() const { return _ticker.isActive(); }
    [[nodiscard]] double caretOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void keepTicking();

    AiChatStreamingInputs _inputs;
    GraphemeReveal _reveal;
    QTimer _ticker;
    QElapsedTimer _clock;
    AnimationController *_caret;
    AnimatedHeightBox *_resize;
    QVBoxLayout *_column;
    AiChatStreamingText *_text;
    AiChatToolStatusLine *_tool = nullptr;
    AiChatSectionsLoading *_loading = nullptr;
    AiChatFeatureProposalCard *_preview = nullptr;
    std::optional<AiChatFeatureProposal> _previewShown;
};

} // namespace lectorio
