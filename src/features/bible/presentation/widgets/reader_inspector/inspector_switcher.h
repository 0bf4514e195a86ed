#pragma once

// The inspector's content, keyed: a new key cross-fades to the new content
// while it slides in from the right; the same key keeps what is shown. The
// fade runs over pictures of both contents taken when it starts, so each of
// its frames draws two pictures instead of painting both contents again.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace lectorio {

class AnimationController;

class InspectorSwitcher final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 180;
    static constexpr double kSlideShare = 0.08;

    explicit InspectorSwitcher(QWidget *parent = nullptr);

    // Takes the content; returns whether it switched (the key changed).
    bool show(QWidget *content, const QString &key);
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] bool switching() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _place();
    void _finishSwitch();

    QString _key;
    QPointer<QWidget> _content;
    QPixmap _leavingPicture;
    QPixmap _incomingPicture;
    AnimationController *_switch;
};

} // namespace lectorio
