#pragma once

#include "models/study/personal_letter_ref.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The user's links from a letter, or a section of it, to a verse range,
// stored under the user's "personal_letter_refs_v1".
class PersonalLetterRefsStore final : public QObject {
    Q_OBJECT
public:
    explicit PersonalLetterRefsStore(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const QList<PersonalLetterRef> &refs() const { return _refs; }
    // The links whose range covers the verse (same book id), in list order.
    [[nodiscard]] QList<PersonalLetterRef> forVerse(const QString &bookId, int chapter, int verse) const;

    // Loads once (until reload), then notifies. A record that cannot be read
    // is left out on its own.
    QCoro::Task<> initialize();
    // Forgets the loaded mark and loads again.
    QCoro::Task<> reload();

Q_SIGNALS:
    void changed();

private:
    QList<PersonalLetterRef> _refs;
    bool _loaded = false;
};

} // namespace lectorio
