#pragma once

// The chrome of every dashboard card: the frame (title, scope label, body,
// caption and hint), the note and loading bodies, and the segmented toggle.

#include "shared/widgets/effects/box_decoration.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class AnimationController;
class KitText;

class InsightsCard final : public DecoratedBox {
    Q_OBJECT
public:
    InsightsCard(QString title, std::optional<QString> scopeLabel, QWidget *body,
                 std::optional<QString> caption = std::nullopt, std::optional<QString> hint = std::nullopt,
                 QWidget *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString scopeLabel() const;
    [[nodiscard]] QString caption() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QWidget *body() const { return _body; }

    void setScopeLabel(const std::optional<QString> &label);
    void setHint(const std::optional<QString> &hint);
    void setCaption(const std::optional<QString> &caption);
    // The old body is deleted.
    void setBody(QWidget *body);
    // While its body is the loading spinner.
    [[nodiscard]] bool isLoading() const;

Q_SIGNALS:
    void bodyChanged();

private:
    void _showFooter();

    KitText *_title;
    KitText *_scopeLabel;
    KitText *_caption;
    KitText *_hint;
    QWidget *_footer;
    QVBoxLayout *_column;
    QWidget *_body;
};

// One muted, centred text: the card's data does not apply or is missing.
class InsightsCardNote final : public QWidget {
    Q_OBJECT
public:
    explicit InsightsCardNote(QString text, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

// A small muted spinner centred in a box 120 px high.
class InsightsCardLoading final : public QWidget {
    Q_OBJECT
public:
    explicit InsightsCardLoading(QWidget *parent = nullptr);
};

// A segmented toggle: the selected option on the surface colour, the others
// bare; a tap calls back with the option's value, also when selected.
class InsightsToggle final : public QWidget {
    Q_OBJECT
public:
    using Option = QPair<QString, QString>; // value, label

    InsightsToggle(QList<Option> options, QString selected, std::function<void(const QString &)> onChanged,
                   QWidget *parent = nullptr);

    void setOptions(QList<Option> options, const QString &selected);
    [[nodiscard]] const QString &selected() const { return _selected; }
    [[nodiscard]] QStringList labels() const;
    // The option's rectangle, for taps.
    [[nodiscard]] QRect optionRect(int index) const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] int _selectedIndex() const;
    [[nodiscard]] QList<int> _widths() const;

    QList<Option> _options;
    QString _selected;
    std::function<void(const QString &)> _onChanged;
    AnimationController *_slide;
};

} // namespace lectorio
