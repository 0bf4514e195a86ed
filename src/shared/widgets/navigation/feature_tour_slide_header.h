#pragma once

// The heading of a tour-only slide (a round badge with the icon, the title and
// a body text, all centred) and the look of the panel below it.

#include "shared/widgets/effects/box_decoration.h"

#include <QWidget>

namespace lectorio {

class KitText;

class FeatureTourSlideHeader final : public QWidget {
    Q_OBJECT
public:
    FeatureTourSlideHeader(const QString &icon, const QString &title, const QString &body, QWidget *parent = nullptr);

    [[nodiscard]] KitText *title() const { return _title; }
    [[nodiscard]] KitText *body() const { return _body; }

private:
    KitText *_title;
    KitText *_body;
};

// The surface at 50 %, corners of 18 and a 1 px border of the border colour.
[[nodiscard]] BoxDecoration featureTourPanelDecoration();

} // namespace lectorio
