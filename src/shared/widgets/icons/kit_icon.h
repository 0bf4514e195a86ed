#pragma once

// An icon by Material name (or an SVG asset) in a square box, tinted with a
// palette colour read at each paint; it can be turned about its centre.

#include "shared/widgets/text/kit_text.h"

#include <QWidget>

#include <optional>

namespace lectorio {

class KitIcon final : public QWidget {
    Q_OBJECT
public:
    KitIcon(QString name, double size, ColourRole colour, QWidget *parent = nullptr);
    // An SVG asset ("assets/icons/…") in place of the named glyph.
    static KitIcon *svg(const QString &asset, double size, ColourRole colour, QWidget *parent = nullptr);

    [[nodiscard]] const QString &name() const { return _name; }
    void setName(const QString &name);
    void setColour(ColourRole colour);
    // Clockwise quarter turns and the like, in turns.
    void setTurns(double turns);
    [[nodiscard]] double turns() const { return _turns; }
    [[nodiscard]] QColor colour() const { return _colour(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _name;
    std::optional<QString> _svg;
    double _size;
    ColourRole _colour;
    double _turns = 0;
};

} // namespace lectorio
