#pragma once

// The lexicon's small text buttons: a compact one in the primary colour
// ("Show all") and an outlined one ("Show more").

#include "shared/widgets/gestures/tap_surface.h"

#include <QString>

#include <functional>

namespace lectorio {

class LexiconTextButton final : public TapSurface {
    Q_OBJECT
public:
    LexiconTextButton(QString label, bool outlined, std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    // An icon before the label, in the label's colour.
    void setIcon(const QString &name);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _outlined;
    QString _icon;
};

} // namespace lectorio
