#pragma once

#include "core/titles/config_table.h"
#include "core/values/setting_defaults.h"
#include "core/values/value_forms.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

namespace tarnex {

// A title's settings hold the map rotation as its text under a key of its
// own; the maps' check boxes and the game-type list are a view of it. While
// the text is empty the check boxes and the game-type list are the rotation,
// as the windows have always written it: the checked maps in the map list's
// order, each in the game type of the list. A rotation that the check boxes
// cannot express (another order, a game type per map, other maps, a map
// twice, no game type) is stored as its text, which the file writes as it
// stands; its maps' boxes are checked.
inline constexpr char16_t kRotationKey[] = u"MapRotation";
// A flag of the settings: the opened file runs map_rotate, so an empty
// rotation leaves the server nothing to rotate to.
inline constexpr char16_t kRotatesKey[] = u"MapRotate";

// One console variable of a title's config and the control that holds it.
struct Binding {
    QString variable; // as the file writes it: "sv_maxPing"
    QString control;  // "Text6"; the list of a game type or voice quality;
                      // the settings key of the map rotation's text (kRotationKey)
    SettingKind kind;
    bool quoted;      // the file writes the value in double quotes
    QString meaning;  // what the variable does, in a few words
    Content content;  // what a text value means to the server (Text for the other kinds)
    QString label;    // what the window calls it: "Capture the Flag Score Limit"
};

// A console variable that earlier files of this tool set in place of the
// one the title's config sets now. To the server it is a variable of its
// own, which the title's server does not read: a file that sets it is told
// so, and nothing else is made of it.
struct FormerName {
    const char16_t *former;
    const char16_t *current;
};

// One title of the game: its config file, the defaults of its settings and
// the bindings between the two.
struct Title {
    int id; // 1 for the first title, 2 for the second
    const ConfigTable &config;
    std::span<const DefaultRow> defaults;
    QList<Binding> bindings; // one per set line, in the order of the file's lines
    std::span<const FormerName> formerNames = {};
    // Each binding's place by the hash of its variable's name folded to
    // lower case: open addressing in a table that is a power of two long and
    // at most a quarter full, filled by the title's maker. A config names
    // each variable once and the file's reader looks up every line, so the
    // lookup is one hash and a probe or two.
    struct NameSlot {
        size_t hash = 0;
        qsizetype index = -1; // a binding; -1 for none
    };
    std::vector<NameSlot> nameSlots;

    // The binding of a console variable, its name compared as the server
    // compares names (sameName); null when the title's config does not set
    // it.
    const Binding *binding(QStringView variable) const;
    // The former name entry of a variable (any case); null for none.
    const FormerName *formerName(QStringView variable) const;
};

const Title &firstTitle();
const Title &secondTitle();
// The title of an id (1 or 2); null for any other number.
const Title *titleById(int id);
// The title that is not `title`.
const Title &otherTitleOf(const Title &title);
// The title as messages name its config and its window: "first-title",
// "second-title".
QString titleName(const Title &title);

// The console variables of the title's settings, in the order of the
// file's lines.
QStringList settingVariableNames(const Title &title);

} // namespace tarnex
