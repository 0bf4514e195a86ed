#pragma once

// The bar of one segment per question above a quiz question: answered ones
// in their result's colour (or the primary colour when the host keeps no
// results), the current one marked, the rest still to come.

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

namespace lectorio {

class AnimationController;

struct QuizProgressTints {
    QColor right;
    QColor wrong;
    QColor current;
    QColor upcoming;

    // Used when a host gives none.
    [[nodiscard]] static QuizProgressTints defaults();
};

class QuizRoundProgress final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 6;
    static constexpr int kGap = 4;
    static constexpr double kRadius = 3;
    static constexpr int kColourChangeMs = 240;
    static constexpr double kCurrentWithoutResultsOpacity = 0.45;

    QuizRoundProgress(int count, int current, std::optional<QList<bool>> results = std::nullopt,
                      QuizProgressTints tints = QuizProgressTints::defaults(), QWidget *parent = nullptr);

    // Moves the bar on; the segments that change colour fade to it.
    void setProgress(int count, int current, std::optional<QList<bool>> results = std::nullopt);

    [[nodiscard]] int count() const { return _count; }
    // The colour segment i settles on.
    [[nodiscard]] QColor segmentColor(int index) const;
    // The colour segment i shows now (during a change, on the way).
    [[nodiscard]] QColor shownColor(int index) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
    int _current;
    std::optional<QList<bool>> _results;
    QuizProgressTints _tints;
    // The colours the segments started the running change from.
    QList<QColor> _from;
    AnimationController *_change;
};

} // namespace lectorio
