#pragma once

// The "Witness map" card: one varying verse of the chapter at a time, its
// readings and the witnesses that carry each, as the verse orbit map.

#include "features/insights/application/edition_verse_english.h"
#include "features/insights/application/edition_witnesses.h"
#include "features/insights/presentation/widgets/edition_card_frame.h"
#include "shared/widgets/gestures/tap_surface.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleJsonService;

class EditionVerseOrbitPanel;

class EditionVerseChip final : public TapSurface {
    Q_OBJECT
public:
    EditionVerseChip(QString label, QString semanticLabel, bool selected, std::function<void()> onTap,
                     QWidget *parent = nullptr);
    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    bool _selected;
};

class EditionVerseMapSection final : public QWidget {
    Q_OBJECT
public:
    // Without the text service the verses' English is not read.
    EditionVerseMapSection(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses,
                           QString translationId, BibleJsonService *text,
                           std::function<void(const QString &)> openEdition, QWidget *parent = nullptr);

    void setComparison(std::shared_ptr<const EditionWitnesses> comparison, int chapter, QList<int> verses);
    void select(int verse);

    // The verses the apparatus marks, in order, and the one mapped (0: none).
    [[nodiscard]] const QList<int> &varyingVerses() const { return _varying; }
    [[nodiscard]] int currentVerse() const { return _current; }
    [[nodiscard]] const QString &attribution() const { return _attribution; }
    [[nodiscard]] const QList<EditionVerseChip *> &chips() const { return _chips; }
    // Null while the verse's English is asked for.
    [[nodiscard]] EditionVerseOrbitPanel *map() const { return _map; }
    // The verse text the map is given.
    [[nodiscard]] QString verseText(int verse) const;

Q_SIGNALS:
    // After each build: the map may have come or gone.
    void built();

private:
    void _build();
    void _buildContent();
    void _startEnglish(int verse, const QList<VariationUnit> &units);

    std::shared_ptr<const EditionWitnesses> _comparison;
    int _chapter = 0;
    QList<int> _verses;
    QString _translationId;
    BibleJsonService *_text;
    std::function<void(const QString &)> _openEdition;
    std::optional<int> _selected;
    QList<int> _varying;
    int _current = 0;
    QString _attribution;
    // The English of one verse at a time: that verse, and its answer once in.
    int _englishVerse = 0;
    bool _englishDone = false;
    std::optional<EditionVerseEnglish> _english;
    std::shared_ptr<int> _englishTicket;
    QVBoxLayout *_column;
    QWidget *_content = nullptr;
    QList<EditionVerseChip *> _chips;
    EditionVerseOrbitPanel *_map = nullptr;
    // The verse the map shows.
    int _keptVerse = 0;
};

class EditionVerseMapCard final : public EditionCardFrame {
    Q_OBJECT
public:
    EditionVerseMapCard(InsightsProviders &providers, Router *router, TranslationStore *translations,
                        InsightsScope scope, QString scopeLabel, QWidget *parent = nullptr);

    [[nodiscard]] EditionVerseMapSection *section() const { return _section; }

private:
    void _show() override;

    BibleJsonService *_text;
    QPointer<EditionVerseMapSection> _section;
};

} // namespace lectorio
