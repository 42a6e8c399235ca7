#include "core/application_identity.h"

#include "core/identity.h"

#include <QCoreApplication>

namespace tarnex {

void setCoreApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QLatin1String(kOrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(kOrganizationDomain));
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
    // The one version number of the build, from the project's CMake version.
    QCoreApplication::setApplicationVersion(QLatin1String(kApplicationVersion));
}

} // namespace tarnex
