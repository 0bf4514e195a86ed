#pragma once

// The synthesis board: the verse tinted in its senses' colours, the palette
// of those colours and one row per sense; every sense gets its colour by a
// tap on a swatch then on the row, or by dragging the swatch onto the row.

#include "features/synthesis/application/synthesis_board.h"
#include "features/synthesis/application/synthesis_game_model.h"
#include "models/analysis/reference_weight.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace lectorio {

class KitText;
class SnackBar;
class SynthesisLabelRow;
class SynthesisPaletteSwatch;

struct DevotionalSynthesisGameInputs {
    QList<DevotionalSenseItem> senses;
    QString passageRef;
    QString passageText;
    QList<ReferenceHighlight> highlights;
    // Called once, when the last sense locks.
    std::function<void()> onSolved;
    bool showHint = true;
    // The solved chime; empty plays the quiz's "correct" sound.
    std::function<void()> chime;
};

class DevotionalSynthesisGame final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kHint = QStringLiteral("Hint: the color behind the highlighted words is the sense's color.");

    explicit DevotionalSynthesisGame(DevotionalSynthesisGameInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const SynthesisGameModel &model() const { return _model; }
    [[nodiscard]] const QList<SynthesisPaletteSwatch *> &swatches() const { return _swatches; }
    [[nodiscard]] const QList<SynthesisLabelRow *> &rows() const { return _rows; }
    [[nodiscard]] SynthesisPaletteSwatch *swatchOf(quint32 colour) const;
    [[nodiscard]] SynthesisLabelRow *rowOf(const QString &key) const;
    [[nodiscard]] bool showsHint() const;

private:
    void _tapSwatch(quint32 colour);
    void _tapLabel(const QString &key);
    bool _drop(const QString &key, quint32 colour, bool dropped);
    void _after(const std::optional<SynthesisCheck> &check);
    void _refresh();

    DevotionalSynthesisGameInputs _inputs;
    SynthesisGameModel _model;
    QList<SynthesisPaletteSwatch *> _swatches;
    QList<SynthesisLabelRow *> _rows;
    KitText *_hint = nullptr;
    QPointer<SnackBar> _checkBar;
};

} // namespace lectorio
