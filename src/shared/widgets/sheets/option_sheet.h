#pragma once

// The option sheet: a bottom sheet listing the values of one setting, the
// chosen one checked, optionally under group headings, closing with the
// value tapped. A list taller than the sheet shows "More" at its foot while
// more than 8 px of it lies below.

#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class AnimationController;
class KitText;

struct SheetOption {
    QString label;
    QVariant value;
};

using OptionGroupOf = std::function<std::optional<QString>(const QVariant &value)>;

class OptionSheetGroupHeader final : public QWidget {
    Q_OBJECT
public:
    OptionSheetGroupHeader(const QString &name, bool first, QWidget *parent = nullptr);
    [[nodiscard]] const QString &name() const { return _name; }
    [[nodiscard]] int spaceAbove() const;

private:
    QString _name;
};

// The strip over the list's foot: the list dissolves into the sheet behind a
// "More" button.
class OptionSheetMoreBelow final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kHeight = 72;

    explicit OptionSheetMoreBelow(std::function<void()> onTap, QWidget *parent = nullptr);

    // Fades in or out over 180 ms; hidden, it lets taps through.
    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return _shown; }
    [[nodiscard]] double opacity() const;
    [[nodiscard]] QRectF buttonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *_fade;
    bool _shown = false;
};

class OptionSheetRow;

class OptionSheetList final : public QWidget {
    Q_OBJECT
public:
    // More below when more than this lies under the visible part.
    static constexpr int kMoreBelowSlack = 8;

    OptionSheetList(QList<SheetOption> options, QVariant selected, OptionGroupOf groupOf,
                    std::function<void(const QVariant &)> onPick, QWidget *parent = nullptr);

    [[nodiscard]] bool moreBelow() const { return _moreBelow; }
    [[nodiscard]] QScrollArea *scrollArea() const { return _scroll; }
    [[nodiscard]] OptionSheetMoreBelow *more() const { return _more; }
    [[nodiscard]] QWidget *selectedRow() const;
    [[nodiscard]] QList<OptionSheetGroupHeader *> headers() const;
    [[nodiscard]] QList<QWidget *> rows() const;
    // The column's own height at a width.
    [[nodiscard]] int contentHeightFor(int width) const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return contentHeightFor(width); }
    [[nodiscard]] QSize sizeHint() const override { return {width(), contentHeightFor(width())}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
    void pageDown();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scrollToSelected();
    void syncMoreBelow();

    QScrollArea *_scroll;
    QWidget *_column;
    OptionSheetMoreBelow *_more;
    AnimationController *_page;
    QPointer<QWidget> _selectedRow;
    bool _moreBelow = false;
    bool _started = false;
};

// The sheet's content: title, optional note, the list and 8 below.
class OptionSheetContent final : public QWidget {
    Q_OBJECT
public:
    OptionSheetContent(const QString &title, const std::optional<QString> &note, OptionSheetList *list,
                       QWidget *parent = nullptr);
    [[nodiscard]] OptionSheetList *list() const { return _list; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QWidget *_title;
    QWidget *_note = nullptr;
    OptionSheetList *_list;
};

// The picked value, or none when the sheet is dismissed.
QCoro::Task<std::optional<QVariant>> showOptionSheet(QPointer<QWidget> context, QString title,
                                                     QList<SheetOption> options, QVariant selected,
                                                     std::optional<QString> note = std::nullopt,
                                                     OptionGroupOf groupOf = {});

} // namespace lectorio
