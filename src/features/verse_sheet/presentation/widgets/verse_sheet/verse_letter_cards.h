#pragma once

// The pieces of the verse sheet's Letters tab: the card of a letter the user
// linked (with removal after asking), their list under "Your references",
// the tab's empty note, and the online section's row of a catalogue letter
// with its section chip and "View Full Letter".

#include "features/verse_sheet/application/verse_letter_matches.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

class ConnectivityStore;
class PersonalLetterRefsStore;
class TapSurface;

// What a letter card does: open a letter's page, and remove a link (none: no removal).
struct LetterCardActions {
    std::function<void(const QString &letterId)> openLetter;
    QPointer<PersonalLetterRefsStore> refs;
};

// Asks "Remove reference?" and removes the link only on "Remove".
QCoro::Task<> confirmLetterLinkRemoval(QPointer<QWidget> context, PersonalLetterMatch match,
                                           QPointer<PersonalLetterRefsStore> refs);

class PersonalLetterMatchCard final : public QWidget {
    Q_OBJECT
public:
    PersonalLetterMatchCard(PersonalLetterMatch match, LetterCardActions actions, QWidget *parent = nullptr);
    [[nodiscard]] const PersonalLetterMatch &match() const { return _match; }
    [[nodiscard]] TapSurface *removeButton() const { return _remove; }
    [[nodiscard]] TapSurface *viewButton() const { return _view; }

private:
    PersonalLetterMatch _match;
    TapSurface *_remove = nullptr;
    TapSurface *_view = nullptr;
};

// A muted icon and a semi-bold muted text.
class LettersSectionHeader final : public QWidget {
    Q_OBJECT
public:
    LettersSectionHeader(const QString &icon, const QString &text, QWidget *parent = nullptr);
};

// "Your references · N" and a card per match; nothing for no match.
class LettersTabList final : public QWidget {
    Q_OBJECT
public:
    LettersTabList(const QList<PersonalLetterMatch> &matches, const LetterCardActions &actions, QWidget *parent = nullptr);
    [[nodiscard]] QList<PersonalLetterMatchCard *> cards() const;
};

// A mail icon and the message, muted.
class LettersEmptyState final : public QWidget {
    Q_OBJECT
public:
    explicit LettersEmptyState(const QString &message, QWidget *parent = nullptr);
    [[nodiscard]] const QString &message() const { return _message; }

private:
    QString _message;
};

// "Section: " and the section id in a small bordered box.
class SectionChip final : public QWidget {
    Q_OBJECT
public:
    explicit SectionChip(const QString &sectionId, QWidget *parent = nullptr);
    [[nodiscard]] const QString &text() const { return _text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
};

class OnlineLetterRow final : public QWidget {
    Q_OBJECT
public:
    OnlineLetterRow(OnlineLetterMatch match, ConnectivityStore &connectivity, std::function<void()> onOpen,
                    QWidget *parent = nullptr);
    [[nodiscard]] const OnlineLetterMatch &match() const { return _match; }
    // Null without a section.
    [[nodiscard]] SectionChip *sectionChip() const { return _chip; }
    [[nodiscard]] TapSurface *viewButton() const { return _view; }
    [[nodiscard]] QWidget *card() const { return _card; }

private:
    OnlineLetterMatch _match;
    SectionChip *_chip = nullptr;
    TapSurface *_view = nullptr;
    QWidget *_card = nullptr;
};

} // namespace lectorio
