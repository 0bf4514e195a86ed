#pragma once

// The foot of a catalogue card: the accent-coloured open label with its
// chevron (the card takes the tap), and the "Download for offline" caption.

#include <QString>
#include <QWidget>

namespace lectorio {

class CatalogOpenAction final : public QWidget {
    Q_OBJECT
public:
    explicit CatalogOpenAction(QString label, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

// "Download for offline" in 12-point muted text.
[[nodiscard]] QWidget *catalogOfflineCaption();

} // namespace lectorio
