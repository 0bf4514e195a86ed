#pragma once

// The reference-weight view's header: back, save and the type chip, the
// title, the two passages as nodes joined by a pulsing edge, and the toast
// that names the chip ("Reference Type") after the first frame and each tap.

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class QTimer;
class QPainter;

namespace lectorio {

class AnimationController;
class TapSurface;

// "#RRGGBB" as an opaque colour; the primary colour for an empty or unreadable text.
[[nodiscard]] QColor rwRefTypeColor(const QString &colour);

// The header's edge between two passages: a faint line, three dots pulsing
// with t and an arrowhead at each end.
void paintRwEdge(QPainter &painter, QPointF from, QPointF to, const QColor &colour, double t);
// The edge dots' opacity at a moment of the pulse.
[[nodiscard]] double rwEdgeDotOpacity(double t);

class RwTypeChip final : public QWidget {
    Q_OBJECT
public:
    RwTypeChip(QString label, QColor colour, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] const QColor &colour() const { return _colour; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label;
    QColor _colour;
    std::function<void()> _onTap;
};

// The bubble with its caret: above it pointing up on the desktop shell, below it pointing down elsewhere.
class ReferenceTypeToast final : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceTypeToast(bool caretUp, QWidget *parent = nullptr);
    [[nodiscard]] bool caretUp() const { return _caretUp; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _caretUp;
};

class RwTwoNodeGraph final : public QWidget {
    Q_OBJECT
public:
    RwTwoNodeGraph(QString sourceLabel, QString targetLabel, QColor colour, AnimationController *flow,
                   QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {300, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _source;
    QString _target;
    QColor _colour;
    AnimationController *_flow;
};

struct RwHeaderParts {
    QString sourceLabel;
    QString targetLabel;
    QString typeLabel;
    QColor typeColour;
    std::function<void()> onBack;
    // Absent while there is no result to save.
    std::function<void()> onSave;
    bool saved = false;
    bool desktopShell = false;
};

class RwHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kToastShown{2600};
    static constexpr std::chrono::milliseconds kFlowMs{2800};

    explicit RwHeader(RwHeaderParts parts, QWidget *parent = nullptr);
    ~RwHeader() override;

    [[nodiscard]] RwTypeChip *chip() const { return _chip; }
    [[nodiscard]] TapSurface *back() const { return _back; }
    [[nodiscard]] QWidget *saveButton() const { return _save; }
    [[nodiscard]] ReferenceTypeToast *toast() const { return _toast; }
    [[nodiscard]] bool toastShown() const { return _toastShown; }
    [[nodiscard]] QTimer *toastTimer() const { return _toastTimer; }
    [[nodiscard]] AnimationController &flow() const { return *_flow; }
    void showTypeToast();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeToast();

    RwHeaderParts _parts;
    AnimationController *_flow;
    AnimationController *_toastFade;
    QTimer *_toastTimer;
    TapSurface *_back;
    QWidget *_save = nullptr;
    RwTypeChip *_chip;
    QPointer<ReferenceTypeToast> _toast;
    bool _toastShown = false;
    bool _firstShown = false;
};

} // namespace lectorio
