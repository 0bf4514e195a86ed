#pragma once

// The plates' compact text button: an optional leading icon and a label in
// one colour, 10 of padding at the sides ("Hide artwork", "View at source").

#include <QAbstractButton>

#include <functional>

namespace lectorio {

class PlateTextButton final : public QAbstractButton {
    Q_OBJECT
public:
    PlateTextButton(QString label, QString icon, std::function<QColor()> colour, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    std::function<QColor()> _colour;
};

} // namespace lectorio
