#pragma once

// The full-width buttons of the account page: filled in the primary colour,
// or outlined in a colour.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>

#include <functional>
#include <optional>

namespace lectorio {

// The corners of the account page's cards.
inline constexpr double kAccountCardRadius = 16;

class AccountButton final : public TapSurface {
    Q_OBJECT
public:
    struct Outline {
        ColourRole content;
        ColourRole border;
    };
    // No outline: filled in the primary colour with the background colour on it.
    AccountButton(const QString &icon, const QString &label, std::optional<Outline> outline,
                  std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    std::optional<Outline> _outline;
};

} // namespace lectorio
