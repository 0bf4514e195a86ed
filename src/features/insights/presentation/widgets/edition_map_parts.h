#pragma once

// The small views the family and witness maps share: a chip that turns the
// map to a node, the legend of dots and labels, and a muted line.

#include "shared/widgets/gestures/tap_surface.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace lectorio {

class EditionMapChip final : public TapSurface {
    Q_OBJECT
public:
    EditionMapChip(QString label, QColor colour, std::function<void()> onTap, QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QColor _colour;
};

class EditionMapLegend final : public QWidget {
    Q_OBJECT
public:
    explicit EditionMapLegend(const QList<std::pair<QColor, QString>> &entries, QWidget *parent = nullptr);
    [[nodiscard]] const QStringList &labels() const { return _labels; }

private:
    QStringList _labels;
};

// The outlined "About this edition" button that opens the edition's page.
[[nodiscard]] QWidget *aboutEditionButton(const QString &editionId, const std::function<void(const QString &)> &openEdition);

// One muted line with a little space above it.
[[nodiscard]] QWidget *editionMapMeta(const QString &text, QWidget *parent = nullptr);

} // namespace lectorio
