#pragma once

// The pieces of the quiz teaser card, in its fixed navy, gold and cream:
// the monogram, the badge, the due disc and gold pill of the compact form,
// the go button, the option chips and the teaser sentence.

#include "features/review/application/sentence_exercise.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

namespace quiz_teaser_colours {
inline constexpr QRgb kNavy = 0xFF0E1B33;
inline constexpr QRgb kMonogramNavy = 0xFF17284B;
inline constexpr QRgb kGold = 0xFFE7B84B;
inline constexpr QRgb kCream = 0xFFF6EEDC;
inline constexpr QRgb kSalmon = 0xFFE79A8E;
} // namespace quiz_teaser_colours

// A navy circle with a gold border and glow around a gold serif "?".
class QuizTeaserMonogram final : public QWidget {
    Q_OBJECT
public:
    explicit QuizTeaserMonogram(double size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
};

// The badge text in gold on a faint gold pill.
class QuizTeaserBadge final : public QWidget {
    Q_OBJECT
public:
    explicit QuizTeaserBadge(QString text, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }
    void setText(const QString &text);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

// The monogram with the due count over its top-right corner ("99+" from 100).
class QuizTeaserDueDisc final : public QWidget {
    Q_OBJECT
public:
    explicit QuizTeaserDueDisc(int due, QWidget *parent = nullptr);
    void setDue(int due);
    // The badge's text, or "" without due cards.
    [[nodiscard]] static QString countText(int due);
    [[nodiscard]] const QString &shownCount() const { return _count; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _count;
};

// A gold pill with a play icon and the label.
class QuizTeaserGoldPill final : public QWidget {
    Q_OBJECT
public:
    explicit QuizTeaserGoldPill(QString label, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    void setLabel(const QString &label);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// Full width: a play icon, the label and a forward arrow. Taps go to the card.
class QuizTeaserGoButton final : public QWidget {
    Q_OBJECT
public:
    explicit QuizTeaserGoButton(QString label, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    void setLabel(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// One option of the teaser: cream with a faint gold outline until a pick,
// then the answer filled gold with a check, the wrong pick salmon with a
// cross and the rest at 40 %.
class QuizTeaserOptionChip final : public TapSurface {
    Q_OBJECT
public:
    enum class Look { open, answer, wrongPick, other };

    QuizTeaserOptionChip(QString option, double fontSize, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &option() const { return _option; }
    [[nodiscard]] Look look() const { return _look; }
    void setLook(Look look);
    [[nodiscard]] double shownOpacity() const;
    void setFontSize(double size);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _option;
    double _fontSize;
    Look _look = Look::open;
    Look _from = Look::open;
    AnimationController *_blend;
};

// The run of closing punctuation that starts the text after the blank.
[[nodiscard]] QString quizTeaserLeadingPunctuation(const QString &after);
// The empty blank's width before a pick: answer length × size × 0.53 + 14,
// clamped between 3.25 × size and 150.
[[nodiscard]] double quizTeaserBlankWidth(int answerLength, double fontSize);

// The day's sentence in the serif style with a gold-underlined blank; after a
// pick the blank shows the answer in gold. At most 10 lines (compact 4).
class QuizTeaserSentence final : public QWidget {
    Q_OBJECT
public:
    QuizTeaserSentence(const SentenceExercise &exercise, bool compact, QWidget *parent = nullptr);

    void setRevealed(bool revealed);
    [[nodiscard]] bool revealed() const { return _revealed; }
    [[nodiscard]] double fontSize() const { return _fontSize; }
    // The blank's width as shown now.
    [[nodiscard]] double blankWidth() const;
    [[nodiscard]] bool isGrowing() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double targetBlankWidth(bool revealed) const;
    [[nodiscard]] int maxLines() const { return _compact ? 4 : 10; }

    QString _before;
    QString _after;
    QString _punctuation;
    QString _answer;
    bool _compact;
    double _fontSize;
    bool _revealed = false;
    double _widthFrom = 0;
    AnimationController *_grow;
    // The flow of the last width and blank asked: layouts ask one width many times.
    mutable int _heightWidth = -1;
    mutable double _heightBlank = -1;
    mutable int _height = 0;
};

} // namespace lectorio
