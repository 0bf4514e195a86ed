#pragma once

// The large card at the head of the walk: today's Scripture step over a
// stained-glass band in the step's colour, one tap target.

#include "services/devotional/progress/devotional_step.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace lectorio {

class InteractiveCard;
class KitText;

class DevotionalScriptureHero final : public QWidget {
    Q_OBJECT
public:
    DevotionalScriptureHero(DevotionalStep step, bool done, std::function<void()> onTap, QWidget *parent = nullptr);

    // The kind's tint, 0xFF1A4FB0 for a kind without one.
    [[nodiscard]] static QColor accentOf(DevotionalStepKind kind);
    // 0xFF0E0B1A blended 20 % towards the accent.
    [[nodiscard]] static QColor baseOf(const QColor &accent);
    // "Read today · open again" once done, else "Start reading".
    [[nodiscard]] static QString buttonText(bool done);

    [[nodiscard]] const DevotionalStep &step() const { return _step; }
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] QColor accent() const { return _accent; }
    // The quoted excerpt, null without a body.
    [[nodiscard]] KitText *quote() const { return _quote; }
    [[nodiscard]] InteractiveCard *card() const { return _card; }
    [[nodiscard]] QString buttonLabel() const;

private:
    DevotionalStep _step;
    bool _done;
    QColor _accent;
    KitText *_quote = nullptr;
    KitText *_buttonText = nullptr;
    InteractiveCard *_card = nullptr;
};

} // namespace lectorio
