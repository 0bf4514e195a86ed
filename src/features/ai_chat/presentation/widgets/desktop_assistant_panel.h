#pragma once

#include <QWidget>

namespace lectorio {

// The study assistant's side panel of the desktop shell; a stand-in until the
// assistant exists: its title and a close button.
class DesktopAssistantPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    explicit DesktopAssistantPanel(QWidget *parent = nullptr);

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
