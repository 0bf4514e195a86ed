#pragma once

#include <QToolButton>

namespace lectorio {

// The narrow layout's menu button; empty and zero-sized under the desktop
// shell (and no Tab stop there), greyed out while the reader selects text.
class DrawerToggleButton final : public QToolButton {
    Q_OBJECT
public:
    explicit DrawerToggleButton(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void fitToShell();
    [[nodiscard]] bool desktop() const;
};

} // namespace lectorio
