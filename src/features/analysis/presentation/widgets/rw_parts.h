#pragma once

// The small parts every analysis view shows: the summary box, the stacked
// bar of dimension shares, a dimension row, the error with its retry, the
// empty-tab text, the substituted-translation note and the segmented tabs.

#include "models/analysis/reference_weight.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class KitText;

class RwSummary final : public QWidget {
    Q_OBJECT
public:
    explicit RwSummary(const QString &text, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One segment per dimension, as wide as its share (a share of 0 or less
// counts 1); nothing when the shares add up to less than 1. A new list of
// keys cross-fades from the old bar over 350 ms.
class RwStackedWeightBar final : public QWidget {
    Q_OBJECT
public:
    explicit RwStackedWeightBar(QList<ReferenceWeightDimension> dimensions, QWidget *parent = nullptr);

    void setDimensions(QList<ReferenceWeightDimension> dimensions);
    [[nodiscard]] const QList<ReferenceWeightDimension> &dimensions() const { return _dimensions; }
    [[nodiscard]] bool isEmptyBar() const { return isEmptyBar(_dimensions); }
    [[nodiscard]] bool isCrossFading() const;
    // Each segment's width in a bar of the width.
    [[nodiscard]] static QList<double> segmentWidths(const QList<ReferenceWeightDimension> &dimensions, double width);
    [[nodiscard]] static bool isEmptyBar(const QList<ReferenceWeightDimension> &dimensions);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ReferenceWeightDimension> _dimensions;
    QList<ReferenceWeightDimension> _previous;
    AnimationController *_fade;
};

class RwDimensionRow final : public QWidget {
    Q_OBJECT
public:
    explicit RwDimensionRow(const ReferenceWeightDimension &dimension, QWidget *parent = nullptr);
    [[nodiscard]] bool showsNote() const { return _note != nullptr; }

private:
    QColor _colour;
    KitText *_note = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class RwError final : public QWidget {
    Q_OBJECT
public:
    RwError(const QString &message, std::function<void()> onRetry, QWidget *parent = nullptr);
};

class RwTabEmpty final : public QWidget {
    Q_OBJECT
public:
    explicit RwTabEmpty(const QString &message, QWidget *parent = nullptr);
    [[nodiscard]] QString message() const;

private:
    KitText *_text;
};

// "NASB isn't available for word-level analysis — shown in BSB."
[[nodiscard]] QString rwTranslationNoteText(const QString &requested, const QString &shown);

class RwAnalysisTranslationNote final : public QWidget {
    Q_OBJECT
public:
    RwAnalysisTranslationNote(const QString &requested, const QString &shown, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Each label's share of the width: its length plus 4.
[[nodiscard]] QList<int> rwSegmentShares(const QStringList &labels);

class RwSegmentedTabBar final : public QWidget {
    Q_OBJECT
public:
    RwSegmentedTabBar(QStringList labels, int selected, std::function<void(int)> onSelect, QWidget *parent = nullptr);

    void setSelected(int selected);
    [[nodiscard]] int selected() const { return _selected; }
    [[nodiscard]] const QStringList &labels() const { return _labels; }
    // The segment's box, in the bar.
    [[nodiscard]] QRectF segmentRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList _labels;
    int _selected;
    int _from;
    std::function<void(int)> _onSelect;
    AnimationController *_fill;
};

} // namespace lectorio
