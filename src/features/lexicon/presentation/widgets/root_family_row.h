#pragma once

// One word of a root family: its lemma, how it stands to the root, its count
// and a bar against the family's commonest word. The studied word is tinted
// and not a control; any other opens its own page.

#include "features/lexicon/application/root_family.h"

#include <QFont>
#include <QWidget>

namespace lectorio {

class Router;

struct RootFamilyRowInputs {
    RootFamilyMember member;
    const RootFamily *family = nullptr;
    bool current = false;
    QFont lemmaFont;
    int familyMax = 0;
    double lemmaWidth = 104;
    bool onChain = false;
    Router *router = nullptr;
};

// The occurrence bar: a track and a fill over count / maximum.
class RootFamilyBar final : public QWidget {
    Q_OBJECT
public:
    RootFamilyBar(double fraction, bool current, QWidget *parent = nullptr);
    [[nodiscard]] double fraction() const { return _fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _fraction;
    bool _current;
};

class RootFamilyRow final : public QWidget {
    Q_OBJECT
public:
    explicit RootFamilyRow(RootFamilyRowInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] const RootFamilyMember &member() const { return _member; }
    [[nodiscard]] bool isCurrent() const { return _current; }
    [[nodiscard]] const QString &detail() const { return _detail; }
    [[nodiscard]] const QString &countText() const { return _count; }
    [[nodiscard]] RootFamilyBar *bar() const { return _bar; }
    // Null for the studied word.
    [[nodiscard]] QWidget *pressable() const { return _pressable; }

    // Transliteration, role, flags, "from" the word it grew from (on the chain only), gloss.
    [[nodiscard]] static QString detailOf(const RootFamilyMember &member, const RootFamily &family, bool onChain);
    // count / maximum within 0..1; 0 for a maximum not above 0.
    [[nodiscard]] static double fractionOf(int count, int maximum);

private:
    RootFamilyMember _member;
    bool _current;
    QString _detail;
    QString _count;
    RootFamilyBar *_bar = nullptr;
    QWidget *_pressable = nullptr;
};

} // namespace lectorio
