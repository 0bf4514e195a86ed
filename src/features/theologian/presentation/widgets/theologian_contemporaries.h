#pragma once

// The other commentators of the library who wrote in or near a commentator's
// century, as chips; without any within a century, the nearest on either
// side of the gap.

#include "services/commentators/commentator_directory.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lectorio {

class TapSurface;

class TheologianContemporaries final : public QWidget {
    Q_OBJECT
public:
    struct Selection {
        bool withinACentury = false;
        QList<Commentator> commentators;
    };

    TheologianContemporaries(Commentator commentator, const CommentatorDirectory &directory,
                             std::function<void(const Commentator &)> onTap, QWidget *parent = nullptr);

    [[nodiscard]] static Selection select(const Commentator &commentator, const CommentatorDirectory &directory);
    [[nodiscard]] static QString caption(const Commentator &commentator, bool withinACentury);

    // The chips' texts in order, and the note or caption under them.
    [[nodiscard]] QStringList chipTexts() const;
    [[nodiscard]] QString note() const { return _note; }
    [[nodiscard]] QList<TapSurface *> chips() const { return _chips; }

private:
    QList<TapSurface *> _chips;
    QString _note;
};

} // namespace lectorio
