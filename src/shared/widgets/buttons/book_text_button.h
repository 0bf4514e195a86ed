#pragma once

// A flat text button led by a book icon, for "read this passage" actions;
// its ink is the given colour while enabled and the secondary text colour
// when not.

#include "shared/widgets/text/kit_text.h"

#include <QAbstractButton>

namespace lectorio {

class BookTextButton final : public QAbstractButton {
    Q_OBJECT
public:
    BookTextButton(QString icon, ColourRole ink, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    ColourRole _ink;
};

} // namespace lectorio
