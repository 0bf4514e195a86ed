#pragma once

// The end of a trivia round: the score, a verdict and the ways on (the next
// chapter, a replay, the questions just missed, leaving). Over a scene the
// header sits at the top and the actions at the bottom with the scene
// between; without one it is a single centred block.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {


// Its presence selects the layout over a scene.
struct TriviaSceneCompletion final {};

struct TriviaCompleteContent final {
    QString title;
    int correct = 0;
    int total = 0;
    bool isChapter = false;
    std::function<void()> onAgain;
    std::function<void()> onDone;
    std::optional<QString> nextLabel;
    std::function<void()> onNext;          // empty: no next chapter
    std::function<void()> onReviewMissed; // empty: nothing was missed
    std::optional<TriviaSceneCompletion> sceneCompletion;
    bool foreground = false; // the shown scene carries its own palette
};

class TriviaCompleteView final : public QWidget {
    Q_OBJECT
public:
    explicit TriviaCompleteView(TriviaCompleteContent content, QWidget *parent = nullptr);

    [[nodiscard]] static bool isPerfect(int correct, int total) { return total >= 1 && correct == total; }
    [[nodiscard]] static QString verdict(int correct, int total, bool isChapter);
    [[nodiscard]] QString kicker() const;
    [[nodiscard]] QString scoreText() const;
    [[nodiscard]] QString iconName() const;
    [[nodiscard]] QString primaryLabel() const;
    // The labels of the buttons and quiet links, top to bottom, "·" included.
    [[nodiscard]] QStringList actionLabels() const { return _labels; }
    // The tappable action of that label, or null.
    [[nodiscard]] QWidget *action(const QString &label) const;
    [[nodiscard]] const TriviaCompleteContent &content() const { return _content; }

private:
    QWidget *_header();
    QWidget *_actions(bool opaque);
    QWidget *_quiet();
    void _plainRound();
    void _sceneRound();
    [[nodiscard]] bool _onNightLand() const;
    [[nodiscard]] QColor _primaryColour() const;
    [[nodiscard]] QColor _linkColour() const;

    TriviaCompleteContent _content;
    QStringList _labels;
    QList<QWidget *> _tappables;
};

} // namespace lectorio
