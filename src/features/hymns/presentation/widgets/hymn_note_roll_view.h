#pragma once

// One pass of a hymn tune as a piano roll under a fixed playhead, with the
// sung verse's syllables below; the view sets the time scale (a typical
// melody note is 54 px), the beat, the colours and the lyric lanes.

#include "services/hymns/playback/hymn_note_roll.h"
#include "features/hymns/domain/note_roll_lyric_places.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"
#include "features/hymns/presentation/widgets/note_roll_text_cache.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace lectorio {

class HymnScoreFraction;

struct _LyricPlan {
    std::shared_ptr<const HymnNoteRoll> roll;
    double pxPerMs = 0;
    QString fontFamily;
    QHash<int, std::shared_ptr<const QHash<int, LyricLabelPlace>>> places; // by verse
    int lanes = 1;
};

class HymnNoteRollView final : public QWidget {
    Q_OBJECT
public:
    HymnNoteRollView(HymnNoteRoll roll, int passMs, HymnScoreFraction *fraction, int verse,
                     std::optional<double> bpm, QWidget *parent = nullptr);
    ~HymnNoteRollView() override;

    void setFraction(HymnScoreFraction *fraction);
    void setVerse(int verse);

    [[nodiscard]] double pxPerMs() const;
    // The painter the next frame would draw.
    [[nodiscard]] HymnNoteRollPainter currentPainter();
    [[nodiscard]] const _LyricPlan &_planFor(double pxPerMs);
    [[nodiscard]] NoteRollTextCache &texts() { return _texts; }
    [[nodiscard]] int paints() const { return _paints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFraction();

    std::shared_ptr<const HymnNoteRoll> _roll;
    int _passMs;
    QPointer<HymnScoreFraction> _fraction;
    int _verse;
    std::optional<double> _bpm;
    NoteRollTextCache _texts;
    std::optional<_LyricPlan> _plan;
    std::shared_ptr<const QMap<int, QString>> _syllables;
    int _syllablesVerse = -1;
    std::shared_ptr<const NoteRollColors> _colors;
    std::optional<HymnNoteRollPainter> _painted;
    int _paints = 0;
};

} // namespace lectorio
