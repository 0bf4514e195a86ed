#pragma once

// A tour slide's scrolling frame: the content at most a given width, centred
// across, inside the insets, and centred down while it is shorter than the view.

#include <QMargins>
#include <QScrollArea>

namespace lectorio {

class TourSlideScroll final : public QScrollArea {
    Q_OBJECT
public:
    TourSlideScroll(QWidget *content, int maxWidth, QMargins insets, QWidget *parent = nullptr);
    // A scroll of the content that fills the slide.
    static TourSlideScroll *filling(QWidget *slide, QWidget *content, int maxWidth, QMargins insets);

    [[nodiscard]] QWidget *content() const { return _content; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QWidget *_content;
    QWidget *_page;
    int _maxWidth;
    QMargins _insets;
    bool _fitQueued = false;
};

} // namespace lectorio
