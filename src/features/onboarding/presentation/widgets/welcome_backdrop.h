#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace lectorio {

class PageViewController;

// The tint glow behind the slides, blended between the tints of the two
// slides around the viewed position.
class WelcomeSlideTintBackdrop final : public QWidget {
    Q_OBJECT
public:
    WelcomeSlideTintBackdrop(PageViewController *controller, QStringList slideKeys, QWidget *parent = nullptr);

    // The slide key's tint; transparent for a key without one.
    [[nodiscard]] static QColor tintFor(const QString &key);
    // The tint at a fractional page: key f blended towards key f + 1 on all four channels.
    [[nodiscard]] static QColor tintAt(const QStringList &keys, double page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PageViewController> _controller;
    QStringList _keys;
};

// A soft radial pool of one colour; nothing for a transparent colour.
class WelcomeSlideTintPool final {
public:
    WelcomeSlideTintPool() = delete;
    static void paint(QPainter &painter, const QRectF &box, const QColor &colour);
};

// The welcome screen's background: the tint, and the warm dark stage that
// carries the first slide and, once a download began, the library slide.
class WelcomeBackdrop final : public QWidget {
    Q_OBJECT
public:
    WelcomeBackdrop(PageViewController *controller, QStringList slideKeys, QWidget *parent = nullptr);

    // The stage's strength at a fractional page, 0..1.
    [[nodiscard]] static double stageWeight(const QStringList &keys, double page, bool libraryStage);
    [[nodiscard]] double stageWeight() const;
    void setLibraryStage(bool on);
    [[nodiscard]] bool libraryStage() const { return _libraryStage; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<PageViewController> _controller;
    QStringList _keys;
    bool _libraryStage = false;
};

} // namespace lectorio
