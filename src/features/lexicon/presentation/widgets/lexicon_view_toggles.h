#pragma once

// The word-study page's small switches: depth ("Reader" or "Scholar"), the
// measure, and the bar of removable filter chips. They show the current
// value and report taps; the choices live in LexiconViewState.

#include "services/lexicon/index/lexeme_stats.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// A track of segments at their natural width; the selected one on the surface, bold.
class LexiconSegmentedSwitch final : public QWidget {
    Q_OBJECT
public:
    struct Metrics {
        double radius = 8;
        int height = 30;
        int side = 12;
        double textSize = 12;
        bool equalSegments = false; // share the width instead of each taking its own
    };
    LexiconSegmentedSwitch(QStringList labels, int selected, Metrics metrics, std::function<void(int)> onChanged,
                           QWidget *parent = nullptr);

    [[nodiscard]] QList<TapSurface *> segments() const { return _segments; }
    [[nodiscard]] int selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TapSurface *> _segments;
    int _selected;
    Metrics _metrics;
};

// The regular switch heads the desktop page; the compact one sits in the sub-bar.
[[nodiscard]] LexiconSegmentedSwitch *makeLexiconDepthToggle(LexiconDepth depth,
                                                             std::function<void(LexiconDepth)> onChanged, bool compact,
                                                             QWidget *parent = nullptr);

struct LexiconFilterBarInputs {
    LexiconDepth depth = LexiconDepth::scholar;
    LexemeMeasure measure = LexemeMeasure::ratePerThousand;
    std::optional<QString> bookLabel;
    std::optional<QString> cellLabel;
    std::optional<QString> rendering;
    std::function<void(LexemeMeasure)> onMeasure;
    std::function<void()> onClearBook;
    std::function<void()> onClearCell;
    std::function<void()> onClearRendering;
};

// One removable filter.
class LexiconFilterChip final : public TapSurface {
    Q_OBJECT
public:
    LexiconFilterChip(QString label, std::function<void()> onClear, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// Nothing at reader depth without a filter; else the measure switch
// (scholar depth) and one chip per filter.
class LexiconFilterBar final : public QWidget {
    Q_OBJECT
public:
    explicit LexiconFilterBar(LexiconFilterBarInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] bool isEmpty() const { return _empty; }
    [[nodiscard]] LexiconSegmentedSwitch *measureSwitch() const { return _measure; }
    [[nodiscard]] QList<LexiconFilterChip *> chips() const { return _chips; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _empty = true;
    LexiconSegmentedSwitch *_measure = nullptr;
    QList<LexiconFilterChip *> _chips;
};

// One pill of the list/map switch: an icon and a bold label, filled in the
// primary colour while selected.
class ListMapPill final : public TapSurface {
    Q_OBJECT
public:
    ListMapPill(QString label, QString icon, bool selected, const QString &accessibleLabel, std::function<void()> onTap,
                QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QString _icon;
    bool _selected;
};

// "List" and "Map" for a view that has both forms; the host keeps the choice.
class ListMapToggle final : public QWidget {
    Q_OBJECT
public:
    ListMapToggle(bool mapShown, std::function<void(bool map)> onChanged, const QString &subject,
                  QWidget *parent = nullptr);
    [[nodiscard]] ListMapPill *listPill() const { return _list; }
    [[nodiscard]] ListMapPill *mapPill() const { return _map; }

private:
    ListMapPill *_list;
    ListMapPill *_map;
};

} // namespace lectorio
