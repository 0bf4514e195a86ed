#pragma once

// The word-study step: one verse as word chips, the studiable ones (aligned
// to a Strong's number outside the common set) highlighted and tappable,
// the first of them chosen at once; under the verse the chosen word's
// lexeme heading and, past the beginner stage, its renderings chart.

#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "models/word_study/word_study_result.h"
#include "utils/async.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class TapSurface;

struct DevotionalWordStudyData {
    QString text; // cleaned for display
    QHash<QString, QString> words; // "word|occurrence" to Strong's number
};

// One word of the verse and the space after it.
struct DevotionalWordChip {
    QString word; // as written
    int occurrence = 0;
    QString strong; // empty when none
    [[nodiscard]] bool studiable() const;
    [[nodiscard]] QString selectionKey() const { return word + u'|' + QString::number(occurrence); }
};

class DevotionalWordStudyView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kBeginnerHint = QStringLiteral("Tap a highlighted word to see what it means.");
    static inline const QString kHint =
        QStringLiteral("Tap a highlighted word to see how it\u2019s rendered across the canon.");

    DevotionalWordStudyView(DevotionalScriptureServices services, QString bookId, int chapter, int verse,
                            QWidget *parent = nullptr);
    ~DevotionalWordStudyView() override;

    // Every piece of the verse as a chip, numbers from the exact key only.
    [[nodiscard]] static QList<DevotionalWordChip> chipsOf(const DevotionalWordStudyData &data);
    // "loading", "unavailable" or "verse".
    [[nodiscard]] QString state() const { return _state; }
    [[nodiscard]] const QList<DevotionalWordChip> &chips() const { return _chips; }
    [[nodiscard]] const QString &selectedKey() const { return _selectedKey; }
    [[nodiscard]] QString hintText() const;
    // The shown chip's surface, for taps; none when it is not tappable.
    [[nodiscard]] TapSurface *chipSurface(const QString &selectionKey) const;
    // The word whose result is on show; empty while it loads.
    [[nodiscard]] QString shownResultWord() const { return _shownWord; }

    void _openWord(const QString &word, int occurrence);
    // The loaded verse and its word map (none: the verse could not be read).
    void _showData(const std::optional<DevotionalWordStudyData> &data);

private:
    static QCoro::Task<> _load(QPointer<DevotionalWordStudyView> self);
    static QCoro::Task<> _awaitSelected(QPointer<DevotionalWordStudyView> self, SharedTask<WordStudyResult> result,
                                        int generation);
    void _autoSelectFirst();
    void _rebuild();
    void _showResult(const WordStudyResult &result);

    DevotionalScriptureServices _services;
    QString _bookId;
    int _chapter;
    int _verse;
    QString _translationId;
    std::optional<DevotionalWordStudyData> _data;
    QList<DevotionalWordChip> _chips;
    QString _state = QStringLiteral("loading");
    QString _selectedKey;
    int _generation = 0;
    std::optional<WordStudyResult> _result;
    QString _shownWord;
    QWidget *_content = nullptr;
};

} // namespace lectorio
