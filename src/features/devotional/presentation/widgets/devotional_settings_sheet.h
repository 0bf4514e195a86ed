#pragma once

// The devotional settings: translation, reading depth, where the user is in
// faith, Bible familiarity and the reading mode; every choice applies at once
// through the profile store.

#include "services/devotional/progress/devotional_profile.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/sheets/settings_sheet.h"

#include <qcoro/qcorotask.h>

namespace lectorio {

class BibleJsonService;

class DevotionalProfileStore;
class TranslationStore;

struct DevotionalSettingsSources {
    DevotionalProfileStore *profile = nullptr;
    TranslationStore *translations = nullptr;
    // Loads a newly chosen translation; none loads nothing.
    BibleJsonService *text = nullptr;
};

// The short labels the rows show.
[[nodiscard]] QString devotionalDepthLabel(DevotionalDepth depth);
[[nodiscard]] QString devotionalFaithLabel(FaithStage stage);
[[nodiscard]] QString devotionalFamiliarityLabel(ScriptureFamiliarity familiarity);
[[nodiscard]] QString devotionalReadingModeLabel(ScriptureReadingMode mode);

// The reading-mode chooser's options for a depth, and its note (none at chapter depth).
[[nodiscard]] QList<SheetOption> devotionalReadingModeOptions(DevotionalDepth depth);
[[nodiscard]] std::optional<QString> devotionalReadingModeNote(DevotionalDepth depth);
// A new depth; leaving chapter depth moves a chapter plan back to the guided rotation.
[[nodiscard]] DevotionalProfile devotionalWithDepth(const DevotionalProfile &profile, DevotionalDepth depth);

class DevotionalSettingsControls final : public SettingsSheetRows {
    Q_OBJECT
public:
    explicit DevotionalSettingsControls(DevotionalSettingsSources sources, QWidget *parent = nullptr);
    // The rows' titles and shown values, in order.
    [[nodiscard]] QList<QPair<QString, QString>> rows() const { return _rows; }

    QCoro::Task<> pickDepth();
    QCoro::Task<> pickFaith();
    QCoro::Task<> pickFamiliarity();
    QCoro::Task<> pickReadingMode();

protected:
    void buildRows(QVBoxLayout &rows) override;

private:
    [[nodiscard]] DevotionalProfile _profile() const;

    DevotionalSettingsSources _sources;
    QList<QPair<QString, QString>> _rows;
};

// The shared translation sheet for whole-canon translations; a pick sets the reader's translation.
QCoro::Task<> pickDevotionalTranslation(QPointer<QWidget> context, QPointer<TranslationStore> translations,
                                        BibleJsonService *text);

// Completes when the sheet closes.
QCoro::Task<> showDevotionalSettingsSheet(QPointer<QWidget> context, DevotionalSettingsSources sources);

} // namespace lectorio
