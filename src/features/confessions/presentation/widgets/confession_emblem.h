#pragma once

// The round navy-and-gold emblem of a confession document: its mark tinted
// gold, its coloured mark or picture, or its monogram.

#include "models/confessions/confession_meta.h"

#include <QWidget>

class QPainter;

namespace lectorio {

// The glow reaches 0.3 of the diameter beyond the disc; callers leave room.
void paintConfessionEmblem(QPainter &painter, const QRectF &disc, const ConfessionMeta &meta);

class ConfessionEmblem final : public QWidget {
    Q_OBJECT
public:
    ConfessionEmblem(ConfessionMeta meta, double size, QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionMeta &meta() const { return _meta; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConfessionMeta _meta;
    double _size;
};

} // namespace lectorio
