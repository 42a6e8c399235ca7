/*
 * Runs the value rules over a title's text settings and turns each finding into a line a script
 * can read. settingFindings walks the title's bindings in their order and reads each text box
 * through SettingsAccess. For each box it picks the value's form and content and collects what
 * valueFindings reports. It then checks the private slots against the player count when the title
 * binds both. findingLine reuses findingMessage's window form and puts the variable name where the
 * label part stood.
 */
#include "core/setting_findings.h"

namespace tarnex {
namespace {

// One row of kContents: a variable name, matched case-insensitively, and what its value holds.
struct ContentRow {
    const char16_t *variable;
    Content content;
};

// The typed values that are not whole numbers of 0 or more; every other text
// box of both titles holds a ping, time, limit, rate or count.
constexpr ContentRow kContents[] = {
    {u"sv_hostname", Content::Text},
    {u"scr_motd", Content::Text},
    {u"rconpassword", Content::Text},
    {u"rcon_password", Content::Text},
    {u"sv_privatepassword", Content::Text},
    {u"net_ip", Content::Address},
    {u"net_port", Content::Port},
    {u"sv_maxclients", Content::PlayerSlots},
    {u"sv_privateclients", Content::PlayerSlots},
};

} // namespace

Content valueContent(const Binding &binding)
{
    // A linear scan of the nine rows; the first row whose name matches, in any case, decides.
    for (const ContentRow &row : kContents) {
        if (QStringView(binding.variable).compare(QStringView(row.variable), Qt::CaseInsensitive) == 0)
            return row.content;
    }
    // Any variable not listed, including a name the title does not bind, is treated as a whole
    // number.
    return Content::WholeNumber;
}

QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings)
{
    QList<SettingFinding> found;
    for (const Binding &binding : title.bindings) {
        // Check boxes, codes and the rotation are skipped, since only text boxes carry typed
        // values.
        if (binding.kind != SettingKind::Text)
            continue;
        const QString value = settings.text(binding.control);
        const ValueForm form = binding.quoted ? ValueForm::Quoted : ValueForm::Bare;
        for (const Finding &finding : valueFindings(binding.variable, value, form, valueContent(binding)))
            found.append({&binding, value, finding});
    }
    const Binding *players = title.binding(u"sv_maxclients");
    const Binding *privateSlots = title.binding(u"sv_privateclients");
    // Both bindings must exist; a title lacking either gets no slot check.
    if (players && privateSlots) {
        const QString privateCount = settings.text(privateSlots->control);
        if (auto finding = privateSlotsFinding(settings.text(players->control), privateCount))
            found.append({privateSlots, privateCount, *finding});
    }
    return found;
}

QString findingLine(const SettingFinding &found)
{
    // The window's form, "Label (NAME): ...", shown with the name alone.
    const QString message = findingMessage(u"-", u"-", found.value, found.finding);
    // findingMessage is given "-" for label and name, so its text starts with the five characters
    // "- (-)"; cutting those leaves ": ..." to follow the variable name, e.g. "sv_hostname: ...".
    return found.binding->variable + message.mid(QStringView(u"- (-)").size());
}

} // namespace tarnex
