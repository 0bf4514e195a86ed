#pragma once

// The small painted pieces of the passage picker: its round buttons, the
// search entry, number cells and the grids they form.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

// A round icon button with a tooltip: the picker's close ("Close") and back ("Back").
class PickerRoundButton final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kSize = 40;

    PickerRoundButton(QString icon, const QString &tooltip, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] static PickerRoundButton *close(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
};

// The search field look-alike at the top of the book list.
class PickerSearchEntry final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit PickerSearchEntry(std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] static QString placeholder();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One number of the picker's grids.
class PickerNumberCell final : public TapSurface {
    Q_OBJECT
public:
    // chapter: the book list's chapters; verse: its verse card; stage: the
    // chapter and verse stages.
    enum class Look { chapter, verse, stage };

    PickerNumberCell(int number, Look look, bool selected, bool hidden, std::function<void(int, QPoint)> onTap,
                     QWidget *parent = nullptr);

    [[nodiscard]] int number() const { return _number; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] bool isNumberHidden() const { return _hidden; }
    void setNumberHidden(bool hidden);
    // The cell's centre in its window, or the zero point before it has a layout.
    [[nodiscard]] QPoint centreInWindow() const;
    // What a tap does.
    void activate();

    [[nodiscard]] static int heightOf(Look look);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _number;
    Look _look;
    bool _selected;
    bool _hidden;
    std::function<void(int, QPoint)> _onTap;
};

struct PickerNumberGridSpec {
    int count = 0;
    PickerNumberCell::Look look = PickerNumberCell::Look::chapter;
    int gap = 6;
    std::optional<int> selected;
    std::optional<int> hidden;
};

// The numbers 1 to the count in eight columns.
class PickerNumberGrid final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;

    PickerNumberGrid(const PickerNumberGridSpec &spec, std::function<void(int, QPoint)> onTap,
                     QWidget *parent = nullptr);

    [[nodiscard]] QList<PickerNumberCell *> cells() const { return _cells; }
    [[nodiscard]] PickerNumberCell *cell(int number) const;

private:
    QList<PickerNumberCell *> _cells;
};

// A centred turning ring while something loads.
[[nodiscard]] QWidget *pickerProgress(QWidget *parent = nullptr);
// A muted line in place of what could not be loaded; a tap tries again when given.
[[nodiscard]] QWidget *pickerFailure(const QString &text, std::function<void()> retry, QWidget *parent = nullptr);

} // namespace lectorio
