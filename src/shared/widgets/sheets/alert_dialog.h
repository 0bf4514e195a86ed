#pragma once

// A small alert on the surface colour: a title, a body and a row of text
// buttons; one may be emphasised (the accent colour), in the primary colour
// or destructive (red).

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

struct AlertAction {
    enum class Tone { plain, emphasised, primary, destructive };
    QString label;
    Tone tone = Tone::plain;
};

class AlertActionButton;

class AlertDialogPanel final : public QWidget {
    Q_OBJECT
public:
    AlertDialogPanel(const QString &title, const QString &body, const QList<AlertAction> &actions,
                     std::function<void(int index)> onChoose, QWidget *parent = nullptr);

    [[nodiscard]] const QString &title() const { return _title; }
    // An icon in the primary colour above the title.
    void setIcon(const QString &name);
    [[nodiscard]] const QString &icon() const { return _icon; }
    [[nodiscard]] const QString &body() const { return _body; }
    [[nodiscard]] QStringList actionLabels() const;
    // The button with the label, if any.
    [[nodiscard]] QWidget *action(const QString &label) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _title;
    QString _body;
    QString _icon;
    QList<AlertActionButton *> _buttons;
};

// The index of the chosen action; none when the dialog was dismissed.
QCoro::Task<std::optional<int>> showAlertDialog(QPointer<QWidget> context, QString title, QString body,
                                                QList<AlertAction> actions, QString icon = {});

} // namespace lectorio
