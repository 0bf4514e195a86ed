/*
 * Sorts Bible book ids into canon divisions and gives a division its label, name, order and
 * testament group. One fixed table is indexed by the enumerator's value. The other is built on
 * first use and holds both the lookup from book id to division and the list of ids in canon order.
 */
#include "constants/canon_divisions.h"
#include "constants/canon_division_books.h"

#include <QHash>

#include <array>
#include <initializer_list>

namespace lectorio {

namespace {

struct DivisionInfo {
    const char *name;
    const char *label;
    int group;
};

// Rows must stand in the enumerators' order, since the value is the index: minorProphets is 4 and
// picks the fifth row. A new enumerator needs a row at the same place.
constexpr std::array<DivisionInfo, 9> kDivisions{{
    {"pentateuch", "Pentateuch", 0},
    {"historical", "Historical", 0},
    {"wisdomPoetry", "Wisdom & Poetry", 0},
    {"majorProphets", "Major Prophets", 0},
    {"minorProphets", "Minor Prophets", 0},
    {"gospelsAndActs", "Gospels and Acts", 1},
    {"paulineEpistles", "Pauline Epistles", 1},
    {"generalEpistles", "General Epistles", 1},
    {"other", "Other", 2},
}};

struct DivisionTable {
    QHash<QString, BibleCanonDivision> byBookId;
    QStringList bookIds;
};

const DivisionTable &divisionTable()
{
    static const DivisionTable table = [] {
        DivisionTable out;
        // Fills the lookup and the ordered list together, so they hold the same ids. The order of
        // the calls below, and of the ids within them, becomes the canon order.
        const auto add = [&out](BibleCanonDivision division, std::initializer_list<const char *> ids) {
            for (const char *id : ids) {
                out.byBookId.insert(QString::fromLatin1(id), division);
                out.bookIds.append(QString::fromLatin1(id));
            }
        };
        using D = BibleCanonDivision;
        // Ids are written in lower case because divisionForBookId() lowers its argument before
        // looking it up.
        add(D::pentateuch, {"genesis", "exodus", "leviticus", "numbers", "deuteronomy"});
        add(D::historical, {"joshua", "judges", "ruth", "1-samuel", "2-samuel", "1-kings", "2-kings",
                            "1-chronicles", "2-chronicles", "ezra", "nehemiah", "esther"});
        add(D::wisdomPoetry, {"job", "psalms", "proverbs", "ecclesiastes", "song-of-solomon"});
        add(D::majorProphets, {"isaiah", "jeremiah", "lamentations", "ezekiel", "daniel"});
        add(D::minorProphets, {"hosea", "joel", "amos", "obadiah", "jonah", "micah", "nahum", "habakkuk",
                               "zephaniah", "haggai", "zechariah", "malachi"});
        add(D::gospelsAndActs, {"matthew", "mark", "luke", "john", "acts"});
        add(D::paulineEpistles, {"romans", "1-corinthians", "2-corinthians", "galatians", "ephesians",
                                 "philippians", "colossians", "1-thessalonians", "2-thessalonians", "1-timothy",
                                 "2-timothy", "titus", "philemon"});
        add(D::generalEpistles, {"hebrews", "james", "1-peter", "2-peter", "1-john", "2-john", "3-john", "jude",
                                 "revelation"});
        return out;
    }();
    return table;
}

} // namespace

QString canonDivisionLabel(BibleCanonDivision division)
{
    return QString::fromUtf8(kDivisions[std::size_t(division)].label);
}

QString canonDivisionName(BibleCanonDivision division)
{
    return QString::fromLatin1(kDivisions[std::size_t(division)].name);
}

int canonDivisionOrder(BibleCanonDivision division) { return int(division); }

int canonDivisionGroup(BibleCanonDivision division) { return kDivisions[std::size_t(division)].group; }

BibleCanonDivision divisionForBookId(const QString &bookId)
{
    // "Ruth" becomes "ruth" and gives historical; an empty or unknown id falls back to other.
    return divisionTable().byBookId.value(bookId.toLower(), BibleCanonDivision::other);
}

const QStringList &canonDivisionBookIds() { return divisionTable().bookIds; }

} // namespace lectorio
