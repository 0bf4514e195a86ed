#pragma once

// The note editor's compact buttons: an icon (and an optional label) drawn
// in the primary colour when highlighted, else in the given colour.

#include "shared/widgets/text/kit_text.h"

#include <QAbstractButton>

namespace lectorio {

class NoteIconButton final : public QAbstractButton {
    Q_OBJECT
public:
    NoteIconButton(QString icon, double iconSize, QString label = {}, QWidget *parent = nullptr);

    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return _highlighted; }
    // The colour while not highlighted (the secondary text colour by default).
    void setIdleColour(ColourRole colour);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    double _iconSize;
    bool _highlighted = false;
    ColourRole _idle;
};

} // namespace lectorio
