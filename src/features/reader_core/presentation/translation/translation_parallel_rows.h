#pragma once

// The dropdown's parallel-reading controls: the "Parallel" row with its
// switch, and the recent pairs as chips.

#include "models/bible/translation_pair.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>

#include <functional>

namespace lectorio {

class KitSwitch;
class KitText;
class SelectableChip;

class TranslationParallelRow final : public TapSurface {
    Q_OBJECT
public:
    TranslationParallelRow(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] bool value() const { return _value; }
    [[nodiscard]] KitSwitch *toggle() const { return _switch; }
    [[nodiscard]] QString hint() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _value;
    KitSwitch *_switch;
    KitText *_hint;
};

class TranslationRecentPairsRow final : public QWidget {
    Q_OBJECT
public:
    TranslationRecentPairsRow(const QList<TranslationPair> &pairs, const TranslationPair &current,
                              std::function<void(const TranslationPair &)> onPick, QWidget *parent = nullptr);

    [[nodiscard]] QList<SelectableChip *> chips() const;
    // "KJV + BSB"; an id the catalogue does not know shows upper-cased.
    [[nodiscard]] static QString pairLabel(const TranslationPair &pair);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
