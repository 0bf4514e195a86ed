#pragma once

// The pieces of the complete-the-sentence question: the sentence with its
// blank, the word tiles, the word in flight between them, the header, the
// why panel and the fallback when no exercise can be made.

#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "shared/widgets/effects/box_tone_blend.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class AnimationController;

inline constexpr QRgb kQuizRightGreen = 0xFF34C759;
inline constexpr QRgb kQuizWrongRed = 0xFFE5484D;

// The card's source and its extra joined by " · "; with both, a leading code
// of the extra ("WSC Q. 1" → "Q. 1") is dropped. Empty when both are.
[[nodiscard]] QString quizSourceLabel(const ReviewCard &card);
// “word” — gloss. (the gloss without its trailing full stops).
[[nodiscard]] QString quizNoteLine(const QString &word, const QString &gloss);

// A word (or the blank) of a sentence with a blank. Lines break only before
// a piece that follows white space, so punctuation stays with the blank.
struct QuizFlowPiece final {
    QString text;
    bool blank = false;
    bool spaceBefore = false;
    double width = 0;
    int line = 0;
    QRectF box;
};

// The words of before, the blank, and the words of after.
[[nodiscard]] QList<QuizFlowPiece> quizFlowPieces(const QString &before, const QString &after);
// Places the pieces (their widths set) in lines of lineHeight; gives the number of lines.
int flowQuizPieces(QList<QuizFlowPiece> &pieces, double width, double space, double lineHeight);

// One paragraph of the text before, the blank and the text after, wrapped to
// the width; the blank holds the word (cross-fading when it changes) over an
// underline, at least 64 wide. A tap on the blank calls onBlankTap.
class QuizSentenceView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinBlankWidth = 64;

    QuizSentenceView(QString before, QString after, std::function<void()> onBlankTap, QWidget *parent = nullptr);

    void setWord(const std::optional<QString> &word);
    [[nodiscard]] const std::optional<QString> &word() const { return _word; }
    // Before checking the underline is the primary colour, after it green or red.
    void setVerdict(std::optional<bool> right);
    void setBlankTappable(bool tappable) { _blankTappable = tappable; }
    // The word's cross-fade is running.
    [[nodiscard]] bool isFading() const;
    [[nodiscard]] QRectF blankRect() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the pieces at a width; gives the height they take.
    double place(double width, QList<QuizFlowPiece> &pieces) const;
    [[nodiscard]] double blankWidth() const;

    QList<QuizFlowPiece> _pieces;
    std::function<void()> _onBlankTap;
    std::optional<QString> _word;
    QString _fadingWord;
    std::optional<bool> _verdict;
    bool _blankTappable = false;
    AnimationController *_fade;
};

// An option word: normal, a ghost while its word is in the blank or in
// flight, and green or red once checked; colours change over 220 ms.
class QuizWordTile final : public TapSurface {
    Q_OBJECT
public:
    enum class Look { normal, ghost, right, wrong };

    QuizWordTile(QString word, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &word() const { return _word; }
    [[nodiscard]] Look look() const { return _look; }
    void setLook(Look look);
    void setAcceptsTaps(bool accepts) { setTappable(accepts); }
    // The colours shown once the change has run: border, fill and text.
    [[nodiscard]] QColor borderColour() const;
    [[nodiscard]] QColor textColour() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] static BoxTones coloursFor(Look look);

    QString _word;
    Look _look = Look::normal;
    BoxToneBlend _tones;
};

// The word on its way between a tile and the blank, on the window's top
// layer and transparent for the mouse: along a straight line raised by an
// arc of 56 px, growing from 0.85 to full size over 520 ms; it deletes
// itself after calling onLanded.
class QuizFlyingWord final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFlightMs = 520;
    static constexpr double kArc = 56;

    // Rectangles in the host's coordinates; the flight starts after delayMs.
    QuizFlyingWord(QWidget *host, QString word, QRectF from, QRectF to, int delayMs, std::function<void()> onLanded);

    [[nodiscard]] const QString &word() const { return _word; }
    // Ends the flight where it goes, landing at once.
    void land();
    // The centre at progress t, in the host's coordinates.
    [[nodiscard]] QPointF centreAt(double t) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(double t);

    QString _word;
    QRectF _from;
    QRectF _to;
    std::function<void()> _onLanded;
    AnimationController *_progress;
};

// "COMPLETE THE SENTENCE", the card's prompt and its source label in italics.
class QuizQuestionHeader final : public QWidget {
    Q_OBJECT
public:
    explicit QuizQuestionHeader(const ReviewCard &card, QWidget *parent = nullptr);
};

// The top of the why sheet: the sentence with the answer in green, a note on
// a wrong pick and one on the answer where glosses exist.
class QuizWhyPanel final : public QWidget {
    Q_OBJECT
public:
    QuizWhyPanel(const SentenceExercise &exercise, const QString &picked, QWidget *parent = nullptr);

    // The note lines shown, in order.
    [[nodiscard]] QStringList notes() const { return _notes; }
    // The notes a panel shows for the pick.
    [[nodiscard]] static QStringList notesFor(const SentenceExercise &exercise, const QString &picked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList _notes;
};

// The card's prompt, source and whole answer with one "Continue", which
// reports a right answer.
class QuizSentenceFallback final : public QWidget {
    Q_OBJECT
public:
    QuizSentenceFallback(const ReviewCard &card, bool docked, std::function<void()> onContinue,
                         QWidget *parent = nullptr);
};

} // namespace lectorio
