#pragma once

// The rose of the seven senses: one sector per sense, petals whose area
// grows with the voices reading the passage in that sense, and the legend of
// chips that picks one sense.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

namespace lectorio {

class AnimationController;

using ConsensusSenseCounts = QList<std::pair<QString, int>>;

[[nodiscard]] QColor consensusSenseColor(const QString &key);

// Paints the rose into a square area.
struct ConsensusRosePainter {
    ConsensusSenseCounts counts;
    std::optional<QString> selected;
    double growth = 1;
    QColor ringColour;
    QColor hubColour;

    void paint(QPainter &painter, const QSizeF &size) const;
    [[nodiscard]] bool shouldRepaint(const ConsensusRosePainter &old) const;
    // The petal's outer radius for a sense, or none without a petal.
    [[nodiscard]] std::optional<double> petalRadius(const QString &key, const QSizeF &size) const;
};

class CommentaryConsensusRose final : public QWidget {
    Q_OBJECT
public:
    CommentaryConsensusRose(ConsensusSenseCounts counts, int voiceCount, std::optional<QString> highlight, int size,
                            bool grow = true, QWidget *parent = nullptr);
    [[nodiscard]] ConsensusRosePainter currentPainter() const;
    [[nodiscard]] QString spokenLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConsensusSenseCounts _counts;
    int _voiceCount;
    std::optional<QString> _highlight;
    AnimationController *_growth;
};

class ConsensusSenseLegend final : public QWidget {
    Q_OBJECT
public:
    ConsensusSenseLegend(const ConsensusSenseCounts &counts, std::optional<QString> highlight,
                         std::function<void(std::optional<QString>)> onSelect, QWidget *parent = nullptr);
};

} // namespace lectorio
