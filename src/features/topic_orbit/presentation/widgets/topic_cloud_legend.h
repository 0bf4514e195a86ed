#pragma once

// The key of the desktop topic cloud: what a solid and a dashed connection
// mean, the shade from AI-tagged to cited, and that size counts verses.

#include <QStringList>
#include <QWidget>

namespace lectorio {

class TopicCloudLegend final : public QWidget {
    Q_OBJECT
public:
    explicit TopicCloudLegend(QWidget *parent = nullptr);

    [[nodiscard]] QStringList labels() const { return _labels; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList _labels;
};

} // namespace lectorio
