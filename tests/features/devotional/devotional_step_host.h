#pragma once

// A step view shown as the session shows it: in the gradient step card on
// the app's scaffold, so that its screenshots have the program's colours.

#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "theme/app_colors.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace lectorio::test {

class DevotionalStepHost final : public QWidget {
public:
    // Takes the view.
    DevotionalStepHost(QWidget *view, QSize size)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, AppColors::scaffold());
        setPalette(palette);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(20, 20, 20, 20);
        auto *card = new DecoratedBox([] { return gradientCardDecoration(18); });
        auto *inside = new QVBoxLayout(card);
        inside->setContentsMargins(18, 18, 18, 18);
        inside->addWidget(view);
        outer->addWidget(card);
        resize(size);
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }
};

} // namespace lectorio::test
