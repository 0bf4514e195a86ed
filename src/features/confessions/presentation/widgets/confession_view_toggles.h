#pragma once

// The reader's two-segment switches: the layout ("Full Text" or "Sections")
// and the wording ("Original" or "Modern"). Stateless: a tap on the segment
// not selected reports its value; the host rebuilds with it.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

enum class ConfessionViewMode { fullText, sections };

class ConfessionToggleSegments final : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        QString icon; // empty: label only
    };
    ConfessionToggleSegments(QList<Segment> segments, int selected, std::function<void(int)> onPick,
                             QWidget *parent = nullptr);

    [[nodiscard]] int selected() const { return _selected; }
    [[nodiscard]] QStringList labels() const;
    // As a tap on the segment would.
    void tapSegment(int index);
    // Where the segment is drawn.
    [[nodiscard]] QRectF segmentRect(int index) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int segmentWidth(int index) const;

    QList<Segment> _segments;
    int _selected;
    std::function<void(int)> _onPick;
    AnimationController *_blend;
};

class ConfessionViewToggle final : public QWidget {
    Q_OBJECT
public:
    ConfessionViewToggle(ConfessionViewMode mode, std::function<void(ConfessionViewMode)> onChanged,
                         QWidget *parent = nullptr);
    [[nodiscard]] ConfessionToggleSegments *segments() const { return _segments; }

private:
    ConfessionToggleSegments *_segments;
};

class ConfessionModernToggle final : public QWidget {
    Q_OBJECT
public:
    ConfessionModernToggle(bool modern, std::function<void(bool)> onChanged, QWidget *parent = nullptr);
    [[nodiscard]] ConfessionToggleSegments *segments() const { return _segments; }

private:
    ConfessionToggleSegments *_segments;
};

} // namespace lectorio
