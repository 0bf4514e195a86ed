#pragma once

// The picker's chapter and verse stages: a back button, the title, the label
// in capitals, a divider, the book's insights row in the chapter stage, and
// the numbers (or a progress ring while they load).

#include "shared/widgets/gestures/tap_surface.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class KitText;
class PickerInsightsRow;
class PickerNumberGrid;
class PickerRoundButton;

struct PickerInsightsLink {
    QString bookId;
    QString bookName;
};

struct PickerSubSelectorSpec {
    QString title;
    QString label;
    int numberCount = 0;
    bool loading = false;
    bool failed = false;
    std::optional<int> hiddenNumber;
    std::optional<PickerInsightsLink> insights;
};

struct PickerSubSelectorActions {
    std::function<void()> back;
    // The number and its cell's centre in the window (the zero point without a layout).
    std::function<void(int number, QPoint centre)> numberTapped;
    std::function<void()> openInsights;
    std::function<void()> retry;
};

class PickerSubSelectorView final : public QWidget {
    Q_OBJECT
public:
    PickerSubSelectorView(const PickerSubSelectorSpec &spec, const PickerSubSelectorActions &actions,
                          QWidget *parent = nullptr);

    [[nodiscard]] KitText *title() const { return _title; }
    [[nodiscard]] PickerRoundButton *backButton() const { return _back; }
    [[nodiscard]] PickerNumberGrid *grid() const { return _grid; }
    [[nodiscard]] PickerInsightsRow *insightsRow() const { return _insights; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    // Leaves the number's cell empty (none: every cell shows).
    void setHiddenNumber(std::optional<int> number);
    [[nodiscard]] int preferredHeight() const;

private:
    QWidget *_content = nullptr;
    QScrollArea *_scroll = nullptr;
    KitText *_title = nullptr;
    PickerRoundButton *_back = nullptr;
    PickerNumberGrid *_grid = nullptr;
    PickerInsightsRow *_insights = nullptr;
};

// "Overview of " and the book's name over "Key terms, topics and where they cluster".
class PickerInsightsRow final : public TapSurface {
    Q_OBJECT
public:
    PickerInsightsRow(const PickerInsightsLink &link, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace lectorio
