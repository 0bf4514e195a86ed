#pragma once

// The small pieces every hymn card and row shares: the round play button,
// the leading picture, and the topic and tradition chips.

#include "models/hymns/hymn.h"
#include "models/study/topic.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace lectorio {

class HymnAudioPlaybackStore;
class LoadingRing;
class Router;

// A white disc with play or pause; a ring while a tap is starting the hymn.
class HymnCardPlayButton final : public QWidget {
    Q_OBJECT
public:
    HymnCardPlayButton(Hymn hymn, QStringList traditions, QColor iconColour, double size,
                       HymnAudioPlaybackStore &player, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] bool isBusy() const { return _busy; }
    // This hymn is the current track and plays.
    [[nodiscard]] bool showsPause() const;
    void press();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setBusy(bool busy);

    Hymn _hymn;
    QStringList _traditions;
    QColor _iconColour;
    double _size;
    QPointer<HymnAudioPlaybackStore> _player;
    QPointer<Router> _router;
    LoadingRing *_ring;
    bool _busy = false;
};

// A square of the colour at 14 % with a music note: the thumb without a picture.
void paintHymnIconTile(QPainter &painter, const QRectF &box, const QColor &colour, double radius);

// The author's portrait or the tradition's picture, else the icon tile.
class HymnLeadingThumb final : public QWidget {
    Q_OBJECT
public:
    HymnLeadingThumb(std::optional<QString> author, QStringList traditions, double size, QWidget *parent = nullptr);

    [[nodiscard]] QColor colour() const { return _colour; }
    [[nodiscard]] const std::optional<QString> &pictureUrl() const { return _url; }
    [[nodiscard]] bool showsPicture() const { return _picture.has_value(); }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _size;
    QColor _colour;
    std::optional<QString> _url;
    std::optional<QImage> _picture;
};

// A capsule on the page colour bordered in the topic's colour.
class HymnTopicChip final : public QWidget {
    Q_OBJECT
public:
    explicit HymnTopicChip(Topic topic, QWidget *parent = nullptr);
    [[nodiscard]] const Topic &topic() const { return _topic; }
    [[nodiscard]] QColor colour() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic _topic;
};

// "+N": the topics a chip row leaves out.
class HymnTopicOverflowChip final : public QWidget {
    Q_OBJECT
public:
    explicit HymnTopicOverflowChip(int count, QWidget *parent = nullptr);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _count;
};

// The first three built-in topics of the ids, then "+N"; nothing without topics.
class HymnTopicChipRow final : public QWidget {
    Q_OBJECT
public:
    explicit HymnTopicChipRow(const QStringList &topicIds, QWidget *parent = nullptr);
    static constexpr int kShown = 3;
};

// A tradition's label in its colour on a capsule bordered in it.
class HymnTraditionChip final : public QWidget {
    Q_OBJECT
public:
    HymnTraditionChip(QString label, QColor colour, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _colour;
};

} // namespace lectorio
