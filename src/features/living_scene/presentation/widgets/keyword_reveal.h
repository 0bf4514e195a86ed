#pragma once

// The panel under a trivia question's options once it is answered: whether
// the pick was right, the verse's original-language keyword, its
// transliteration and gloss. It fades in while rising 8 px, once.

#include "features/living_scene/application/original_word.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;

struct KeywordRevealColors final {
    QColor backdrop;
    QColor headlineCorrect;
    QColor headlineWrong;
    QColor word;
    QColor transliteration;
    QColor echo;
};

// Over a scene with its own background the panel keeps its own dark colours;
// elsewhere it follows the app's light or dark theme.
[[nodiscard]] KeywordRevealColors keywordRevealColors(bool onScene);

class KeywordReveal final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        OriginalWord word;
        QString reference;           // "GEN 2:7", or empty
        bool correct = false;        // the pick was the answer
        QString answerLetter;        // "A" for the first option; "?" when the answer is not among them
        std::optional<bool> onScene; // drawn over a scene with its own background; absent is false
    };

    explicit KeywordReveal(Content content, QWidget *parent = nullptr);

    [[nodiscard]] const Content &content() const { return _content; }
    // "CORRECT · GEN 2:7" or "ANSWER: B · GEN 2:7".
    [[nodiscard]] QString headline() const;
    // "potamos — “river”".
    [[nodiscard]] QString glossLine() const;
    // "ECHO · GENESIS 2:9", only for a word with an echo.
    [[nodiscard]] std::optional<QString> echoLine() const;
    // The curved value of the entrance, 0 to 1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool hasStarted() const { return _started; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start();
    [[nodiscard]] int contentHeight() const;

    Content _content;
    AnimationController *_in = nullptr;
    bool _started = false;
};

} // namespace lectorio
