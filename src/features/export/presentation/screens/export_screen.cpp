/*
 * Holds the export screen's state and runs the export. Format and content taps change the state
 * and then reapply it to all options and chips, while changes in the study store refresh the
 * counts. An export goes through confirmation, path choice, writing and an outcome dialog, and it
 * stops quietly if the user backs out or the screen or store disappears on the way.
 */
#include "features/export/presentation/screens/export_screen.h"

#include "features/export/application/export_study_text.h"
#include "features/export/presentation/export_study_file.h"
#include "features/export/presentation/screens/export_screen_widgets.h"
#include "services/study/bible_study_store.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "utils/async.h"

namespace lectorio {

ExportScreen::ExportScreen(BibleStudyStore &study, Router &router, QWidget *parent)
    : QWidget(parent), _study(&study), _router(&router)
{
    setObjectName(QStringLiteral("ExportScreen"));
    // Must come first: it fills the maps that both refresh methods read, and _refreshCounts
    // dereferences the looked-up widgets without a null check.
    _buildExportScreen();
    connect(&study, &BibleStudyStore::changed, this, &ExportScreen::_refreshCounts);
    _refresh();
    _refreshCounts();
}

void ExportScreen::setFormat(const QString &format)
{
    _format = format;
    _refresh();
}

void ExportScreen::toggleContent(const QString &key)
{
    _selection.toggle(key);
    _refresh();
}

void ExportScreen::_refresh()
{
    for (auto it = _formats.cbegin(); it != _formats.cend(); ++it)
        it.value()->setSelected(it.key() == _format);
    for (auto it = _chips.cbegin(); it != _chips.cend(); ++it)
        it.value()->setSelected(_selection.shows(it.key()));
}

void ExportScreen::_refreshCounts()
{
    if (!_study)
        return;
    const int passages = int(_study->passages().size());
    const int topics = int(usersOwnTopics(_study->topics(), _study->passageTopics()).size());
    const int references = int(_study->references().size());
    const int notes = int(_study->notes().size());
    // Passages are not part of this sum: with 5 passages, 2 topics, 3 references and 4 notes the
    // "all" chip shows 9.
    _chips.value(kExportAll)->setCount(topics + references + notes);
    _chips.value(QStringLiteral("topics"))->setCount(topics);
    _chips.value(QStringLiteral("references"))->setCount(references);
    _chips.value(QStringLiteral("notes"))->setCount(notes);
    // These labels are the map keys, so they must match kExportSummaryLabels letter for letter.
    _summary.value(QStringLiteral("Passages"))->setValue(passages);
    _summary.value(QStringLiteral("Topics tagged"))->setValue(topics);
    _summary.value(QStringLiteral("Cross-references"))->setValue(references);
    _summary.value(QStringLiteral("Study notes"))->setValue(notes);
}

QCoro::Task<> ExportScreen::handleExport()
{
    QPointer<ExportScreen> self = this;
    // Copied so that the confirmation text, file name and written content agree even if the
    // choices change while a dialog is open.
    const QString format = _format;
    const ExportSelection selection = _selection;
    QCoro::Task<std::optional<int>> confirming =
        showAlertDialog(self.data(), QStringLiteral("Export Study"), exportConfirmationMessage(format, selection),
                        {{QStringLiteral("Cancel")}, {QStringLiteral("Export"), AlertAction::Tone::primary}});
    const std::optional<int> chosen = co_await std::move(confirming);
    // The result is the button's index: 0 is Cancel and 1 is Export, and an empty result also
    // differs from 1. self is tested before _study because _study is a member of the screen that
    // may be gone.
    if (chosen != 1 || !self || !_study)
        co_return;
    QCoro::Task<std::optional<QString>> choosing =
        ExportSaveDialog::current().choosePath(self.data(), exportFileNameFor(format), format);
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path || !self || !_study)
        co_return;
    // The snapshot is taken only now, so changes made to the study while the dialogs were open are
    // included.
    const std::optional<QString> failure =
        writeExportStudyFile(*path, format, exportStudySections(_study->currentSnapshot(), selection));
    QCoro::Task<std::optional<int>> outcome =
        failure ? showAlertDialog(self.data(), QStringLiteral("Couldn't export your study."), *failure,
                                  {{QStringLiteral("Close")}})
                : showAlertDialog(self.data(), QStringLiteral("Success"),
                                  QStringLiteral("Your study has been prepared for export!"), {{QStringLiteral("Close")}});
    co_await std::move(outcome);
}

} // namespace lectorio
