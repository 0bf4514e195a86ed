#pragma once

// Pieces every analytics card shares: the stained-glass card, the legend of
// isolatable series, the labelled bar row, the topic picker and a text button.

#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QVBoxLayout;

namespace lectorio {

class WrapLayout;

// The fill, AppColors.surface without one (or the stained-glass gradient),
// the glass overlay, a border in AppColors.border and the corners' radius.
[[nodiscard]] BoxDecoration analyticsCardDecoration(double radius = 16, std::optional<QColor> fill = std::nullopt,
                                                    bool bordered = true);

class AnalyticsCard : public DecoratedBox {
    Q_OBJECT
public:
    explicit AnalyticsCard(int padding, QWidget *parent = nullptr);
    [[nodiscard]] QVBoxLayout *body() const { return _body; }

private:
    QVBoxLayout *_body;
};

enum class LegendChipLook { plain, selected, dimmed };

// A pill with a swatch and the series label; a tap reports the label.
class LegendChip final : public TapSurface {
    Q_OBJECT
public:
    // `colorRole`, when given, is read at every paint in place of `color`.
    LegendChip(QString label, QColor color, std::function<QColor()> colorRole, LegendChipLook look,
               std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] LegendChipLook look() const { return _look; }
    [[nodiscard]] QSize sizeHint() const override;
    // The same series in a new look or colour.
    void restyle(QColor color, std::function<QColor()> colorRole, LegendChipLook look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintChip(QPainter &painter, const QColor &color) const;

    QString _label;
    QColor _color;
    std::function<QColor()> _colorRole;
    LegendChipLook _look;
};

struct LegendEntry {
    QString label;
    QColor color;
    std::function<QColor()> colorRole;
};

// Centred runs of chips, 12 apart and 8 between runs, one per entry.
class AnalyticsLegend final : public QWidget {
    Q_OBJECT
public:
    explicit AnalyticsLegend(std::function<void(const QString &)> onToggle, QWidget *parent = nullptr);
    void setEntries(const QList<LegendEntry> &entries, const std::optional<QString> &isolated);
    [[nodiscard]] const QList<LegendChip *> &chips() const { return _chips; }

private:
    std::function<void(const QString &)> _onToggle;
    WrapLayout *_layout;
    QList<LegendChip *> _chips;
};

// The look of a chip's series given the isolated label.
[[nodiscard]] LegendChipLook legendLookFor(const QString &label, const std::optional<QString> &isolated);

struct AnalyticsBarItem {
    QString label;
    int count = 0;
    QColor color;
};

// One row per item, each with 8 of space below: a label in a 140-wide column,
// an 8-high track and the count in a 22-wide column; the bar is
// (width − 70) × count ÷ scale long, never past the track. One view paints
// every row, as a card may list all reference types.
class AnalyticsBarList final : public QWidget {
    Q_OBJECT
public:
    AnalyticsBarList(QList<AnalyticsBarItem> items, int scale, QWidget *parent = nullptr);
    [[nodiscard]] const QList<AnalyticsBarItem> &items() const { return _items; }
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] QRectF trackRect(qsizetype row) const;
    [[nodiscard]] QRectF barRect(qsizetype row) const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double rowHeight() const;

    QList<AnalyticsBarItem> _items;
    int _scale;
    // The labels and counts, laid out once: their columns have fixed widths.
    QList<QStaticText> _labelTexts;
    QList<QStaticText> _countTexts;
};

// A drop-down that fills the card, its menu in AppColors.surface and AppColors.text.
[[nodiscard]] QComboBox *makeTopicPicker(QWidget *parent = nullptr);
// Its style sheet from the current palette.
void styleTopicPicker(QComboBox *picker);
// Whether the event says the palette changed.
[[nodiscard]] bool isPaletteChange(const QEvent *event);

// Text in the primary colour that runs an action on a tap.
class AnalyticsTextButton final : public TapSurface {
    Q_OBJECT
public:
    AnalyticsTextButton(QString text, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

} // namespace lectorio

namespace lectorio {

struct Topic;

// The card's 12 (or more) of space above and below around the decorated card.
class AnalyticsCardFrame : public QWidget {
    Q_OBJECT
public:
    AnalyticsCardFrame(int spaceAbove, int spaceBelow, int padding, QWidget *parent = nullptr);
    [[nodiscard]] AnalyticsCard *card() const { return _card; }
    [[nodiscard]] QVBoxLayout *body() const;

private:
    AnalyticsCard *_card;
};

// Fills the picker with the topics by name, their ids as values, the
// selected one current, without reporting a change.
void fillTopicPicker(QComboBox *picker, const QList<Topic> &topics, const std::optional<QString> &selectedId);

} // namespace lectorio
