#pragma once

// The empty or failure message of a drawer page: one muted line of text.

#include "shared/widgets/text/kit_text.h"

namespace lectorio {

class DrawerUtilityEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit DrawerUtilityEmptyState(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return _label->text(); }

private:
    KitText *_label;
};

} // namespace lectorio
