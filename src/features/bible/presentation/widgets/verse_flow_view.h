#pragma once

// One verse, or one run of verses, laid out token by token and painted by
// one widget: the landing flash, the marks and the selection band under the
// text (painters that the reader's state and marks install), then the
// items. Opening a chapter, it sets the chapter number as a drop cap.

#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/application/verse_line_starts.h"
#include "features/reader_core/presentation/verse_text/verse_text_layout.h"
#include "features/reader_core/presentation/verse_text/verse_text_style.h"
#include "shared/widgets/effects/kept_bands.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace lectorio {

class AnimationController;
class VerseFonts;

// What a painter under the text is given, in the widget's coordinates.
struct VerseFlowPaintLayer {
    std::span<const VerseFlowItem> items;
    const VerseFlowGeometry &geometry;
    // The selected mark's motion clock, 0 without one.
    double markAnimation = 0.0;
    bool rightToLeft = false;
};

using VerseFlowUnderlay = std::function<void(QPainter &, const VerseFlowPaintLayer &)>;

// What a word of the flow answers: a finger down, a tap, a long press, a
// press that ended before it became one (after every tap too), and the
// release of a long press.
struct VerseWordGestures {
    std::function<void(const QString &verseId, int tokenIndex)> pressed;
    std::function<void(const QString &verseId, int tokenIndex)> tapped;
    std::function<void(const QString &verseId, int tokenIndex)> longPressed;
    std::function<void(const QString &verseId, int tokenIndex)> cancelled;
    std::function<void(const QString &verseId, int tokenIndex)> longPressReleased;
    // A mouse press on a word dragged away from it, as a desktop selects text: where it
    // started, each move of the pointer (a global point) and the button let go.
    std::function<void(const QString &verseId, int tokenIndex)> dragStarted;
    std::function<void(QPointF global)> dragged;
    std::function<void()> dragEnded;
};

// A word token of a flow: its verse and its index in the verse's tokens.
struct VerseFlowWord {
    QString verseId;
    int tokenIndex = -1;
};

struct VerseFlowUnderlays {
    VerseFlowUnderlay landingFlash;
    VerseFlowUnderlay marks;
    VerseFlowUnderlay selection;
};

class VerseFlowView final : public QWidget {
    Q_OBJECT
public:
    explicit VerseFlowView(VerseTextStyle style, QWidget *parent = nullptr);
    ~VerseFlowView() override;

    void setItems(QList<VerseFlowItem> items);
    void setTextStyle(const VerseTextStyle &style);
    void setLines(const VerseLineStarts &lines);
    // The chapter numeral before the items; none for a plain flow.
    void setDropCap(const std::optional<VerseDropCap> &dropCap);
    // The numeral's fill while the chapter is highlighted; changes fade over 220 ms.
    void setNumeralHighlight(const std::optional<QColor> &highlight);
    // The space beside the numeral is fixed; a new value changes nothing.
    void setGap(double gap);
    void setMarkAnimation(AnimationController *animation);
    void setUnderlays(VerseFlowUnderlays underlays);
    // Words of the flow take gestures (those whose item says so); none without.
    void setWordGestures(std::shared_ptr<const VerseWordGestures> gestures);
    // A layout of the current items at `width` made by whoever measured them (a prose chapter
    // measuring its runs): kept, so the view does not lay the same items out again.
    void adoptLayout(double width, const VerseFlowGeometry &geometry);

    [[nodiscard]] const QList<VerseFlowItem> &items() const { return _items; }
    [[nodiscard]] const VerseLineStarts &lines() const { return _lines; }
    [[nodiscard]] const VerseTextStyle &textStyle() const { return _style; }
    [[nodiscard]] bool rightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    // The items placed at the current width.
    [[nodiscard]] const VerseFlowGeometry &flowGeometry() const;
    // The item under a point, if any.
    [[nodiscard]] std::optional<int> itemAt(QPointF point) const;
    // The word a press at the point goes to: the one under it or the nearest of its line.
    [[nodiscard]] std::optional<VerseFlowWord> wordAt(QPointF point) const;
    // Where a token of the verse stands (within a number lead, the token's own part).
    [[nodiscard]] std::optional<QRectF> wordRect(int tokenIndex) const;
    // The same for a verse of a run of verses.
    [[nodiscard]] std::optional<QRectF> wordRect(const QString &verseId, int tokenIndex) const;
    // Where an item stands (a number lead's token part).
    [[nodiscard]] std::optional<QRectF> itemRect(int index) const;
    // The edge a selection handle stands on: the token's box, or a whole number lead
    // when the selection band covers its verse number too.
    [[nodiscard]] std::optional<QRectF> bandEdgeRect(const QString &verseId, int tokenIndex) const;
    // Layout passes run so far: tests tell a relayout from a repaint with it.
    [[nodiscard]] int layoutPasses() const { return _layoutPasses; }
    [[nodiscard]] int repaintRequests() const { return _repaintRequests; }
    // Bands of text painted afresh so far: tests tell a kept picture from a new one with it.
    [[nodiscard]] int textPaints() const { return _textPaints; }
    [[nodiscard]] QColor numeralFill() const;
    // How far the verse's number shows as sounding now, 0 to 1.
    [[nodiscard]] double soundingLevel(int verse) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void verseNumberTapped(int verse);
    void numeralTapped();
    void plateMarkerTapped(int verse);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Target { none, numeral, number, plateMarker, word };
    struct Hit {
        Target target = Target::none;
        int verse = 0;
        int item = -1;
    };

    void _relayout();
    void _repaint();
    void _paintText(QPainter &painter, const VerseFlowGeometry &geometry, const QRectF &visible);
    void _watchLandingFlashes();
    void _fadeSoundingNumbers(const QList<VerseFlowItem> &before);
    [[nodiscard]] double _soundingLevel(const VerseFlowItem &item) const;
    [[nodiscard]] const VerseFlowGeometry &_geometryFor(double width) const;
    [[nodiscard]] Hit _hitAt(QPointF point) const;
    [[nodiscard]] Hit _nearestWordHit(QPointF point) const;
    void _wordGesture(const std::function<void(const QString &, int)> &gesture, int item) const;
    void _endWordPress(bool cancelled);
    void _fadeWordBoxes(const QList<VerseFlowItem> &before);

    VerseTextStyle _style;
    std::shared_ptr<const VerseFonts> _fonts;
    QList<VerseFlowItem> _items;
    VerseLineStarts _lines;
    std::optional<VerseDropCap> _dropCap;
    VerseFlowUnderlays _underlays;
    QPointer<AnimationController> _markAnimation;
    QMetaObject::Connection _markTicks;
    QList<QMetaObject::Connection> _flashTicks;
    AnimationController *_numeralFade;
    // Verse numbers turning to or from the sounding look, with the level they left.
    AnimationController *_soundingFade;
    QHash<int, double> _soundingFrom;
    QColor _numeralFrom;
    QColor _numeralTo;
    // The items measured, for every width they are laid out at.
    mutable std::optional<VerseFlowChildren> _children;
    mutable std::optional<VerseFlowGeometry> _geometry;
    mutable double _geometryWidth = -1.0;
    mutable int _layoutPasses = 0;
    int _repaintRequests = 0;
    // The text over the backdrop, kept until the items, style or layout change.
    KeptBands _keptText;
    quint64 _textRevision = 0;
    int _textPaints = 0;
    Hit _pressed;
    QPointF _pressAt;
    std::shared_ptr<const VerseWordGestures> _wordGestures;
    QTimer *_longPress;
    bool _longPressed = false;
    bool _dragging = false;
    AnimationController *_boxFade;
    QHash<int, VerseWordBox> _boxFrom;
};

// The opening verse's tokens beside and below the numeral.
[[nodiscard]] VerseFlowView *buildChapterDropCapFlow(int chapter, QList<VerseFlowItem> items, const VerseTextStyle &style,
                                                     const VerseLineStarts &lines, double besideIndentFloor,
                                                     double belowIndent, std::optional<QColor> highlightColor,
                                                     AnimationController *markAnimation, QWidget *parent = nullptr);

} // namespace lectorio
