#pragma once

// The reading page's segmented selectors (font weight, reading mode) and
// its text-feature switches, each bound to the reading preferences.

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class KitSwitch;
class ReadingPreferencesStore;

struct ReadingSegment {
    QVariant value;
    QString label;
    // The label's own weight; 400 when absent.
    std::optional<int> labelWeight;
};

// A rounded box of equal segments, the selected one filled in the primary colour.
class ReadingSegmentRow final : public QWidget {
    Q_OBJECT
public:
    ReadingSegmentRow(QList<ReadingSegment> segments, QVariant selected, std::function<void(const QVariant &)> onTap,
                      QWidget *parent = nullptr);

    [[nodiscard]] const QList<ReadingSegment> &segments() const { return _segments; }
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] const QVariant &selected() const { return _selected; }
    [[nodiscard]] QWidget *segmentWidget(int index) const { return _cells.value(index); }
    void setSegments(QList<ReadingSegment> segments, QVariant selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildCells();

    QList<ReadingSegment> _segments;
    QVariant _selected;
    std::function<void(const QVariant &)> _onTap;
    QList<QWidget *> _cells;
};

// One segment per weight the chosen font offers.
class ReadingWeightSelector final : public QWidget {
    Q_OBJECT
public:
    explicit ReadingWeightSelector(ReadingPreferencesStore &store, QWidget *parent = nullptr);
    [[nodiscard]] ReadingSegmentRow *row() const { return _row; }

private:
    void refresh();
    ReadingPreferencesStore &_store;
    QString _shownFamily;
    ReadingSegmentRow *_row;
};

// "Default", "Reader", "Study", "Custom".
class ReadingPresetSelector final : public QWidget {
    Q_OBJECT
public:
    explicit ReadingPresetSelector(ReadingPreferencesStore &store, QWidget *parent = nullptr);
    [[nodiscard]] ReadingSegmentRow *row() const { return _row; }

private:
    void refresh();
    ReadingPreferencesStore &_store;
    ReadingSegmentRow *_row;
};

// A label, an optional muted subtitle, a switch, and a thin rule below.
class ReadingFeatureToggleRow final : public QWidget {
    Q_OBJECT
public:
    ReadingFeatureToggleRow(const QString &label, const std::optional<QString> &subtitle, bool value,
                            std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] KitSwitch *toggle() const { return _switch; }
    void setValue(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    KitSwitch *_switch;
};

// Verse by verse, poetry lines, red letters, verse numbers, drop chapter number.
class ReadingTextFeaturesSection final : public QWidget {
    Q_OBJECT
public:
    explicit ReadingTextFeaturesSection(ReadingPreferencesStore &store, QWidget *parent = nullptr);
    [[nodiscard]] ReadingFeatureToggleRow *row(const QString &label) const;

private:
    void refresh();
    ReadingPreferencesStore &_store;
    QList<QPair<ReadingFeatureToggleRow *, bool (ReadingPreferencesStore::*)() const>> _rows;
};

} // namespace lectorio
