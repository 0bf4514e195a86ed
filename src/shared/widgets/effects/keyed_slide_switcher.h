#pragma once

// Content under a key: a new key cross-fades to the new content while it
// slides in from the right by a share of the width; the same key keeps what
// is shown. The fade runs over pictures of both contents taken when it starts,
// so each of its frames draws two pictures instead of painting both contents.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

class KeyedSlideSwitcher : public QWidget {
    Q_OBJECT
public:
    // The incoming content eases out, the leaving one eases in (cubic both).
    KeyedSlideSwitcher(std::chrono::milliseconds duration, double slideShare, QWidget *parent = nullptr);

    // Takes the content; returns whether it switched (the key changed).
    bool show(QWidget *content, const QString &key);
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] bool switching() const;
    // 0 when a switch starts, 1 once it ended.
    [[nodiscard]] double progress() const;
    [[nodiscard]] std::chrono::milliseconds duration() const { return _duration; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _place();
    void _finishSwitch();

    std::chrono::milliseconds _duration;
    double _slideShare;
    QString _key;
    QPointer<QWidget> _content;
    QPixmap _leavingPicture;
    QPixmap _incomingPicture;
    AnimationController *_switch;
};

} // namespace lectorio
