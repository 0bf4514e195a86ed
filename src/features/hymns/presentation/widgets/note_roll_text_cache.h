#pragma once

// The note roll's laid-out one-line texts, kept across frames: at most 401,
// then all are dropped at once.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <memory>

class QPainter;

namespace lectorio {

struct NoteRollText {
    QStaticText text;
    QFont font;
    QColor colour;
    QSizeF size;

    void draw(QPainter &painter, QPointF topLeft) const;
};

class NoteRollTextCache {
public:
    static constexpr qsizetype kMaxEntries = 400;

    // The family to lay texts out in; the view sets it on every build.
    QString fontFamily;

    [[nodiscard]] std::shared_ptr<const NoteRollText> get(const QString &text, const QColor &colour, int weight,
                                                          double size);
    void dispose() { _texts.clear(); }
    [[nodiscard]] qsizetype size() const { return _texts.size(); }

private:
    QHash<QString, std::shared_ptr<const NoteRollText>> _texts;
};

} // namespace lectorio
