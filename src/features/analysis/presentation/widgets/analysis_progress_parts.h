#pragma once

// The streaming analysis's progress line (a spinner and a caption stepping
// through the stages) and the card listing its textual evidence.

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTimer;

namespace lectorio {

class AnimationController;
class LoadingRing;

class AnalysisStageTicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStepMs = 2800;

    // An empty list shows the spinner alone.
    explicit AnalysisStageTicker(QStringList stages, QWidget *parent = nullptr);

    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] QString caption() const;
    [[nodiscard]] bool isStepping() const;
    // One step, as the timer makes it.
    void advance();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followMotion();

    QStringList _stages;
    int _index = 0;
    QString _previous;
    QTimer *_timer;
    AnimationController *_fade;
    LoadingRing *_spinner;
};

// One kind of evidence: its label, its icon and the lines that detail it.
struct AnalysisEvidenceRow {
    QString label;
    QString icon;
    QList<QWidget *> details;
};

// A card with the title in capitals and one row per kind, divided by thin
// lines; nothing at all without rows.
class AnalysisEvidencePanel final : public QWidget {
    Q_OBJECT
public:
    AnalysisEvidencePanel(QList<AnalysisEvidenceRow> rows, const QString &title, QWidget *parent = nullptr);
    [[nodiscard]] int rowCount() const { return _rows; }
    [[nodiscard]] int dividerCount() const { return _dividers; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _rows = 0;
    int _dividers = 0;
};

} // namespace lectorio
