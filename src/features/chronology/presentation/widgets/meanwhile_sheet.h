#pragma once

// The meanwhile sheet of a pericope: its Gospel parallels and the passages
// of other books dated to its years, or for a passage before the dated
// record, the before-record view. Its header carries the rail's switch.

#include "models/chronology/pericope.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class ChronologyIndex;
class HarmonyIndex;
class ReadingPreferencesStore;

class MeanwhileSheet final : public QWidget {
    Q_OBJECT
public:
    using OpenPericope = std::function<void(const Pericope &)>;

    // `close` closes the sheet before a row's pericope is opened.
    MeanwhileSheet(Pericope subject, const ChronologyIndex &index, const HarmonyIndex &harmony,
                   ReadingPreferencesStore &preferences, std::function<void()> close, OpenPericope open,
                   QWidget *parent = nullptr);

    // Shows the sheet as a modal bottom sheet at most `maxHeight` high; completes when it closes.
    static QCoro::Task<> open(QPointer<QWidget> context, ReadingPreferencesStore &preferences, Pericope subject,
                              double maxHeight, OpenPericope open);

    // "While Mark 1 · AD 26 · 3 passages", or the line alone for a passage without a place.
    [[nodiscard]] static QString subtitleFor(const Pericope &subject, qsizetype rows);
    [[nodiscard]] QString subtitle() const { return _subtitle; }

private:
    [[nodiscard]] QWidget *_header(ReadingPreferencesStore &preferences);
    [[nodiscard]] QWidget *_datedBody();
    [[nodiscard]] QWidget *_beforeRecordBody();
    [[nodiscard]] QWidget *_scrolling(QWidget *list);
    void _chosen(const Pericope &pericope);

    Pericope _subject;
    const ChronologyIndex &_index;
    const HarmonyIndex &_harmony;
    std::function<void()> _close;
    OpenPericope _open;
    QString _subtitle;
};

} // namespace lectorio
