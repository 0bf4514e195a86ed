/*
 * Runs an AI scan for a topic in one sheet that passes through three stages: configure, running
 * and summary. Each stage empties the same column and builds its own widgets there, while the
 * name, definition, chosen scope and catalogue info stay in members and so outlive the widgets.
 * Waiting work is done by coroutines that hold the sheet by QPointer and check it again after a
 * wait, since the sheet can close meanwhile. A failed run leads back to configure, a finished or
 * stopped one to the summary. Saving closes the sheet with the topic's id; the other ways out
 * close it without a value.
 */
#include "features/topics/presentation/widgets/scan/topic_scan_sheet.h"

#include "services/study/bible_study_store.h"
#include "features/topics/application/topic_scan_catalog_info.h"
#include "features/topics/application/topic_scan_topic_name.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/widgets/scan/topic_scan_book_picker.h"
#include "features/topics/presentation/widgets/scan/topic_scan_chips.h"
#include "features/topics/presentation/widgets/topic_form_parts.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/closed_with.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace lectorio {
namespace {

// A corpus card: its name over what a scan of it covers, an optional action
// and its switch, with optional chips underneath.
TopicScanCorpusCard *scanCorpusCard(const QString &icon, const QString &label, KitText *subtitle, KitSwitch *toggle,
                                    QWidget *action = nullptr, QWidget *chips = nullptr)
{
    auto *card = new TopicScanCorpusCard;
    card->setObjectName(QStringLiteral("TopicScanCorpus:") + label);
    auto *column = paddedColumn(card, QMargins(12, 8, 12, 8), 6);
    // The inner row is filled before it joins the column; Qt gives its widgets to the card as
    // parent when the layouts are joined. The caller makes the subtitle, switch, action and chips
    // and keeps pointers to those it updates later.
    auto *layout = new QHBoxLayout;
    layout->setSpacing(10);
    layout->addWidget(new KitIcon(icon, 20, &AppColors::text), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new KitText(label, {.font = kitFont(14.5, 700), .wrap = false}));
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    if (action)
        layout->addWidget(action, 0, Qt::AlignVCenter);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addLayout(layout);
    if (chips)
        column->addWidget(chips);
    return card;
}

// One count of the summary: the corpus' icon and name, and the count at the end.
QWidget *scanCountRow(const QString &icon, const QString &label, qsizetype count)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("TopicScanCount:") + label);
    auto *line = paddedRow(row, QMargins(0, 4, 0, 4), 10);
    line->addWidget(new KitIcon(icon, 20, &AppColors::textSecondary), 0, Qt::AlignVCenter);
    line->addWidget(new KitText(label, {.font = kitFont(14.5), .wrap = false}), 1, Qt::AlignVCenter);
    line->addWidget(new KitText(QString::number(count), {.font = kitFont(16, 700), .wrap = false}), 0, Qt::AlignVCenter);
    return row;
}

KitText *scanSubtitle() { return new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false}); }

// Only exactly one is singular: 1 gives "1 match", 0 gives "0 matches".
QString matchesText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" match") : QStringLiteral(" matches"));
}

QSet<QString> scanSheetTopicIds(const BibleStudyStore &study)
{
    QSet<QString> ids;
    for (const Topic &topic : study.topics())
        ids.insert(topic.id);
    return ids;
}

// Compares the store with the ids noted before a topic was added and returns the first unknown
// one, or nothing when the store gained no topic. _saveMatches uses it when adding threw and so
// returned no topic.
std::optional<QString> scanSheetNewTopicId(const BibleStudyStore &study, const QSet<QString> &before)
{
    for (const Topic &topic : study.topics())
        if (!before.contains(topic.id))
            return topic.id;
    return std::nullopt;
}

} // namespace

TopicScanSheet::TopicScanSheet(ModalSheet &sheet, QString definition, QString name, std::optional<Topic> source,
                               BibleStudyStore &study, TopicScanResultsStore &scans)
    : _sheet(&sheet), _definitionText(definition.trimmed()), _nameText(name.trimmed()), _source(std::move(source)),
      _study(&study), _scans(&scans)
{
    setObjectName(QStringLiteral("TopicScanSheet"));
    _column = paddedColumn(this, QMargins(20, 8, 20, 20), 10);
    // The configure widgets must exist before _loadInfo starts: the coroutine runs at once up to
    // its first real wait, and when the info is already there it goes straight on to
    // _refreshStart.
    _showConfigure();
    sheet.installEventFilter(this);
    // Closing the window while a scan runs asks first, as Escape does.
    if (QWidget *window = sheet.window(); window && window != &sheet)
        window->installEventFilter(this);
    startDetached(_loadInfo(this));
}

// Holds back Escape and closing only while a scan runs; in the other stages the events pass on
// untouched. Ignoring the event refuses the close, and returning true keeps it from the watched
// object. While the question is already open, further attempts are still swallowed but open no
// second dialog.
bool TopicScanSheet::eventFilter(QObject *watched, QEvent *event)
{
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
    if ((escape || event->type() == QEvent::Close) && _stage == Stage::running) {
        event->ignore();
        if (!_guardOpen)
            startDetached(_askAbandon(this));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TopicScanSheet::progressStatus(int done, int total)
{
    // A total of 0 counts as 0 % and avoids a division by zero. 3 of 8 parts is 37.5, which lround
    // takes to 38, giving "3 of 8 parts · 38 %".
    const int percent = total > 0 ? int(std::lround(100.0 * done / total)) : 0;
    return QStringLiteral("%1 of %2 parts \u00b7 %3 %").arg(done).arg(total).arg(percent);
}

QCoro::Task<> TopicScanSheet::_askAbandon(QPointer<TopicScanSheet> self)
{
    self->_guardOpen = true;
    // The reference is used only before the wait, so the dialog shows the figures from the moment
    // it opened while the scan carries on behind it.
    const TopicScanProgress &progress = self->_progress;
    const int found = progress.verseCount + progress.letterCount + progress.hymnCount;
    QCoro::Task<std::optional<int>> asking = showAlertDialog(
        self.data(), QStringLiteral("Scan still running"),
        QStringLiteral("%1 of %2 parts done \u00b7 %3 found so far.\n\nStopping keeps everything found.")
            .arg(progress.done)
            .arg(progress.total)
            .arg(matchesText(found)),
        {{QStringLiteral("Keep scanning")}, {QStringLiteral("Stop & review"), AlertAction::Tone::primary},
         {QStringLiteral("Discard & close"), AlertAction::Tone::destructive}});
    const std::optional<int> chosen = co_await std::move(asking);
    if (!self)
        co_return;
    self->_guardOpen = false;
    // The answer is the button's place in the list above: 0 keeps scanning, 1 stops, 2 discards.
    // No answer matches neither branch and so also keeps scanning.
    if (chosen == 1) {
        self->stop();
    } else if (chosen == 2) {
        // Set before stopping, so that _runScan drops the outcome when the run returns instead of
        // building a summary in a sheet that is closing.
        self->_discarded = true;
        self->stop();
        if (self->_sheet)
            self->_sheet->close();
    }
}

QString TopicScanSheet::targetNote() const
{
    if (!_source)
        return {};
    return savesIntoSource() ? kOwnTopicNote : kNewTopicNote;
}

QStringList TopicScanSheet::corpusSubtitles() const
{
    // The three subtitles are created and cleared together, so testing one is enough; outside the
    // configure stage the list is empty.
    if (!_bibleSubtitle)
        return {};
    return {_bibleSubtitle->text(), _lettersSubtitle->text(), _hymnsSubtitle->text()};
}

QString TopicScanSheet::statusText() const { return _status ? _status->text() : QString(); }

void TopicScanSheet::_clear()
{
    // _clear can run inside the click handler of a button in this very column, as Start does, so
    // the widgets must not be deleted on the spot. The pointers are nulled at once all the same,
    // since null is how _refreshStart, showProgress and the text getters know that a stage's
    // widgets are gone. A new widget member belongs in this list too.
    discardLayoutItemsLater(_column);
    _name = nullptr;
    _definition = nullptr;
    _estimate = nullptr;
    _bibleSubtitle = nullptr;
    _lettersSubtitle = nullptr;
    _hymnsSubtitle = nullptr;
    _bibleSwitch = nullptr;
    _chooseBooks = nullptr;
    _bibleCard = nullptr;
    _lettersCard = nullptr;
    _hymnsCard = nullptr;
    _letterChips = nullptr;
    _hymnChips = nullptr;
    _start = nullptr;
    _startRing = nullptr;
    _status = nullptr;
    _bar = nullptr;
    _tally = nullptr;
    _feed = nullptr;
    _save = nullptr;
    _discard = nullptr;
}

// The one way the chosen scope changes: callers name just the field they set, and the whole
// display is then derived again from _chosen. As _chosen is no widget state, it is still there
// when a failed scan returns to configure.
void TopicScanSheet::_changeScope(const TopicScanScope::Changes &changes)
{
    _chosen = _chosen.copyWith(changes);
    _refreshStart();
}

void TopicScanSheet::_refreshStart()
{
    // _start stands for all the configure widgets; when it is null there is nothing to refresh.
    if (!_start)
        return;
    const TopicScanScope &scope = _chosen;
    const QString off = QStringLiteral("Off");
    const auto books = scope.bibleBookIds.size();
    const auto canon = TopicScanScope::allBookIds().size();
    // Only the number of ids is compared, which relies on the list having no duplicates. If
    // allBookIds() held 66 ids, 0 chosen would read "Off", 5 "5 of 66 books" and 66 "Whole Bible".
    _bibleSubtitle->setText(books == 0        ? off
                            : books == canon ? QStringLiteral("Whole Bible")
                                             : QStringLiteral("%1 of %2 books").arg(books).arg(canon));
    // The Bible switch writes a list of books, not a flag, so its position is read back from the
    // scope: the picker can change that list as well, without the switch being touched.
    _bibleSwitch->setValue(scope.bibleEnabled());
    _chooseBooks->setVisible(scope.bibleEnabled());
    _bibleCard->setOn(scope.bibleEnabled());
    _lettersCard->setOn(scope.lettersEnabled);
    _hymnsCard->setOn(scope.hymnsEnabled);
    // The order of the tests matters. Off comes before the rest, and loading comes before the
    // count, because an _info that has not arrived yet would otherwise read as an unavailable
    // catalogue. With nothing in scope, counted tells a server that offers none from a catalogue
    // without counts. A cap of 0 means no cap, as for hymns; with a cap of 40, 100 items read "Top
    // 40 of 100" and 40 read "40 in scope".
    const auto catalogText = [this, &off](bool enabled, int inScope, int cap, const QString &items) {
        if (!enabled)
            return off;
        if (!_infoLoaded)
            return QStringLiteral("Loading catalog\u2026");
        if (inScope < 1 && _info.counted)
            return QStringLiteral("The server offers no %1 \u2014 nothing will be scanned").arg(items);
        if (inScope < 1)
            return QStringLiteral("Catalog unavailable \u2014 nothing will be scanned");
        if (cap > 0 && inScope > cap)
            return QStringLiteral("Top %1 of %2").arg(cap).arg(inScope);
        return QStringLiteral("%1 in scope").arg(inScope);
    };
    _lettersSubtitle->setText(
        catalogText(scope.lettersEnabled, _info.lettersInScope(scope.letterTraditions), TopicScanService::kLetterCap,
                    QStringLiteral("letters")));
    _hymnsSubtitle->setText(
        catalogText(scope.hymnsEnabled, _info.hymnsInScope(scope.hymnTraditions), 0, QStringLiteral("hymns")));
    // A corpus that is off, or a catalogue still loading, gets an empty map, which hides the chip
    // row. The chosen traditions stay in the scope, so they are selected again when the corpus is
    // switched back on.
    _letterChips->setChoices(scope.lettersEnabled && _infoLoaded ? _info.letterTraditionCounts : QHash<QString, int>{},
                             scope.letterTraditions);
    _hymnChips->setChoices(scope.hymnsEnabled && _infoLoaded ? _info.hymnTraditionCounts : QHash<QString, int>{},
                           scope.hymnTraditions);
    const int requests = TopicScanService::instance().estimateRequests(scope, _info);
    _estimate->setText(QStringLiteral("About %1 ").arg(requests)
                       + (requests == 1 ? QStringLiteral("request") : QStringLiteral("requests")));
    // Start needs something to scan, the loaded catalogue info that is passed to the run, and a
    // name that is more than spaces. An empty definition does not block it.
    const bool ready = !scope.isEmpty() && _infoLoaded && !_name->text().trimmed().isEmpty();
    _start->setEnabled(ready);
    _startRing->setActive(ready);
}

QCoro::Task<> TopicScanSheet::_pickBooks(QPointer<TopicScanSheet> self)
{
    QCoro::Task<std::optional<QStringList>> picking = showTopicScanBookPicker(self.data(), self->_chosen.bibleBookIds);
    const std::optional<QStringList> books = co_await std::move(picking);
    // By the time the picker answers, the sheet may be gone or in another stage. No value means
    // the picker was dismissed and the scope stays; an empty list is a real choice and leaves no
    // Bible book in the scope.
    if (self && books && self->_stage == Stage::configure)
        self->_changeScope({.bibleBookIds = *books});
}

// Used for the first display and again after a failed run, so the fields and switches are filled
// from members rather than from defaults.
void TopicScanSheet::_showConfigure()
{
    _clear();
    _stage = Stage::configure;
    QPointer<TopicScanSheet> self(this);
    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(new KitIcon(QStringLiteral("auto_awesome"), 22, &AppColors::primary));
    title->addWidget(new KitText(QStringLiteral("Scan with AI"), {.font = kitFont(19, 700), .wrap = false}), 1);
    title->addWidget(new RoundIconButton(QStringLiteral("close"), 22, 40, QStringLiteral("Close"), true, [self] {
        if (self && self->_sheet)
            self->_sheet->close();
    }));
    _column->addLayout(title);
    if (const QString note = targetNote(); !note.isEmpty())
        _column->addWidget(new KitText(note, {.font = kitFont(12.5), .colour = &AppColors::textMuted}));
    _column->addWidget(topicFieldLabel(QStringLiteral("Name")));
    _name = topicNameField(_nameText, QStringLiteral("Topic name"));
    _column->addWidget(_name);
    _column->addWidget(topicFieldLabel(QStringLiteral("Definition \u2014 the scan matches against YOUR framing")));
    _definition = topicDescriptionField(_definitionText,
                                        QStringLiteral("e.g., God's unmerited favor toward sinners in Christ\u2026"));
    _column->addWidget(_definition);
    _bibleSubtitle = scanSubtitle();
    _lettersSubtitle = scanSubtitle();
    _hymnsSubtitle = scanSubtitle();
    // Switching on selects the whole Bible. An earlier choice of books is not remembered: off
    // empties the list, and on fills it completely.
    _bibleSwitch = new KitSwitch(_chosen.bibleEnabled(), [self](bool on) {
        if (self)
            self->_changeScope({.bibleBookIds = on ? TopicScanScope::allBookIds() : QStringList{}});
    }, QStringLiteral("Bible"));
    _chooseBooks = topicTextButton(QStringLiteral("Choose books"), AppColors::primary());
    connect(_chooseBooks, &QPushButton::clicked, this, [self] { startDetached(_pickBooks(self)); });
    _bibleCard = scanCorpusCard(QStringLiteral("menu_book"), QStringLiteral("Bible"), _bibleSubtitle, _bibleSwitch, _chooseBooks);
    _column->addWidget(_bibleCard);
    _letterChips = new TopicScanTraditionChips([self](const QStringList &chosen) {
        if (self)
            self->_changeScope({.letterTraditions = chosen});
    });
    _lettersCard = scanCorpusCard(QStringLiteral("mail_outlined"), QStringLiteral("Letters"), _lettersSubtitle,
                                      new KitSwitch(_chosen.lettersEnabled, [self](bool on) {
                                          if (self)
                                              self->_changeScope({.lettersEnabled = on});
                                      }, QStringLiteral("Letters")),
                                      nullptr, _letterChips);
    _column->addWidget(_lettersCard);
    _hymnChips = new TopicScanTraditionChips([self](const QStringList &chosen) {
        if (self)
            self->_changeScope({.hymnTraditions = chosen});
    });
    _hymnsCard = scanCorpusCard(QStringLiteral("music_note"), QStringLiteral("Hymns"), _hymnsSubtitle,
                                      new KitSwitch(_chosen.hymnsEnabled, [self](bool on) {
                                          if (self)
                                              self->_changeScope({.hymnsEnabled = on});
                                      }, QStringLiteral("Hymns")),
                                      nullptr, _hymnChips);
    _column->addWidget(_hymnsCard);
    _estimate = new KitText(QString(), {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false});
    _column->addWidget(_estimate);
    auto *actions = new QHBoxLayout;
    _start = topicFilledButton(QStringLiteral("Start scan"), 48, 24);
    connect(_start, &QPushButton::clicked, this, [self] {
        if (!self || !self->_name || self->_name->text().trimmed().isEmpty())
            return;
        // The texts are copied out of the fields before _showRunning clears them. The running
        // title and _saveMatches read them later, and _showConfigure puts them back after a
        // failure.
        self->_nameText = self->_name->text().trimmed();
        self->_definitionText = self->_definition->toPlainText().trimmed();
        // Each run gets its own token, because one cancelled in an earlier run would stop the next
        // scan as well.
        self->_cancel = std::make_shared<TopicScanCancelToken>();
        TopicScanRunArgs args{.cancelToken = self->_cancel,
                              .catalogInfo = self->_info,
                              .definition = self->_definitionText,
                              .name = self->_nameText,
                              .onProgress = [self](const TopicScanProgress &progress) {
                                  if (self)
                                      self->showProgress(progress);
                              },
                              .scope = self->_chosen};
        // The running stage has to be in place before the scan starts, since the coroutine begins
        // at once: showProgress displays nothing in another stage, and a run that failed
        // immediately would have its return to configure overwritten.
        self->_showRunning();
        startDetached(_runScan(self, std::move(args)));
    });
    markDefaultAction(_start);
    _startRing = new AnimatedGradientBorder(
        _start, {.radius = 26, .strokeWidth = 2, .colors = topicScanRingColors(), .duration = std::chrono::milliseconds(5200)});
    actions->addWidget(_startRing, 1);
    _column->addLayout(actions);
    // Connected last because _refreshStart touches all the widgets built above. The definition
    // needs no such connection, as it has no part in whether Start is enabled.
    connect(_name, &QLineEdit::textChanged, this, &TopicScanSheet::_refreshStart);
    _refreshStart();
}

QCoro::Task<> TopicScanSheet::_loadInfo(QPointer<TopicScanSheet> self)
{
    QCoro::Task<TopicScanCatalogInfo> loading = TopicScanCatalogInfoLoader::instance().load();
    const TopicScanCatalogInfo info = co_await std::move(loading);
    if (!self)
        co_return;
    self->_info = info;
    self->_infoLoaded = true;
    self->_refreshStart();
}

void TopicScanSheet::_showRunning()
{
    _clear();
    _stage = Stage::running;
    _column->addWidget(new KitText(QStringLiteral("Scanning for ") + _nameText, {.font = kitFont(20, 700), .wrap = false}));
    _status = new KitText(kPreparing, {.font = kitFont(13.5, 600), .wrap = false});
    _column->addWidget(_status);
    _bar = new QProgressBar;
    _bar->setObjectName(QStringLiteral("TopicScanProgress"));
    _bar->setTextVisible(false);
    _bar->setFixedHeight(8);
    // A range of 0 to 0 makes QProgressBar show a busy animation, which lasts until the first
    // progress report sets a real range.
    _bar->setRange(0, 0);
    _column->addWidget(_bar);
    _tally = new KitText(QString(), {.font = kitFont(12.5), .colour = &AppColors::textMuted, .wrap = false});
    _column->addWidget(_tally);
    _feed = new KitText(QString(), {.font = kitFont(12), .colour = &AppColors::textSecondary, .maxLines = kFeedLines});
    _column->addWidget(_feed);
    QPushButton *stopButton = topicTextButton(QStringLiteral("Stop \u2014 keep matches found so far"), AppColors::primary(), true);
    connect(stopButton, &QPushButton::clicked, this, &TopicScanSheet::stop);
    _column->addWidget(stopButton, 0, Qt::AlignLeft);
}

// Only asks the run to end. The stage changes later, when runScan returns and _runScan shows what
// was found; before the first scan there is no token and nothing happens.
void TopicScanSheet::stop()
{
    if (_cancel)
        _cancel->cancel();
}

void TopicScanSheet::showProgress(const TopicScanProgress &progress)
{
    // Kept before the stage is tested, because _askAbandon takes its figures from here and not
    // from the widgets.
    _progress = progress;
    if (_stage != Stage::running || !_status)
        return;
    _status->setText(progressStatus(progress.done, progress.total));
    // With a total of 0 the range would be 0 to 0 again and the bar would fall back to its busy
    // animation, so the upper end is at least 1.
    _bar->setRange(0, std::max(1, progress.total));
    _bar->setValue(progress.done);
    _tally->setText(QStringLiteral("%1 verses \u00b7 %2 letters \u00b7 %3 hymns")
                        .arg(progress.verseCount)
                        .arg(progress.letterCount)
                        .arg(progress.hymnCount));
    _feed->setText(progress.recent.mid(0, kFeedLines).join(QLatin1Char('\n')));
}

QCoro::Task<> TopicScanSheet::_runScan(QPointer<TopicScanSheet> self, TopicScanRunArgs args)
{
    // Either run holds a value or the scan threw, and failure carries the message. Both are dealt
    // with after the try block, so the interface is touched only once the sheet is known to be
    // there and not discarded.
    std::optional<TopicScanRun> run;
    QString failure;
    try {
        QCoro::Task<TopicScanRun> running = TopicScanService::instance().runScan(std::move(args));
        run = co_await std::move(running);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || self->_discarded)
        co_return;
    // The message appears over a rebuilt configure stage, where the name, definition and scope are
    // as they were, so the scan can be started again directly. An exception without a text gets a
    // general sentence.
    if (!run) {
        startDetached(showSnackBar(self.data(), failure.isEmpty() ? QStringLiteral("The scan could not run.") : failure));
        self->_showConfigure();
        co_return;
    }
    self->_run = *run;
    self->_showSummary();
}

void TopicScanSheet::_showSummary()
{
    _clear();
    _stage = Stage::summary;
    const bool early = !_run.complete;
    _column->addWidget(new KitText(early ? QStringLiteral("Scan stopped early") : QStringLiteral("Scan complete"),
                                   {.font = kitFont(20, 700), .wrap = false}));
    // The noun follows the number: 1 gives "1 scan part failed", 3 gives "3 scan parts failed".
    if (_run.failedRequests > 0)
        _column->addWidget(new KitText(
            QStringLiteral("%1 scan %2 failed and can be retried by re-running the scan.")
                .arg(_run.failedRequests)
                .arg(_run.failedRequests == 1 ? QStringLiteral("part") : QStringLiteral("parts")),
            {.font = kitFont(12.5), .colour = &AppColors::warning}));
    _summaryCounts.clear();
    // The three tuples must have exactly the same types, or the braced list has no common element
    // type to loop over. Each count is also kept as plain text, so 4 letters add "Letters 4" to
    // _summaryCounts.
    for (const auto &[icon, label, count] : {std::tuple{QStringLiteral("menu_book"), QStringLiteral("Bible verses"),
                                                        _run.result.verses.size()},
                                             std::tuple{QStringLiteral("mail_outlined"), QStringLiteral("Letters"),
                                                        _run.result.letters.size()},
                                             std::tuple{QStringLiteral("music_note"), QStringLiteral("Hymns"),
                                                        _run.result.hymns.size()}}) {
        _column->addWidget(scanCountRow(icon, label, count));
        _summaryCounts.append(label + QLatin1Char(' ') + QString::number(count));
    }
    const qsizetype matches = _run.result.matchCount();
    auto *actions = new QHBoxLayout;
    QPointer<TopicScanSheet> self(this);
    _discard = topicTextButton(QStringLiteral("Discard"), AppColors::primary());
    connect(_discard, &QPushButton::clicked, this, [self] { startDetached(_discardMatches(self)); });
    actions->addWidget(_discard);
    actions->addStretch(1);
    _save = topicFilledButton((savesIntoSource() ? QStringLiteral("Update topic with ") : QStringLiteral("Create topic with "))
                             + matchesText(matches));
    // With no matches there is nothing to store, so only discarding is left.
    _save->setEnabled(matches > 0);
    connect(_save, &QPushButton::clicked, this, [self] { startDetached(_saveMatches(self)); });
    actions->addWidget(_save);
    _column->addLayout(actions);
}

QCoro::Task<> TopicScanSheet::_saveMatches(QPointer<TopicScanSheet> self)
{
    // _saving stops a second click from adding another topic while the first save is still
    // waiting.
    if (!self || self->_saving || !self->_study || !self->_scans)
        co_return;
    self->_saving = true;
    // Three cases: the source topic, a topic created by an earlier attempt that then failed, or no
    // id yet, in which case a topic is added below.
    std::optional<QString> topicId = self->savesIntoSource() ? std::optional(self->_source->id) : self->_createdTopicId;
    bool saved = false;
    try {
        if (!topicId) {
            const QString colour = self->_source ? self->_source->color : kDefaultColor;
            // Noted before the add starts, because afterwards the new topic could no longer be
            // told from the old ones.
            const QSet<QString> before = scanSheetTopicIds(*self->_study);
            // A second "Faith" beside the first would have nothing to tell them apart.
            QCoro::Task<Topic> adding =
                self->_study->addTopic(distinctScanTopicName(self->_nameText, self->_study->topics()), colour,
                                       self->_definitionText.isEmpty() ? std::nullopt : std::optional(self->_definitionText));
            try {
                const Topic added = co_await std::move(adding);
                topicId = added.id;
            } catch (const std::exception &) {
                // The store may hold the topic although writing it failed: a retry saves into it.
                if (self && self->_study)
                    self->_createdTopicId = scanSheetNewTopicId(*self->_study, before);
                // Passed on to the outer handler, which logs it and leaves saved false, so nothing
                // is stored under a missing id.
                throw;
            }
            // Remembered before the result is stored: if that step fails, the next attempt saves
            // into this topic instead of adding a second one.
            if (self)
                self->_createdTopicId = topicId;
        }
        if (self) {
            TopicScanResult::Changes changes{.topicId = *topicId, .topicName = std::nullopt};
            // A new topic may be named apart from what was scanned ("… (AI scan)"): the result
            // records the name of the topic it was saved as, so it reads as scanned under it.
            if (!self->savesIntoSource() && self->_study)
                for (const Topic &topic : self->_study->topics())
                    if (topic.id == *topicId)
                        changes.topicName = topic.name;
            // A copy is changed, so _run still holds the scan as it came back and a retry starts
            // from the same data. The copy lives in the coroutine's frame and so lasts through the
            // wait.
            TopicScanResult result = self->_run.result.copyWith(changes);
            QCoro::Task<> storing = self->_scans->save(result, self->_run.coverage);
            co_await std::move(storing);
            saved = true;
        }
    } catch (const std::exception &error) {
        qWarning("Saving the scan failed: %s", error.what());
    }
    if (!self)
        co_return;
    // Released after success and failure alike; after a failure the summary stays open and the
    // save button works again.
    self->_saving = false;
    if (!saved) {
        startDetached(showSnackBar(self.data(), QStringLiteral("Couldn't save the scan.")));
        co_return;
    }
    if (self->_sheet)
        self->_sheet->close(*topicId);
}

// Asks only when there are matches to lose. Any answer but the second button, including none,
// leaves the sheet open.
QCoro::Task<> TopicScanSheet::_discardMatches(QPointer<TopicScanSheet> self)
{
    const qsizetype matches = self->_run.result.matchCount();
    if (matches > 0) {
        QCoro::Task<std::optional<int>> asking = showAlertDialog(
            self.data(), QStringLiteral("Discard these matches?"),
            QStringLiteral("%1 from this scan haven't been saved.").arg(matchesText(matches)),
            {{QStringLiteral("Keep")}, {QStringLiteral("Discard"), AlertAction::Tone::destructive}});
        const std::optional<int> chosen = co_await std::move(asking);
        // Index 1 is "Discard", the second button in the list.
        if (chosen != 1)
            co_return;
    }
    if (self && self->_sheet)
        self->_sheet->close();
}

QCoro::Task<std::optional<QString>> runTopicAiScan(QPointer<QWidget> context, QString definition, QString name,
                                                   std::optional<Topic> sourceTopic, BibleStudyStore &study,
                                                   TopicScanResultsStore &scans)
{
    // The build function holds the stores by QPointer rather than by reference, since it is kept
    // in a std::function apart from this call's parameters.
    QPointer<BibleStudyStore> studyGuard(&study);
    QPointer<TopicScanResultsStore> scansGuard(&scans);
    std::function<QWidget *(ModalSheet &)> build = [definition, name, sourceTopic, studyGuard,
                                                   scansGuard](ModalSheet &sheet) -> QWidget * {
        return new TopicScanSheet(sheet, definition, name, sourceTopic, *studyGuard, *scansGuard);
    };
    // The handle, the tap beside the sheet and general dismissal are turned off, so a stray
    // gesture does not end a scan; the sheet's own buttons and its question while running decide
    // instead.
    ModalSheetOptions options{.dragHandle = false, .barrierDismissible = false, .dismissible = false};
    co_return co_await closedWith<QString>(showModalBottomSheet(std::move(context), std::move(build), options));
}

} // namespace lectorio
