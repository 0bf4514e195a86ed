#pragma once

// The head of the catechism list: the introduction, and the card of the path
// that is due (or of the finished set).

#include "features/paths/application/path_progress.h"
#include "features/paths/application/study_path.h"

#include <QWidget>

#include <functional>

namespace lectorio {

enum class PathsContinueMode { start, resume, todayDone, setComplete };

class PathsIntro final : public QWidget {
    Q_OBJECT
public:
    explicit PathsIntro(QWidget *parent = nullptr);
};

class PathsContinueCard final : public QWidget {
    Q_OBJECT
public:
    PathsContinueCard(StudyPath path, PathProgress progress, PathsContinueMode mode, QString setLabel,
                      std::function<void()> onTap = {}, QWidget *parent = nullptr);
    [[nodiscard]] static QString kicker(PathsContinueMode mode);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString _sub() const;
    [[nodiscard]] PathsContinueMode mode() const { return _mode; }
    [[nodiscard]] bool hasArrow() const { return bool(_onTap); }
    // The bar's share in the resume mode; none otherwise.
    [[nodiscard]] std::optional<double> barFraction() const;
    void tap();

private:
    StudyPath _path;
    PathProgress _progress;
    PathsContinueMode _mode;
    QString _setLabel;
    std::function<void()> _onTap;
};

} // namespace lectorio
