#pragma once

#include <QPointer>
#include <QToolButton>

namespace lectorio {

class TabScaffold;

// In the reader's header on the desktop shell, where the narrow layout's menu
// button would be: opens and closes the shell's books panel beside the
// reader. Hidden outside the desktop shell.
class ReaderBooksPanelButton final : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSide = 44;

    explicit ReaderBooksPanelButton(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }
    [[nodiscard]] bool panelOpen() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void findScaffold();
    void refresh();

    QPointer<TabScaffold> _scaffold;
};

} // namespace lectorio
