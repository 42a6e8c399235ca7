#include "remote/live_routes.h"

#include "core/titles/control_binding.h"
#include "core/titles/shared_defaults.h"

namespace tarnex::remote {
namespace {

using enum LiveRoute;

// The variables of the titles' settings that the engine itself holds (a
// dedicated server without any game holds them), and those it reads only
// when it starts. Every other setting is the game's: MapRestart.
constexpr RoutedVariable kFirstTitle[] = {
    {u"net_ip", ServerStart},
    {u"net_port", ServerStart},
    {u"sv_hostname", Engine},
    {u"sv_maxclients", Engine},
    {u"sv_privateclients", Engine},
    {u"sv_privatepassword", Engine},
    {u"sv_maxrate", Engine},
    {u"sv_pure", Engine},
    {u"developer", Engine},
};

constexpr RoutedVariable kSecondTitle[] = {
    {u"net_ip", ServerStart},
    {u"net_port", ServerStart},
    {u"sv_hostname", Engine},
    {u"sv_maxPing", Engine},
    {u"sv_minPing", Engine},
    {u"sv_maxclients", Engine},
    {u"sv_privateclients", Engine},
    {u"sv_privatepassword", Engine},
    {u"sv_maxrate", Engine},
    {u"sv_pure", Engine},
    {u"sv_allowdownload", Engine},
    {u"sv_floodProtect", Engine},
    {u"developer", Engine},
};

} // namespace

std::span<const RoutedVariable> routedVariables(const Title &title)
{
    if (title.id == 1)
        return kFirstTitle;
    return kSecondTitle;
}

LiveRoute liveRoute(const Title &title, QStringView variable)
{
    for (const RoutedVariable &routed : routedVariables(title)) {
        if (variable.compare(QStringView(routed.variable), Qt::CaseInsensitive) == 0)
            return routed.route;
    }
    // The password is the engine's: it checks every request against it.
    return isRconPassword(title, variable) ? Engine : MapRestart;
}

bool isRconPassword(const Title &title, QStringView variable)
{
    const Binding *password = bindingOfControl(title, QStringView(defaults::kRconPassword.control));
    return password && title.binding(variable) == password;
}

} // namespace tarnex::remote
