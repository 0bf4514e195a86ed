#pragma once

// The card of one confession section in the reader, and its Copy and Save
// actions. Stateless: everything it shows comes from the caller.

#include "models/confessions/confession_section.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class BibleJsonService;

class ConfessionAudioLabelPill;
class ConfessionHighlightText;
class Router;
class TranslationStore;

// Icon over label, or (compact) an icon alone with the label as tooltip.
class ConfessionSectionAction final : public QWidget {
    Q_OBJECT
public:
    ConfessionSectionAction(QString icon, QString label, std::function<void()> action, bool compact, bool active,
                            QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isActive() const { return _active; }
    void trigger();

private:
    QString _label;
    bool _active;
    std::function<void()> _action;
};

// "Copy" and "Save" ("Saved", active, when bookmarked).
class ConfessionSectionActions final : public QWidget {
    Q_OBJECT
public:
    ConfessionSectionActions(bool bookmarked, std::function<void()> onCopy, std::function<void()> onSave, bool compact,
                             QWidget *parent = nullptr);
    [[nodiscard]] ConfessionSectionAction *copyAction() const { return _copy; }
    [[nodiscard]] ConfessionSectionAction *saveAction() const { return _save; }

private:
    ConfessionSectionAction *_copy;
    ConfessionSectionAction *_save;
};

// Where a proof-text chip opens its sheet: the reading translation and the router.
struct ConfessionProofTextHost {
    QPointer<TranslationStore> translations;
    QPointer<Router> router;
    // The proof texts' previews quote it.
    BibleJsonService *text = nullptr;
};

struct ConfessionSectionCardOptions {
    bool modern = false;
    std::optional<QString> chapterLabel;
    std::optional<QString> chapterTitle;
    bool selected = false;
    bool highlighted = false;
    bool narrationActive = false;
    QString markTerm;
    bool bookmarked = false;
    bool hideTitle = false;
    // The reading font size of the reading preferences.
    double bodySize = 17;
    std::function<void()> onTap;
    std::function<void()> onCopy;
    std::function<void()> onSave;
};

class ConfessionSectionCard final : public QWidget {
    Q_OBJECT
public:
    ConfessionSectionCard(ConfessionSection section, ConfessionSectionCardOptions options, ConfessionProofTextHost host,
                          QWidget *parent = nullptr);

    [[nodiscard]] const ConfessionSection &section() const { return _section; }
    [[nodiscard]] const ConfessionSectionCardOptions &options() const { return _options; }
    [[nodiscard]] ConfessionHighlightText *body() const { return _body; }
    [[nodiscard]] ConfessionSectionActions *actions() const { return _actions; }
    [[nodiscard]] ConfessionAudioLabelPill *labelPill() const { return _pill; }
    // The citations of the chips, in order.
    [[nodiscard]] QStringList chipCitations() const;
    // Opens the sheet of the chip at the index, as a tap on it would.
    void tapProofText(int index);

private:
    ConfessionSection _section;
    ConfessionSectionCardOptions _options;
    ConfessionProofTextHost _host;
    ConfessionHighlightText *_body;
    ConfessionSectionActions *_actions;
    ConfessionAudioLabelPill *_pill;
};

} // namespace lectorio
