#pragma once

// The card of one study path beside its rail: the path number, title, kind
// chips, status line and, on the active path, a start pill.

#include "features/paths/application/path_progress.h"
#include "features/paths/application/path_question.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/application/study_path.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class InteractiveCard;
class PathRail;

struct PathTileContent final {
    StudyPath path;
    PathTileState state = PathTileState::locked;
    PathProgress progress; // the empty progress where none is stored
    bool first = false;
    bool last = false;
    bool previousComplete = false;
    bool nextComplete = false;
    // What the path asks besides its closing board.
    QList<PathQuestionKind> kinds{PathQuestionKind::catechism, PathQuestionKind::topic, PathQuestionKind::lexicon,
                                  PathQuestionKind::confession};
};

// "Complete · Q. 1–3", "Opens after path 2 · Q. 7–12", "Question 3 of 8 · Q. 4–6", "Start here · Q. 1–3".
[[nodiscard]] QString pathTileStatusLine(const PathTileContent &content);
// "Continue" once started or completed, else "Start".
[[nodiscard]] QString pathTileStartLabel(const PathProgress &progress);

class PathListTile final : public QWidget {
    Q_OBJECT
public:
    PathListTile(PathTileContent content, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const PathTileContent &content() const { return _content; }
    [[nodiscard]] InteractiveCard *card() const { return _card; }
    [[nodiscard]] PathRail *rail() const { return _rail; }

protected:
    // The active path's soft glow under its card.
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QWidget *_body();

    PathTileContent _content;
    PathRail *_rail;
    InteractiveCard *_card;
};

} // namespace lectorio
