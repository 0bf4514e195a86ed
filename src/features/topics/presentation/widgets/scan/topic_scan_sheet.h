#pragma once

// The AI topic scan sheet: configure (name, definition and what to search),
// run (progress, tally, recent findings, stop) and review (save the matches
// into a topic, or discard them). Completes with the id of the topic the
// matches were saved into, or nothing.

#include "features/topics/application/topic_scan_scope.h"
#include "features/topics/application/topic_scan_service.h"
#include "models/study/topic.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace lectorio {

class AnimatedGradientBorder;
class BibleStudyStore;
class KitSwitch;
class KitText;
class ModalSheet;
class TopicScanResultsStore;
class TopicScanCorpusCard;
class TopicScanTraditionChips;

class TopicScanSheet final : public QWidget {
    Q_OBJECT
public:
    enum class Stage { configure, running, summary };
    static inline const QString kNewTopicNote =
        QStringLiteral("Builds a NEW topic from the matches \u2014 the original and its curated mappings are never modified.");
    static inline const QString kOwnTopicNote = QStringLiteral("Saves the matches to this topic (replacing any earlier scan).");
    static inline const QString kPreparing = QStringLiteral("Preparing scan");
    static inline const QString kDefaultColor = QStringLiteral("#00D4AA");
    static constexpr int kFeedLines = 5;

    TopicScanSheet(ModalSheet &sheet, QString definition, QString name, std::optional<Topic> source, BibleStudyStore &study,
                   TopicScanResultsStore &scans);

    [[nodiscard]] Stage stage() const { return _stage; }
    [[nodiscard]] QLineEdit *nameField() const { return _name; }
    [[nodiscard]] QPushButton *startButton() const { return _start; }
    [[nodiscard]] AnimatedGradientBorder *startRing() const { return _startRing; }
    // "Choose books": shown while the Bible is on.
    [[nodiscard]] QPushButton *chooseBooksButton() const { return _chooseBooks; }
    [[nodiscard]] TopicScanTraditionChips *letterChips() const { return _letterChips; }
    [[nodiscard]] TopicScanTraditionChips *hymnChips() const { return _hymnChips; }
    [[nodiscard]] const TopicScanScope &scope() const { return _chosen; }
    [[nodiscard]] QPushButton *saveButton() const { return _save; }
    [[nodiscard]] QPushButton *discardButton() const { return _discard; }
    [[nodiscard]] QString targetNote() const;
    [[nodiscard]] QString statusText() const;
    // The summary's count rows, as "Bible verses 3", "Letters 0", "Hymns 1".
    [[nodiscard]] const QStringList &summaryCounts() const { return _summaryCounts; }
    // What the Bible, letters and hymns rows say they cover (configure stage).
    [[nodiscard]] QStringList corpusSubtitles() const;
    [[nodiscard]] const TopicScanRun &run() const { return _run; }
    // Whether the scan saves into the source topic rather than a new one.
    [[nodiscard]] bool savesIntoSource() const { return _source && _source->isCustom; }
    void stop();
    // The running view shows a progress report of the scan.
    void showProgress(const TopicScanProgress &progress);
    // "<done> of <total> parts · <percent> %", the percentage rounded.
    [[nodiscard]] static QString progressStatus(int done, int total);
    // While a scan runs, Escape and closing the window ask whether to keep scanning, stop or discard.
    [[nodiscard]] bool isGuardOpen() const { return _guardOpen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QCoro::Task<> _askAbandon(QPointer<TopicScanSheet> self);
    void _showConfigure();
    void _showRunning();
    void _showSummary();
    void _clear();
    void _changeScope(const TopicScanScope::Changes &changes);
    void _refreshStart();
    static QCoro::Task<> _pickBooks(QPointer<TopicScanSheet> self);
    static QCoro::Task<> _loadInfo(QPointer<TopicScanSheet> self);
    static QCoro::Task<> _runScan(QPointer<TopicScanSheet> self, TopicScanRunArgs args);
    static QCoro::Task<> _saveMatches(QPointer<TopicScanSheet> self);
    static QCoro::Task<> _discardMatches(QPointer<TopicScanSheet> self);

    QPointer<ModalSheet> _sheet;
    QString _definitionText;
    QString _nameText;
    std::optional<Topic> _source;
    QPointer<BibleStudyStore> _study;
    QPointer<TopicScanResultsStore> _scans;
    Stage _stage = Stage::configure;
    TopicScanCatalogInfo _info;
    bool _infoLoaded = false;
    TopicScanScope _chosen = TopicScanScope::full();
    std::shared_ptr<TopicScanCancelToken> _cancel;
    TopicScanRun _run;
    // The topic a first, failed save created: a retry saves into it.
    std::optional<QString> _createdTopicId;
    bool _saving = false;
    bool _guardOpen = false;
    bool _discarded = false;
    TopicScanProgress _progress;

    QVBoxLayout *_column;
    QLineEdit *_name = nullptr;
    QPlainTextEdit *_definition = nullptr;
    KitText *_estimate = nullptr;
    KitText *_bibleSubtitle = nullptr;
    KitText *_lettersSubtitle = nullptr;
    KitText *_hymnsSubtitle = nullptr;
    KitSwitch *_bibleSwitch = nullptr;
    QPushButton *_chooseBooks = nullptr;
    TopicScanCorpusCard *_bibleCard = nullptr;
    TopicScanCorpusCard *_lettersCard = nullptr;
    TopicScanCorpusCard *_hymnsCard = nullptr;
    TopicScanTraditionChips *_letterChips = nullptr;
    TopicScanTraditionChips *_hymnChips = nullptr;
    QPushButton *_start = nullptr;
    AnimatedGradientBorder *_startRing = nullptr;
    KitText *_status = nullptr;
    QProgressBar *_bar = nullptr;
    KitText *_tally = nullptr;
    KitText *_feed = nullptr;
    QPushButton *_save = nullptr;
    QPushButton *_discard = nullptr;
    QStringList _summaryCounts;
};

QCoro::Task<std::optional<QString>> runTopicAiScan(QPointer<QWidget> context, QString definition, QString name,
                                                   std::optional<Topic> sourceTopic, BibleStudyStore &study,
                                                   TopicScanResultsStore &scans);

} // namespace lectorio
