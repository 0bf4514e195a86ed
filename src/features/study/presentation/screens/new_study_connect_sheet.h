#pragma once

// "Connect related verses": after a new study is made, its unlinked cross
// references to tick, type and link in one press, or any passage added by hand.

#include "services/study/new_study_connect_data.h"
#include "models/study/reference_link.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lectorio {

class BibleStudyStore;
class ConnectXrefCard;
class KitText;
class BibleJsonService;
class NewNotePickerPrimaryButton;
class TapSurface;

class NewStudyConnectSheet final : public QWidget {
    Q_OBJECT
public:
    using Close = std::function<void()>;
    using Selection = QList<std::pair<int, ReferenceType>>;

    NewStudyConnectSheet(QPointer<BibleStudyStore> store, BibleJsonService &text, QString passageId,
                         NewStudyConnectData data, Close close, QWidget *parent = nullptr);

    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString topicsText() const;
    [[nodiscard]] const QList<ResolvedXref> &items() const { return _items; }
    // Card index and type, in the order the cards were ticked.
    [[nodiscard]] const Selection &selection() const { return _selection; }
    [[nodiscard]] QList<ConnectXrefCard *> cards() const;
    [[nodiscard]] NewNotePickerPrimaryButton *primaryButton() const { return _primary; }
    [[nodiscard]] QWidget *closeButton() const { return _closeButton; }
    [[nodiscard]] TapSurface *addPassageButton() const { return _addPassage; }
    [[nodiscard]] bool isCommitting() const { return _committing; }

    void _toggleXref(int index);
    void _setType(int index, ReferenceType type);
    // A hand-picked passage: ticks the card of the same passage, skips one the
    // study already links to, or goes first, ticked "related".
    void _addCard(ResolvedXref item);
    [[nodiscard]] static QString _cardKey(const ResolvedXref &item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] std::optional<ReferenceType> typeAt(int index) const;
    void present();
    static QCoro::Task<> _openCardTypePicker(QPointer<NewStudyConnectSheet> self, QString key);
    static QCoro::Task<> _addCustomPassage(QPointer<NewStudyConnectSheet> self);
    static QCoro::Task<> _commit(QPointer<NewStudyConnectSheet> self);
    [[nodiscard]] int indexOfKey(const QString &key) const;

    QPointer<BibleStudyStore> _store;
    BibleJsonService &_text;
    QString _passageId;
    NewStudyConnectData _data;
    Close _close;
    QList<ResolvedXref> _items;
    Selection _selection;
    bool _committing = false;

    KitText *_subtitle;
    KitText *_topics;
    QWidget *_closeButton;
    TapSurface *_addPassage;
    QVBoxLayout *_cardColumn;
    QHash<QString, ConnectXrefCard *> _cards;
    NewNotePickerPrimaryButton *_primary;
};

// Shows the sheet when there is data (loaded here when not given) and
// completes when it closes; at once when there is none.
QCoro::Task<> showNewStudyConnectSheet(QPointer<QWidget> context, QString passageId, QPointer<BibleStudyStore> store,
                                       BibleJsonService &text, std::optional<NewStudyConnectData> data = std::nullopt);

} // namespace lectorio
