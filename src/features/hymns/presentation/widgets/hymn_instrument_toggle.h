#pragma once

// The instrument pill of the app-wide player's surfaces: one segment per
// recording, the current one filled in the accent colour.

#include <QStringList>
#include <QWidget>

#include <functional>

namespace lectorio {

class HymnInstrumentToggle final : public QWidget {
    Q_OBJECT
public:
    HymnInstrumentToggle(QStringList instruments, QString current, std::function<void(QString)> onSelect,
                         QWidget *parent = nullptr);

    void setCurrent(const QString &current);
    [[nodiscard]] const QStringList &instruments() const { return _instruments; }
    [[nodiscard]] const QString &current() const { return _current; }
    [[nodiscard]] QRect segmentRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int segmentWidth() const;

    QStringList _instruments;
    QString _current;
    std::function<void(QString)> _onSelect;
};

} // namespace lectorio
