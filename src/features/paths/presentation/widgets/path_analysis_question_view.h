#pragma once

// The last question of a path: the interpretive matching board of one proof
// verse, skipped with "Skip this board" or, once solved, left with "Continue".

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace lectorio {

class PathActionButton;

// Makes the matching board of a synthesis link; it calls onSolved once the
// board is solved. The program's stays empty until the synthesis game exists,
// and a path without a board ends without the analysis question.
using PathAnalysisBoard = std::function<QWidget *(const QString &link, std::function<void()> onSolved)>;
[[nodiscard]] PathAnalysisBoard &programPathAnalysisBoard();

class PathAnalysisQuestionView final : public QWidget {
    Q_OBJECT
public:
    PathAnalysisQuestionView(QString link, PathAnalysisBoard board, std::function<void()> onDone,
                             std::function<void()> onSkip, QWidget *parent = nullptr);

    [[nodiscard]] bool isSolved() const { return _solved; }
    [[nodiscard]] QWidget *board() const { return _board; }
    [[nodiscard]] PathActionButton *button() const { return _button; }
    [[nodiscard]] const QString &link() const { return _link; }

    void markSolved();

private:
    void _buildButton();

    QString _link;
    std::function<void()> _onDone;
    std::function<void()> _onSkip;
    bool _solved = false;
    QVBoxLayout *_column = nullptr;
    QWidget *_board = nullptr;
    PathActionButton *_button = nullptr;
};

} // namespace lectorio
