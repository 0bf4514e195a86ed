#pragma once

// The end of a path session: the path done, the count right on the first
// try, the next path unlocked and the way on to it, or back to the paths.

#include "features/paths/application/study_path.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class PathActionButton;

class PathCompleteView final : public QWidget {
    Q_OBJECT
public:
    PathCompleteView(StudyPath path, int correct, int total, std::optional<StudyPath> next,
                     std::function<void()> onStartNext, std::function<void()> onBack, QWidget *parent = nullptr);

    // "3 of 4 right on the first try".
    [[nodiscard]] static QString scoreLine(int correct, int total);
    // "Q. 4–6 · 3 questions from the catechism".
    [[nodiscard]] static QString nextLine(const StudyPath &next);

    // The texts shown, top to bottom.
    [[nodiscard]] QStringList texts() const { return _texts; }
    [[nodiscard]] QWidget *nextCard() const { return _nextCardView; }
    [[nodiscard]] PathActionButton *primaryButton() const { return _primary; }
    // Null when there is no next path: the primary button leads back then.
    [[nodiscard]] PathActionButton *backButton() const { return _back; }

private:
    QWidget *_nextCard(const StudyPath &next);
    QWidget *_text(const QString &text, QWidget *view);

    QStringList _texts;
    QWidget *_nextCardView = nullptr;
    PathActionButton *_primary = nullptr;
    PathActionButton *_back = nullptr;
};

} // namespace lectorio
