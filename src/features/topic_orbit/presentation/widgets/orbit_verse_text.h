#pragma once

// The text of a verse node's verse in a translation, cut after five lines.
// While it loads, when the load fails and when the verse is empty, only a
// small gap shows.

#include "features/topic_orbit/domain/orbit_payload.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace lectorio {

class KitText;

class OrbitVerseText final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLines = 5;
    static constexpr int gapHeight = 6;

    OrbitVerseText(OrbitVersePayload payload, QString translation, QWidget *parent = nullptr);

    // Loads again when the reference text or the translation differs.
    void setVerse(OrbitVersePayload payload, QString translation);
    // The verse shown, empty while nothing is.
    [[nodiscard]] QString shownText() const;
    // A load is under way (a verse read before may be shown at once).
    [[nodiscard]] bool isLoading() const { return _loading; }

Q_SIGNALS:
    // A load ended (shown or not).
    void settled();

private:
    void load();
    static QCoro::Task<> loadInto(QPointer<OrbitVerseText> view, OrbitVersePayload payload, QString translation,
                                  quint64 generation);
    void finishLoad(quint64 generation, const QString &text);

    OrbitVersePayload _payload;
    QString _translation;
    KitText *_text;
    quint64 _generation = 0;
    bool _loading = false;
};

} // namespace lectorio
