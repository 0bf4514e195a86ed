#pragma once

// A wrapping row of pills, one per choice; the selected one is filled with
// the primary colour, the fill moving over 200 ms. A tap on any pill (the
// selected one too) reports its value.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;

class TriviaChoicePill final : public QAbstractButton {
    Q_OBJECT
public:
    TriviaChoicePill(QString label, bool selected, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _selected;
    AnimationController *_fill;
};

// The pills of any value type, 8 px apart both ways.
class TriviaChoiceChipsBase : public QWidget {
    Q_OBJECT
public:
    [[nodiscard]] QList<TriviaChoicePill *> pills() const { return _pills; }
    [[nodiscard]] int selectedIndex() const;

protected:
    TriviaChoiceChipsBase(const QStringList &labels, int selectedIndex, std::function<void(int)> onSelected,
                          QWidget *parent);
    void select(int index);

private:
    QList<TriviaChoicePill *> _pills;
};

template <typename T> class TriviaChoiceChips final : public TriviaChoiceChipsBase {
public:
    TriviaChoiceChips(QList<T> values, T selected, std::function<QString(const T &)> labelOf,
                      std::function<void(const T &)> onSelected, QWidget *parent = nullptr)
        : TriviaChoiceChipsBase(labelsOf(values, labelOf), int(values.indexOf(selected)),
                                [values, onSelected](int index) {
                                    if (onSelected)
                                        onSelected(values.at(index));
                                },
                                parent),
          _values(std::move(values))
    {
    }

    void setSelected(const T &value) { select(int(_values.indexOf(value))); }

private:
    static QStringList labelsOf(const QList<T> &values, const std::function<QString(const T &)> &labelOf)
    {
        QStringList labels;
        for (const T &value : values)
            labels.append(labelOf(value));
        return labels;
    }

    QList<T> _values;
};

} // namespace lectorio
