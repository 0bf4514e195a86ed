#pragma once

// Links a stored passage (the source) to another (the target) with a typed
// relationship and an optional note. The target comes from the passage
// picker, a suggested cross-reference or the caller; the AI may suggest the
// type; after the save the user may analyse the link. Below the desktop
// shell's width it shows the narrow layout, from it the desktop one, both
// over the same state.

#include "features/analysis/application/reference_weight_request.h"
#include "services/study/suggested_xrefs.h"
#include "features/study/presentation/screens/add_reference_parts.h"
#include "models/study/bible_passage.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QTextDocument;
class QVBoxLayout;

namespace lectorio {

class BibleJsonService;
class BibleStudyStore;
class TranslationStore;

struct AddReferenceArguments {
    std::optional<QString> passageId;
    std::optional<QString> fromBook;
    std::optional<int> fromChapter;
    std::optional<int> fromVerse;
    std::optional<int> fromVerseEnd;
    std::optional<QString> toBook;
    std::optional<int> toChapter;
    std::optional<int> toVerseStart;
    std::optional<int> toVerseEnd;
};

struct AddReferenceServices {
    QPointer<BibleStudyStore> store;
    QPointer<TranslationStore> translations;
    // The passages' texts for the suggestions; always given.
    BibleJsonService *text = nullptr;
    // Closes the screen (the router's pop).
    std::function<void()> close;
    // The reference-weight analysis; completes when it is closed.
    std::function<QCoro::Task<>(QWidget *context, ReferenceWeightRequest request)> openAnalysis;
    // The passage picker; the chosen stored passage's id, or none.
    std::function<QCoro::Task<std::optional<QString>>(QWidget *context)> pickPassage;
    // The cross-reference lookup of the suggestions; the service when empty.
    SuggestedXrefLookup lookup;
};

class AddReferenceScreen final : public QWidget {
    Q_OBJECT
public:
    AddReferenceScreen(AddReferenceArguments arguments, AddReferenceServices services, QWidget *parent = nullptr);
    ~AddReferenceScreen() override;

    [[nodiscard]] const std::optional<QString> &sourcePassageId() const { return _sourcePassageId; }
    [[nodiscard]] const std::optional<QString> &targetPassageId() const { return _targetPassageId; }
    [[nodiscard]] ReferenceType selectedType() const { return _selectedType; }
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] QTextDocument *noteDocument() const { return _note; }
    [[nodiscard]] bool isSuggesting() const { return _suggesting; }
    [[nodiscard]] bool isPrefilling() const { return _prefilling; }
    [[nodiscard]] bool detailsExpanded() const { return _detailsExpanded; }
    [[nodiscard]] const std::optional<QString> &typeHint() const { return _typeHint; }
    [[nodiscard]] TypeHintTone typeHintTone() const { return _typeHintTone; }
    // The hint is shown only for the target it was produced for.
    [[nodiscard]] bool showsTypeHint() const;
    [[nodiscard]] bool isDesktop() const { return _desktop; }
    [[nodiscard]] const AddReferenceServices &services() const { return _services; }
    [[nodiscard]] std::optional<BiblePassage> sourcePassage() const;
    [[nodiscard]] std::optional<BiblePassage> targetPassage() const;

    // The current layout's named parts (null when it has none).
    [[nodiscard]] QWidget *part(const QString &name) const;

    // The actions of both layouts.
    void pickTargetPassage();
    void selectTargetFromXref(const CrossReference &xref);
    void clearTarget();
    void openTypePicker();
    void setSelectedType(ReferenceType type);
    void suggestReferenceType();
    void save();
    void toggleDetails();
    void closeScreen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend QCoro::Task<> runAddReferencePrefill(QPointer<AddReferenceScreen> screen, AddReferenceArguments arguments);
    friend QCoro::Task<> runAddReferencePick(QPointer<AddReferenceScreen> screen);
    friend QCoro::Task<> runAddReferenceXrefPick(QPointer<AddReferenceScreen> screen, CrossReference xref);
    friend QCoro::Task<> runAddReferenceTypePicker(QPointer<AddReferenceScreen> screen, bool desktop);
    friend QCoro::Task<> runAddReferenceSuggestion(QPointer<AddReferenceScreen> screen);
    friend QCoro::Task<> runAddReferenceSave(QPointer<AddReferenceScreen> screen);

    [[nodiscard]] QString readingTranslation() const;
    [[nodiscard]] bool wantsDesktop() const;
    void setTarget(const std::optional<QString> &targetId);
    void setSource(const std::optional<QString> &sourceId);
    // Rebuilds the layout when what it shows has changed shape.
    void rebuild();
    void rebuildAnimated(bool animate);
    void storeChanged();
    [[nodiscard]] ReferenceWeightRequest analysisRequest(const BiblePassage &source, const BiblePassage &target) const;

    AddReferenceServices _services;
    ReferenceType _selectedType = ReferenceType::parallel;
    QTextDocument *_note;
    std::optional<QString> _targetPassageId;
    std::optional<QString> _sourcePassageId;
    bool _suggesting = false;
    bool _detailsExpanded = false;
    std::optional<QString> _typeHint;
    TypeHintTone _typeHintTone = TypeHintTone::suggestion;
    std::optional<QString> _typeHintTargetId;
    bool _prefilling = false;
    bool _saving = false;
    bool _desktop = false;
    // What the layout was built from, to rebuild only when that changes.
    bool _builtSourceFound = false;
    bool _builtTargetFound = false;
    QVBoxLayout *_column;
    QWidget *_layout = nullptr;
};

} // namespace lectorio
