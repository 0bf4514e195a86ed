#pragma once

// The translation dropdown: a panel hanging from the tapped control with a
// caret, the parallel-reading controls when the caller offers them, and the
// grouped translation list. It changes nothing itself: it closes with a
// selection value (see translation_selection.h) that the caller applies.

#include "models/bible/translation_pair.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QScrollArea;

namespace lectorio {

class BibleAudioAvailability;
class TranslationParallelRow;
class TranslationPickerList;
class TranslationRecentPairsRow;

struct TranslationParallelConfig {
    bool parallelOn = false;
    QString secondId;
    QList<TranslationPair> recentPairs;
    std::function<void(bool)> onParallelChanged;
};

struct TranslationDropdownOptions {
    std::optional<TranslationParallelConfig> parallel;
    bool wholeCanonOnly = false;
    BibleAudioAvailability *audio = nullptr;
    class BibleDownloadStore *textDownloads = nullptr;
    class BibleAudioDownloadStore *audioDownloads = nullptr;
};

// The caret and the bordered panel under it; rebuilt when parallel reading is switched.
class TranslationDropdownPanel final : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void(std::optional<QString>)>;

    TranslationDropdownPanel(QString currentId, TranslationDropdownOptions options, Close close,
                             QWidget *parent = nullptr);

    [[nodiscard]] bool parallelOn() const { return _parallelOn; }
    [[nodiscard]] TranslationParallelRow *parallelRow() const { return _parallelRow; }
    [[nodiscard]] TranslationRecentPairsRow *recentPairsRow() const { return _pairsRow; }
    [[nodiscard]] TranslationPickerList *list() const { return _list; }
    // The bordered panel under the caret.
    [[nodiscard]] QWidget *box() const { return _box; }
    // Caret's left edge in the panel's coordinates.
    void setCaretLeft(double left);
    [[nodiscard]] double caretLeft() const { return _caretLeft; }
    // Caret and box with the shadow's room around them, the box as tall as its content up to the limit.
    [[nodiscard]] int heightFor(int width, double maxBoxHeight) const;

Q_SIGNALS:
    void contentChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void setParallel(bool on);
    void select(const QString &id);

    QString _currentId;
    TranslationDropdownOptions _options;
    Close _close;
    bool _parallelOn;
    double _caretLeft = 0;
    QWidget *_box;
    QWidget *_content = nullptr;
    TranslationParallelRow *_parallelRow = nullptr;
    TranslationRecentPairsRow *_pairsRow = nullptr;
    TranslationPickerList *_list = nullptr;
    QScrollArea *_scroll = nullptr;
};

// Opens under the anchor; none at once when the anchor is not laid out.
QCoro::Task<std::optional<QString>> showTranslationDropdown(QPointer<QWidget> anchor, QString currentId,
                                                            TranslationDropdownOptions options = {});

} // namespace lectorio
