#pragma once

// An analysis drawn as an orbit map: the map panel with the analysis's own
// legend, hint and empty text, and the card that explains a tapped passage,
// dimension or phrase.

#include "features/analysis/application/analysis_orbit_spec.h"
#include "features/topic_orbit/application/orbit_trail.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class OrbitMapPanel;
class Router;

class AnalysisOrbitLegend final : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisOrbitLegend(const AnalysisOrbitSpec &spec, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &labels() const { return _labels; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QStringList _labels;
};

class AnalysisOrbitCard final : public QWidget {
    Q_OBJECT
public:
    AnalysisOrbitCard(const OrbitNode &node, const AnalysisOrbitSpec &spec, std::function<void()> onClose,
                      std::optional<OrbitRelation> relation, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] const QString &kicker() const { return _kicker; }
    [[nodiscard]] const QString &title() const { return _title; }
    // Every line of the card's body that is plain text, in order.
    [[nodiscard]] const QStringList &lines() const { return _lines; }
    // "Read in Bible", or null.
    [[nodiscard]] QWidget *action() const { return _action; }
    // What "Read in Bible" does: closes the enclosing sheet, then opens the reader at the verse.
    void readInBible();

private:
    QString _kicker;
    QString _title;
    QStringList _lines;
    QWidget *_action = nullptr;
    std::optional<AnalysisOrbitPassage> _passage;
    QPointer<Router> _router;
};

// "/bible?book=…&chapter=…&verse=…" and a fresh landing flash.
[[nodiscard]] QString analysisReaderLocation(const AnalysisOrbitPassage &passage);

class AnalysisOrbitView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumNodes = 4;

    AnalysisOrbitView(OrbitGraphPtr graph, AnalysisOrbitSpec spec, QPointer<Router> router, QWidget *parent = nullptr);

    // Null while the empty text shows in place of the map.
    [[nodiscard]] OrbitMapPanel *panel() const { return _panel; }

private:
    OrbitMapPanel *_panel = nullptr;
};

} // namespace lectorio
