#pragma once

// One trivia question: its difficulty and source, the question, lettered
// option cards, and once revealed the original-language keyword and, where
// asked for, the answer panel. The caller owns the pick and the reveal and
// hands each change in with setContent.

#include "features/living_scene/application/original_word.h"
#include "features/paths/application/trivia_question.h"
#include "features/paths/presentation/widgets/trivia_answer_panel.h"
#include "shared/widgets/effects/box_tone_blend.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class KeywordReveal;
class KitText;

// "A" for 0, "B" for 1 …; "?" for a negative position.
[[nodiscard]] QString triviaOptionLetter(int position);

struct TriviaQuestionContent final {
    TriviaQuestion question;
    QStringList options; // in the order shown
    QString bookName;
    std::optional<QString> picked;
    std::function<void(const QString &)> onPick;
    TriviaVerseLoader loadVerses;
    std::optional<bool> revealed; // absent: revealed once something is picked
    bool showAnswerPanel = false;
    std::optional<OriginalWord> keyword;
    std::optional<QString> keywordRef;
    bool overScene = false; // light-on-dark colours of a scene with its own background
    // False: the view is as tall as its content and leaves scrolling to its host.
    bool scrolls = true;

    [[nodiscard]] bool isRevealed() const { return revealed.value_or(picked.has_value()); }
};

// One option: its letter, a point, two blanks and its text.
class TriviaOptionCard final : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { plain, picked, right, wrong };

    TriviaOptionCard(int position, QString option, bool overScene, QWidget *parent = nullptr);

    [[nodiscard]] const QString &option() const { return _option; }
    [[nodiscard]] Look look() const { return _look; }
    void setLook(Look look);
    // The 200 ms colour change is still running.
    [[nodiscard]] bool isBlending() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] BoxTones coloursFor(Look look) const;
    [[nodiscard]] QString label() const;

    int _position;
    QString _option;
    bool _overScene;
    Look _look = Look::plain;
    BoxToneBlend _tones;
};

class TriviaQuestionView final : public QWidget {
    Q_OBJECT
public:
    explicit TriviaQuestionView(TriviaQuestionContent content, QWidget *parent = nullptr);

    // The same question keeps its keyword reveal and answer panel; another one gets new ones.
    void setContent(TriviaQuestionContent content);
    [[nodiscard]] const TriviaQuestionContent &content() const { return _content; }

    [[nodiscard]] QList<TriviaOptionCard *> optionCards() const { return _cards; }
    [[nodiscard]] KeywordReveal *keywordReveal() const { return _keyword; }
    [[nodiscard]] TriviaAnswerPanel *answerPanel() const { return _panel; }

private:
    void _build();
    void _applyReveal();

    TriviaQuestionContent _content;
    QVBoxLayout *_column = nullptr;
    QWidget *_page = nullptr;
    QList<TriviaOptionCard *> _cards;
    KeywordReveal *_keyword = nullptr;
    TriviaAnswerPanel *_panel = nullptr;
    QString _keywordKey;
    QString _panelKey;
};

} // namespace lectorio
