#pragma once

// "Find a topic" over the desktop topic map: names holding the typed letters,
// those starting with them first, in a drop-down of at most eight; a row or
// Enter chooses a topic, which the map then flies to.

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace lectorio {

class TopicsMapSearch final : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxWidth = 300;
    static constexpr int fieldHeight = 38;

    TopicsMapSearch(TopicCloudPtr cloud, std::function<void(const QString &id)> onChoose, QWidget *parent = nullptr);

    void setCloud(TopicCloudPtr cloud);
    [[nodiscard]] QLineEdit *field() const { return _field; }
    [[nodiscard]] bool resultsOpen() const { return _open; }
    // The drop-down's rows (topic ids), or its "No topic…" line as the only entry.
    [[nodiscard]] QList<QWidget *> rows() const { return _rows; }
    [[nodiscard]] QString emptyText() const { return _emptyText; }
    // Closes the drop-down and lets the keyboard go, keeping the text.
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setOpen(bool open);
    void rebuildResults();
    void choose(const QString &id);

    TopicCloudPtr _cloud;
    std::function<void(const QString &)> _onChoose;
    QLineEdit *_field;
    QWidget *_results;
    QList<QWidget *> _rows;
    QString _emptyText;
    bool _open = false;
};

} // namespace lectorio
